// The shared vocabulary of the bullet kinds' programs (bullet_*.cpp).
#pragma once

#include <array>
#include <cstddef>

#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/world_state.h"

namespace bullet {
using enum BulletField;

inline int Age(int slot) { return Bullets(kPhaseTimer, slot); }
inline bool FirstFrame(int slot) { return Age(slot) == 0; }
// The special attack silences most emitters while it runs.
inline bool NoSpecial() { return CurrentGame.specialTimer <= 0; }

// vx, vy from speed along moveAngle.
void Recompute(int slot);
void Spin(int slot, int step);
void AddSpeed(int slot, int step, int lo, int hi);
// Turns moveAngle toward target by at most limit.
void TurnToward(int slot, int target, int limit);
// The angle from the bullet to the active player.
int Aim(int slot);
// Takes the lowest bit of the speed as a direction flag (0 or 1) and clears it.
int TakeParity(int slot);
// Image row, scale and blend of the kinds with their own look.
void Look(int slot, int row, int scale, int blend);
// Turns the bullet into a vanishing one where it stands.
void Vanish(int slot);
// A volley's sound plays only when its last bullet was made.
void VolleySound(int lastSlot, SoundEffect effect);

// A kind's program: one frame of a bullet of that kind.
using Program = void (*)(int slot);
struct KindProgram {
  BulletKind kind;
  Program run;
};

// The programs of a family listed by kind number; nullptr for the kinds the
// list leaves out.
template <std::size_t N>
constexpr std::array<Program, kBulletKindCount> ProgramsByKind(const KindProgram (&list)[N]) {
  std::array<Program, kBulletKindCount> table{};
  for (const KindProgram& p : list) table[p.kind] = p.run;
  return table;
}

// The program of a kind number read from the pool, nullptr for none.
inline Program ProgramOf(const std::array<Program, kBulletKindCount>& table, int kind) {
  return kind >= 0 && kind < kBulletKindCount ? table[std::size_t(kind)] : nullptr;
}

// Program families, one file each.
void RunMover(int slot, int kind);    // bullet_movers.cpp
void RunEmitter(int slot, int kind);  // bullet_emitters.cpp
void RunChain(int slot);              // bullet_chains.cpp: kind 53
void RunSnake(int slot);              // kind 67
void RunHub(int slot);                // kind 65
void RunSpoke(int slot);              // kind 66
bool IsEmitter(int kind);
}  // namespace bullet
