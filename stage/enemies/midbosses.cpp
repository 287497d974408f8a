// The six midbosses (33, 37, 41, 54, 61, 68): each stops the map while it
// hovers near the top with its own volleys, then sinks away if it lives.
// Also the parts they and their stage's enemies carry: the crests 53 and 55,
// the blade 59, the gun pods 62 and the rope 69.
#include <cmath>

#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_common.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// One constant row per midboss, read through MidbossKind by RunMidboss on every frame. The six
// rows kMidboss1 to kMidboss6 differ only in these values and in which start and volley functions
// they name, so a new midboss needs a row, a volley function and a RegisterKind line.
struct Midboss {
  KindConstants constants;
  DeathConstants death;
  int approachFrames;  // phase 0 ends when phaseTimer exceeds this
  int holdYPixels;     // where it hovers for 2400 frames
  int leaveMargin;     // below the bottom, pixels
  // Handed to AdvanceFireClock as the wrap point. Every volley window is a test on Clock, so a
  // window must lie below it: kMidboss2 uses 1280 because its last window ends at 1055.
  int clockModulus;
  int muzzleBelow;     // pixels below its centre
  // Runs once, in the placed state, after InitKind and after the group is zeroed. It is null for
  // the first three midbosses, which carry no parts.
  void (*start)(int slot);
  // Called on every hover frame, after the muzzle is placed. Each volley function returns at once
  // unless Firing holds.
  void (*volleys)(int slot);
};

// Hover divides its timer by this. For t below 2400 the target y is holdYPixels, from 2400 it is
// 640 pixels lower, and from 4800 another 640 lower, so once the hover ends the body sinks until
// the leave test frees it.
constexpr int kHoverFrames = 2400;
// The sway side flips every 512 hover frames: frames 0 to 511 target -32 pixels, 512 to 1023
// target +32, and so on.
constexpr int kSwayFrames = 512;
// DeathFlash runs on the single dying frame whose kDeathTimer equals this value.
constexpr int kDeathFlashFrame = 100;

// Phase 0 is the approach, so nothing fires until Approach switches to phase 1. FireHeld also
// stops the volleys here; the pods and the rope end test it on their own.
bool Firing(int slot) { return Enemies(kPhase, slot) == 1 && !FireHeld(); }
int Clock(int slot) { return Enemies(kFireClock, slot); }
int BodyX(int slot) { return Enemies(kX, slot); }
int BodyY(int slot) { return Enemies(kY, slot); }

// Steers x toward the player and y toward 64 pixels, then counts frames. With approachFrames 100
// and a timer starting at 0, the 101st call raises the timer to 101, which exceeds 100 and starts
// the hover.
void Approach(int slot, int approachFrames) {
  SteerX(slot, 128, PlayerX(), 64);
  SteerY(slot, 4096, 64 * kPx, 64);
  Move(slot);
  if (++Enemies(kPhaseTimer, slot) > approachFrames) {
    // Zeroed so that Hover's sway and sink, and the phaseTimer gates in the volleys (180 for
    // midboss 5, 320 for midboss 6), all count from the first hover frame.
    Enemies(kPhaseTimer, slot) = 0;
    Enemies(kPhase, slot) = 1;
  }
}

// Sways between x = -32 and +32 pixels, hovering, then sinks.
void Hover(int slot, int holdYPixels) {
  // A single timer drives both the sway and the sink, so both stay in step.
  const int t = ++Enemies(kPhaseTimer, slot);
  const int side = (t / kSwayFrames) % 2;
  // Side 0 gives 0 * 64 - 32 = -32 pixels, and side 1 gives +32.
  SteerX(slot, 1024, (side * 64 - 32) * kPx, 8);
  // Example with holdYPixels 128: at t 100 the target is 128 pixels; at t 2500 it is 2500 / 2400 *
  // 640 + 128 = 768 pixels.
  SteerY(slot, 1024, ((t / kHoverFrames) * 640 + holdYPixels) * kPx, 16);
  Move(slot);
}

// The death frame that shakes the screen and clears every bullet.
void DeathFlash(int slot) {
  // A giant flash at the body, a restarted blast sound and a 100-frame screen shake.
  SpawnEffect(kEffectGiantFlash, 0, BodyX(slot), BodyY(slot), 0, 0, 0);
  RestartSound(kSoundBlast3);
  ShakeTimer = 100;
  // Each shake value is a random part plus a floor. When NextRandom returns a non-negative value,
  // the amplitudes fall in 1024 to 2047 and the velocities in 2048 to 3071.
  ShakeX = NextRandom() % 1024 + 1024;
  ShakeY = NextRandom() % 1024 + 1024;
  ShakeVelX = NextRandom() % 1024 + 2048;
  ShakeVelY = NextRandom() % 1024 + 2048;
  CancelBullets(5, false, false);
}

