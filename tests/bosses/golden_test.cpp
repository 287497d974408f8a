// Whole boss fights in full stage frames (player, shots, enemies, bullets,
// effects, items, scrolling) from a scripted input, pinned by world-state
// hashes. A change in any boss's draws, frame counts or volleys shows here;
// such a change also means replays recorded before it no longer repeat.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "stage/frame_input.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_debug.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/stage/stage_fixture.h"

namespace {

constexpr int kMaxFrames = 24000;
constexpr int kEvery = 3000;

// Weaves low under the boss, shooting, with the special now and then.
std::vector<uint8_t> Script(int frames) {
  std::vector<uint8_t> input(size_t(frames), 0);
  for (int i = 0; i < frames; ++i) {
    int b = kInputShot;
    b |= (i / 50) % 2 ? kInputLeft : kInputRight;
    if ((i / 30) % 4 == 2) b |= kInputDown;
    if (i % 400 > 390) b |= kInputSpecial;
    input[size_t(i)] = static_cast<uint8_t>(b);
  }
  return input;
}

// The stage's map with nothing but its boss, due at once.
FixtureMap BossOnlyMap(int code) {
  FixtureMap map;
  map.Set(kMapSpawnCode, 4, 63, static_cast<uint8_t>(code));
  map.Set(kMapSpawnParam, 4, 63, 0);
  return map;
}

struct GoldenCase {
  int stage;
  int code;
  int endFrame;  // the frame in which the boss's death or escape clears the stage
  std::vector<uint64_t> hashes;  // every kEvery frames, then at the end
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << "stage " << c.stage; }

struct Fight {
  int endFrame = 0;
  std::vector<uint64_t> hashes;
};

// The fight played to its end. The ship's lives are topped up now and then,
// so that a game over never cuts the fight short.
Fight PlayFight(int stage, int code) {
  StageFixture fixture(stage, BossOnlyMap(code));
  const std::vector<uint8_t> input = Script(kMaxFrames);
  ScriptedRun run;
  run.stage = stage;
  run.character = 1;
  run.inputs = input.data();
  run.inputCount = static_cast<int>(input.size());
  // Stage preparation leaves the map layers that no file fills as they
  // were; clear them so the pins do not depend on the tests run before.
  std::memset(MapCells, 0, sizeof MapCells);
  BeginScriptedRun(run);
  Fight fight;
  while (fight.endFrame < kMaxFrames && StageResult != 2) {
    Players(PlayerField::kHealth, ActivePlayer) = 9;
    const int ran = StepScriptedRun(100, false);
    fight.endFrame += ran;
    if (ran == 0) break;
    if (fight.endFrame % kEvery == 0) fight.hashes.push_back(WorldStateHash());
  }
  fight.hashes.push_back(WorldStateHash());
  return fight;
}

class BossGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(BossGoldenTest, FightIsPinned) {
  const GoldenCase& c = GetParam();
  const Fight fight = PlayFight(c.stage, c.code);
  EXPECT_EQ(StageResult, 2) << "the fight ends within " << kMaxFrames << " frames";
  EXPECT_EQ(fight.endFrame, c.endFrame);
  std::string actual;
  for (uint64_t h : fight.hashes) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llxull, ", static_cast<unsigned long long>(h));
    actual += text;
  }
  EXPECT_EQ(fight.hashes, c.hashes) << "this run: " << actual;
}

const GoldenCase kCases[] = {
    {1, 37, 5347, {0x68aac694fd185a66ull, 0x9f1d25b78152c9a8ull}},
    {2, 53, 5347, {0xa24b2dea025e75bfull, 0x37843cb43404968full}},
    {3, 69, 5656, {0xbbad09277c60ed35ull, 0xb641696ed5598e67ull}},
    {4, 85, 5735, {0xe6275507de569b0cull, 0xdb6c76fe63347b2aull}},
    {5, 101, 6587, {0x46d07a814098b68full, 0x82c1355c52ad271dull, 0x86d35ca17dbcdc24ull}},
    {6, 117, 13653, {0xee7fddef86f579a4ull, 0x3ac2fb343516cdaull, 0xdc516a65fd6c056bull, 0xc6bef6e8480a3a3cull, 0x61f1e65e135372baull}},
};

INSTANTIATE_TEST_SUITE_P(Bosses, BossGoldenTest, ::testing::ValuesIn(kCases));

}  // namespace
