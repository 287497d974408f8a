// A run is a pure function of its input: scripted runs repeat exactly, and a
// player-side run is pinned by its state hash.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/fixed_math.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/frame_input.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_debug.h"
#include "stage/stage_loop.h"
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
// The earlier games differ in character, settings, length and ending; the
// scribbled ones stand for any values an earlier game could leave in the
// hashed state, so that a field added to it later must be reset to pass.

constexpr int kToTheEnd = 100000;

// The viewer stops the replay mid-stage.
void StopTheReplay() {
  headless::ClearInputQueue();
  headless::QueuePad(kPadButton1);
  RunStageFrame();
  headless::ClearInputQueue();
}

// The ship is hit until no life is left; the game-over countdown runs out.
void LoseEveryLife() {
  while (Players(PlayerField::kHealth, ActivePlayer) > 0) PlayerHit(Players, ActivePlayer);
  StepScriptedRun(kToTheEnd, true);
}

// The stage ends as when its boss falls.
void ClearTheStage() {
  StageResult = 2;
  StepScriptedRun(kToTheEnd, true);
}

// Every 32-bit word of the hashed state set to `word`; the pools keep their
// capacities, which are the boot values.
void Scribble(int32_t word) {
  const auto fill = [word](void* record, size_t size) {
    auto* bytes = static_cast<uint8_t*>(record);
    for (size_t at = 0; at + sizeof word <= size; at += sizeof word) {
      std::memcpy(bytes + at, &word, sizeof word);
    }
  };
  for (ObjectPool& pool : World.pools) {
    const int32_t capacity = pool.count;
    fill(&pool, sizeof pool);
    pool.count = capacity;
  }
  fill(&World.score, sizeof World.score);
  fill(&World.play, sizeof World.play);
  RandomIndex = word;
}

struct EarlierGame {
  const char* name;
  int character;
  int invulnSetting;
  int shotPowerSetting;
  int frames;  // of scripted input before the ending
  std::function<void()> ending;
};

std::ostream& operator<<(std::ostream& out, const EarlierGame& game) { return out << game.name; }

struct LaterGame {
  int character;
  int seed;
};

class FreshStartTest : public ::testing::TestWithParam<std::tuple<EarlierGame, LaterGame>> {};

TEST_P(FreshStartTest, AGameAfterAnEarlierOneRunsAsAFreshOne) {
  const auto& [earlier, later] = GetParam();
  StageFixture fixture(1, MapWithEnemies());
  const std::vector<uint8_t> input = Script(600, later.seed);
  ResetWorld();
  const auto fresh = HashesOfRun(later.character, input, 600);

  const std::vector<uint8_t> earlierInput = Script(earlier.frames, later.seed + 1);
  ScriptedRun run;
  run.character = earlier.character;
  run.invulnSetting = earlier.invulnSetting;
  run.shotPowerSetting = earlier.shotPowerSetting;
  run.inputs = earlierInput.data();
  run.inputCount = static_cast<int>(earlierInput.size());
  BeginScriptedRun(run);
  StepScriptedRun(earlier.frames, true);
  if (earlier.ending) earlier.ending();
  EXPECT_EQ(HashesOfRun(later.character, input, 600), fresh);
}

INSTANTIATE_TEST_SUITE_P(
    EarlierGames, FreshStartTest,
    ::testing::Combine(
        ::testing::Values(EarlierGame{"LeftMidStage", 0, 3, 0, 900, nullptr},
                          EarlierGame{"StoppedByTheViewer", 4, 0, 2, 420, StopTheReplay},
                          EarlierGame{"LostEveryLife", 5, 1, 1, 120, LoseEveryLife},
                          EarlierGame{"ClearedTheStage", 7, 3, 3, 660, ClearTheStage},
                          EarlierGame{"ScribbledWithOnes", 1, 3, 0, 60, [] { Scribble(1); }},
                          EarlierGame{"ScribbledWithTwos", 6, 3, 0, 60, [] { Scribble(2); }}),
        ::testing::Values(LaterGame{2, 3}, LaterGame{7, 8})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "ThenCharacter" +
             std::to_string(std::get<1>(info.param).character);
    });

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
