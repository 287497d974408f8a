// Both stores through the one interface: the best score per name, ties,
// tables, the list limit, replays and the verified mark, and concurrent
// writers through two connections. PostgreSQL cases need a cluster
// (scripts/with-postgres) and are skipped without one.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

#include "records/replay_file.h"
#include "server/play_settings.h"
#include "server/ranking_store.h"
#include "tests/server/server_fixtures.h"

namespace {

// Frame rate is always 60 here; character and date have defaults, so most tests give only table,
// name and score.
RankingEntry Entry(int table, const std::string& name, int32_t score, int character = 1,
                   const std::string& date = "2026/12/14") {
  return RankingEntry{table, score, name, character, 60, date};
}

// Pairs of name and score in the order Best returns them, up to limit places.
std::vector<std::pair<std::string, int32_t>> Places(RankingStore& store, int table, int limit = 100) {
  std::vector<std::pair<std::string, int32_t>> places;
  for (const LeaderboardEntry& item : store.Best(table, limit)) {
    places.emplace_back(item.entry.name, item.entry.score);
  }
  return places;
}

// Runs once per backend; FreshDatabaseSpec gives an empty spec when no PostgreSQL cluster is
// reachable, and the test is then skipped before any store is opened.
class StoreTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    spec_ = FreshDatabaseSpec(GetParam());
    if (spec_.empty()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/with-postgres)";
    store_ = OpenRankingStore(spec_);
  }
  std::string spec_;
  std::unique_ptr<RankingStore> store_;
};

// Of the four submissions only the first 900 counts: 700 is lower and the second 900 only equal,
// so the entry keeps the character and date of the upload that first reached 900.
TEST_P(StoreTest, NameKeepsItsBestScoreAndTheFieldsThatCameWithIt) {
  store_->Submit(Entry(0, "AAA", 500, 1, "2026/01/01"));
  store_->Submit(Entry(0, "AAA", 900, 2, "2026/01/02"));
  store_->Submit(Entry(0, "AAA", 700, 3, "2026/01/03"));  // lower: changes nothing
  store_->Submit(Entry(0, "AAA", 900, 4, "2026/01/04"));  // equal: the earlier stays
  const std::vector<LeaderboardEntry> best = store_->Best(0, 100);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].entry.score, 900);
  EXPECT_EQ(best[0].entry.character, 2);
  EXPECT_EQ(best[0].entry.date, "2026/01/02");
}

// Ties rank by when each name reached the score: FIRST was listed first with 100 but got to 300
// after SECOND and THIRD, so it comes third.
TEST_P(StoreTest, EqualScoresListInTheOrderTheyWereReached) {
  store_->Submit(Entry(2, "FIRST", 100));
  store_->Submit(Entry(2, "SECOND", 300));
  store_->Submit(Entry(2, "THIRD", 300));
  store_->Submit(Entry(2, "FIRST", 300));  // reaches 300 last
  store_->Submit(Entry(2, "LOW", 50));
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"SECOND", 300}, {"THIRD", 300}, {"FIRST", 300}, {"LOW", 50}};
  EXPECT_EQ(Places(*store_, 2), expected);
}

// Scores 1000 to 1129 go to N0 to N129; the limit of 100 keeps N129 down to N30 and drops N0 to
// N29. N3's entry in table 6 leaves table 5 untouched, and table 0 stays empty.
TEST_P(StoreTest, TablesAreSeparateAndTheLimitHolds) {
  for (int i = 0; i < 130; ++i) store_->Submit(Entry(5, "N" + std::to_string(i), 1000 + i));
  store_->Submit(Entry(6, "N3", 1));
  const auto best = Places(*store_, 5);
  ASSERT_EQ(best.size(), 100u);
  EXPECT_EQ(best.front(), std::make_pair(std::string("N129"), 1129));
  EXPECT_EQ(best.back(), std::make_pair(std::string("N30"), 1030));
  EXPECT_EQ(Places(*store_, 6), (std::vector<std::pair<std::string, int32_t>>{{"N3", 1}}));
  EXPECT_TRUE(Places(*store_, 0).empty());
}

