// The service over real HTTP on 127.0.0.1: the game's own net client
// (records/net_ranking on the headless kit, whose HTTP is real) uploading
// and reading the lists back, what each path answers, the path prefix, the
// rate limit and the size limits.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/frame_service.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "records/net_ranking.h"
#include "records/player_name.h"
#include "records/rank_table.h"
#include "stage/play_startup.h"
#include "tests/server/server_fixtures.h"

namespace {

// Writes place 0 of table t in the global RankTable, which UploadHighScores then sends; name and
// date are cut to one byte under their field size.
void SetFirstPlace(int t, int32_t score, const char* name, int character, int frameRate, const char* date) {
  RankRow& row = RankTable[0];
  row.score[t] = score;
  CopyRankText(row.name[t], kRankNameBytes, name, kRankNameBytes - 1);
  row.character[t] = character;
  row.frameRate[t] = frameRate;
  CopyRankText(row.date[t], kRankDateBytes, date, kRankDateBytes - 1);
}

// Each test gets a fresh SQLite store with rate limiting off (a limit of 0); tests change options_
// first and then call Start(), which builds the service from them.
class ServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    store_ = OpenRankingStore(FreshSqliteSpec());
    options_.rateLimit = 0;
  }
  void Start() { service_ = std::make_unique<RunningService>(*store_, nullptr, options_); }
  // Gives -1 when no response arrived at all, so a failed connection never passes for an HTTP
  // status.
  int Status(const std::string& path) {
    const httplib::Result result = service_->Client().Get(path.c_str());
    return result ? result->status : -1;
  }

  std::unique_ptr<RankingStore> store_;
  ServerOptions options_;
  std::unique_ptr<RunningService> service_;
};

// The game's client as the ranking menu runs it: UploadHighScores sends all
// seven tables (the empty ones too), DownloadNetRanking reads each list.
TEST_F(ServiceTest, GameClientUploadsAndReadsItsListsBack) {
  if (!std::filesystem::exists(PELLUNATO_GAME_DIR "/data/pellunato.dat")) {
    GTEST_SKIP() << "no generated game data in " PELLUNATO_GAME_DIR;
  }
  options_.prefix = "/pellunato/";
  Start();
  headless::Reset();
  SetGameFolder(PELLUNATO_GAME_DIR);
  ASSERT_EQ(KitInit(), 0);
  StartPlay(SettingsSource::kDefaults, PlayAssets::kLoaded);
  // Points the game's net client at this service.
  RankingServerAddress = service_->Address();

  ClearRankTable();
  SetFirstPlace(0, 1000, "TEST", 0, 59, "2009/03/05");
  SetFirstPlace(3, 777, "<=>?@:;_", 7, 30, "2026/12/14");
  UploadHighScores();
  // A second player, better in story mode, worse than the first in table 3.
  ClearRankTable();
  SetFirstPlace(0, 2000, "Nanasi", 4, 60, "2026/12/13");
  SetFirstPlace(3, 700, "<=>?@:;_", 1, 31, "2026/12/15");
  UploadHighScores();

  static RankRow downloaded[kRankPlaces];
  // The 0x7F fill makes any place or field a download leaves unwritten read as a nonzero score or
  // a non-empty name, so the checks below catch it.
  std::memset(downloaded, 0x7F, sizeof downloaded);
  // Every table lands in the same array, each in its own column t of every row.
  for (int t = 0; t < kRankTables; ++t) ASSERT_EQ(DownloadNetRanking(t, downloaded), 0) << t;
  EXPECT_EQ(downloaded[0].score[0], 2000);
  EXPECT_STREQ(downloaded[0].name[0], "Nanasi");
  EXPECT_EQ(downloaded[0].character[0], 4);
  EXPECT_EQ(downloaded[1].score[0], 1000);
  EXPECT_STREQ(downloaded[1].name[0], "TEST");
  EXPECT_STREQ(downloaded[1].date[0], "2009/03/05");
  // The punctuation name uploaded twice keeps only its better 777, with the character and frame
  // rate sent alongside it, so its second upload (700) takes no second place.
  EXPECT_EQ(downloaded[0].score[3], 777);
  EXPECT_STREQ(downloaded[0].name[3], "<=>?@:;_");
  EXPECT_EQ(downloaded[0].character[3], 7);
  EXPECT_EQ(downloaded[0].frameRate[3], 30);
  EXPECT_EQ(downloaded[1].score[3], 0) << "one place per name";
  for (int t : {1, 2, 4, 5, 6}) {
    EXPECT_EQ(downloaded[0].score[t], 0) << t;
    EXPECT_STREQ(downloaded[0].name[t], "") << t;
  }
  // The last of the 100 places of table 0 is empty, as only two names were uploaded.
  EXPECT_EQ(downloaded[99].score[0], 0);
}