// Runs each midboss frame by frame. The enemy state picks the work: one-time setup, the approach,
// the hover with its volleys and the leave test, or the dying fade.
void RunMidboss(int slot, const Midboss& m) {
  switch (Enemies(kState, slot)) {
    case kEnemyPlaced:
      InitKind(slot, m.constants);
      EnterFromAbove(slot, 128);
      // The group is zeroed before start runs, so a group that a start function builds is not
      // wiped out by this line.
      Enemies(kGroup, slot) = 0;
      // StageResult stays 1 from placement until the midboss sinks past the bottom or starts
      // dying. Both of those paths set it back to 0.
      StageResult = 1;
      if (m.start != nullptr) m.start(slot);
      return;
    case kEnemyAlive:
      if (Enemies(kPhase, slot) == 0) {
        Approach(slot, m.approachFrames);
        // The muzzle is placed on approach frames too, so it already follows the body before the
        // first volley.
        SetMuzzle(slot, 0, m.muzzleBelow);
        return;
      }
      // The order matters: move first, then advance the clock, then place the muzzle at the new
      // position. That way the volleys read this frame's clock and muzzle.
      Hover(slot, m.holdYPixels);
      AdvanceFireClock(slot, 1, m.clockModulus);
      SetMuzzle(slot, 0, m.muzzleBelow);
      m.volleys(slot);
      // Only the hover branch tests this, and only after the volleys. The sink that kHoverFrames
      // drives is what carries y past the field bottom plus leaveMargin.
      if (Enemies(kY, slot) > FieldBottom(m.leaveMargin)) {
        // Parts whose parent slot is freed here leave on their own through Orphaned.
        FreeGroup(slot);
        StageResult = 0;
      }
      return;
    case kEnemyDying:
      // Cleared on every dying frame, not just the first one.
      StageResult = 0;
      // The alpha falls one step per dying frame and is held within 0 to 255, so it cannot drop
      // below 0 however long the death lasts.
      Enemies(kAlpha, slot) = Clamp(Enemies(kAlpha, slot) - 1, 0, 255);
      if (Enemies(kDeathTimer, slot) == kDeathFlashFrame) DeathFlash(slot);
      // Runs on every dying frame, and on the flash frame it runs after the flash.
      EnemyDeathStep(slot, m.death.duration, m.death.margin, m.death.blast, m.death.mode);
      return;
  }
}

// RegisterKind takes a plain per-slot function. Baking each row's address in as a template
// argument gives one distinct function per midboss with no captured state.
template <const Midboss* M>
void MidbossKind(int slot) {
  RunMidboss(slot, *M);
}

// ---------------------------------------------------------------------------
// 33: two contrary spirals from guns 64 pixels either side, and in the first
// half of the clock a rotating emitter at the player.

void Midboss1Volleys(int slot) {
  if (!Firing(slot)) return;
  const int f = Clock(slot);
  const int x = BodyX(slot);
  const int y = BodyY(slot);
  // Fires on frames divisible by 4 that sit above 48 within their 128-frame block and lie inside
  // 513 to 895. That gives f from 564 to 636, 692 to 764 and 820 to 892.
  if (f % 4 == 0 && f % 128 > 48 && f > 512 && f < 896) {
    // Three arms 341 apart, about a third of the 1024 turn, from the gun 64 pixels right. As f
    // grows by 4 per volley, the arms turn forward.
    for (int a : {f, f + 341, f + 682})
      SpawnBullet({.angle = WrapAngle(a),
                   .x = x + 64 * kPx,
                   .y = y,
                   .speed = 4,
                   .kind = kBulletCurvingAccelerator});
    // Only the last spawn's result goes to VolleySound, so each volley makes one sound.
    // kSpawnRefused is what it passes if nothing spawned.
    int last = kSpawnRefused;
    // 1024 - f and the two other angles fall as f rises, so the left gun's spiral turns the other
    // way, at speed 5.
    for (int a : {1024 - f, 683 - f, 342 - f})
      last = SpawnBullet({.angle = WrapAngle(a),
                          .x = x - 64 * kPx,
                          .y = y,
                          .speed = 5,
                          .kind = kBulletCurvingAccelerator});
    VolleySound(last, kSoundVolley1);
  }
  // The flash at f 1 and 257 comes 63 frames before the emitter at 64 and 320, which are the only
  // two emitter frames below 512.
  if (f < 512 && f % 256 == 1) MuzzleFlash(slot, 0);
  if (f < 512 && f % 256 == 64)
    VolleySound(
        SpawnBullet(
            {.angle = AimFrom(x, y), .x = x, .y = y, .speed = 32, .kind = kBulletRotatingEmitter}),
        kSoundVolley5);
}

