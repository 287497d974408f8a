// Replays sent to the service and played with the game's engine: a run
// whose header tells the score its playback reaches is verified, stored,
// downloadable and marks the matching upload; a tampered one is refused
// and stores nothing. Needs the generated game data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>
#include <fstream>
#include <iterator>

#include "tools/replay_check/replay_check.h"
#include "app/scene_sequence.h"
#include "core/config.h"
#include "core/game_constants.h"
#include "frontend/shop_catalogue.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "records/player_name.h"
#include "records/replay_menus.h"
#include "server/play_settings.h"
#include "stage/play_startup.h"
#include "tests/server/server_fixtures.h"

namespace {

constexpr int kShot = 0x10, kLeft = 0x02, kRight = 0x04, kUp = 0x08;

std::string ReplayFile(const char* name, int32_t score, int mode, PlaySettings settings,
                       int (*input)(int frame)) {
  ReplayHeader header{};
  std::strncpy(header.name, name, sizeof header.name - 1);
  header.score = score;
  header.character = 2;
  header.stageSelect = mode;
  header.invulnSetting = settings.invuln;
  header.shotPowerSetting = settings.shotPower;
  header.year = 2026;
  header.month = 12;
  header.day = 13;
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  for (int frame = 0; frame < kReplayInputBytes; ++frame) bytes += char(input(frame));
  return bytes;
}

int Weaving(int frame) {
  int bits = kShot | ((frame / 90) % 2 ? kRight : kLeft);
  if (frame % 240 < 60) bits |= kUp;
  return frame == 0 ? 0 : bits;
}

int Idle(int) { return 0; }

// A score-attack run of stage 1: the player shoots and weaves until the
// stage or its lives end.
std::string WeavingReplay(const char* name, int32_t score, PlaySettings settings = {}) {
  return ReplayFile(name, score, 1, settings, Weaving);
}

// The whole story with nothing pressed, never hurt for long: every boss
// runs its full time before it leaves, so the playback is long.
std::string IdleStoryReplay() { return ReplayFile("IDLE", 0, 0, {kMaxPlaySetting, kDefaultShotPower}, Idle); }

// What the game's save menu would have written: the score the run reached.
int32_t ReachedScore(const std::string& bytes) {
  ReplayHeader header{};
  static uint8_t record[kReplayInputBytes];
  EXPECT_EQ(DecodeReplayFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &header, record), 0);
  const ReplayOutcome outcome = PlayReplayHeadless(PELLUNATO_GAME_DIR, header, record);
  EXPECT_TRUE(outcome.finished) << outcome.failure;
  return outcome.score;
}

// A score-attack game of stage 1 played live through the game's scene
// sequence on the headless kit, from the title to the replay save menu,
// which saves slot 1 of a game folder of its own; returns that file.
constexpr int kScoreAttackItem = 5;
TitleChoice StartFromTitle() { return TitleChoice::kStart; }
int FirstScoreAttack() { return 1; }
int SecondCharacter() { return 2; }
void Skip() {}
void SkipRanking(int, int, int) {}
void SkipSort(int) {}
void SaveSlotOne() { SaveReplaySlot(1); }

