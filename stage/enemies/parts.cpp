// Parts of an assembly, created next to their parent from fixed templates.
#include "stage/enemies/parts.h"

#include <climits>
#include <initializer_list>

#include "core/enemy_sprite_rows.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/world_state.h"

using enum EnemyField;

namespace {
// Take and ApplyColumns copy any column holding INT_MIN from the parent, so INT_MIN itself can
// never be stored as a template value.
constexpr int P = INT_MIN;  // the column is copied from the parent

// How a new part is tied to its parent.
enum class Tie {
  kLinked,    // parent's parts[partNo] = part; partNo, group and parent set
  kFollower,  // formation follower: parent set, parts[partNo] cleared, partNo 0, parent's group
  kCarrier,   // carrier follower: parts[partNo] cleared, group = the current group counter
  // With kLoose, the parent, part number and group stay as ResetSlot left them.
  kLoose,     // not tied at all
};

// Where a part's mirror flag comes from: left as it is, its part number, its
// part number mod 2, or its parent's flag.
enum class Mirror { kNone, kPartNo, kPartNoMod2, kParent };

// One row per part kind. An int column holding P takes the parent's value.
struct PartTemplate {
  // The key that FindTemplate matches; the scan takes the first row with this kind.
  EnemyKind kind;
  // Placed rows (arms, the rope, most last-boss parts) rely on their kind's function to move them
  // out of the placed state, as Midboss6Rope does.
  int state;                  // kEnemyPlaced: its kind runs a start-up first; kEnemyAlive: none
  int health;                 // also its maxHealth
  int score;                  // points for shooting it down
  int drops[3];               // power items, second item kind, notes
  int halfWidth, halfHeight;  // of its hit box, pixels
  int layer;                  // 1 wrecks, 2 and 3 ground, 4 air
  int contactClass;           // 1 untouchable, 2 shootable ground, 9+ hurts on contact
  int imageRow;               // its row of the enemy sheets
  int deathSound;             // sound effect of its death
  int moveAngle;              // its heading at birth, 1024 to the full turn
  Mirror mirror;              // where its mirror flag comes from
  // Applied last, by TieToParent, after the columns and the extras.
  Tie tie;
};

// Searched linearly by kind, and a kind missing here gets only a reset slot and its kind. The
// formation, carrier and convoy rows copy nearly every column from the parent; the convoy row
// alone also copies the drop list.
constexpr PartTemplate kTemplates[] = {
    {.kind = kKindFormation,
     .state = kEnemyAlive,
     .health = P,
     .score = P,
     .drops = {0, 0, 0},
     .halfWidth = P,
     .halfHeight = P,
     .layer = P,
     .contactClass = P,
     .imageRow = P,
     .deathSound = P,
     .moveAngle = P,
     .mirror = Mirror::kNone,
     .tie = Tie::kFollower},
    {.kind = kKindFormationOrb,
     .state = kEnemyAlive,
     .health = 10,
     .score = 100,
     .drops = {0, 0, 0},
     .halfWidth = 32,
     .halfHeight = 32,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowFormation,
     .deathSound = P,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kFollower},
    {.kind = kKindOrbCarrier,
     .state = kEnemyAlive,
     .health = P,
     .score = P,
     .drops = {0, 0, 0},
     .halfWidth = P,
     .halfHeight = P,
     .layer = P,
     .contactClass = P,
     .imageRow = P,
     .deathSound = P,
     .moveAngle = P,
     .mirror = Mirror::kNone,
     .tie = Tie::kCarrier},
    {.kind = kKindMineLayerCrest,
     .state = kEnemyAlive,
     .health = 3000,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowMineLayerCrest,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindMidboss4Crest,
     .state = kEnemyAlive,
     .health = 3000,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowMidboss4Crest,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindChainThrowerBlade,
     .state = kEnemyAlive,
     .health = 3000,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowChainThrowerBlade,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindBouncingBlob,
     .state = kEnemyAlive,
     .health = 500,
     .score = 500,
     .drops = {0, 0, 4},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowBouncingBlob,
     .deathSound = kSoundBlast2,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindMidboss5GunPod,
     .state = kEnemyAlive,
     .health = 3000,
     .score = 2000,
     .drops = {1, 0, 8},
     .halfWidth = 32,
     .halfHeight = 96,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowMidboss5GunPod,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindWingedGunshipWing,
     .state = kEnemyAlive,
     .health = 3000,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowWingedGunshipWing,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindArmedCruiserArm,
     .state = kEnemyPlaced,
     .health = 3000,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 48,
     .halfHeight = 48,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowArmedCruiserArm,
     .deathSound = kSoundBlast3,
     .moveAngle = 768,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindMidboss6Rope,
     .state = kEnemyPlaced,
     .health = 3000,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowMidboss6Rope,
     .deathSound = kSoundBlast3,
     .moveAngle = 768,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindConvoy,
     .state = kEnemyAlive,
     .health = P,
     .score = P,
     .drops = {P, P, P},
     .halfWidth = P,
     .halfHeight = P,
     .layer = P,
     .contactClass = P,
     .imageRow = P,
     .deathSound = P,
     .moveAngle = P,
     .mirror = Mirror::kNone,
     .tie = Tie::kLoose},
    {.kind = kKindGroundPiece,
     .state = kEnemyAlive,
     .health = 100,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 32,
     .halfHeight = 32,
     .layer = 3,
     .contactClass = 2,
     .imageRow = kRowGroundPiece,
     .deathSound = kSoundBlast2,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindTurretBaseGun,
     .state = kEnemyAlive,
     .health = 128,
     .score = 500,
     .drops = {0, 0, 0},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 3,
     .contactClass = 2,
     .imageRow = kRowTurretBaseGun,
     .deathSound = kSoundBlast2,
     .moveAngle = P,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindBoss3NearGunner,
     .state = kEnemyAlive,
     .health = 200,
     .score = 10000,
     .drops = {0, 0, 4},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowFormation,
     .deathSound = kSoundBlast2,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindBoss3FarGunner,
     .state = kEnemyAlive,
     .health = 200,
     .score = 10000,
     .drops = {0, 0, 4},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowFormation,
     .deathSound = kSoundBlast2,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindBoss3Pod,
     .state = kEnemyAlive,
     .health = 300,
     .score = 10000,
     .drops = {0, 0, 4},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowFormation,
     .deathSound = kSoundBlast2,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindBoss3TurningPod,
     .state = kEnemyAlive,
     .health = 300,
     .score = 10000,
     .drops = {0, 0, 4},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowFormation,
     .deathSound = kSoundBlast2,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindBoss5OuterWing,
     .state = kEnemyPlaced,
     .health = 5000,
     .score = 100000,
     .drops = {1, 4, 10},
     .halfWidth = 64,
     .halfHeight = 32,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowBoss5OuterWing,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindBoss5InnerWing,
     .state = kEnemyPlaced,
     .health = 5000,
     .score = 100000,
     .drops = {1, 4, 10},
     .halfWidth = 64,
     .halfHeight = 32,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowBoss5InnerWing,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossTorso,
     .state = kEnemyPlaced,
     .health = 15000,
     .score = 100000,
     .drops = {1, 4, 10},
     .halfWidth = 96,
     .halfHeight = 48,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowLastBossTorso,
     .deathSound = kSoundBlast3,
     .moveAngle = 256,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossLowerBody,
     .state = kEnemyPlaced,
     .health = 4000,
     .score = 100000,
     .drops = {1, 4, 10},
     .halfWidth = 96,
     .halfHeight = 96,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowLastBossLowerBody,
     .deathSound = kSoundBlast3,
     .moveAngle = 256,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossHead,
     .state = kEnemyPlaced,
     .health = 6000,
     .score = 100000,
     .drops = {1, 4, 10},
     .halfWidth = 96,
     .halfHeight = 48,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowLastBossHead,
     .deathSound = kSoundBlast3,
     .moveAngle = 256,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossUpperArm,
     .state = kEnemyPlaced,
     .health = 2000,
     .score = 50000,
     .drops = {1, 4, 10},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowLastBossUpperArm,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossHand,
     .state = kEnemyPlaced,
     .health = 1500,
     .score = 50000,
     .drops = {1, 4, 10},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowLastBossHand,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kParent,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossSideArm,
     .state = kEnemyPlaced,
     .health = 5000,
     .score = 50000,
     .drops = {1, 4, 10},
     .halfWidth = 32,
     .halfHeight = 32,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowLastBossSideArm,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kPartNoMod2,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossSideClaw,
     .state = kEnemyPlaced,
     .health = 5000,
     .score = 50000,
     .drops = {1, 4, 10},
     .halfWidth = 32,
     .halfHeight = 32,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowLastBossSideClaw,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kParent,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossSidePod,
     .state = kEnemyPlaced,
     .health = 3000,
     .score = 0,
     .drops = {1, 4, 8},
     .halfWidth = 48,
     .halfHeight = 48,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowLastBossSidePod,
     .deathSound = kSoundBlast3,
     .moveAngle = 256,
     .mirror = Mirror::kPartNoMod2,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossPodGun,
     .state = kEnemyAlive,
     .health = 2000,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 32,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowLastBossPodGun,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kParent,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossTailRoot,
     .state = kEnemyPlaced,
     .health = 4000,
     .score = 100000,
     .drops = {1, 4, 10},
     .halfWidth = 24,
     .halfHeight = 24,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowLastBossTailRoot,
     .deathSound = kSoundBlast3,
     .moveAngle = 256,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossTail,
     .state = kEnemyPlaced,
     .health = 3000,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 48,
     .halfHeight = 48,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowLastBossTail,
     .deathSound = kSoundBlast3,
     .moveAngle = 768,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossClawArm,
     .state = kEnemyPlaced,
     .health = 2000,
     .score = 50000,
     .drops = {1, 4, 10},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowLastBossClawArm,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kPartNoMod2,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossClaw,
     .state = kEnemyPlaced,
     .health = 1500,
     .score = 50000,
     .drops = {1, 4, 10},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 10,
     .imageRow = kRowLastBossClaw,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kParent,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossSatellite,
     .state = kEnemyPlaced,
     .health = 1000,
     .score = 50000,
     .drops = {1, 4, 8},
     .halfWidth = 8,
     .halfHeight = 8,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowLastBossSatellite,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLoose},
    {.kind = kKindLastBossSatelliteTail,
     .state = kEnemyPlaced,
     .health = 500,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 8,
     .halfHeight = 8,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowLastBossChain,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindLastBossFinalForm,
     .state = kEnemyPlaced,
     .health = 5000,
     .score = 50000,
     .drops = {1, 16, 16},
     .halfWidth = 8,
     .halfHeight = 8,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowLastBossSatellite,
     .deathSound = kSoundBlast3,
     .moveAngle = 768,
     .mirror = Mirror::kNone,
     .tie = Tie::kLoose},
    {.kind = kKindLastBossFinalFormTail,
     .state = kEnemyPlaced,
     .health = 500,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 8,
     .halfHeight = 8,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowLastBossChain,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
    {.kind = kKindBossBody,
     .state = kEnemyAlive,
     .health = 3000,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowBossBody,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindCarrierBody,
     .state = kEnemyAlive,
     .health = 3000,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowBossBody,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kNone,
     .tie = Tie::kLinked},
    {.kind = kKindBoss5BodyHalf,
     .state = kEnemyAlive,
     .health = 3000,
     .score = 0,
     .drops = {0, 0, 0},
     .halfWidth = 16,
     .halfHeight = 16,
     .layer = 4,
     .contactClass = 1,
     .imageRow = kRowBossBody,
     .deathSound = kSoundBlast3,
     .moveAngle = 0,
     .mirror = Mirror::kPartNo,
     .tie = Tie::kLinked},
};

// A linear scan that returns nullptr when the kind has no row; AttachPart then stops after the
// reset.
const PartTemplate* FindTemplate(int kind) {
  for (const PartTemplate& t : kTemplates) {
    if (t.kind == kind) return &t;
  }
  return nullptr;
}

// Sets the field from the template value, or copies it from the parent.
void Take(EnemyView::Name field, int value, int slot, int parent) {
  // value == P picks the parent's field; any other value is stored as it is.
  Enemies(field, slot) = value == P ? Enemies(field, parent) : value;
}

void ApplyColumns(const PartTemplate& t, int slot, int parent, int partNo) {
  Enemies(kState, slot) = t.state;
  Take(kHealth, t.health, slot, parent);
  // The same as passing t.health: a P health copies the parent's maxHealth, not its current
  // health.
  Take(kMaxHealth, t.health == P ? P : t.health, slot, parent);
  Take(kScoreValue, t.score, slot, parent);
  for (int k = 0; k < 3; ++k) {
    // The drop list lives in EnemyPool.list rather than in a field, so it needs its own loop over
    // entries 0 to 2.
    EnemyPool.list(slot, k) = t.drops[k] == P ? EnemyPool.list(parent, k) : t.drops[k];
  }
  Take(kHalfWidth, t.halfWidth, slot, parent);
  Take(kHalfHeight, t.halfHeight, slot, parent);
  Take(kLayer, t.layer, slot, parent);
  Take(kContactClass, t.contactClass, slot, parent);
  Take(kImageRow, t.imageRow, slot, parent);
  Take(kDeathSound, t.deathSound, slot, parent);
  Take(kMoveAngle, t.moveAngle, slot, parent);
  // Every part starts at its parent's centre; ApplyExtras may move it afterwards.
  Enemies(kX, slot) = Enemies(kX, parent);
  Enemies(kY, slot) = Enemies(kY, parent);
  switch (t.mirror) {
    case Mirror::kNone: break;
    // Stores the raw part number: part 3 gets mirror 3 under kPartNo, but 1 under kPartNoMod2.
    case Mirror::kPartNo: Enemies(kMirror, slot) = partNo; break;
    case Mirror::kPartNoMod2: Enemies(kMirror, slot) = partNo % 2; break;
    case Mirror::kParent: Enemies(kMirror, slot) = Enemies(kMirror, parent); break;
  }
}

void CopyFromParent(std::initializer_list<EnemyView::Name> fields, int slot, int parent) {
  for (EnemyView::Name field : fields) Enemies(field, slot) = Enemies(field, parent);
}

// The fields no column of the table covers.
void ApplyExtras(int kind, int slot, int parent, int partNo) {
  // Kind numbers are compared as plain ints. This runs after ApplyColumns, so a case can override
  // a column, and before TieToParent.
  switch (kind) {
    case 2:
      // Odd part numbers carry drop notes 1, and even ones carry 0.
      EnemyPool.list(slot, kDropNotes) = partNo % 2 == 1 ? 1 : 0;
      // Frame, speed and path row come from the parent, so the copy moves along the same path.
      CopyFromParent({kAnimFrame, kSpeed, FormationField::kPathRow}, slot, parent);
      // Staggers the copies 8 frames apart: part 3 starts at 24.
      Enemies(kPhaseTimer, slot) = partNo * 8;
      break;
    case 3:
      EnemyPool.list(slot, kDropNotes) = partNo == 1 ? 1 : 0;
      // Part 0 sits at -256, part 1 at 0 and part 2 at 256, all at radius 360. Only part 1 carries
      // notes.
      Enemies(FormationField::kOrbSide, slot) = partNo * 256 - 256;
      Enemies(FormationField::kOrbRadius, slot) = 360;
      CopyFromParent({kFireClock}, slot, parent);
      break;
    case 4:
      CopyFromParent({kAnimFrame, kSpeed, kAlpha, FormationField::kPathRow}, slot, parent);
      Enemies(kPhaseTimer, slot) = partNo * 8;
      // Staggers the timer and the fire clock alike: part 2 starts both at 16.
      Enemies(kFireClock, slot) = partNo * 8;
      break;
    case 60: {
      // Picks a heading in 0 to 1023 (when NextRandom is non-negative) and sets the velocity to
      // twice its Cos and Sin values.
      const int r = NextRandom() % 1024;
      Enemies(kVx, slot) = Cos(r) * 2;
      Enemies(kVy, slot) = Sin(r) * 2;
      Enemies(kAnimFrame, slot) = 0;
      break;
    }
    case 67:
      // Placed 64 * 1024 below the parent, with the tip count copied.
      Enemies(kY, slot) += 64 * 1024;
      CopyFromParent({PartField::kToTip}, slot, parent);
      break;
    case 69:
      // Placed 4 * 1024 below the parent. The root and tip count are copied so Midboss6Rope can
      // count down from the midboss's 16.
      Enemies(kY, slot) += 4 * 1024;
      CopyFromParent({PartField::kRopeRoot, PartField::kToTip}, slot, parent);
      break;
    case 101:
      // Overwrites the kKind that AttachPart just set, so from here on the part runs as its
      // parent's kind.
      CopyFromParent({kKind, kSpeed}, slot, parent);
      Enemies(kDrawAngle, slot) = Enemies(kMoveAngle, parent);
      break;
    case 103:
      // Cos is scaled by 640 and Sin by 512, with one eighth turn per part number, so part 2 sits
      // at angle 256. The spread is flatter vertically than horizontally.
      Enemies(kX, slot) += Cos(partNo * 128) * 640;
      Enemies(kY, slot) += Sin(partNo * 128) * 512;
      Enemies(kDrawAngle, slot) = Enemies(kMoveAngle, parent);
      break;
    case 111: Enemies(kDrawAngle, slot) = Enemies(kMoveAngle, parent); break;
    case 901:
    case 902: Enemies(kScale, slot) = 1; break;
    case 903:
    case 904:
      Enemies(kScale, slot) = 1;
      // Overrides the template's health and maxHealth: part 2 gets 2 * 50 + 300 = 400.
      Enemies(kHealth, slot) = Enemies(kMaxHealth, slot) = partNo * 50 + 300;
      break;
    case 1058: {
      const int m = partNo % 2;
      // An absolute position, not one relative to the parent: part 0 goes to x = 384 * 1024 and
      // part 1 to -384 * 1024, both at y = -256 * 1024.
      Enemies(kX, slot) = (384 - 768 * m) * 1024;
      Enemies(kY, slot) = -256 * 1024;
      break;
    }
    case 1061:
    case 1065:
    case 1067:
      CopyFromParent({PartField::kToTip}, slot, parent);
      // Kinds 1065 and 1067 also turn 32 from the parent's heading; 1061 keeps the heading the
      // column gave it.
      if (kind != 1061) Enemies(kMoveAngle, slot) = WrapAngle(Enemies(kMoveAngle, parent) + 32);
      break;
    // Parts 0 and 1 get pair 0, and parts 2 and 3 get pair 1.
    case 1062: Enemies(PartField::kOuterPair, slot) = partNo / 2; break;
    case 1063:
      CopyFromParent({PartField::kOuterPair}, slot, parent);
      break;
    case 1064: {
      // Each part number advances 170 around the turn: part 2 sits at 340, and part 7 at 1190 %
      // 1024 = 166. The radius is 512 and the tip count 6.
      const int a = (partNo * 170) % 1024 & ~1;
      Enemies(kX, slot) += Cos(a) * 512;
      Enemies(kY, slot) += Sin(a) * 512;
      Enemies(kMoveAngle, slot) = a;
      Enemies(PartField::kToTip, slot) = 6;
      break;
    }
    case 1066: Enemies(PartField::kToTip, slot) = 6; break;
    default:
      break;
  }
}

void TieToParent(Tie tie, int slot, int parent, int partNo) {
  switch (tie) {
    case Tie::kLinked:
      // The parent's table entry partNo now points at this slot. RopeSegment reads entry 0 to find
      // the next segment.
      EnemyPool.table(parent, partNo) = slot;
      Enemies(kPartNo, slot) = partNo;
      Enemies(kGroup, slot) = Enemies(kGroup, parent);
      Enemies(kParent, slot) = parent;
      break;
    case Tie::kFollower:
      Enemies(kParent, slot) = parent;
      // The parent's entry is cleared to 0 rather than pointed at the follower.
      EnemyPool.table(parent, partNo) = 0;
      Enemies(kPartNo, slot) = 0;
      Enemies(kGroup, slot) = Enemies(kGroup, parent);
      break;
    case Tie::kCarrier:
      Enemies(kParent, slot) = 0;
      EnemyPool.table(parent, partNo) = 0;
      Enemies(kPartNo, slot) = 0;
      // The group comes from the pool's current counter instead of from the parent.
      Enemies(kGroup, slot) = EnemyPool.groupCounter;
      break;
    case Tie::kLoose:
      break;
  }
}

// The search runs strictly between its start and its end and never leaves
// the usable slots; when it finds nothing, slot 1 is taken over.
int FindPartSlot(int direction, int parent, int offset) {
  const int end = direction == -1 ? 1 : EnemyPool.count - 1;
  int start = parent + offset;
  // A start at or past count - 1 is moved to the end, so the loop runs zero times and slot 1 is
  // returned without a search.
  if (start >= EnemyPool.count - 1) start = end;
  // The search starts one step past parent + offset: with parent 10, offset 0 and direction -1, it
  // tries slots 9 down to 2.
  for (int i = start + direction; direction == -1 ? i > end : i < end; i += direction) {
    if (i >= 0 && i < EnemyPool.count && Enemies(kState, i) == kEnemyFree) return i;
  }
  return 1;
}
}  // namespace

int AttachPart(int direction, int partNo, int parentSlot, EnemyKind partKind, int offset) {
  // Any direction other than -1 searches upward.
  const int d = direction == -1 ? -1 : 1;
  const int slot = FindPartSlot(d, parentSlot, offset);
  // The reset and the kind are set even when there is no template or the parent is invalid; in
  // that case the slot is returned with nothing else set.
  ResetSlot(EnemyPool, slot);
  Enemies(kKind, slot) = partKind;
  const PartTemplate* t = FindTemplate(partKind);
  if (t == nullptr || !ValidSlot(parentSlot)) return slot;
  // The mask keeps the number inside the table: 257 becomes 1, and -1 becomes 255.
  const int number = partNo & 255;  // the part table has 256 entries
  // The order matters: columns first, then extras that may read or override them, then the tie,
  // which sets the group and parent.
  ApplyColumns(*t, slot, parentSlot, number);
  ApplyExtras(partKind, slot, parentSlot, number);
  TieToParent(t->tie, slot, parentSlot, number);
  // Kind 60's parent is set to 999 after the tie, replacing whatever the tie wrote.
  if (partKind == 60) Enemies(kParent, slot) = 999;
  return slot;
}