// ---------------------------------------------------------------------------
// 37: three windows of its 1280-frame clock: ring droppers from the
// shoulders, sweeping late homers from the wings, rings of homers from the
// wing tips.

void Midboss2Volleys(int slot) {
  if (!Firing(slot)) return;
  const int f = Clock(slot);
  const int x = BodyX(slot);
  const int y = BodyY(slot);
  // Matches f = 1, 129 and 257, giving three pairs of ring droppers. Each is aimed from its own
  // shoulder, 70 pixels out and 25 up.
  if (f > 0 && f < 258 && f % 128 == 1) {
    int last = kSpawnRefused;
    for (int side : {-70, 70}) {
      const int gx = x + side * kPx;
      const int gy = y - 25 * kPx;
      last = SpawnBullet(
          {.angle = AimFrom(gx, gy), .x = gx, .y = gy, .speed = -16, .kind = kBulletRingDropper});
    }
    VolleySound(last, kSoundVolley4);
  }
  // Even frames from 450 to 702, which is 127 volleys of two.
  if (f > 448 && f < 704 && f % 2 == 0) {
    int last = kSpawnRefused;
    for (int s : {-1, 1}) {
      // The two wings mirror each other about 80 * 16. At f = 450, f % 64 is 2, so the right wing
      // (s = 1) gets 82 * 16 = 1312 and the left gets 78 * 16 = 1248, before WrapAngle. Every 64
      // frames the sweep starts over.
      last = SpawnBullet({.angle = WrapAngle(((f % 64) * s + 80) * 16),
                          .x = x + s * 104 * kPx,
                          .y = y + 11 * kPx,
                          .speed = -32,
                          .kind = kBulletLateHoming});
    }
    VolleySound(last, kSoundVolley1);
  }
  // Matches f = 833, 897, 961 and 1025, all inside the 1280 clock. Each volley is two full rings
  // of 64 homers, one from each wing tip, 116 pixels out and 73 down.
  if (f > 832 && f < 1056 && f % 64 == 1) {
    int last = kSpawnRefused;
    for (int side : {-116, 116}) {
      for (int a = 0; a < 1024; a += 16) {
        last = SpawnBullet({.angle = a,
                            .x = x + side * kPx,
                            .y = y + 73 * kPx,
                            .speed = -16,
                            .kind = kBulletLateHoming});
      }
    }
    VolleySound(last, kSoundVolley2);
  }
}

// ---------------------------------------------------------------------------
// 41: helix triples at the player, then triangle emitters to both sides,
// and all the while rings of meanders.

void Midboss3Volleys(int slot) {
  if (!Firing(slot)) return;
  const int f = Clock(slot);
  const int x = BodyX(slot);
  const int y = BodyY(slot);
  // Matches f = 0, 96 and so on up to 480, giving six triples. The centre shot is a plain helix
  // aimed straight at the player, flanked by aimed helices 128 either side.
  if (f < 512 && f % 96 == 0) {
    const int aim = AimFrom(x, y);
    SpawnBullet(
        {.angle = WrapAngle(aim - 128), .x = x, .y = y, .speed = 48, .kind = kBulletAimedHelix});
    SpawnBullet({.angle = aim, .x = x, .y = y, .speed = 48, .kind = kBulletHelix});
    VolleySound(SpawnBullet({.angle = WrapAngle(aim + 128),
                             .x = x,
                             .y = y,
                             .speed = 48,
                             .kind = kBulletAimedHelix}),
                kSoundVolley2);
  }
  // Only f = 640 and 800 fall in this window. Each fires two emitters, at angles 0 and 512, half a
  // turn apart.
  if (f > 512 && f < 896 && f % 160 == 0) {
    SpawnBullet({.angle = 512, .x = x, .y = y, .speed = 32, .kind = kBulletTriangle});
    VolleySound(SpawnBullet({.angle = 0, .x = x, .y = y, .speed = 32, .kind = kBulletTriangle}),
                kSoundVolley3);
  }
  // This window ignores the ones above, so at f = 0 a ring comes with the first helix triple, and
  // at 640 with a triangle pair. That makes eight rings of 32 per 1024-frame cycle.
  if (f % 128 == 0) {
    int last = kSpawnRefused;
    for (int a = 0; a < 1024; a += 32)
      last = SpawnBullet({.angle = a, .x = x, .y = y, .speed = 16, .kind = kBulletMeander});
    VolleySound(last, kSoundVolley4);
  }
}

// ---------------------------------------------------------------------------
// 54: homing missiles from its two launchers, later turret drones, and
// aimed fans from its crest.

