// Stage play allocates nothing: every frame of a stage with enemies, bullets,
// effects, items and the player's specials runs on the static pools alone.
// The whole binary's operator new is counted while the frames run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/fixed_math.h"
#include "core/music.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_debug.h"
#include "stage/world_state.h"

namespace {
std::atomic<long> allocations{0};
std::atomic<bool> counting{false};
}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kFrames = 3000;

std::vector<uint8_t> SweepShootingWithSpecials() {
  std::vector<uint8_t> input(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    int b = 0x10 | ((i / 60) % 2 ? 0x02 : 0x04);
    if (i % 400 == 200) b |= 0x20;
    input[size_t(i)] = uint8_t(b);
  }
  return input;
}

class StageAllocation : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(PELLUNATO_GAME_DIR) / "data" / "map_01.fmf")) {
      GTEST_SKIP() << "no generated game data in " << PELLUNATO_GAME_DIR;
    }
    headless::Reset();
    SetGameFolder(PELLUNATO_GAME_DIR);
    ASSERT_EQ(KitInit(), 0);
    BuildTrigTables();
    ShuffleRandomTable();
    SetDefaultConfig();
    SetDefaultButtonMap();
    ResetWorld();
    BuildMusicTable();
    LoadGameImages();
    LoadSoundEffects();
    LoadBitmapFonts();
  }
  void TearDown() override {
    if (!IsSkipped()) KitEnd();
  }

  // Plays the first frames of stage 1 with the given character; returns the
  // allocations made while the frames ran.
  long Play(int character, const std::vector<uint8_t>& input) {
    ScriptedRun run;
    run.stage = 1;
    run.character = character;
    run.inputs = input.data();
    run.inputCount = int(input.size());
    BeginScriptedRun(run);
    Players(PlayerField::kHealth, ActivePlayer) = 99;
    // The headless kit's sound log copies paths; only the game is counted.
    headless::KeepSoundLog(false);
    allocations = 0;
    counting = true;
    StepScriptedRun(kFrames, false);
    counting = false;
    headless::KeepSoundLog(true);
    return allocations;
  }
};

TEST_P(StageAllocation, FramesOfAStageAllocateNothing) {
  EXPECT_EQ(Play(GetParam(), SweepShootingWithSpecials()), 0) << "allocations during stage frames";
}

INSTANTIATE_TEST_SUITE_P(Characters, StageAllocation, ::testing::Range(0, 8));

}  // namespace
