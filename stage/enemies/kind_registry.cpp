/*
 * Keeps one script pointer per kind number and fills the table lazily: the first registration or
 * lookup runs every family installer, whose RegisterKind calls then find the table ready.
 */
#include "stage/enemies/kind_registry.h"

#include "stage/enemies/kind_families.h"

namespace {
KindScript scripts[kKindNumbers];
bool installed = false;

void EnsureInstalled() {
  if (installed) return;
  // Set before installing, so the installers' own RegisterKind calls return here at once instead
  // of recursing.
  installed = true;
  InstallKindScripts();
}
}  // namespace

bool RegisterKind(EnemyKind kind, KindScript script) {
  EnsureInstalled();
  if (kind < 0 || kind >= kKindNumbers || scripts[kind] != nullptr) return false;
  scripts[kind] = script;
  return true;
}

KindScript FindKindScript(int kind) {
  EnsureInstalled();
  return kind >= 0 && kind < kKindNumbers ? scripts[kind] : nullptr;
}

// Each family of kinds adds its installer call here.
void InstallBossKinds();  // stage/enemies/boss_common.h
void InstallKindScripts() {
  InstallBossKinds();
  InstallFormationKinds();
  InstallAirStage1Kinds();
  InstallAirStage2Kinds();
  InstallAirStage3Kinds();
  InstallAirStage4Kinds();
  InstallAirStage5Kinds();
  InstallAirStage6Kinds();
  InstallMidbossKinds();
  InstallGroundKinds();
  InstallChildKinds();
}