// Names are data, never SQL, and come back byte for byte.
TEST_P(StoreTest, HostileTextIsStoredAsIs) {
  // The name holds a quote, a semicolon and a comment marker; it must come back unchanged and
  // still rank above B.
  const std::string name = "';DROP TABLE entries;--";
  store_->Submit(Entry(1, name, 10));
  store_->Submit(Entry(1, "B", 5));
  EXPECT_EQ(Places(*store_, 1), (std::vector<std::pair<std::string, int32_t>>{{name, 10}, {"B", 5}}));
}

// A verified run as the verifier hands it over; its bytes are a slot file
// with the same header.
VerifiedReplay Verified(const std::string& name, int table, int32_t score, int character,
                        PlaySettings settings = {}, int frames = 15000) {
  // Builds the header as a slot file has it and pads the rest to kReplayFileBytes with 0x10 bytes;
  // the name is cut so its last byte stays zero. Every call gets the same hash, so the runs in
  // these tests differ only in table, name, score, character, settings or frame count.
  ReplayHeader header{};
  std::strncpy(header.name, name.c_str(), sizeof header.name - 1);
  header.score = score;
  header.character = character;
  header.stageSelect = table;
  header.invulnSetting = settings.invuln;
  header.shotPowerSetting = settings.shotPower;
  header.year = 2026;
  header.month = 12;
  header.day = 13;
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.resize(size_t(kReplayFileBytes), '\x10');
  return VerifiedReplay{table, name, score, character, settings.invuln, settings.shotPower, frames,
                        "00112233aabbccdd", "2026/12/13", bytes};
}

TEST_P(StoreTest, VerifiedReplayMarksTheMatchingEntryOnly) {
  // An added replay gets a positive id, its bytes come back exactly, and the next id has none.
  const ReplayAdmission admission = store_->AddReplay(Verified("ACE", 1, 4200, 3));
  ASSERT_TRUE(admission.added);
  const int64_t id = admission.id;
  EXPECT_GT(id, 0);
  EXPECT_EQ(store_->ReplayBytes(id), Verified("ACE", 1, 4200, 3).bytes);
  EXPECT_FALSE(store_->ReplayBytes(id + 1).has_value());

  // Each entry differs from the replay in one of table, name, score or character; only the one
  // matching all four carries the replay's id as replayId, the others 0.
  const struct {
    const char* label;
    RankingEntry entry;
    int64_t mark;
  } cases[] = {
      {"table, name, score and character", Entry(1, "ACE", 4200, 3), id},
      {"another name", Entry(1, "OTHER", 4200, 3), 0},
      {"another table", Entry(2, "ACE", 4200, 3), 0},
      {"another score", Entry(3, "ACE", 4199, 3), 0},
      {"another character", Entry(4, "ACE", 4200, 5), 0},
  };
  for (const auto& c : cases) store_->Submit(c.entry);
  for (const auto& c : cases) {
    // Starts at -1 so an entry missing from the list fails the check instead of passing as
    // unmarked.
    int64_t mark = -1;
    for (const LeaderboardEntry& item : store_->Best(c.entry.table, 10)) {
      if (item.entry.name == c.entry.name) mark = item.replayId;
    }
    EXPECT_EQ(mark, c.mark) << c.label;
  }
  // The replay of table 1 says nothing about table 4's character-5 entry
  // even with a replay of table 4 by another character.
  ASSERT_TRUE(store_->AddReplay(Verified("ACE", 4, 4200, 2)).added);
  // Table 4's replay is by character 2, so the character-5 entry there stays unmarked.
  EXPECT_EQ(store_->Best(4, 10).at(0).replayId, 0);
  store_->Submit(Entry(1, "ACE", 5000, 3));  // a better unverified score drops the mark
  EXPECT_EQ(store_->Best(1, 10).at(0).replayId, 0);
}