std::string LiveRecordedReplay(const std::string& folder) {
  std::filesystem::create_directories(folder + "/save");
  for (const char* dir : {"data", "sound"}) {
    std::filesystem::remove(folder + "/" + dir);
    std::filesystem::create_directory_symlink(std::string(PELLUNATO_GAME_DIR) + "/" + dir, folder + "/" + dir);
  }
  headless::Reset();
  SetGameFolder(folder);
  EXPECT_EQ(KitInit(), 0);
  StartPlay(SettingsSource::kDefaults, PlayAssets::kLoaded);
  BuildShopCatalogue();
  ShopState(kScoreAttackItem) = kShopBought;
  std::strcpy(PlayerName, "LIVE");
  // Shooting and weaving for three minutes, then nothing until the end.
  for (int frame = 0; frame < 10800; ++frame) {
    headless::QueuePad(kPadButton1 | ((frame / 90) % 2 ? kPadRight : kPadLeft) | (frame % 240 < 60 ? kPadUp : 0));
  }
  SceneSteps steps = GameSceneSteps();
  steps.titleMenu = StartFromTitle;
  steps.stageSelect = FirstScoreAttack;
  steps.characterSelect = SecondCharacter;
  steps.gameOverScreen = Skip;
  steps.insertRankEntry = SkipRanking;
  steps.sortRankTable = SkipSort;
  steps.saveRankFile = Skip;
  steps.replaySaveMenu = SaveSlotOne;
  headless::SetFrameLimit(200000);
  try {
    RunScenePass(steps);
  } catch (const HeadlessFrameLimit&) {
    ADD_FAILURE() << "the live game did not end";
  }
  std::ifstream in(folder + "/save/replay_01.dat", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ReplayVerificationTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(PELLUNATO_GAME_DIR "/data/pellunato.dat")) {
      GTEST_SKIP() << "no generated game data in " PELLUNATO_GAME_DIR;
    }
    store_ = OpenRankingStore(FreshSqliteSpec());
    ServerOptions options;
    options.rateLimit = options.uploadLimit = options.replayLimit = 0;
    service_ = std::make_unique<RunningService>(*store_, &verifier_, options);
  }
  httplib::Result Send(const std::string& bytes) {
    httplib::Client client = service_->Client();
    client.set_read_timeout(300, 0);
    return client.Post("/replays", bytes, "application/octet-stream");
  }
  int Upload(const std::string& query) {
    const httplib::Result result = service_->Client().Get(("/save_korvu_v101.cgi?" + query).c_str());
    return result ? result->status : -1;
  }

  ReplayVerifier verifier_{PELLUNATO_GAME_DIR, std::chrono::minutes(5), 4};
  std::unique_ptr<RankingStore> store_;
  std::unique_ptr<RunningService> service_;
};

TEST_F(ReplayVerificationTest, RecordedRunIsVerifiedMarkedAndDownloadable) {
  const int32_t reached = ReachedScore(WeavingReplay("ACE", 0));
  ASSERT_GT(reached, 0);
  const std::string replay = WeavingReplay("ACE", reached);

  const httplib::Result first = Send(replay);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->status, 200) << first->body;
  EXPECT_EQ(first->body.rfind("verified replay 1: ACE table 1 score " + std::to_string(reached) + " hash ", 0), 0u)
      << first->body;
  // The world is played again from scratch (sent as the page's form does):
  // the same end, so the same run, which is not kept twice.
  httplib::Client client = service_->Client();
  client.set_read_timeout(300, 0);
  httplib::MultipartFormDataItems form = {{"replay", replay, "replay_01.dat", "application/octet-stream"}};
  const httplib::Result again = client.Post("/replays", form);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 409) << "a second playback in the same process differs: " << again->body;
  EXPECT_NE(again->body.find("as replay 1 sent by ACE"), std::string::npos) << again->body;

  ASSERT_EQ(Upload(std::to_string(reached) + "&ACE&2&60&2026/12/13&1&0"), 200);
  ASSERT_EQ(Upload(std::to_string(reached + 1) + "&CHEAT&2&60&2026/12/13&1&0"), 200);
  const std::vector<LeaderboardEntry> best = store_->Best(1, 10);
  ASSERT_EQ(best.size(), 2u);
  EXPECT_EQ(best[0].replayId, 0) << "CHEAT has no replay";
  EXPECT_EQ(best[1].replayId, 1);

  const httplib::Result page = service_->Client().Get("/");
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("<a href=\"replays/1.dat\""), std::string::npos);
  const httplib::Result download = service_->Client().Get("/replays/1.dat");
  ASSERT_TRUE(download);
  EXPECT_EQ(download->status, 200);
  EXPECT_TRUE(download->body == replay) << "the downloaded replay is not the uploaded one";
}

