// Parts of an assembly, created next to their parent from fixed templates.
#include "stage/enemies/parts.h"

#include <climits>
#include <initializer_list>

#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/pool_math.h"
#include "stage/world_state.h"

using namespace EnemyField;

namespace {
constexpr int P = INT_MIN;  // the column is copied from the parent

// How a new part is tied to its parent.
enum class Tie {
  kLinked,    // parent's parts[partNo] = part; partNo, group and parent set
  kFollower,  // formation follower: parent set, parts[partNo] cleared, partNo 0, parent's group
  kCarrier,   // carrier follower: parts[partNo] cleared, group = the current group counter
  kLoose,     // not tied at all
};

enum class Mirror { kNone, kPartNo, kPartNoMod2, kParent };

struct PartTemplate {
  int kind;
  int state;
  int health;
  int score;
  int drops[3];
  int halfWidth, halfHeight;
  int layer, contactClass;
  int imageRow;
  int deathSound;
  int moveAngle;
  Mirror mirror;
  Tie tie;
};

constexpr PartTemplate kTemplates[] = {
    {2, 2, P, P, {0, 0, 0}, P, P, P, P, P, P, P, Mirror::kNone, Tie::kFollower},
    {3, 2, 10, 100, {0, 0, 0}, 32, 32, 4, 10, 1, P, 0, Mirror::kNone, Tie::kFollower},
    {4, 2, P, P, {0, 0, 0}, P, P, P, P, P, P, P, Mirror::kNone, Tie::kCarrier},
    {53, 2, 3000, 0, {0, 0, 0}, 16, 16, 4, 1, 68, 13, 0, Mirror::kNone, Tie::kLinked},
    {55, 2, 3000, 0, {0, 0, 0}, 16, 16, 4, 1, 70, 13, 0, Mirror::kNone, Tie::kLinked},
    {59, 2, 3000, 0, {0, 0, 0}, 16, 16, 4, 1, 69, 13, 0, Mirror::kNone, Tie::kLinked},
    {60, 2, 500, 500, {0, 0, 4}, 16, 16, 4, 10, 70, 12, 0, Mirror::kNone, Tie::kLinked},
    {62, 2, 3000, 2000, {1, 0, 8}, 32, 96, 4, 10, 72, 13, 0, Mirror::kPartNo, Tie::kLinked},
    {64, 2, 3000, 0, {0, 0, 0}, 16, 16, 4, 1, 66, 13, 0, Mirror::kPartNo, Tie::kLinked},
    {67, 1, 3000, 0, {0, 0, 0}, 48, 48, 4, 1, 71, 13, 768, Mirror::kPartNo, Tie::kLinked},
    {69, 1, 3000, 0, {0, 0, 0}, 16, 16, 4, 1, 73, 13, 768, Mirror::kPartNo, Tie::kLinked},
    {101, 2, P, P, {P, P, P}, P, P, P, P, P, P, P, Mirror::kNone, Tie::kLoose},
    {103, 2, 100, 0, {0, 0, 0}, 32, 32, 3, 2, 13, 12, 0, Mirror::kNone, Tie::kLinked},
    {111, 2, 128, 500, {0, 0, 0}, 16, 16, 3, 2, 65, 12, P, Mirror::kNone, Tie::kLinked},
    {901, 2, 200, 10000, {0, 0, 4}, 16, 16, 4, 10, 1, 12, 0, Mirror::kNone, Tie::kLinked},
    {902, 2, 200, 10000, {0, 0, 4}, 16, 16, 4, 10, 1, 12, 0, Mirror::kNone, Tie::kLinked},
    {903, 2, 300, 10000, {0, 0, 4}, 16, 16, 4, 10, 1, 12, 0, Mirror::kNone, Tie::kLinked},
    {904, 2, 300, 10000, {0, 0, 4}, 16, 16, 4, 10, 1, 12, 0, Mirror::kNone, Tie::kLinked},
    {1041, 1, 5000, 100000, {1, 4, 10}, 64, 32, 4, 1, 97, 13, 0, Mirror::kPartNo, Tie::kLinked},
    {1042, 1, 5000, 100000, {1, 4, 10}, 64, 32, 4, 1, 98, 13, 0, Mirror::kPartNo, Tie::kLinked},
    {1051, 1, 15000, 100000, {1, 4, 10}, 96, 48, 4, 1, 97, 13, 256, Mirror::kPartNo, Tie::kLinked},
    {1052, 1, 4000, 100000, {1, 4, 10}, 96, 96, 4, 10, 98, 13, 256, Mirror::kPartNo, Tie::kLinked},
    {1053, 1, 6000, 100000, {1, 4, 10}, 96, 48, 4, 10, 99, 13, 256, Mirror::kNone, Tie::kLinked},
    {1054, 1, 2000, 50000, {1, 4, 10}, 16, 16, 4, 10, 100, 13, 0, Mirror::kPartNo, Tie::kLinked},
    {1055, 1, 1500, 50000, {1, 4, 10}, 16, 16, 4, 10, 101, 13, 0, Mirror::kParent, Tie::kLinked},
    {1056, 1, 5000, 50000, {1, 4, 10}, 32, 32, 4, 1, 102, 13, 0, Mirror::kPartNoMod2, Tie::kLinked},
    {1057, 1, 5000, 50000, {1, 4, 10}, 32, 32, 4, 1, 103, 13, 0, Mirror::kParent, Tie::kLinked},
    {1058, 1, 3000, 0, {1, 4, 8}, 48, 48, 4, 10, 104, 13, 256, Mirror::kPartNoMod2, Tie::kLinked},
    {1059, 2, 2000, 0, {0, 0, 0}, 32, 16, 4, 10, 105, 13, 0, Mirror::kParent, Tie::kLinked},
    {1060, 1, 4000, 100000, {1, 4, 10}, 24, 24, 4, 10, 106, 13, 256, Mirror::kPartNo, Tie::kLinked},
    {1061, 1, 3000, 0, {0, 0, 0}, 48, 48, 4, 1, 107, 13, 768, Mirror::kPartNo, Tie::kLinked},
    {1062, 1, 2000, 50000, {1, 4, 10}, 16, 16, 4, 10, 108, 13, 0, Mirror::kPartNoMod2, Tie::kLinked},
    {1063, 1, 1500, 50000, {1, 4, 10}, 16, 16, 4, 10, 109, 13, 0, Mirror::kParent, Tie::kLinked},
    {1064, 1, 1000, 50000, {1, 4, 8}, 8, 8, 4, 1, 110, 13, 0, Mirror::kNone, Tie::kLoose},
    {1065, 1, 500, 0, {0, 0, 0}, 8, 8, 4, 1, 111, 13, 0, Mirror::kPartNo, Tie::kLinked},
    {1066, 1, 5000, 50000, {1, 16, 16}, 8, 8, 4, 1, 110, 13, 768, Mirror::kNone, Tie::kLoose},
    {1067, 1, 500, 0, {0, 0, 0}, 8, 8, 4, 1, 111, 13, 0, Mirror::kPartNo, Tie::kLinked},
    {2000, 2, 3000, 0, {0, 0, 0}, 16, 16, 4, 1, 128, 13, 0, Mirror::kNone, Tie::kLinked},
    {2001, 2, 3000, 0, {0, 0, 0}, 16, 16, 4, 1, 128, 13, 0, Mirror::kNone, Tie::kLinked},
    {2002, 2, 3000, 0, {0, 0, 0}, 16, 16, 4, 1, 128, 13, 0, Mirror::kPartNo, Tie::kLinked},
};

const PartTemplate* FindTemplate(int kind) {
  for (const PartTemplate& t : kTemplates) {
    if (t.kind == kind) return &t;
  }
  return nullptr;
}

// Sets the field from the template value, or copies it from the parent.
void Take(int field, int value, int slot, int parent) {
  EnemyPool.f[field][slot] = value == P ? EnemyPool.f[field][parent] : value;
}

void ApplyColumns(const PartTemplate& t, int slot, int parent, int partNo) {
  ObjectPool& e = EnemyPool;
  e.f[kState][slot] = t.state;
  Take(kHealth, t.health, slot, parent);
  Take(kMaxHealth, t.health == P ? P : t.health, slot, parent);
  Take(kScoreValue, t.score, slot, parent);
  for (int k = 0; k < 3; ++k) {
    e.list(slot, k) = t.drops[k] == P ? e.list(parent, k) : t.drops[k];
  }
  Take(kHalfWidth, t.halfWidth, slot, parent);
  Take(kHalfHeight, t.halfHeight, slot, parent);
  Take(kLayer, t.layer, slot, parent);
  Take(kContactClass, t.contactClass, slot, parent);
  Take(kImageRow, t.imageRow, slot, parent);
  Take(kDeathSound, t.deathSound, slot, parent);
  Take(kMoveAngle, t.moveAngle, slot, parent);
  e.f[kX][slot] = e.f[kX][parent];
  e.f[kY][slot] = e.f[kY][parent];
  switch (t.mirror) {
    case Mirror::kNone: break;
    case Mirror::kPartNo: e.f[kMirror][slot] = partNo; break;
    case Mirror::kPartNoMod2: e.f[kMirror][slot] = partNo % 2; break;
    case Mirror::kParent: e.f[kMirror][slot] = e.f[kMirror][parent]; break;
  }
}

void CopyFromParent(std::initializer_list<int> fields, int slot, int parent) {
  for (int field : fields) EnemyPool.f[field][slot] = EnemyPool.f[field][parent];
}

// The fields no column of the table covers.
void ApplyExtras(int kind, int slot, int parent, int partNo) {
  ObjectPool& e = EnemyPool;
  switch (kind) {
    case 2:
      e.list(slot, kDropNotes) = partNo % 2 == 1 ? 1 : 0;
      CopyFromParent({kAnimFrame, kSpeed, FormationField::kPathRow}, slot, parent);
      e.f[kPhaseTimer][slot] = partNo * 8;
      break;
    case 3:
      e.list(slot, kDropNotes) = partNo == 1 ? 1 : 0;
      e.f[FormationField::kOrbSide][slot] = partNo * 256 - 256;
      e.f[FormationField::kOrbRadius][slot] = 360;
      CopyFromParent({kFireClock}, slot, parent);
      break;
    case 4:
      CopyFromParent({kAnimFrame, kSpeed, kAlpha, FormationField::kPathRow}, slot, parent);
      e.f[kPhaseTimer][slot] = partNo * 8;
      e.f[kFireClock][slot] = partNo * 8;
      break;
    case 60: {
      const int r = NextRandom() % 1024;
      e.f[kVx][slot] = Cos(r) * 2;
      e.f[kVy][slot] = Sin(r) * 2;
      e.f[kAnimFrame][slot] = 0;
      break;
    }
    case 67:
      e.f[kY][slot] += 64 * 1024;
      CopyFromParent({PartField::kToTip}, slot, parent);
      break;
    case 69:
      e.f[kY][slot] += 4 * 1024;
      CopyFromParent({PartField::kRopeRoot, PartField::kToTip}, slot, parent);
      break;
    case 101:
      CopyFromParent({kKind, kSpeed}, slot, parent);
      e.f[kDrawAngle][slot] = e.f[kMoveAngle][parent];
      break;
    case 103:
      e.f[kX][slot] += Cos(partNo * 128) * 640;
      e.f[kY][slot] += Sin(partNo * 128) * 512;
      e.f[kDrawAngle][slot] = e.f[kMoveAngle][parent];
      break;
    case 111:
      e.f[kDrawAngle][slot] = e.f[kMoveAngle][parent];
      break;
    case 901:
    case 902:
      e.f[kScale][slot] = 1;
      break;
    case 903:
    case 904:
      e.f[kScale][slot] = 1;
      e.f[kHealth][slot] = e.f[kMaxHealth][slot] = partNo * 50 + 300;
      break;
    case 1058: {
      const int m = partNo % 2;
      e.f[kX][slot] = (384 - 768 * m) * 1024;
      e.f[kY][slot] = -256 * 1024;
      break;
    }
    case 1061:
    case 1065:
    case 1067:
      CopyFromParent({PartField::kToTip}, slot, parent);
      if (kind != 1061) e.f[kMoveAngle][slot] = Turn(e.f[kMoveAngle][parent] + 32);
      break;
    case 1062:
      e.f[PartField::kOuterPair][slot] = partNo / 2;
      break;
    case 1063:
      CopyFromParent({PartField::kOuterPair}, slot, parent);
      break;
    case 1064: {
      const int a = (partNo * 170) % 1024 & ~1;
      e.f[kX][slot] += Cos(a) * 512;
      e.f[kY][slot] += Sin(a) * 512;
      e.f[kMoveAngle][slot] = a;
      e.f[PartField::kToTip][slot] = 6;
      break;
    }
    case 1066:
      e.f[PartField::kToTip][slot] = 6;
      break;
    default:
      break;
  }
}

void TieToParent(Tie tie, int slot, int parent, int partNo) {
  ObjectPool& e = EnemyPool;
  switch (tie) {
    case Tie::kLinked:
      e.table(parent, partNo) = slot;
      e.f[kPartNo][slot] = partNo;
      e.f[kGroup][slot] = e.f[kGroup][parent];
      e.f[kParent][slot] = parent;
      break;
    case Tie::kFollower:
      e.f[kParent][slot] = parent;
      e.table(parent, partNo) = 0;
      e.f[kPartNo][slot] = 0;
      e.f[kGroup][slot] = e.f[kGroup][parent];
      break;
    case Tie::kCarrier:
      e.f[kParent][slot] = 0;
      e.table(parent, partNo) = 0;
      e.f[kPartNo][slot] = 0;
      e.f[kGroup][slot] = e.groupCounter;
      break;
    case Tie::kLoose:
      break;
  }
}

// The search runs strictly between its start and its end and never leaves
// the usable slots; when it finds nothing, slot 1 is taken over.
int FindPartSlot(int direction, int parent, int offset) {
  const ObjectPool& e = EnemyPool;
  const int end = direction == -1 ? 1 : e.count - 1;
  int start = parent + offset;
  if (start >= e.count - 1) start = end;
  for (int i = start + direction; direction == -1 ? i > end : i < end; i += direction) {
    if (i >= 0 && i < e.count && e.f[kState][i] == kEnemyFree) return i;
  }
  return 1;
}
}  // namespace

int AttachPart(int direction, int partNo, int parentSlot, int partKind, int offset) {
  const int d = direction == -1 ? -1 : 1;
  const int slot = FindPartSlot(d, parentSlot, offset);
  ObjectPool& e = EnemyPool;
  ResetSlot(e, slot);
  e.f[kKind][slot] = partKind;
  const PartTemplate* t = FindTemplate(partKind);
  if (t == nullptr || !ValidSlot(parentSlot)) return slot;
  const int number = partNo & 255;  // the part table has 256 entries
  ApplyColumns(*t, slot, parentSlot, number);
  ApplyExtras(partKind, slot, parentSlot, number);
  TieToParent(t->tie, slot, parentSlot, number);
  if (partKind == 60) e.f[kParent][slot] = 999;
  return slot;
}