// A run is what its playback yields, whoever sends it: a renamed or
// redated copy (or one with other bytes the game never reads) is not kept
// again and names the first sender.
TEST_P(StoreTest, TheSameRunIsKeptOnceUnderAnyName) {
  const ReplayAdmission first = store_->AddReplay(Verified("ALICE", 1, 4200, 2));
  ASSERT_TRUE(first.added);
  // The copy changes the name, the saved date and the last byte, none of which tells runs apart;
  // AddReplay refuses it and returns the first replay's id and sender.
  VerifiedReplay copy = Verified("MALLORY", 1, 4200, 2);
  copy.saved = "2027/01/01";
  copy.bytes.back() = '\x7F';
  const ReplayAdmission again = store_->AddReplay(copy);
  EXPECT_FALSE(again.added);
  EXPECT_EQ(again.id, first.id);
  EXPECT_EQ(again.name, "ALICE");
  store_->Submit(Entry(1, "MALLORY", 4200, 2));
  // The only stored replay is ALICE's, so MALLORY's matching score stays unmarked and
  // RecentReplays lists one replay.
  EXPECT_EQ(store_->Best(1, 10).at(0).replayId, 0) << "the copy marks MALLORY";
  EXPECT_EQ(store_->RecentReplays(10).size(), 1u);

  const struct {
    const char* label;
    VerifiedReplay replay;
  } otherRuns[] = {
      {"other frames", Verified("ALICE", 1, 4200, 2, {}, 15001)},
      {"other character", Verified("ALICE", 1, 4200, 3)},
      {"other table", Verified("ALICE", 2, 4200, 2)},
      {"other settings", Verified("ALICE", 1, 4200, 2, {kDefaultInvincible, 1})},
  };
  // Each of these changes one field that tells runs apart, so each is added as a new run despite
  // the same name and hash.
  for (const auto& c : otherRuns) EXPECT_TRUE(store_->AddReplay(c.replay).added) << c.label;
}

// A replay with changed settings is stored and listed with them, but the entry matching its table,
// name, score and character gets no mark.
TEST_P(StoreTest, ChangedSettingsMarkNothingAndAreListedWithTheReplay) {
  const PlaySettings changed{kMaxPlaySetting, kDefaultShotPower};
  const ReplayAdmission admission = store_->AddReplay(Verified("ACE", 0, 25760000, 2, changed));
  ASSERT_TRUE(admission.added);
  store_->Submit(Entry(0, "ACE", 25760000, 2));
  EXPECT_EQ(store_->Best(0, 10).at(0).replayId, 0);
  const std::vector<StoredReplay> recent = store_->RecentReplays(10);
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0].id, admission.id);
  EXPECT_EQ(recent[0].replay.name, "ACE");
  EXPECT_EQ(recent[0].replay.invulnSetting, kMaxPlaySetting);
  EXPECT_EQ(recent[0].replay.shotPowerSetting, kDefaultShotPower);
}

// The replays table as it was before runs were told apart.
std::string LegacySchema(bool sqlite) {
  const std::string id = sqlite ? "id INTEGER PRIMARY KEY AUTOINCREMENT" : "id BIGSERIAL PRIMARY KEY";
  const std::string blob = sqlite ? "BLOB" : "BYTEA";
  return "CREATE TABLE replays (" + id +
         ", tbl INTEGER NOT NULL, name TEXT NOT NULL,"
         " score INTEGER NOT NULL, chara INTEGER NOT NULL, frames INTEGER NOT NULL,"
         " hash TEXT NOT NULL, saved TEXT NOT NULL, bytes " + blob + " NOT NULL,"
         " UNIQUE (tbl, name, score, hash));\n";
}