// The game's own recording, not a replay made up for the test: what the
// save menu wrote after a live game is verified with the score it saved.
TEST_F(ReplayVerificationTest, ReplaySavedAfterALiveGameIsVerified) {
  const std::string replay = LiveRecordedReplay(testing::TempDir() + "/live_game");
  ASSERT_EQ(replay.size(), size_t(kReplayFileBytes)) << "no slot file saved after the live game";
  ReplayHeader header{};
  std::memcpy(&header, replay.data(), sizeof header);
  ASSERT_STREQ(header.name, "LIVE");
  ASSERT_GT(header.score, 0);
  const httplib::Result result = Send(replay);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200) << result->body;
  EXPECT_NE(result->body.find("LIVE table 1 score " + std::to_string(header.score) + " "), std::string::npos)
      << result->body;
}

TEST_F(ReplayVerificationTest, TamperedAndMalformedReplaysAreRefusedAndNotStored) {
  const int32_t reached = ReachedScore(WeavingReplay("ACE", 0));
  const std::string honest = WeavingReplay("ACE", reached);

  std::string idleFromFrame60 = honest;
  std::fill(idleFromFrame60.begin() + int(sizeof(ReplayHeader)) + 60, idleFromFrame60.end(), '\0');
  std::string badCharacter = honest;
  badCharacter[20] = 9;
  const struct {
    const char* label;
    std::string bytes;
    int status;
  } cases[] = {
      {"claims more than it reaches", WeavingReplay("ACE", reached + 100), 422},
      {"input changed after recording", idleFromFrame60, 422},
      {"one byte short", honest.substr(0, honest.size() - 1), 400},
      {"one byte long", honest + '\0', 400},
      {"empty", "", 400},
      {"no character of the game", badCharacter, 400},
      {"name outside the grid", WeavingReplay("ace", reached), 400},
  };
  for (const auto& c : cases) {
    const httplib::Result result = Send(c.bytes);
    ASSERT_TRUE(result) << c.label;
    EXPECT_EQ(result->status, c.status) << c.label << ": " << result->body;
  }
  EXPECT_FALSE(store_->ReplayBytes(1).has_value());
}

TEST(ReplayVerifierBudget, RunOverItsTimeBudgetIsNotVerified) {
  if (!std::filesystem::exists(PELLUNATO_GAME_DIR "/data/pellunato.dat")) GTEST_SKIP() << "no game data";
  ReplayVerifier verifier(PELLUNATO_GAME_DIR, std::chrono::milliseconds(1), 1);
  const ReplayVerdict verdict = verifier.Verify(WeavingReplay("ACE", 0));
  EXPECT_EQ(verdict.status, 422);
  EXPECT_NE(verdict.message.find("not played to its end"), std::string::npos) << verdict.message;
}

// ALICE's verified run sent again by MALLORY: renamed, redated, or with a
// byte changed that the run never reaches. Each is the same run: refused,
// naming ALICE's replay, and MALLORY's entry gets no mark.
TEST_F(ReplayVerificationTest, SameRunUnderAnotherNameIsRefused) {
  const int32_t reached = ReachedScore(WeavingReplay("ALICE", 0));
  const httplib::Result original = Send(WeavingReplay("ALICE", reached));
  ASSERT_TRUE(original);
  ASSERT_EQ(original->status, 200) << original->body;

  std::string redated = WeavingReplay("MALLORY", reached);
  redated[36] = char(0xEB);  // the year's low byte
  std::string pastTheEnd = WeavingReplay("MALLORY", reached);
  pastTheEnd.back() = char(pastTheEnd.back() ^ 0x10);  // the hour's last frame
  const struct {
    const char* label;
    std::string bytes;
  } copies[] = {
      {"renamed", WeavingReplay("MALLORY", reached)},
      {"renamed and redated", redated},
      {"renamed, a byte past the run's end changed", pastTheEnd},
  };
  for (const auto& c : copies) {
    const httplib::Result result = Send(c.bytes);
    ASSERT_TRUE(result) << c.label;
    EXPECT_EQ(result->status, 409) << c.label << ": " << result->body;
    EXPECT_NE(result->body.find("as replay 1 sent by ALICE"), std::string::npos) << c.label << ": " << result->body;
  }
  ASSERT_EQ(Upload(std::to_string(reached) + "&MALLORY&2&60&2026/12/13&1&0"), 200);
  const std::vector<LeaderboardEntry> best = store_->Best(1, 10);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].replayId, 0) << "MALLORY's entry is marked";
}

