// A run is a pure function of its input: scripted runs repeat exactly, and a
// player-side run is pinned by its state hash.
#include <gtest/gtest.h>

#include <vector>

#include "stage/frame_input.h"
#include "stage/stage_debug.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/stage/stage_fixture.h"

namespace {

// Weaves left and right, shooting, with the special now and then.
std::vector<uint8_t> Script(int frames, int seed) {
  std::vector<uint8_t> input(size_t(frames), 0);
  for (int i = 0; i < frames; ++i) {
    int b = kInputShot;
    b |= ((i + seed) / 40) % 2 ? kInputLeft : kInputRight;
    if ((i / 25) % 3 == 0) b |= kInputUp;
    if (i % 97 > 90) b |= kInputSpecial;
    if (i % 50 == 49) b &= ~kInputShot;
    input[size_t(i)] = static_cast<uint8_t>(b);
  }
  return input;
}

FixtureMap MapWithEnemies() {
  FixtureMap map;
  for (int r = 63; r > 40; r -= 3) {
    map.Set(kMapSpawnCode, (r * 3) % 8, r, (r % 2) ? 1 : 2);
    map.Set(kMapSpawnParam, (r * 3) % 8, r, r % 4);
  }
  return map;
}

std::vector<uint64_t> HashesOfRun(int character, const std::vector<uint8_t>& input, int frames) {
  ScriptedRun run;
  run.stage = 1;
  run.character = character;
  run.inputs = input.data();
  run.inputCount = static_cast<int>(input.size());
  BeginScriptedRun(run);
  std::vector<uint64_t> hashes;
  for (int done = 0; done < frames; done += 60) {
    StepScriptedRun(60, true);
    hashes.push_back(WorldStateHash());
  }
  return hashes;
}

class DeterminismTest : public ::testing::TestWithParam<int> {};

TEST_P(DeterminismTest, TheSameInputGivesTheSameRun) {
  StageFixture fixture(1, MapWithEnemies());
  const std::vector<uint8_t> input = Script(600, 0);
  const auto first = HashesOfRun(GetParam(), input, 600);
  const auto second = HashesOfRun(GetParam(), input, 600);
  EXPECT_EQ(first, second);
  const auto other = HashesOfRun(GetParam(), Script(600, 17), 600);
  EXPECT_NE(first.back(), other.back()) << "the hash sees the input";
}

INSTANTIATE_TEST_SUITE_P(Characters, DeterminismTest, ::testing::Range(0, 8));

// A game starts from the same state whatever game came before it in the
// process: anything an earlier game leaves behind that the start does not
// reset moves the next run, and a replay recorded after it would not repeat.
struct EarlierGame {
  int character;
  int seed;
  int frames;
};

class FreshStartTest : public ::testing::TestWithParam<EarlierGame> {};

TEST_P(FreshStartTest, AGameAfterAnEarlierOneRunsAsAFreshOne) {
  StageFixture fixture(1, MapWithEnemies());
  const std::vector<uint8_t> input = Script(600, 3);
  const auto fresh = HashesOfRun(2, input, 600);
  const EarlierGame& earlier = GetParam();
  HashesOfRun(earlier.character, Script(earlier.frames, earlier.seed), earlier.frames);
  EXPECT_EQ(HashesOfRun(2, input, 600), fresh);
}

INSTANTIATE_TEST_SUITE_P(EarlierGames, FreshStartTest,
                         ::testing::Values(EarlierGame{0, 11, 900}, EarlierGame{4, 23, 420},
                                           EarlierGame{5, 7, 120}, EarlierGame{7, 31, 660}));

// Pinned hashes of a run on a map without enemies, so that only the player
// side (movement, shots, partners, specials, scrolling) decides them. A change
// here means replays recorded before it no longer repeat.
struct GoldenCase {
  int character;
  uint64_t hash;
};

class GoldenRunTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenRunTest, PlayerSideRunIsPinned) {
  StageFixture fixture;
  const std::vector<uint8_t> input = Script(300, 5);
  const auto hashes = HashesOfRun(GetParam().character, input, 300);
  EXPECT_EQ(hashes.back(), GetParam().hash) << std::hex << hashes.back();
}

INSTANTIATE_TEST_SUITE_P(Characters, GoldenRunTest,
                         ::testing::Values(GoldenCase{0, 0xcdb621d82abf33fcull},
                                           GoldenCase{1, 0x2a1060845e3a5c42ull},
                                           GoldenCase{3, 0x8d618789cad00d4cull},
                                           GoldenCase{7, 0xa5a26dc13eaf04d8ull}));

}  // namespace
