// The embedded store: one SQLite file in WAL mode, one connection shared by
// the server's threads under a lock (SQLite writes one at a time anyway);
// other processes on the same file wait for the write lock.
#include <sqlite3.h>

#include <mutex>

#include "server/ranking_store.h"
#include "server/store_schema.h"

namespace {

constexpr int kBusyTimeoutMs = 10000;

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(statement_, index, value));
    return *this;
  }
  Statement& Bind(int index, const std::string& text) {
    Check(sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& BindBlob(int index, const std::string& bytes) {
    Check(sqlite3_bind_blob(statement_, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // True while a row is ready.
  bool Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) Fail();
    return false;
  }
  int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
  std::string Text(int column) const {
    const void* data = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return data ? std::string(static_cast<const char*>(data), size_t(size)) : std::string();
  }

 private:
  void Check(int result) {
    if (result != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() { throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteStore final : public RankingStore {
 public:
  explicit SqliteStore(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw StoreError("sqlite: cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    for (const char* statement : kSqliteSchema) Execute(statement);
  }
  ~SqliteStore() override { sqlite3_close(db_); }

  void Submit(const RankingEntry& e) override {
    std::lock_guard lock(mutex_);
    Statement insert(db_, kSqliteSubmit);
    insert.Bind(1, e.table).Bind(2, e.name).Bind(3, e.score).Bind(4, e.character);
    insert.Bind(5, e.frameRate).Bind(6, e.date).Step();
  }

  std::vector<LeaderboardEntry> Best(int table, int limit) override {
    std::lock_guard lock(mutex_);
    Statement select(db_, kSqliteBest);
    select.Bind(1, table).Bind(2, limit);
    std::vector<LeaderboardEntry> best;
    while (select.Step()) {
      best.push_back({RankingEntry{table, int32_t(select.Int(0)), select.Text(1), int(select.Int(2)),
                                   int(select.Int(3)), select.Text(4)},
                      select.Int(5)});
    }
    return best;
  }

  int64_t AddReplay(const VerifiedReplay& r) override {
    std::lock_guard lock(mutex_);
    Statement insert(db_, kSqliteAddReplay);
    insert.Bind(1, r.table).Bind(2, r.name).Bind(3, r.score).Bind(4, r.character);
    insert.Bind(5, r.frames).Bind(6, r.hash).Bind(7, r.saved).BindBlob(8, r.bytes);
    if (!insert.Step()) throw StoreError("sqlite: the replay was not stored");
    return insert.Int(0);
  }

  std::optional<std::string> ReplayBytes(int64_t id) override {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT bytes FROM replays WHERE id = ?1");
    select.Bind(1, id);
    if (!select.Step()) return std::nullopt;
    return select.Text(0);
  }

 private:
  void Execute(const char* sql) {
    Statement statement(db_, sql);
    while (statement.Step()) {
    }
  }

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<RankingStore> OpenSqliteStore(const std::string& path) {
  return std::make_unique<SqliteStore>(path);
}
