// The embedded store: one SQLite file in WAL mode. Writes go through one
// connection, one at a time, and wait a bounded time for the file's write
// lock (another process may hold it); reads take connections of their own,
// so a read never waits behind a write.
#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "server/play_settings.h"
#include "server/sqlite_connection.h"
#include "server/store_migration.h"
#include "server/store_schema.h"

namespace {

using Clock = std::chrono::steady_clock;

// The most a write waits for its turn and the file's write lock together.
constexpr std::chrono::milliseconds kWriteWait{3000};
// Reads in WAL mode wait only in rare moments (a crashed writer's log being
// recovered).
constexpr int kReadBusyMs = 1000;
// Making or updating the schema at start-up may wait for other processes
// doing the same.
constexpr int kSchemaBusyMs = 30000;

class SqliteStore final : public RankingStore {
  // The two ways to the database come first: their return types are
  // deduced where they are used.
  template <typename Work>
  auto Write(Work&& work) {
    // One deadline covers both waits: time spent waiting for the mutex comes out of SQLite's busy
    // time-out. For example, 1200 ms in line leaves 1800 ms for the file lock.
    const Clock::time_point deadline = Clock::now() + kWriteWait;
    std::unique_lock turn(writeMutex_, deadline);
    if (!turn.owns_lock()) {
      throw StoreUnavailable("sqlite: the database is busy (too many writes waiting); try again");
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // At least 1 ms, because a busy time-out of zero would stop waiting at once.
    writer_.SetBusyTimeout(std::max(1, int(left.count())));
    // work runs with the writer connection and the turn both held; the turn is released when work
    // returns or throws.
    return work(writer_);
  }

  // A reader that failed is closed rather than given back.
  template <typename Work>
  auto Read(Work&& work) {
    std::unique_ptr<SqliteConnection> reader = TakeReader();
    auto result = work(*reader);
    GiveReader(std::move(reader));
    return result;
  }

 public:
  explicit SqliteStore(std::string path) : path_(std::move(path)), writer_(path_) {
    // Schema set-up may wait a long time. Each later Write resets the time-out to whatever its own
    // deadline leaves.
    writer_.SetBusyTimeout(kSchemaBusyMs);
    writer_.Execute("PRAGMA journal_mode=WAL");
    writer_.Execute("PRAGMA synchronous=NORMAL");
    MakeSchema();
  }

  void Submit(const RankingEntry& e) override {
    Write([&](SqliteConnection& db) {
      SqliteStatement insert(db, kSqliteSubmit);
      insert.Bind(1, e.table).Bind(2, e.name).Bind(3, e.score).Bind(4, e.character);
      insert.Bind(5, e.frameRate).Bind(6, e.date).Step();
    });
  }

  std::vector<LeaderboardEntry> Best(int table, int limit) override {
    return Read([&](SqliteConnection& db) {
      SqliteStatement select(db, kSqliteBest);
      select.Bind(1, table).Bind(2, limit).Bind(3, kDefaultInvincible).Bind(4, kDefaultShotPower);
      std::vector<LeaderboardEntry> best;
      while (select.Step()) {
        best.push_back({RankingEntry{table, int32_t(select.Int(0)), select.Text(1), int(select.Int(2)),
                                     int(select.Int(3)), select.Text(4)},
                        select.Int(5)});
      }
      return best;
    });
  }

  ReplayAdmission AddReplay(const VerifiedReplay& r) override {
    return Write([&](SqliteConnection& db) {
      SqliteStatement insert(db, kSqliteAddReplay);
      insert.Bind(1, r.table).Bind(2, r.name).Bind(3, r.score).Bind(4, r.character);
      insert.Bind(5, r.frames).Bind(6, r.hash).Bind(7, r.saved).BindBlob(8, r.bytes);
      insert.Bind(9, r.invulnSetting).Bind(10, r.shotPowerSetting);
      // A returned row carries the new id. With no row, the replay is treated as a run already
      // stored, and it is looked up by table, character, settings, frames, score and hash.
      if (insert.Step()) return ReplayAdmission{insert.Int(0), true, r.name};
      SqliteStatement same(db, kSqliteSameRun);
      same.Bind(1, r.table).Bind(2, r.character).Bind(3, r.invulnSetting).Bind(4, r.shotPowerSetting);
      same.Bind(5, r.frames).Bind(6, r.score).Bind(7, r.hash);
      // The replay was neither inserted nor matched, so something other than a duplicate kept the
      // row out.
      if (!same.Step()) throw StoreError("sqlite: the replay was neither stored nor found");
      // The name returned is the earlier sender's, which ReceiveReplay puts in its 409 answer.
      return ReplayAdmission{same.Int(0), false, same.Text(1)};
    });
  }

  std::optional<std::string> ReplayBytes(int64_t id) override {
    return Read([&](SqliteConnection& db) { return BytesOf(db, id); });
  }

  std::vector<StoredReplay> RecentReplays(int limit) override {
    return Read([&](SqliteConnection& db) {
      SqliteStatement select(db, kSqliteRecentReplays);
      select.Bind(1, limit);
      std::vector<StoredReplay> recent;
      while (select.Step()) {
        StoredReplay& stored = recent.emplace_back();
        stored.id = select.Int(0);
        VerifiedReplay& r = stored.replay;
        r.table = int(select.Int(1));
        r.name = select.Text(2);
        r.score = int32_t(select.Int(3));
        r.character = int(select.Int(4));
        r.invulnSetting = int(select.Int(5));
        r.shotPowerSetting = int(select.Int(6));
        r.frames = int(select.Int(7));
        r.hash = select.Text(8);
        r.saved = select.Text(9);
      }
      return recent;
    });
  }

  void Ping() override {
    Read([](SqliteConnection& db) {
      // Takes or opens a reader and touches the entries table, so a missing file or table throws.
      db.Execute("SELECT 1 FROM entries LIMIT 1");
      // Read stores the work's result in a variable, so the lambda has to return a value.
      return 0;
    });
  }

 private:
  static std::optional<std::string> BytesOf(SqliteConnection& db, int64_t id) {
    SqliteStatement select(db, "SELECT bytes FROM replays WHERE id = ?1");
    select.Bind(1, id);
    if (!select.Step()) return std::nullopt;
    return select.Text(0);
  }

  // One transaction, so processes starting together make and update the
  // schema once.
  void MakeSchema() {
    // IMMEDIATE takes the write lock at once, so a second process starting at the same moment
    // waits on the busy time-out instead of failing halfway through.
    writer_.Execute("BEGIN IMMEDIATE");
    try {
      for (const char* statement : kSqliteSchema) writer_.Execute(statement);
      for (const auto& [column, add] : kSqliteReplayColumns) {
        // Columns are added only when missing, so an older file is brought up to date and a
        // current one is left as it is.
        if (!HasReplayColumn(column)) writer_.Execute(add);
      }
      for (const char* statement : kReplayIndexes) writer_.Execute(statement);
      SettleReplays();
      writer_.Execute("COMMIT");
    } catch (...) {
      // Undoes any partial schema change before rethrowing, so the file stays as it was.
      writer_.Execute("ROLLBACK");
      throw;
    }
  }

  bool HasReplayColumn(const char* column) {
    SqliteStatement select(writer_, "SELECT 1 FROM pragma_table_info('replays') WHERE name = ?1");
    select.Bind(1, std::string(column));
    return select.Step();
  }

  void SettleReplays() {
    std::vector<UnsettledReplay> rows;
    {
      SqliteStatement select(writer_, kUnsettledReplays);
      while (select.Step()) {
        rows.push_back({select.Int(0), int(select.Int(1)), int(select.Int(2)), int(select.Int(3)),
                        int32_t(select.Int(4)), select.Text(5)});
      }
    }
    for (const UnsettledReplay& row : rows) {
      const std::optional<std::string> bytes = BytesOf(writer_, row.id);
      // The settings come from the stored bytes. A row whose bytes are gone or cannot be read is
      // left unsettled.
      const std::optional<PlaySettings> settings = bytes ? ReplayPlaySettings(*bytes) : std::nullopt;
      if (!settings) continue;
      SqliteStatement settle(writer_, kSqliteSettle);
      settle.Bind(1, row.id).Bind(2, settings->invuln).Bind(3, settings->shotPower);
      settle.Bind(4, row.table).Bind(5, row.character).Bind(6, row.frames).Bind(7, row.score);
      settle.Bind(8, row.hash).Step();
    }
  }

  std::unique_ptr<SqliteConnection> TakeReader() {
    {
      std::lock_guard lock(readersMutex_);
      // Reuses the most recently returned reader. The pool grows to as many readers as have run at
      // once.
      if (!idleReaders_.empty()) {
        std::unique_ptr<SqliteConnection> reader = std::move(idleReaders_.back());
        idleReaders_.pop_back();
        return reader;
      }
    }
    // The reader is opened outside the lock, so a slow open holds up no other reader.
    auto reader = std::make_unique<SqliteConnection>(path_);
    reader->SetBusyTimeout(kReadBusyMs);
    return reader;
  }

  void GiveReader(std::unique_ptr<SqliteConnection> reader) {
    std::lock_guard lock(readersMutex_);
    // Readers are not closed here; they are closed only when the store is destroyed.
    idleReaders_.push_back(std::move(reader));
  }

  std::string path_;
  // Declared after path_, which it is built from, because members are initialized in declaration
  // order.
  SqliteConnection writer_;
  std::timed_mutex writeMutex_;
  std::mutex readersMutex_;
  std::vector<std::unique_ptr<SqliteConnection>> idleReaders_;
};

}  // namespace

// Opening runs schema set-up, so it may throw StoreError or StoreUnavailable.
std::unique_ptr<RankingStore> OpenSqliteStore(const std::string& path) {
  return std::make_unique<SqliteStore>(path);
}