void Midboss4Start(int slot) {
  // Searches downward from the midboss's slot for the crest (kind 55), as part 0. The crest then
  // follows the midboss through kParent.
  NewGroup(slot);
  AttachPart(-1, 0, slot, kKindMidboss4Crest, 0);
}

void Midboss4Volleys(int slot) {
  if (!Firing(slot)) return;
  const int f = Clock(slot);
  const int x = BodyX(slot);
  // All three volley kinds fire from this point, 54 pixels above the centre.
  const int y = BodyY(slot) - 54 * kPx;
  // Matches f = 64 and 320. Each launcher, 92 pixels out, sends five missiles 205 apart centred on
  // 256 (WrapAngle brings -154 into range), so ten missiles per volley.
  if (f < 512 && f % 256 == 64) {
    int last = kSpawnRefused;
    for (int side : {-92, 92}) {
      for (int a : {-154, 51, 256, 461, 666})
        last = SpawnChild(8, x + side * kPx, y, WrapAngle(a), kKindHomingMissile, 32, 0);
    }
    VolleySound(last, kSoundVolley2);
  }
  // With the 1024 clock only f = 576 matches, so there is one pair of turret droppers per cycle.
  if (f > 512 && f % 512 == 64) {
    SpawnChild(16, x - 92 * kPx, y, 256, kKindSpiralTurretDropper, 64, 0);
    VolleySound(SpawnChild(17, x + 92 * kPx, y, 256, kKindSpiralTurretDropper, 64, 0),
                kSoundVolley3);
  }
  // Eight fans per cycle. d runs from -192 to 192 in steps of 48, giving nine bullets across 384
  // of the turn. At f = 64 and 320 a fan comes on the same frame as the missiles.
  if (f % 128 == 64) {
    const int aim = AimFrom(x, y);
    int last = kSpawnRefused;
    for (int d = -192; d <= 192; d += 48)
      last = SpawnBullet(
          {.angle = WrapAngle(aim + d), .x = x, .y = y, .speed = 48, .kind = kBulletAimedFan});
    VolleySound(last, kSoundVolley1);
  }
}

// ---------------------------------------------------------------------------
// 61: aimed triples from its two lower guns and, after a while, a star
// turret dropped below it. Its side pods (62) fire on their own.

void Midboss5Start(int slot) {
  // Both pods search upward. Parts 0 and 1 get mirror 0 and 1 from their template's
  // Mirror::kPartNo, which Midboss5GunPod turns into sides -1 and +1.
  NewGroup(slot);
  AttachPart(1, 0, slot, kKindMidboss5GunPod, 0);
  AttachPart(1, 1, slot, kKindMidboss5GunPod, 0);
}

void Midboss5Volleys(int slot) {
  if (!Firing(slot)) return;
  const int f = Clock(slot);
  const int x = BodyX(slot);
  const int y = BodyY(slot);
  // Four times per cycle. Each gun, 57 pixels out and 57 down, aims three angles 16 apart and
  // fires each at delays 0, 4 and 8: nine bullets and one sound per gun.
  if (f % 256 == 160) {
    for (int side : {-57, 57}) {
      const int gx = x + side * kPx;
      const int gy = y + 57 * kPx;
      const int aim = AimFrom(gx, gy);
      int last = kSpawnRefused;
      for (int d = -16; d <= 16; d += 16) {
        for (int delay = 0; delay <= 8; delay += 4)
          last = SpawnBullet({.angle = WrapAngle(aim + d),
                              .x = gx,
                              .y = gy,
                              .speed = 64,
                              .kind = kBulletRow3,
                              .delay = delay});
      }
      VolleySound(last, kSoundVolley1);
    }
  }
  // The hover timer gates the star turret. The first one comes at the first f % 256 == 64 after
  // 180 hover frames, 110 pixels below the centre.
  if (f % 256 == 64 && Enemies(kPhaseTimer, slot) > 180) {
    VolleySound(
        SpawnBullet(
            {.angle = 256, .x = x, .y = y + 110 * kPx, .speed = 16, .kind = kBulletStarTurret}),
        kSoundVolley5);
  }
}

// ---------------------------------------------------------------------------
// 68: sweeping triples from its shoulders, and later star bursts from its
// muzzle. Its rope (69) hangs from it and fires from the free end.

void Midboss6Start(int slot) {
  NewGroup(slot);
  // kRopeRoot and kToTip must be set on the midboss before AttachPart, because the rope's extras
  // copy both from its parent at attach time. The first segment thus starts with 16 to the tip and
  // the midboss as its root.
  Enemies(PartField::kRopeRoot, slot) = slot;
  Enemies(PartField::kToTip, slot) = 16;
  AttachPart(1, 0, slot, kKindMidboss6Rope, 0);
}