// A run with a stronger shot than a new configuration has is verified and
// listed with its settings, but marks nothing on the ranking tables.
TEST_F(ReplayVerificationTest, ChangedSettingsAreListedButMarkNothing) {
  const PlaySettings strongShot{kDefaultInvincible, kDefaultShotPower + 1};
  const int32_t reached = ReachedScore(WeavingReplay("ACE", 0, strongShot));
  const httplib::Result result = Send(WeavingReplay("ACE", reached, strongShot));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  EXPECT_NE(result->body.find("(invincibility 5, shot power 2); played with changed settings"), std::string::npos)
      << result->body;
  ASSERT_EQ(Upload(std::to_string(reached) + "&ACE&2&60&2026/12/13&1&0"), 200);
  EXPECT_EQ(store_->Best(1, 10).at(0).replayId, 0);
  const httplib::Result page = service_->Client().Get("/");
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("changed: invincibility 5, shot power 2"), std::string::npos);
}

// Listing, sizes and times of everything under a folder, links not followed.
std::string FolderState(const std::filesystem::path& folder) {
  std::string state;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const auto status = entry.symlink_status();
    state += entry.path().string() + " " + std::to_string(int(status.type()));
    if (status.type() == std::filesystem::file_type::regular) {
      state += " " + std::to_string(entry.file_size()) + " " +
               std::to_string(entry.last_write_time().time_since_epoch().count());
    }
    state += "\n";
  }
  return state;
}

// A run that reaches the stage results (where the game saves its
// configuration) played on a game folder without save/: the folder is left
// exactly as it was.
TEST(ReplayVerifierFolder, PlaybackWritesNothingIntoTheGameFolder) {
  if (!std::filesystem::exists(PELLUNATO_GAME_DIR "/data/pellunato.dat")) GTEST_SKIP() << "no game data";
  const std::filesystem::path folder = testing::TempDir() + "/verified_game";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const char* dir : {"data", "sound"}) {
    std::filesystem::create_directory_symlink(std::string(PELLUNATO_GAME_DIR) + "/" + dir, folder / dir);
  }
  const std::string before = FolderState(folder);
  {
    ReplayVerifier verifier(folder.string(), std::chrono::minutes(5), 1);
    const ReplayVerdict verdict = verifier.Verify(ReplayFile("ACE", 0, 1, {kMaxPlaySetting, kDefaultShotPower}, Idle));
    EXPECT_NE(verdict.message.find("its playback reaches"), std::string::npos) << verdict.message;
  }
  EXPECT_EQ(FolderState(folder), before);
}

// Two long replays at once on a verifier whose line waits at most 300 ms:
// the one played first is played (and refused: it claims no score), the
// other is turned away as soon as its wait is over instead of holding its
// caller for a playback.
TEST(ReplayVerifierLine, AReplayWhoseTurnDoesNotComeIsAnsweredBusy) {
  if (!std::filesystem::exists(PELLUNATO_GAME_DIR "/data/pellunato.dat")) GTEST_SKIP() << "no game data";
  using Clock = std::chrono::steady_clock;
  ReplayVerifier verifier(PELLUNATO_GAME_DIR, std::chrono::seconds(4), 4, std::chrono::milliseconds(300));
  const std::string longRun = IdleStoryReplay();
  struct Answer {
    ReplayVerdict verdict;
    Clock::duration took{};
  };
  Answer answers[2];
  std::vector<std::thread> callers;
  for (Answer& answer : answers) {
    callers.emplace_back([&] {
      const Clock::time_point start = Clock::now();
      answer.verdict = verifier.Verify(longRun);
      answer.took = Clock::now() - start;
    });
  }
  for (std::thread& caller : callers) caller.join();
  std::sort(std::begin(answers), std::end(answers),
            [](const Answer& a, const Answer& b) { return a.verdict.status > b.verdict.status; });
  EXPECT_EQ(answers[0].verdict.status, 503) << answers[0].verdict.message;
  EXPECT_LT(answers[0].took, std::chrono::seconds(3));
  EXPECT_EQ(answers[1].verdict.status, 422) << answers[1].verdict.message;
}

}  // namespace
