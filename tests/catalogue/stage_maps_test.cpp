// Runs through the first half of each real stage map: every placed kind has
// a script, the run repeats exactly, and its world state is pinned by a
// hash so that any change in the kinds' behaviour or random draws shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/fixed_math.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/kind_registry.h"
#include "stage/frame_input.h"
#include "stage/play_startup.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_debug.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace {

// Half of a stage: the map is 4096 pixels long and scrolls half a pixel a
// frame, so the boss comes after about 8000 frames.
constexpr int kHalfStage = 4000;

std::string MapPath(int stage) {
  char name[32];
  std::snprintf(name, sizeof name, "data/map_%02d.fmf", stage);
  return (std::filesystem::path(PELLUNATO_GAME_DIR) / name).string();
}

// Sweeps left and right along the bottom, shooting, with a special now and
// then; invulnerable long enough after a hit that the run lasts.
std::vector<uint8_t> Script(int frames) {
  std::vector<uint8_t> input(size_t(frames), 0);
  for (int i = 0; i < frames; ++i) {
    int b = kInputShot;
    b |= (i / 90) % 2 ? kInputLeft : kInputRight;
    if (i % 600 == 300) b |= kInputSpecial;
    input[size_t(i)] = static_cast<uint8_t>(b);
  }
  return input;
}

// FNV-1a over what the enemies, bullets, effects, player and items did, the
// random cursor and the score. Image handles are left out: the kit hands out
// new numbers each time a stage loads its pictures, so they differ between
// two runs of one process without any change in play.
uint64_t PlayHash() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](int32_t v) {
    h ^= uint32_t(v);
    h *= 1099511628211ull;
  };
  for (const ObjectPool* pool : {&EnemyPool, &BulletPool, &EffectPool, &PlayerPool, &ItemPool}) {
    for (int field = 0; field < ObjectPool::kFields; ++field) {
      if (field == kImage) continue;
      for (int slot = 0; slot < pool->count; ++slot) mix(pool->f[field][slot]);
    }
  }
  mix(RandomIndex);
  mix(CurrentGame.score);
  mix(StageResult);
  return h;
}

class StageMaps : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(MapPath(GetParam()))) {
      GTEST_SKIP() << "no generated map at " << MapPath(GetParam())
                   << " (build the gamedata target first)";
    }
    headless::Reset();
    SetGameFolder(PELLUNATO_GAME_DIR);
    ASSERT_EQ(KitInit(), 0);
    StartPlay(SettingsSource::kDefaults, PlayAssets::kLoaded);
  }
  void TearDown() override {
    if (!IsSkipped()) KitEnd();
  }

  // The hash after the run, and the frames it lasted.
  std::pair<uint64_t, int> Run() {
    const std::vector<uint8_t> input = Script(kHalfStage);
    ScriptedRun run;
    run.stage = GetParam();
    run.character = 0;
    run.invulnSetting = 5;
    run.inputs = input.data();
    run.inputCount = int(input.size());
    BeginScriptedRun(run);
    // Lives enough for the sweep to last through the half.
    Players(PlayerField::kHealth, ActivePlayer) = 99;
    const int frames = StepScriptedRun(kHalfStage, false);
    return {PlayHash(), frames};
  }
};

// Every code of the map names a kind with a script, so nothing placed from
// it vanishes unplayed.
TEST_P(StageMaps, EveryPlacedKindHasAScript) {
  Run();
  ASSERT_GT(SpawnCount, 0);
  EXPECT_GT(SpawnCursor, 0) << "the first half places enemies";
  // The kinds are those of the placement table; look them up through the
  // enemies the run placed.
  int checked = 0;
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (Enemies(kState, slot) == 0) continue;
    EXPECT_NE(FindKindScript(Enemies(kKind, slot)), nullptr) << "kind " << Enemies(kKind, slot);
    ++checked;
  }
  EXPECT_GT(checked, 0) << "enemies on screen at the half";
}

struct Pinned {
  int stage;
  uint64_t hash;
};

// The first half as the catalogue plays it now on the generated maps. Any
// change of a kind, a map, the player or the bullets moves these: check the
// play, then pin the new values.
constexpr Pinned kPinned[] = {
    {1, 0x70c5c5b9b49eac22}, {2, 0xc2845e8c554c37af}, {3, 0x18b541d485515eb6},
    {4, 0x62e0b2a894341d75}, {5, 0x55badb48d9fc03e3}, {6, 0x312247926922263e},
};

TEST_P(StageMaps, FirstHalfRepeatsAndMatchesItsPinnedHash) {
  const auto [first, frames] = Run();
  EXPECT_EQ(frames, kHalfStage);
  const auto [second, again] = Run();
  EXPECT_EQ(first, second) << "two runs of the same input differ";
  for (const Pinned& p : kPinned) {
    if (p.stage == GetParam()) {
      EXPECT_EQ(first, p.hash) << std::hex << "0x" << first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageMaps, ::testing::Range(1, 7));

}  // namespace