void Midboss6Volleys(int slot) {
  if (!Firing(slot)) return;
  const int f = Clock(slot);
  const int x = BodyX(slot);
  const int y = BodyY(slot);
  // Every fourth frame, each shoulder (86 pixels out and 92 up) fires at 252, 256 and 260 plus 8 *
  // s * (f % 128). Since 8 * 128 = 1024, each shoulder sweeps a full turn every 128 frames, the
  // two in opposite directions. Speeds 60, 64, 60 put the middle bullet ahead.
  if (f % 4 == 0) {
    constexpr int kSpeeds[3] = {60, 64, 60};
    int last = kSpawnRefused;
    for (int s : {-1, 1}) {
      for (int i = 0; i < 3; ++i) {
        last = SpawnBullet({.angle = WrapAngle(252 + 4 * i + 8 * s * (f % 128)),
                            .x = x + s * 86 * kPx,
                            .y = y - 92 * kPx,
                            .speed = kSpeeds[i],
                            .kind = kBulletTough60});
      }
    }
    VolleySound(last, kSoundVolley1);
  }
  // The flash and the star bursts wait for 320 hover frames. The shoulder sweeps above keep going
  // either way.
  if (Enemies(kPhaseTimer, slot) <= 320) return;
  if (f % 256 == 192) MuzzleFlash(slot, 3);
  // Comes 63 frames after the flash: 16 directions 64 apart, each at delays 0 to 28 in steps of 4.
  // That is 128 bullets from the muzzle, which sits 55 pixels below the centre.
  if (f % 256 == 255) {
    int last = kSpawnRefused;
    for (int a = 0; a < 1024; a += 64) {
      for (int delay = 0; delay <= 28; delay += 4) {
        last = SpawnBullet({.angle = a,
                            .x = MuzzleX(slot),
                            .y = MuzzleY(slot),
                            .speed = 64,
                            .kind = kBulletTough63,
                            .delay = delay});
      }
    }
    VolleySound(last, kSoundVolley4);
  }
}

// The shortest approach, 100 frames, and it leaves only 64 pixels past the bottom; the other five
// wait 192 frames and leave 160 pixels past.
constexpr Midboss kMidboss1 = {
    .constants = {.health = 7000,
                  .score = 10000,
                  .drops = {1, 0, 16},
                  .halfWidth = 96,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowMidboss1,
                  .deathSound = kSoundBlast4},
    .death = {.duration = 200, .margin = 0, .blast = 3, .mode = 1},
    .approachFrames = 100,
    .holdYPixels = 128,
    .leaveMargin = 64,
    .clockModulus = 1024,
    .muzzleBelow = 0,
    .start = nullptr,
    .volleys = Midboss1Volleys,
};
// The only 1280-frame clock, which its third volley window needs.
constexpr Midboss kMidboss2 = {
    .constants = {.health = 6000,
                  .score = 10000,
                  .drops = {1, 0, 16},
                  .halfWidth = 96,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowMidboss2,
                  .deathSound = kSoundBlast4},
    .death = {.duration = 200, .margin = 0, .blast = 3, .mode = 1},
    .approachFrames = 192,
    .holdYPixels = 96,
    .leaveMargin = 160,
    .clockModulus = 1280,
    .muzzleBelow = 0,
    .start = nullptr,
    .volleys = Midboss2Volleys,
};
constexpr Midboss kMidboss3 = {
    .constants = {.health = 6000,
                  .score = 20000,
                  .drops = {1, 0, 8},
                  .halfWidth = 96,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowMidboss3,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 200, .margin = 0, .blast = 3, .mode = 1},
    .approachFrames = 192,
    .holdYPixels = 96,
    .leaveMargin = 160,
    .clockModulus = 1024,
    .muzzleBelow = 0,
    .start = nullptr,
    .volleys = Midboss3Volleys,
};
// The first row with a start function (it builds the crest) and with death mode 2, which the later
// two share.
constexpr Midboss kMidboss4 = {
    .constants = {.health = 7500,
                  .score = 20000,
                  .drops = {1, 8, 8},
                  .halfWidth = 96,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowMidboss4,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 200, .margin = 0, .blast = 3, .mode = 2},
    .approachFrames = 192,
    .holdYPixels = 128,
    .leaveMargin = 160,
    .clockModulus = 1024,
    .muzzleBelow = 0,
    .start = Midboss4Start,
    .volleys = Midboss4Volleys,
};
constexpr Midboss kMidboss5 = {
    .constants = {.health = 6500,
                  .score = 30000,
                  .drops = {1, 8, 10},
                  .halfWidth = 96,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowMidboss5,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 200, .margin = 0, .blast = 3, .mode = 2},
    .approachFrames = 192,
    .holdYPixels = 64,
    .leaveMargin = 160,
    .clockModulus = 1024,
    .muzzleBelow = 0,
    .start = Midboss5Start,
    .volleys = Midboss5Volleys,
};
// The only nonzero muzzleBelow; the star bursts fire from that point.
constexpr Midboss kMidboss6 = {
    .constants = {.health = 7500,
                  .score = 30000,
                  .drops = {1, 10, 10},
                  .halfWidth = 96,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowMidboss6,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 200, .margin = 0, .blast = 3, .mode = 2},
    .approachFrames = 192,
    .holdYPixels = 128,
    .leaveMargin = 160,
    .clockModulus = 1024,
    .muzzleBelow = 55,
    .start = Midboss6Start,
    .volleys = Midboss6Volleys,
};