// Hex-encodes the bytes for SQLite's X'..' literal or PostgreSQL's decode(..., 'hex'); text fields
// go between single quotes as they are, so the names used here contain no quote.
std::string LegacyRow(bool sqlite, const VerifiedReplay& r) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : r.bytes) {
    // High nibble first: a byte 0x10 becomes "10".
    hex += kDigits[static_cast<unsigned char>(c) >> 4];
    hex += kDigits[static_cast<unsigned char>(c) & 15];
  }
  const std::string bytes = sqlite ? "X'" + hex + "'" : "decode('" + hex + "', 'hex')";
  return "INSERT INTO replays (tbl, name, score, chara, frames, hash, saved, bytes) VALUES (" +
         std::to_string(r.table) + ", '" + r.name + "', " + std::to_string(r.score) + ", " +
         std::to_string(r.character) + ", " + std::to_string(r.frames) + ", '" + r.hash + "', '" + r.saved +
         "', " + bytes + ");\n";
}

// Runs SQL on a database behind the store's back: SQLite's own library, or
// psql for PostgreSQL.
void RunSql(const std::string& spec, const std::string& sql) {
  // A spec starting "sqlite:" names a file after its seven-character prefix; any other spec is
  // handed to psql as its connection string.
  if (spec.rfind("sqlite:", 0) == 0) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(spec.substr(7).c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return;
  }
  const std::string file = testing::TempDir() + "/legacy.sql";
  std::ofstream(file) << sql;
  // ON_ERROR_STOP makes psql exit nonzero on the first failing statement, which the assert below
  // reports.
  const std::string psql = "psql -q -v ON_ERROR_STOP=1 '" + spec + "' -f " + file + " >/dev/null";
  ASSERT_EQ(std::system(psql.c_str()), 0) << psql;
}

// ALICE's replay and MALLORY's renamed copy of it, stored before runs were
// told apart, and BOB's run with a long invulnerability: every row stays,
// only ALICE's marks her entry, and ALICE's run cannot come in again.
TEST_P(StoreTest, AnOlderDatabaseKeepsItsReplaysAndLosesTheCopiesMarks) {
  // SetUp's store has already made the current schema in its database, so it is closed and a new
  // empty database is taken for the legacy table.
  store_.reset();
  spec_ = FreshDatabaseSpec(GetParam());
  const bool sqlite = GetParam() == "sqlite";
  const VerifiedReplay alice = Verified("ALICE", 1, 4200, 2);
  const VerifiedReplay bob = Verified("BOB", 1, 3000, 2, {kMaxPlaySetting, kDefaultShotPower}, 9000);
  RunSql(spec_, LegacySchema(sqlite) + LegacyRow(sqlite, alice) +
                    LegacyRow(sqlite, Verified("MALLORY", 1, 4200, 2)) + LegacyRow(sqlite, bob));
  // Opening converts the legacy table; the second open must find it converted and fail on nothing.
  store_ = OpenRankingStore(spec_);
  store_ = OpenRankingStore(spec_);  // a second start finds it done

  for (const char* name : {"ALICE", "MALLORY", "BOB"}) {
    // Each name submits the table, score and character of its replay, so a mark depends only on
    // what the conversion kept.
    store_->Submit(Entry(1, name, name[0] == 'B' ? 3000 : 4200, 2));
  }
  std::map<std::string, int64_t> marks;
  for (const LeaderboardEntry& item : store_->Best(1, 10)) marks[item.entry.name] = item.replayId;
  // ALICE's row, inserted first, has id 1 and marks her entry; MALLORY's copy keeps its row but
  // marks nothing, and BOB's run with changed settings marks nothing either.
  EXPECT_EQ(marks, (std::map<std::string, int64_t>{{"ALICE", 1}, {"MALLORY", 0}, {"BOB", 0}}));

  // Newest first: BOB (id 3), MALLORY's copy (id 2), ALICE (id 1). The legacy rows have no
  // settings columns, so the kMaxPlaySetting expected for BOB can only come from the header inside
  // his bytes; the copy gets -1.
  const std::vector<StoredReplay> recent = store_->RecentReplays(10);
  ASSERT_EQ(recent.size(), 3u);
  EXPECT_EQ(recent[0].replay.invulnSetting, kMaxPlaySetting) << "BOB";
  EXPECT_EQ(recent[1].replay.invulnSetting, -1) << "MALLORY's copy";
  EXPECT_EQ(recent[2].replay.invulnSetting, kDefaultInvincible) << "ALICE";
  // The copy's bytes stay downloadable under id 2.
  EXPECT_EQ(store_->ReplayBytes(2), Verified("MALLORY", 1, 4200, 2).bytes);

  // After the conversion ALICE owns the run, so EVE's identical run is refused naming ALICE.
  const ReplayAdmission eve = store_->AddReplay(Verified("EVE", 1, 4200, 2));
  EXPECT_FALSE(eve.added);
  EXPECT_EQ(eve.name, "ALICE");
}

