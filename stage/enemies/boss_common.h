// What every boss fight shares: the arrival constants, the warning, the
// unhurtable arrival, the damage steps with their pause, the attack phases
// of fixed length, the last phase that ends in an escape, the hovering
// motion, and the small volley and part helpers the boss scripts use.
#pragma once

#include <cstdint>

#include "core/enemy_kinds.h"
#include "core/object_pool.h"
#include "core/sound_effects.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/world_state.h"

// ---------------------------------------------------------------------------
// Field access.

inline int32_t& PartSlot(int owner, int partNo) { return EnemyPool.table(owner, partNo); }
constexpr int Px(int pixels) { return pixels * 1024; }
// -1 for the left part (mirror 0), +1 for the right one (mirror 1).
inline int Side(int slot) { return 2 * Enemies(EnemyField::kMirror, slot) - 1; }

// ---------------------------------------------------------------------------
// Arrival.

struct BossSpec {
  int health;
  int score;
  int drops[3];
  int halfWidth, halfHeight;
  int contactClass;
  int startYPixels;
  int scale;
  int moveAngle;
};

// The common initialisation of a map-placed boss: slot reset, the constants,
// the steering start values, a group of its own and the boss fight flag.
void BossArrive(int slot, const BossSpec& spec);

// ---------------------------------------------------------------------------
// The skeleton's steps.

// Health below one half, then below one quarter: the next damage picture,
// an explosion, and the fire pause. ring adds a ring of small explosions.
void BossDamageSteps(int slot, bool ring);
// The damage pause runs down; volleys marked as paused wait while it is
// above 0.
void BossPauseTick(int slot);
// Phase 0: 60 frames standing still, then the song and the warning banners.
void BossWarningStep(int slot);
// Phase 1: 841 frames coming in and growing to full size; with refill the
// boss cannot be hurt in the first 720.
void BossArrivalStep(int slot, bool refill);
// The last phase: the unerasable bullets after 300 frames (raiseFlag), the
// kind-23 sprays, and after 360 frames the climb off the top. Returns true
// once the boss has escaped (its group freed, the stage over).
bool BossLastPhaseStep(int slot, bool raiseFlag);
// Hover at targetY, swaying swayX pixels to one side of the player and
// every 300 frames to the other; pushed back from the sides; then the move.
void BossHover(int slot);
// Pushed back within 128 pixels of a side bound, then moved by its velocity.
void BossKeepInsideAndMove(int slot);
// State 3 of a boss: its death sequence, drifting with the ground if asked.
void BossFallStep(int slot, bool withGround);

// An attack phase of a skeleton boss: its length, whether the next phase
// starts with the fire pause, whether fireClock wraps at 1024 (else it just
// counts), and its volleys for this frame.
struct AttackPhase {
  int length;              // frames, then the next phase
  bool pauseAfter;         // the next phase starts with a damage pause
  bool clockWraps;         // the fire clock wraps at 1024
  void (*fire)(int slot);  // the phase's volleys, run every frame
};

struct SkeletonBoss {
  const BossSpec* spec;   // its constants
  EnemyKind bodyKind;     // body sprite attached at arrival, kKindNone for none
  bool damageRing;        // the damage steps throw a ring of explosions
  const AttackPhase* phases;
  int phaseCount;
};

// The whole script of a skeleton boss (kinds 1000, 1010, 1020, 1030).
void RunSkeletonBoss(int slot, const SkeletonBoss& boss);

extern const BossSpec kStageBossSpec;  // 1000, 1010, 1020

// ---------------------------------------------------------------------------
// Volleys.

// Whether a volley may go this frame: one that waits on the pause waits out
// the damage pause, one that waits on the hold is skipped in frames the
// special attack holds back.
enum class OnPause { kWait, kFire };
enum class OnHold { kWait, kFire };
bool VolleyMay(int slot, OnPause pause, OnHold hold);

// Bullets of one volley; its sound follows once, when the last bullet was made.
struct Volley {
  SoundEffect sound;
  bool lastMade = false;
  // SpawnBullet; returns the slot or kSpawnRefused.
  int Shot(const BulletSpawn& b);
  void End() const;
};
// One bullet whose sound plays when it was made.
int ShotWithSound(SoundEffect sound, const BulletSpawn& b);
// count bullets at first, first + step, ... from (x, y); sound once.
struct BulletRing {
  SoundEffect sound;
  int count;
  int first = 0;  // angle of the first bullet
  int step;       // angle from one bullet to the next
  int x, y;
  int speed;
  BulletKind kind;
  bool ignoreMap = false;
};
void Ring(const BulletRing& r);
// A chain head just fired: it builds a chain of `length` behind it.
void MakeChainHead(int bullet, int length);

// ---------------------------------------------------------------------------
// Parts.

// The owner's part partNo of this kind is dying, or its slot no longer holds
// it (freed, or taken by another enemy).
bool PartDownOrGone(int owner, int partNo, EnemyKind kind);
// Starts a part's own death: dying, death sequence from its start, flash.
void SelfDestruct(int slot);
void Refill(int slot);
// The part enters state 3 when its parent's state is 3; returns true then.
bool FollowParentDown(int slot);

// Family installers.
void InstallBossKinds();
void InstallBoss1000Kinds();
void InstallBoss1010Kinds();
void InstallBoss1020Kinds();
void InstallBoss1030Kinds();
void InstallBoss1040Kinds();
void InstallLastBossKinds();