// ---------------------------------------------------------------------------
// Parts. A part whose parent slot was freed leaves with it; the others die
// when their parent starts dying.

bool Orphaned(int slot) {
  // A dying part is never freed here, so it plays out its death even after its parent's slot is
  // freed. Otherwise a gone parent frees the part at once, and the caller stops for this frame.
  if (Enemies(kState, slot) == kEnemyDying || !ParentGone(slot)) return false;
  Enemies(kState, slot) = kEnemyFree;
  return true;
}

void FollowParentDeath(int slot) {
  // Only dying is passed down. A freed parent is caught by Orphaned on a later frame.
  if (ParentState(slot) == kEnemyDying) Enemies(kState, slot) = kEnemyDying;
}

void DieAsPart(int slot, const DeathConstants& d) {
  EnemyDeathStep(slot, d.duration, d.margin, d.blast, d.mode);
}

// 53 and 55: crests that blink between two lamps, standing `lift` x frame -
// `drop` pixels below the parent's centre at its scale.
template <int kLift, int kDrop>
void CrestKind(int slot) {
  if (Orphaned(slot)) return;
  if (Enemies(kState, slot) == kEnemyDying) {
    DieAsPart(slot, {.duration = 60, .margin = 0, .blast = 0, .mode = 3});
    return;
  }
  const int parent = Enemies(kParent, slot);
  CycleAnimation(slot, 16, 1);
  // Scale and hit flash are copied from the parent every frame, so the crest is drawn at its
  // parent's size and flashes when the parent does.
  Enemies(kScale, slot) = Enemies(kScale, parent);
  Enemies(kHitFlash, slot) = Enemies(kHitFlash, parent);
  // If kAnimFrame is 0 or 1, crest 55 (64, 48) stands at -48 or +16, and crest 53 (32, 8) at -8 or
  // +24.
  Enemies(kHomeY, slot) = kLift * Enemies(kAnimFrame, slot) - kDrop;
  Enemies(kX, slot) = Enemies(kX, parent);
  // The 64-bit product keeps homeY times scale from overflowing. A scale of 65535 leaves homeY
  // whole, while 32767 with homeY -48 gives -23 after truncation toward zero.
  Enemies(kY, slot) = Enemies(kY, parent) +
                      int(int64_t(Enemies(kHomeY, slot)) * Enemies(kScale, slot) / 65535) * kPx;
  // Runs last, so the crest is still placed this frame and starts dying only from the next.
  FollowParentDeath(slot);
}

// 59: a blade spinning 28 pixels ahead of its parent.
void ChainThrowerBlade(int slot) {
  if (Orphaned(slot)) return;
  if (Enemies(kState, slot) == kEnemyDying) {
    DieAsPart(slot, {.duration = 60, .margin = 0, .blast = 0, .mode = 3});
    return;
  }
  const int parent = Enemies(kParent, slot);
  // Adding 64 per frame turns the blade a full 1024 in 16 frames.
  Enemies(kDrawAngle, slot) = WrapAngle(Enemies(kDrawAngle, slot) + 64);
  Enemies(kHitFlash, slot) = Enemies(kHitFlash, parent);
  // The blade takes its parent's heading and stands 28 along it, so it leads in the direction the
  // parent moves.
  Enemies(kMoveAngle, slot) = Enemies(kMoveAngle, parent);
  Enemies(kX, slot) = OffsetX(Enemies(kX, parent), Enemies(kMoveAngle, slot), 28);
  Enemies(kY, slot) = OffsetY(Enemies(kY, parent), Enemies(kMoveAngle, slot), 28);
  FollowParentDeath(slot);
}

