/*
 * Sets up each enemy test on the bare stage world with the inert kind registered, and gives the
 * enemy tests shared helpers. The slot counters read only the state and kind fields of any pool;
 * PlaceEnemy writes a standard alive enemy in units of 1/1024 pixel; UpcomingRandoms reads
 * RandomTable ahead of RandomIndex without moving it, so tests can predict draws; TestImages cuts
 * handles from one small bitmap written once to a temporary folder.
 */
#include "tests/enemies/enemy_world.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "core/fixed_math.h"
#include "platform/common/bmp_image.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/kind_registry.h"
#include "stage/pools.h"
#include "stage/world_state.h"

void EnemyWorld::SetUp() {
  SetUpBareStageWorld();
  // Registered here so every enemy PlaceEnemy makes has a script that leaves it as set.
  RegisterKind(kInertKind, [](int) {});
}

int LiveSlots(const ObjectPool& pool) {
  int n = 0;
  for (int slot = 0; slot < pool.count; ++slot) n += pool.f[kState][slot] != 0;
  return n;
}

int LiveOfKind(const ObjectPool& pool, int kind) {
  int n = 0;
  for (int slot = 0; slot < pool.count; ++slot) {
    n += pool.f[kState][slot] != 0 && pool.f[kKind][slot] == kind;
  }
  return n;
}

void PlaceEnemy(int slot, int xPixels, int yPixels, int contactClass) {
  using enum EnemyField;
  Enemies(kState, slot) = kEnemyAlive;
  Enemies(kKind, slot) = kInertKind;
  Enemies(kX, slot) = xPixels * 1024;
  Enemies(kY, slot) = yPixels * 1024;
  Enemies(kHalfWidth, slot) = Enemies(kHalfHeight, slot) = 16;
  Enemies(kContactClass, slot) = contactClass;
  Enemies(kLayer, slot) = 4;
  Enemies(kScale, slot) = 0x10000;
  Enemies(kAlpha, slot) = 255;
  Enemies(kHealth, slot) = Enemies(kMaxHealth, slot) = 100;
}

std::vector<int> UpcomingRandoms(int n) {
  std::vector<int> values;
  // Starts one entry past RandomIndex and wraps after 1024 entries; RandomIndex itself is left
  // unchanged.
  for (int i = 1; i <= n; ++i) values.push_back(RandomTable[(RandomIndex + i) % 1024]);
  return values;
}

namespace {
// One picture in a folder of its own for the whole test run.
class PictureFolder {
 public:
  PictureFolder() {
    char pattern[] = "/tmp/pellunato_enemies_XXXXXX";
    const char* made = mkdtemp(pattern);
    // If mkdtemp fails, /tmp itself is used.
    root_ = made ? made : "/tmp";
    std::filesystem::create_directories(root_ / "data");
    std::vector<uint32_t> pixels(64 * 8, 0x808080);
    const std::vector<uint8_t> bytes = EncodeBmp24(64, 8, pixels.data());
    std::ofstream out(root_ / "data" / "enemy_test.bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ~PictureFolder() {
    std::error_code ignored;
    // The error code form of remove_all reports failure instead of throwing from a destructor.
    std::filesystem::remove_all(root_, ignored);
  }
  std::string Root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};
}  // namespace

std::vector<int> TestImages(int n) {
  // A function-local static, so the picture is written on the first call and the folder removed at
  // program exit.
  static PictureFolder folder;
  SetGameFolder(folder.Root());
  const int sheet = LoadImage("data\\enemy_test.bmp");
  std::vector<int> handles;
  // i * 8 % 64 wraps after eight cuts, so handles 8 apart cut the same 8 by 8 cell of the 64 by 8
  // sheet.
  for (int i = 0; i < n; ++i) handles.push_back(CutSubImage(i * 8 % 64, 0, 8, 8, sheet));
  return handles;
}