TEST_F(ServiceTest, EachPathAnswersAndNothingElseIsReachable) {
  Start();
  const struct {
    const char* path;
    int status;
  } cases[] = {
      {"/", 200},
      {"/korvu_v101_00.log", 200},
      {"/korvu_v101_06.log", 200},
      {"/korvu_v101_07.log", 404},
      {"/save_korvu_v101.cgi?1000&TEST&0&59&2009/03/05&0&0", 200},
      {"/save_korvu_v101.cgi?0&&0&0&&3&0", 200},
      {"/save_korvu_v101.cgi?1000&TEST&0&59&2009/03/05&0", 400},
      {"/save_korvu_v101.cgi", 400},
      {"/save_korvu_v101.cgi?", 400},
      {"/replays/1.dat", 404},
      {"/replays/0.dat", 404},
      {"/replays/01.dat", 404},
      {"/replays/x.dat", 404},
      {"/replays/", 404},
      {"/server/main.cpp", 404},
      {"/CMakeLists.txt", 404},
      {"/..%2F..%2Fetc%2Fpasswd", 404},
      {"/korvu_v101_00.log%00.txt", 404},
      {"/save/", 404},
      {"/index.html", 404},
  };
  // The cases run in order, so the 1000 TEST entry stored by the first upload case is what the
  // list read below shows. An upload needs seven '&'-separated fields: six, none or an empty query
  // are 400, while an empty name and date with score 0 pass. No replay is stored, so every replay
  // id is 404.
  for (const auto& c : cases) EXPECT_EQ(Status(c.path), c.status) << c.path;

  const httplib::Result list = service_->Client().Get("/korvu_v101_00.log");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->get_header_value("Content-Type"), "text/plain");
  EXPECT_EQ(list->body.substr(0, 26), "1000,TEST,0,59,2009/03/05\n");
  // The service was given no verifier (nullptr), so a replay post of an acceptable size is
  // answered 503.
  const httplib::Result post = service_->Client().Post("/replays", "x", "application/octet-stream");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 503) << "no replay verification configured";
}

TEST_F(ServiceTest, RefusedUploadsStoreNothing) {
  Start();
  // Refused in turn: table 7, past the tables 0 to 6; an escaped '&' (%26) inside the name; a
  // trailing '&' that makes an eighth field; a ten-digit score, above the 999999999 the list test
  // uses as the longest allowed.
  for (const char* query : {"1000&TEST&0&59&2009/03/05&7&0", "1000&TE%26ST&0&59&2009/03/05&0&0",
                            "1000&TEST&0&59&2009/03/05&0&0&", "1000000000&TEST&0&59&2009/03/05&0&0"}) {
    EXPECT_EQ(Status(std::string("/save_korvu_v101.cgi?") + query), 400) << query;
  }
  // None of the refused uploads left a row in any table.
  for (int t = 0; t < kRankingTables; ++t) EXPECT_TRUE(store_->Best(t, 100).empty()) << t;
}