// 62: a gun pod 160 pixels to one side of 61, fanning streams downward and,
// late in its clock, throwing a chain.
void PodVolleys(int slot) {
  // The pod's own timer, raised before this call, must pass 180 first. FireHeld is tested here
  // because the pod has no Firing gate.
  if (Enemies(kPhaseTimer, slot) <= 180 || FireHeld()) return;
  const int f = Clock(slot);
  // Flashes at f 1, 193, 385 and so on, 63 frames before each stream.
  if (f % 192 == 1) MuzzleFlash(slot, 0);
  // Matches f = 64, 256, 448 and 640. Each volley has five directions from 128 to 384, 64 apart
  // and centred on 256, each with 14 bullets at delays 0 to 52: 70 bullets per volley.
  if (f % 192 == 64 && f < 768) {
    int last = kSpawnRefused;
    for (int a = 128; a <= 384; a += 64) {
      for (int delay = 0; delay <= 52; delay += 4) {
        last = SpawnBullet({.angle = a,
                            .x = MuzzleX(slot),
                            .y = MuzzleY(slot),
                            .speed = 64,
                            .kind = kBulletGlowing,
                            .delay = delay});
      }
    }
    VolleySound(last, kSoundLaser);
  }
  // Fires only on clock value 768 exactly, after the last stream.
  if (f == 768) {
    const int head = SpawnBullet(
        {.angle = 256, .x = MuzzleX(slot), .y = MuzzleY(slot), .speed = 64, .kind = kBulletChain});
    StartChain(head, 16);
    VolleySound(head, kSoundLaser);
  }
}

void Midboss5GunPod(int slot) {
  // The pod does not call Orphaned. For any state other than dying or alive it simply returns.
  if (Enemies(kState, slot) == kEnemyDying) {
    DieAsPart(slot, {.duration = 120, .margin = 0, .blast = 0, .mode = 3});
    return;
  }
  if (Enemies(kState, slot) != kEnemyAlive) return;
  const int parent = Enemies(kParent, slot);
  // Mirror 0 gives side -1 and mirror 1 gives +1, so pod 0 sits 160 pixels left and pod 1 160
  // pixels right, both 32 up.
  const int side = 2 * Enemies(kMirror, slot) - 1;
  Enemies(kX, slot) = Enemies(kX, parent) + side * 160 * kPx;
  Enemies(kY, slot) = Enemies(kY, parent) - 32 * kPx;
  // -side * 28 puts the muzzle 28 pixels toward the midboss and 116 down.
  SetMuzzle(slot, -side * 28, 116);
  // The timer and the clock move before PodVolleys reads them.
  Enemies(kPhaseTimer, slot) += 1;
  AdvanceFireClock(slot);
  PodVolleys(slot);
  // Checked after the pod has fired. Any parent state other than alive, not only dying, starts the
  // pod's death.
  if (ParentState(slot) != kEnemyAlive) Enemies(kState, slot) = kEnemyDying;
}

// 69: one of the seventeen segments of 68's rope, 16 segments to the tip at
// the midboss down to 0 at the free end. Inner segments sit halfway between their
// neighbours; the free end swings about below the midboss and fires.

double Distance(int x1, int y1, int x2, int y2) {
  // Doubles keep the squares from overflowing int, and the result is scaled down by 1024.
  const double dx = double(x1) - x2;
  const double dy = double(y1) - y2;
  return std::sqrt(dx * dx + dy * dy) / 1024.0;
}

void RopeEnd(int slot) {
  const int parent = Enemies(kParent, slot);
  // The free end steers around the rope root when that slot is valid, and otherwise around its
  // parent segment.
  const int w =
      ValidSlot(Enemies(PartField::kRopeRoot, slot)) ? Enemies(PartField::kRopeRoot, slot) : parent;
  const int t = Enemies(kPhaseTimer, slot);
  Enemies(kAnimFrame, slot) = 1;
  // The x target flips between 200 left and 200 right of the root every 60 frames, and the y
  // target between level and 128 below every 100 frames. Together the pattern repeats every 300
  // frames.
  SteerX(slot, 3072, Enemies(kX, w) + (-200 + ((t / 60) % 2) * 400) * kPx, 256);
  SteerY(slot, 3072, Enemies(kY, w) + ((t / 100) % 2) * 128 * kPx, 128);
  // Looks one step ahead: if the next position would be more than 20 from the parent segment, the
  // velocity is halved. This keeps the end close to the rope.
  if (Distance(Enemies(kX, slot) + Enemies(kVx, slot), Enemies(kY, slot) + Enemies(kVy, slot),
               Enemies(kX, parent), Enemies(kY, parent)) > 20.0) {
    Enemies(kVx, slot) /= 2;
    Enemies(kVy, slot) /= 2;
  }
  Move(slot);
  Enemies(kMoveAngle, slot) =
      AngleTo(Enemies(kX, parent), Enemies(kY, parent), Enemies(kX, slot), Enemies(kY, slot));
  SetMuzzle(slot);
  // The end has its own clock, advanced only while fire is not held, which wraps at 8192.
  if (!FireHeld()) Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 8192;
  // t is this frame's timer (it is raised only at the end), so firing starts once t is above 300.
  if (t > 300 && !FireHeld()) {
    const int f = Clock(slot);
    if (f % 128 == 64) MuzzleFlash(slot, 0);
    // Fires every 128 frames, 63 frames after the flash. Five angles 64 apart are centred on the
    // player, each at delays 0, 5, 10 and 15: 20 bullets per volley.
    if (f % 128 == 127) {
      const int aim = AimFrom(Enemies(kX, slot), Enemies(kY, slot));
      int last = kSpawnRefused;
      for (int d = -128; d <= 128; d += 64) {
        for (int delay = 0; delay <= 15; delay += 5) {
          last = SpawnBullet({.angle = WrapAngle(aim + d),
                              .x = Enemies(kX, slot),
                              .y = Enemies(kY, slot),
                              .speed = 64,
                              .kind = kBulletTough61,
                              .delay = delay});
        }
      }
      VolleySound(last, kSoundVolley3);
    }
  }
  Enemies(kPhaseTimer, slot) += 1;
}