// Two stores on one database (as two server processes), four threads each,
// all uploading at once: the result is exactly the best per name.
TEST_P(StoreTest, ConcurrentWritersThroughTwoConnectionsLoseNothing) {
  // A second store on the same database; odd threads write through it, even threads through
  // store_.
  std::unique_ptr<RankingStore> second = OpenRankingStore(spec_);
  // The score (t*150+i)*40+name is distinct for every submission and gives back its name as score
  // mod 40: t=1, i=2 gives name (14+1)%40=15 and score (150+2)*40+15=6095.
  constexpr int kThreads = 8, kPerThread = 150, kNames = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    RankingStore& store = t % 2 ? *second : *store_;
    threads.emplace_back([&store, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // As 7 and 40 share no factor and each thread makes 150 submissions, every one of the 40
        // names gets scores.
        const int name = (i * 7 + t) % kNames;
        store.Submit(Entry(4, "W" + std::to_string(name), (t * kPerThread + i) * kNames + name));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // The best per name is recomputed from the same formula; -1 would remain only for a name never
  // submitted.
  std::vector<int32_t> expected(kNames, -1);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kPerThread; ++i) {
      const int name = (i * 7 + t) % kNames;
      expected[size_t(name)] = std::max(expected[size_t(name)], (t * kPerThread + i) * kNames + name);
    }
  }
  const auto best = Places(*second, 4);
  ASSERT_EQ(best.size(), size_t(kNames));
  for (const auto& [name, score] : best) EXPECT_EQ(score, expected[size_t(std::stoi(name.substr(1)))]) << name;
  // No two scores are equal, so the list must fall strictly.
  for (size_t i = 1; i < best.size(); ++i) EXPECT_GT(best[i - 1].second, best[i].second);
}

// Test names end in the backend, as in /sqlite.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// Refused: an unknown scheme, a file path without the sqlite: prefix, and a file in a folder that
// does not exist.
TEST(OpenRankingStore, UnknownKindsAndUnopenableFilesAreErrors) {
  EXPECT_THROW(OpenRankingStore("mysql://x"), StoreError);
  EXPECT_THROW(OpenRankingStore("/tmp/x.sqlite"), StoreError);
  EXPECT_THROW(OpenRankingStore("sqlite:/nonexistent-folder/x.sqlite"), StoreError);
}

