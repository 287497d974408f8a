#include "world_state.h"

#include <array>
#include <cstring>
#include <type_traits>

#include "core/fixed_math.h"

WorldState World;

// Every byte of the hashed parts is a value of play: no padding may carry
// leftovers from an earlier game into the hash.
static_assert(std::has_unique_object_representations_v<ScoreState>);
static_assert(std::has_unique_object_representations_v<PlayState>);
// WorldState is exactly its four parts: a field added beside them would be
// neither hashed nor explained.
static_assert(sizeof(WorldState) ==
              sizeof(ObjectPool) * kPoolCount + sizeof(ScoreState) + sizeof(PlayState) +
                  sizeof(SceneState));

const int32_t StageSequence[7][8] = {
    {1, 2, 3, 4, 5, 6, kStageSequenceEnd, 0},
    {1, kStageSequenceEnd}, {2, kStageSequenceEnd}, {3, kStageSequenceEnd},
    {4, kStageSequenceEnd}, {5, kStageSequenceEnd}, {6, kStageSequenceEnd},
};

namespace {

// The usable slots of each pool, in PoolIndex order.
constexpr int32_t kPoolCapacities[kPoolCount] = {64, 64, 64, 512, 1024, 512, 8};
constexpr int32_t kPlayFieldWidth = 400;
constexpr int32_t kExtendStep = 1000000;
// The enemy group counter as a stage starts: its first group is number 11.
constexpr int32_t kStageGroupCounter = 10;

void ConstructPools() {
  for (ObjectPool& pool : World.pools) ConstructPool(pool);
}

// Pools start in their construction state before anything else runs.
struct PoolConstruction {
  PoolConstruction() { ConstructPools(); }
} constructPools;

// What a new game and each of its stages carry over, by name; every other
// member of these records starts from its fresh value (0, but for the game
// record's extend step), so a member added later starts afresh unless it is
// named here.
template <typename Record, size_t N>
using KeptMembers = std::array<int32_t Record::*, N>;

// What was chosen before the game started: where it starts (a continue
// starts a new game at the stage it lost), the character and the settings.
constexpr KeptMembers<GameRecord, 5> kChosenBeforeTheGame = {
    &GameRecord::stagePos, &GameRecord::stageSelect, &GameRecord::character,
    &GameRecord::shotPowerSetting, &GameRecord::invulnSetting};

// How far the game has come: its score and the points towards the next
// extend, its power, and a slow-down special still running.
constexpr KeptMembers<GameRecord, 4> kGameProgress = {
    &GameRecord::score, &GameRecord::extendAccumulator, &GameRecord::power,
    &GameRecord::specialTimer};

// The counters of the whole game in the play state: its frame count, the last
// frame's input, the ship's slot and whether the game has ended. The rest of
// the play state belongs to one stage, whose preparation builds it.
constexpr KeptMembers<PlayState, 4> kGameCounters = {
    &PlayState::runFrameCounter, &PlayState::frameInput, &PlayState::activePlayer,
    &PlayState::gameEnded};

// The game record before any game: the extend step, which is fixed.
constexpr GameRecord FreshGameRecord() {
  GameRecord record{};
  record.nextExtendScore = kExtendStep;
  return record;
}

// A value of its own: the record is too large for a temporary on the stack
// at every reset.
constexpr PlayState kFreshPlayState{};

// Sets `record` to `fresh` but for the `kept` members, which keep their
// values.
template <typename Record, size_t... N>
void ResetKeeping(Record& record, const Record& fresh, const KeptMembers<Record, N>&... kept) {
  std::array<int32_t, (N + ...)> values{};
  size_t next = 0;
  const auto save = [&](const auto& members) {
    for (int32_t Record::*member : members) values[next++] = record.*member;
  };
  (save(kept), ...);
  record = fresh;
  next = 0;
  const auto restore = [&](const auto& members) {
    for (int32_t Record::*member : members) record.*member = values[next++];
  };
  (restore(kept), ...);
}

}  // namespace

void ResetWorld() {
  std::memset(&World.score, 0, sizeof World.score);
  std::memset(&World.play, 0, sizeof World.play);
  std::memset(&World.scene, 0, sizeof World.scene);
  ConstructPools();
  for (int pool = 0; pool < kPoolCount; ++pool) World.pools[pool].count = kPoolCapacities[pool];
  CurrentGame = FreshGameRecord();
  PlayFieldWidth = kPlayFieldWidth;
}

void ResetWorldForGame() {
  GameRecord game = CurrentGame;
  ResetKeeping(game, FreshGameRecord(), kChosenBeforeTheGame);
  World.score = ScoreState{};
  CurrentGame = game;
  World.play = kFreshPlayState;
  ResetPool(World.pools[kPlayerPoolIndex]);
  RandomIndex = 0;
  GameAborted = 0;
  GameCleared = 0;
}

void ResetWorldForStage() {
  ResetKeeping(CurrentGame, FreshGameRecord(), kChosenBeforeTheGame, kGameProgress);
  ResetKeeping(World.play, kFreshPlayState, kGameCounters);
  for (int pool = 0; pool < kPoolCount; ++pool) {
    if (pool != kPlayerPoolIndex) ResetPool(World.pools[pool]);
  }
  World.pools[kEnemyPoolIndex].groupCounter = kStageGroupCounter;
  // No pause or fast forward carries over, and a key held from the menus
  // does not pause.
  PauseCounter = 0;
  PauseLatch = 1;
  FastForwardHeld = 0;
  FastForwardPhase = 0;
}