void RopeSegment(int slot) {
  const int parent = Enemies(kParent, slot);
  // Entry 0 of the part table is the next segment toward the free end. TieToParent linked it there
  // when Midboss6Rope attached it as part 0, and until it exists this segment does not move.
  const int child = EnemyPool.table(slot, 0);
  if (!ValidSlot(child)) return;
  int baseX = Enemies(kX, parent);
  int baseY = Enemies(kY, parent);
  // The segment with 16 to the tip hangs from the midboss itself, so its base is 32 pixels above
  // the midboss's centre.
  if (Enemies(PartField::kToTip, slot) == 16) baseY -= 32 * kPx;
  // The distance is capped at 40, and the segment stands half of it from the base along the angle
  // between the two. A child 30 away puts it 15 off; one 100 away puts it only 20 off.
  const double reach =
      std::fmin(Distance(Enemies(kX, child), Enemies(kY, child), baseX, baseY), 40.0);
  const int a = AngleTo(Enemies(kX, child), Enemies(kY, child), baseX, baseY);
  Enemies(kMoveAngle, slot) = a;
  Enemies(kX, slot) = OffsetX(baseX, a, int(reach / 2));
  Enemies(kY, slot) = OffsetY(baseY, a, int(reach / 2));
}

void Midboss6Rope(int slot) {
  if (Orphaned(slot)) return;
  // Start-up runs once per segment. Each placed segment with at least 1 to the tip attaches the
  // next one, which copied kToTip at attach time and is lowered by one here. Counting 16 down to 0
  // makes 17 segments.
  if (Enemies(kState, slot) == kEnemyPlaced) {
    if (Enemies(PartField::kToTip, slot) >= 1) {
      const int next = AttachPart(1, 0, slot, kKindMidboss6Rope, 0);
      Enemies(PartField::kToTip, next) -= 1;
    }
    // Set alive so that the attach above runs only once per segment.
    Enemies(kState, slot) = kEnemyAlive;
  }
  if (Enemies(kState, slot) == kEnemyDying) {
    ChainSegmentDeath(slot, {.duration = 30, .margin = 0, .blast = 0, .mode = 3});
    return;
  }
  const int parent = Enemies(kParent, slot);
  Enemies(kScale, slot) = Enemies(kScale, parent);
  Enemies(kHitFlash, slot) = Enemies(kHitFlash, parent);
  // Only the segment whose count reached 0 becomes the free end.
  if (Enemies(PartField::kToTip, slot) == 0) {
    RopeEnd(slot);
  } else {
    RopeSegment(slot);
  }
  FollowParentDeath(slot);
}
}  // namespace

// Binds each kind number to its function. The two crests share CrestKind, with lift and drop of 32
// and 8 for 53, and 64 and 48 for 55.
void InstallMidbossKinds() {
  RegisterKind(kKindMidboss1, MidbossKind<&kMidboss1>);
  RegisterKind(kKindMidboss2, MidbossKind<&kMidboss2>);
  RegisterKind(kKindMidboss3, MidbossKind<&kMidboss3>);
  RegisterKind(kKindMidboss4, MidbossKind<&kMidboss4>);
  RegisterKind(kKindMidboss5, MidbossKind<&kMidboss5>);
  RegisterKind(kKindMidboss6, MidbossKind<&kMidboss6>);
  RegisterKind(kKindMineLayerCrest, CrestKind<32, 8>);
  RegisterKind(kKindMidboss4Crest, CrestKind<64, 48>);
  RegisterKind(kKindChainThrowerBlade, ChainThrowerBlade);
  RegisterKind(kKindMidboss5GunPod, Midboss5GunPod);
  RegisterKind(kKindMidboss6Rope, Midboss6Rope);
}