TEST_F(ServiceTest, EverythingLivesUnderThePrefix) {
  options_.prefix = "/games/pellunato/";
  Start();
  EXPECT_EQ(Status("/games/pellunato/korvu_v101_00.log"), 200);
  EXPECT_EQ(Status("/games/pellunato/save_korvu_v101.cgi?5&A&0&0&2026/01/01&0&0"), 200);
  EXPECT_EQ(Status("/games/pellunato/"), 200);
  // Outside the prefix nothing answers, not even the root or a parent folder of the prefix.
  EXPECT_EQ(Status("/korvu_v101_00.log"), 404);
  EXPECT_EQ(Status("/save_korvu_v101.cgi?5&A&0&0&2026/01/01&0&0"), 404);
  EXPECT_EQ(Status("/"), 404);
  EXPECT_EQ(Status("/games/"), 404);
  // The prefix without its last slash is redirected (a 3xx status) to the slashed form, not
  // served.
  const httplib::Result bare = service_->Client().Get("/games/pellunato");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status / 100, 3);
  EXPECT_EQ(bare->get_header_value("Location"), "/games/pellunato/");
  // Only the upload made under the prefix was stored; the one at the root was 404.
  EXPECT_EQ(store_->Best(0, 100).size(), 1u);
}

// Reads and uploads are counted apart: reading hard does not keep a score
// out, and an upload over its own budget is refused and not stored.
TEST_F(ServiceTest, AnAddressOverABudgetIsRefusedThatKindOfRequest) {
  options_.rateLimit = 5;
  options_.uploadLimit = 1;
  Start();
  // Five reads use the whole read budget; the sixth is answered 429 with a Retry-After of 60
  // seconds.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Status("/korvu_v101_00.log"), 200) << i;
  const httplib::Result refused = service_->Client().Get("/korvu_v101_00.log");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 429);
  EXPECT_EQ(refused->get_header_value("Retry-After"), "60");
  EXPECT_EQ(Status("/save_korvu_v101.cgi?5&A&0&0&2026/01/01&0&0"), 200) << "uploads have a budget of their own";
  // The second upload goes over the upload budget of 1 and is refused before anything is stored.
  EXPECT_EQ(Status("/save_korvu_v101.cgi?6&B&0&0&2026/01/01&0&0"), 429);
  EXPECT_EQ(store_->Best(0, 100).size(), 1u) << "a refused upload is not stored";
}

TEST_F(ServiceTest, OversizedRequestsAreRefused) {
  Start();
  const std::string longName(300, 'A');
  // A 300-character name is refused as a bad upload (400), a 9000-byte query is 414, and a
  // 300000-byte body is 413 even though this service has no verifier, so the size limit comes
  // before the 503 a small post gets.
  EXPECT_EQ(Status("/save_korvu_v101.cgi?5&" + longName + "&0&0&2026/01/01&0&0"), 400);
  EXPECT_EQ(Status("/korvu_v101_00.log?" + std::string(9000, 'x')), 414);
  const std::string body(300000, 'x');
  const httplib::Result post = service_->Client().Post("/replays", body, "application/octet-stream");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 413);
}

// A database out of reach: every question fails as the stores then fail.
class UnreachableStore : public RankingStore {
 public:
  void Submit(const RankingEntry&) override { Fail(); }
  std::vector<LeaderboardEntry> Best(int, int) override { Fail(); }
  ReplayAdmission AddReplay(const VerifiedReplay&) override { Fail(); }
  std::optional<std::string> ReplayBytes(int64_t) override { Fail(); }
  std::vector<StoredReplay> RecentReplays(int) override { Fail(); }
  void Ping() override { Fail(); }

 private:
  // [[noreturn]] lets the overrides that return values end in Fail() with no return statement.
  [[noreturn]] static void Fail() { throw StoreUnavailable("could not connect to server: Connection refused"); }
};

TEST_F(ServiceTest, AnUnreachableDatabaseIsA503WithRetryAfter) {
  UnreachableStore down;
  // Built directly rather than through Start(), since it needs this store instead of store_; every
  // path, the front page and /health included, must answer 503 with a Retry-After.
  const RunningService service(down, nullptr, options_);
  for (const char* path : {"/", "/korvu_v101_00.log", "/save_korvu_v101.cgi?5&A&0&0&2026/01/01&0&0",
                           "/replays/1.dat", "/health"}) {
    const httplib::Result result = service.Client().Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 503) << path;
    EXPECT_FALSE(result->get_header_value("Retry-After").empty()) << path;
  }
}

}  // namespace
