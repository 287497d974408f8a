// One SQLite connection and its prepared statements. A database held by
// another writer past the busy time-out is StoreUnavailable, any other fault
// StoreError.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "server/ranking_store.h"

class SqliteConnection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* Handle() const { return db_; }
  // How long a statement waits for a lock another connection holds.
  void SetBusyTimeout(int milliseconds);
  // Runs a statement and drops its rows.
  void Execute(const char* sql);

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStatement {
 public:
  SqliteStatement(const SqliteConnection& connection, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& Bind(int index, const std::string& text);
  SqliteStatement& BindBlob(int index, const std::string& bytes);
  // True while a row is ready.
  bool Step();
  int64_t Int(int column) const;
  std::string Text(int column) const;

 private:
  void Check(int result);
  [[noreturn]] void Fail(int result);

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};
