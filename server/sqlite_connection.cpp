/*
 * Wraps SQLite handles so that every failing call throws. The connection opens or creates the file
 * with extended result codes turned on. Statements prepare, bind and step through one Throw, which
 * separates busy and locked faults from all others.
 */
#include "server/sqlite_connection.h"

namespace {

[[noreturn]] void Throw(sqlite3* db, int result) {
  const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
  // With extended codes on, the low byte gives the primary code; for example, SQLITE_BUSY_SNAPSHOT
  // masks to SQLITE_BUSY.
  const int primary = result & 0xFF;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    throw StoreUnavailable("sqlite: the database is busy (" + reason + "); try again");
  }
  throw StoreError("sqlite: " + reason);
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
  // NOMUTEX fits because each connection is used by only one thread at a time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int result = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (result != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails; that handle carries the message
    // and still has to be closed.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("sqlite: cannot open " + path + ": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

void SqliteConnection::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

void SqliteConnection::Execute(const char* sql) {
  SqliteStatement statement(*this, sql);
  while (statement.Step()) {
  }
}

SqliteStatement::SqliteStatement(const SqliteConnection& connection, const char* sql)
    : db_(connection.Handle()) {
  const int result = sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr);
  if (result != SQLITE_OK) Fail(result);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  Check(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away once Bind returns.
  Check(sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT));
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, const std::string& bytes) {
  Check(sqlite3_bind_blob(statement_, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT));
  return *this;
}

bool SqliteStatement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result != SQLITE_DONE) Fail(result);
  return false;
}

int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::Text(int column) const {
  // The column is read as a blob, so text containing zero bytes is kept whole. A NULL column gives
  // an empty string.
  const void* data = sqlite3_column_blob(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  return data ? std::string(static_cast<const char*>(data), size_t(size)) : std::string();
}

void SqliteStatement::Check(int result) {
  if (result != SQLITE_OK) Fail(result);
}

void SqliteStatement::Fail(int result) { Throw(db_, result); }
