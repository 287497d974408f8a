/*
 * Drives RunScenePass through a table of scripted scenes (kFakeSteps) that write their names into
 * script.calls and answer from queues the test fills. Each test sets the answers and stage
 * outcomes, runs one pass, then compares the recorded call order and the world state left behind.
 * The global `script` is shared by every scene function and is reset in SetUp. Pop and the
 * stage-run function throw when the sequence asks for more answers than the test queued, which
 * fails the test instead of inventing a reply. TempGameFolder gives each test a folder whose saved
 * files can be read back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "app/scene_sequence.h"
#include "core/config.h"
#include "core/music.h"
#include "stage/world_state.h"
#include "tests/core/temp_game_folder.h"

namespace {

// How a stage run ends, as the stage loop would leave it.
struct RunOutcome {
  // Copied into StageResult, GameEnded and GameAborted; the score is added to the game's score.
  int stageResult;  // 2 cleared
  int gameEnded;
  int gameAborted;
  int score;
};
// Six of these in a row add up to the 6000 the story ranking expects.
constexpr RunOutcome kCleared{2, 0, 0, 1000};
// Ends the game without aborting it and adds 500.
constexpr RunOutcome kLastLifeLost{0, 1, 0, 500};
// Ends and aborts the game and adds 100.
constexpr RunOutcome kSpacePressed{0, 1, 1, 100};

// The stand-in scenes read their answers from here and note what ran.
struct Script {
  std::vector<std::string> calls;
  std::deque<TitleChoice> titleAnswers;
  std::deque<int> replayAnswers;
  std::deque<int> continueAnswers;
  std::deque<RunOutcome> runs;
  // Returned as is by the stage select, so tests can feed it out-of-range numbers.
  int stageSelectAnswer = 0;
  int character = 3;
  // Written into CurrentGame.stageSelect when a replay is loaded.
  int replayMode = 0;
  // How far each stage run moves the headless clock, in milliseconds.
  int runMilliseconds = 0;
};
Script script;

void Note(const std::string& call) { script.calls.push_back(call); }

template <typename Answer>
Answer Pop(std::deque<Answer>& answers) {
  if (answers.empty()) throw std::runtime_error("the sequence asked for an answer the script lacks");
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

TitleChoice FakeTitle() {
  Note("Title");
  return Pop(script.titleAnswers);
}
int FakeStageSelect() {
  Note("StageSelect");
  return script.stageSelectAnswer;
}
int FakeCharacterSelect() {
  Note("CharacterSelect");
  return script.character;
}
// An answer of 0 leaves the replay screen and returns to the title. Any other answer loads a
// replay, which sets the mode to replayMode and the character to 6.
int FakeReplayLoad() {
  Note("ReplayLoad");
  const int answer = Pop(script.replayAnswers);
  if (answer != 0) {
    CurrentGame.stageSelect = script.replayMode;
    CurrentGame.character = 6;
  }
  return answer;
}
// As the real one: a new game state, but the stage position is kept.
void FakeStartGame() {
  Note("StartGame");
  GameEnded = 0;
  GameAborted = 0;
  CurrentGame.score = 0;
}
void FakeOpeningStory() { Note("Opening"); }
void FakePrepareStage() { Note("Prepare" + std::to_string(CurrentStage)); }
// Applies the next outcome to the world the way a finished stage loop would, then advances the
// clock.
void FakeRunStageLoop() {
  Note("Run");
  if (script.runs.empty()) throw std::runtime_error("more stage runs than scripted");
  const RunOutcome outcome = script.runs.front();
  script.runs.pop_front();
  StageResult = outcome.stageResult;
  GameEnded = outcome.gameEnded;
  GameAborted = outcome.gameAborted;
  CurrentGame.score += outcome.score;
  headless::AdvanceClock(script.runMilliseconds);
}
void FakeFreeStageAssets() { Note("Free"); }
int FakeContinue() {
  Note("Continue");
  return Pop(script.continueAnswers);
}
// Advances along the stage sequence as the results scene does.
void FakeStageResults() {
  Note("Results");
  CurrentGame.stagePos += 1;
  const int next = StageSequence[ModeIndex][CurrentGame.stagePos - 1];
  if (next == kStageSequenceEnd) {
    GameEnded = 1;
  } else {
    CurrentStage = next;
  }
}
// Records the play count at the moment the screen runs, which shows it was raised before.
void FakeGameOver() { Note("GameOver playCount=" + std::to_string(ConfigRecord[kPlayCount])); }
void FakeInsertRank(int mode, int score, int character) {
  Note("Rank " + std::to_string(mode) + " " + std::to_string(score) + " " + std::to_string(character));
}
void FakeSortRank(int mode) { Note("Sort " + std::to_string(mode)); }
void FakeSaveRank() { Note("SaveRank"); }
void FakeReplaySave() { Note("ReplaySave"); }

// The initialiser is positional, so this order must follow the member order of SceneSteps.
constexpr SceneSteps kFakeSteps = {
    FakeTitle,        FakeStageSelect,  FakeCharacterSelect, FakeReplayLoad,      FakeStartGame,
    FakeOpeningStory, FakePrepareStage, FakeRunStageLoop,    FakeFreeStageAssets, FakeContinue,
    FakeStageResults, FakeGameOver,     FakeInsertRank,      FakeSortRank,        FakeSaveRank,
    FakeReplaySave,
};

using Calls = std::vector<std::string>;

// Four calls per stage; StageRuns(1, 2) gives eight.
Calls StageRuns(int from, int to) {
  Calls calls;
  for (int stage = from; stage <= to; ++stage) {
    calls.insert(calls.end(), {"Prepare" + std::to_string(stage), "Run", "Free", "Results"});
  }
  return calls;
}

Calls Join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class SceneSequenceTest : public ::testing::Test {
 protected:
  // The script is a global that outlives each test, so it is cleared before the config and world
  // are reset.
  void SetUp() override {
    script = Script{};
    BuildMusicTable();
    SetDefaultConfig();
    ResetWorld();
  }
  TempGameFolder folder;
};

TEST_F(SceneSequenceTest, AStoryGameWithoutScoreAttackGoesStraightToTheCharacters) {
  script.titleAnswers = {TitleChoice::kStart};
  script.runs = {kCleared, kCleared, kCleared, kCleared, kCleared, kCleared};
  RunScenePass(kFakeSteps);
  EXPECT_EQ(script.calls,
            Join({{"Title", "CharacterSelect", "StartGame", "Opening"}, StageRuns(1, 6),
                  {"GameOver playCount=1", "Rank 0 6000 3", "Sort 0", "SaveRank", "ReplaySave"}}));
  EXPECT_EQ(ModeIndex, 0);
  EXPECT_EQ(CurrentGame.character, 3);
  EXPECT_EQ(CurrentGame.invulnSetting, 3);
  EXPECT_EQ(CurrentGame.shotPowerSetting, 0);
  EXPECT_EQ(ReplayPlayback, 0);
  EXPECT_EQ(CreditsLeft, 999);
  EXPECT_EQ(FrameCounterAll, 60);
  EXPECT_EQ(AverageFps, 1);
  // The count reached the file, saved before and after the game-over screen.
  const std::string saved = folder.Read("save/config.dat");
  ASSERT_EQ(saved.size(), 424u);
  EXPECT_EQ(saved[kPlayCount * 4], 1);
}

TEST_F(SceneSequenceTest, PlayTimeAddsEveryStageRun) {
  script.titleAnswers = {TitleChoice::kStart};
  script.runs = {kCleared, kCleared, kCleared, kCleared, kCleared, kCleared};
  script.runMilliseconds = 5000;
  RunScenePass(kFakeSteps);
  // Six runs at 5000 each add 30000 to 1001.
  EXPECT_EQ(PlayMilliseconds, 1001 + 6 * 5000);
}

TEST_F(SceneSequenceTest, ALostStoryStageCanBeContinuedWithScoreZero) {
  script.titleAnswers = {TitleChoice::kStart};
  // Stage 1 is cleared, stage 2 lost, and the continue is taken, so stage 2 runs twice. The new
  // start sets the score to 0, so only stages 2 to 6 count: 5 x 1000 = 5000.
  script.runs = {kCleared, kLastLifeLost, kCleared, kCleared, kCleared, kCleared, kCleared};
  script.continueAnswers = {1};
  RunScenePass(kFakeSteps);
  EXPECT_EQ(script.calls,
            Join({{"Title", "CharacterSelect", "StartGame", "Opening"}, StageRuns(1, 1),
                  // A continue starts the game again without its opening story.
                  {"Prepare2", "Run", "Free", "Continue", "StartGame"}, StageRuns(2, 6),
                  {"GameOver playCount=1", "Rank 0 5000 3", "Sort 0", "SaveRank"}}))
      << "no replay can be saved after a continue";
  EXPECT_EQ(ContinuesUsed, 1);
  EXPECT_EQ(CreditsLeft, 998);
}

TEST_F(SceneSequenceTest, DecliningTheContinueEndsTheGame) {
  script.titleAnswers = {TitleChoice::kStart};
  // Declining ends the game with the lost stage's 500 points and still ranks it and saves a
  // replay.
  script.runs = {kLastLifeLost};
  script.continueAnswers = {0};
  RunScenePass(kFakeSteps);
  EXPECT_EQ(script.calls, (Calls{"Title", "CharacterSelect", "StartGame", "Opening", "Prepare1", "Run",
                                 "Free", "Continue", "GameOver playCount=1", "Rank 0 500 3", "Sort 0",
                                 "SaveRank", "ReplaySave"}));
}

TEST_F(SceneSequenceTest, SpaceInAStoryStageOffersTheContinueButNeverTheRanking) {
  script.titleAnswers = {TitleChoice::kStart};
  // An aborted stage neither counts as a play nor writes the config file.
  script.runs = {kSpacePressed};
  script.continueAnswers = {0};
  RunScenePass(kFakeSteps);
  EXPECT_EQ(script.calls, (Calls{"Title", "CharacterSelect", "StartGame", "Opening", "Prepare1", "Run",
                                 "Free", "Continue"}));
  EXPECT_EQ(ConfigRecord[kPlayCount], 0);
  EXPECT_FALSE(folder.Exists("save/config.dat"));
}

TEST_F(SceneSequenceTest, ScoreAttackAsksForTheStageAndOffersNoContinue) {
  // Setting shop entry 5 to 2 brings up the stage select; the chosen stage 4 becomes mode 4, and a
  // loss goes straight to the game over.
  ShopState(5) = 2;
  script.titleAnswers = {TitleChoice::kStart};
  script.stageSelectAnswer = 4;
  script.runs = {kLastLifeLost};
  RunScenePass(kFakeSteps);
  EXPECT_EQ(script.calls, (Calls{"Title", "StageSelect", "CharacterSelect", "StartGame", "Opening",
                                 "Prepare4", "Run", "Free", "GameOver playCount=1", "Rank 4 500 3",
                                 "Sort 4", "SaveRank", "ReplaySave"}));
  EXPECT_EQ(ModeIndex, 4);
  EXPECT_EQ(CurrentGame.stageSelect, 4);
}

TEST_F(SceneSequenceTest, AClearedScoreAttackStageEndsTheGame) {
  // Mode 6's row is stage 6 then the end mark, so the first results end the game.
  ShopState(5) = 2;
  script.titleAnswers = {TitleChoice::kStart};
  script.stageSelectAnswer = 6;
  script.runs = {kCleared};
  RunScenePass(kFakeSteps);
  EXPECT_EQ(script.calls, (Calls{"Title", "StageSelect", "CharacterSelect", "StartGame", "Opening",
                                 "Prepare6", "Run", "Free", "Results", "GameOver playCount=1",
                                 "Rank 6 1000 3", "Sort 6", "SaveRank", "ReplaySave"}));
}

TEST_F(SceneSequenceTest, AReplayShowsNoContinueGameOverRankingOrReplaySave) {
  // The first replay load answers 0 and returns to the title; the second loads a story replay that
  // clears stage 1 and loses stage 2, after which nothing more runs.
  script.titleAnswers = {TitleChoice::kReplay, TitleChoice::kReplay};
  script.replayAnswers = {0, 1};  // left the first time, a replay the second
  script.replayMode = 0;
  script.runs = {kCleared, kLastLifeLost};
  RunScenePass(kFakeSteps);
  EXPECT_EQ(script.calls, Join({{"Title", "ReplayLoad", "Title", "ReplayLoad", "StartGame", "Opening"},
                                StageRuns(1, 1), {"Prepare2", "Run", "Free"}}));
  EXPECT_EQ(ReplayPlayback, 1);
  EXPECT_EQ(ContinuesUsed, 1);
  EXPECT_EQ(CurrentGame.character, 6);  // as the replay file gave it
  EXPECT_EQ(ConfigRecord[kPlayCount], 0);
}

// Mode 42 from a replay is brought down to 6, and calls[4] (after Title, ReplayLoad, StartGame and
// Opening) shows stage 6 prepared.
TEST_F(SceneSequenceTest, DamagedModesAndSettingsAreBroughtIntoRange) {
  script.titleAnswers = {TitleChoice::kReplay};
  script.replayAnswers = {1};
  script.replayMode = 42;
  script.runs = {kCleared};
  RunScenePass(kFakeSteps);
  EXPECT_EQ(ModeIndex, 6);
  EXPECT_EQ(script.calls[4], "Prepare6");

  // A second pass in the same test: the script is cleared by hand because SetUp does not run
  // again.
  script = Script{};
  ConfigRecord[kInvincibleSetting] = -7;
  ConfigRecord[kShotPowerSetting] = 1 << 30;
  ShopState(5) = 2;
  script.titleAnswers = {TitleChoice::kStart};
  script.stageSelectAnswer = -3;
  script.runs = {kSpacePressed};
  script.continueAnswers = {0};
  RunScenePass(kFakeSteps);
  // A stage select answer of -3 gives story mode, a negative invincibility setting becomes 0 and a
  // huge shot power becomes kMaxPlaySetting.
  EXPECT_EQ(ModeIndex, 0);
  EXPECT_EQ(CurrentGame.invulnSetting, 0);
  EXPECT_EQ(CurrentGame.shotPowerSetting, kMaxPlaySetting);
}

// With the title song file present, the pass must leave that song's handle playing as the current
// music.
TEST_F(SceneSequenceTest, EachPassStartsTheTitleSong) {
  folder.Write("sound/qevm_title.ogg", "OggS");
  script.titleAnswers = {TitleChoice::kStart};
  script.runs = {kSpacePressed};
  script.continueAnswers = {0};
  RunScenePass(kFakeSteps);
  ASSERT_GT(CurrentMusic, 0);
  EXPECT_TRUE(headless::SoundIsPlaying(CurrentMusic));
  EXPECT_EQ(MusicTable[kTitleSong].handle, CurrentMusic);
}

}  // namespace
