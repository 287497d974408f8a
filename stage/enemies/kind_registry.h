// The one dispatch point from an enemy kind number to its behaviour.
//
// A family of kinds (formations, air enemies, ground enemies, children,
// midbosses, bosses) lives in its own file and exposes one installer,
// `void Install<Family>Kinds()`, that calls RegisterKind for each of its
// kinds; InstallKindScripts (kind_registry.cpp) calls the installers. The
// table is filled once, before the first lookup.
//
// A kind without a script (every number nobody registered) is freed at its
// first update, without score or drops, so that it can neither block a slot
// nor be drawn with a meaningless picture.
#pragma once

#include "core/enemy_kinds.h"

using KindScript = void (*)(int slot);

constexpr int kKindNumbers = 4096;  // kinds 0..4095 (the game uses up to 2002)

// Refuses (returns false, keeping the first script) a kind that has one.
bool RegisterKind(EnemyKind kind, KindScript script);
// The script of a kind, or nullptr.
KindScript FindKindScript(int kind);
// Runs the family installers; called by the first lookup or registration.
void InstallKindScripts();