// Another connection holds SQLite's write lock (as another process may):
// reads answer at once all the while, and an upload gives up within its
// bound saying the database is busy.
TEST(SqliteStore, AWriteLockHeldElsewhereDelaysNoReadAndBoundsTheWrite) {
  using Clock = std::chrono::steady_clock;
  const std::string spec = FreshSqliteSpec();
  std::unique_ptr<RankingStore> store = OpenRankingStore(spec);
  store->Submit(Entry(0, "FIRST", 10));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(spec.substr(7).c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE on another connection takes SQLite's write lock and holds it until the
  // ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  // written is read by the loop below while the writer sets it; refusal and writeTook are read
  // only after join.
  std::atomic<bool> written = false;
  std::string refusal = "no StoreUnavailable";
  Clock::duration writeTook{};
  std::thread writer([&] {
    const Clock::time_point start = Clock::now();
    try {
      store->Submit(Entry(0, "SECOND", 20));
    } catch (const StoreUnavailable& busy) {
      refusal = busy.what();
    } catch (const std::exception& failure) {
      // Any other exception is recorded with a prefix, so the busy check below fails showing its
      // text.
      refusal = std::string("not StoreUnavailable: ") + failure.what();
    }
    writeTook = Clock::now() - start;
    written = true;
  });
  Clock::duration slowestRead{};
  int reads = 0;
  // Reads go on for the whole time the write waits, each timed; the store must answer them while
  // the lock is held.
  while (!written) {
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(store->Best(0, 10).size(), 1u);
    slowestRead = std::max(slowestRead, Clock::now() - start);
    ++reads;
  }
  writer.join();
  // Releasing the lock lets the repeated submission below succeed.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_NE(refusal.find("busy"), std::string::npos) << refusal;
  EXPECT_LT(writeTook, std::chrono::seconds(6));
  EXPECT_LT(slowestRead, std::chrono::milliseconds(500)) << "over " << reads << " reads";
  store->Submit(Entry(0, "SECOND", 20));
  EXPECT_EQ(store->Best(0, 10).size(), 2u) << "writes go on once the lock is gone";
}

// The cluster of scripts/with-postgres stopped or restarted under a store
// that has several idle connections, as a busy server has.
class PostgresOutageTest : public testing::Test {
 protected:
  // Six threads read at once before the test acts, so the store has opened the connections they
  // needed and these sit idle when the cluster goes down.
  void SetUp() override {
    const std::string spec = FreshPostgresSpec();
    if (spec.empty()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/with-postgres)";
    store_ = OpenRankingStore(spec);
    std::vector<std::thread> readers;
    for (int i = 0; i < 6; ++i) {
      readers.emplace_back([this] {
        for (int n = 0; n < 30; ++n) store_->Best(0, 10);
      });
    }
    for (std::thread& reader : readers) reader.join();
  }
  // A stopped cluster is restarted so later tests still find it.
  void TearDown() override {
    if (stopped_) Cluster("restart");
  }
  // stopped_ is set by stop and cleared by any other action; a failed ASSERT here returns only
  // from this helper, not from the test.
  void Cluster(const char* action) {
    const std::string command = PELLUNATO_SOURCE_DIR "/tests/server/pg_cluster.sh " + std::string(action);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    stopped_ = std::string(action) == "stop";
  }
  std::unique_ptr<RankingStore> store_;
  bool stopped_ = false;
};

TEST_F(PostgresOutageTest, ARestartedServerAnswersTheNextRequest) {
  Cluster("restart");
  // The restart broke the idle connections; the first request after it must still succeed.
  EXPECT_NO_THROW(store_->Submit(Entry(0, "AFTER", 5)));
  EXPECT_EQ(Places(*store_, 0), (std::vector<std::pair<std::string, int32_t>>{{"AFTER", 5}}));
}

TEST_F(PostgresOutageTest, AStoppedServerIsUnavailableUntilItIsBack) {
  Cluster("stop");
  // While the cluster is down every call, Ping included, throws StoreUnavailable rather than
  // another error.
  EXPECT_THROW(store_->Best(0, 10), StoreUnavailable);
  EXPECT_THROW(store_->Submit(Entry(0, "DOWN", 5)), StoreUnavailable);
  EXPECT_THROW(store_->Ping(), StoreUnavailable);
  Cluster("restart");
  // Once restarted, the same store answers again without being reopened.
  EXPECT_NO_THROW(store_->Ping());
  EXPECT_NO_THROW(store_->Submit(Entry(0, "UP", 6)));
}

}  // namespace
