/*
 * Gives each test its own empty database and a ranking service it can reach over HTTP. The SQLite
 * spec names a file in the test temp directory after the running test, and removes any leftover
 * copy first. The PostgreSQL spec drops and recreates a database through psql, or returns "" so
 * the caller can skip. RunningService builds its server from the service's limits and hooks, so
 * service_ must stay declared before server_. It serves on a background thread until the
 * destructor stops it.
 */
#include "tests/server/server_fixtures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

// Must run inside a test. Non-alphanumerics become '_', so suite "Db/Store" with test "Put/0"
// gives "Db_Store_Put_0", which is usable as a file or database name.
std::string TestName() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Unset and empty variables both count as absent.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::string FreshSqliteSpec() {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / (TestName() + ".sqlite");
  // The WAL and shared-memory side files go too, or a new database could pick up an old run's log;
  // files that do not exist are skipped.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  return "sqlite:" + path.string();
}

std::string FreshPostgresSpec() {
  const char* host = Env("PELLUNATO_TEST_PG_HOST");
  const char* user = Env("PELLUNATO_TEST_PG_USER");
  if (!host || !user) return "";
  std::string database = TestName();
  // PostgreSQL folds unquoted identifiers to lower case, so the lowered name is the one the
  // database really gets.
  for (char& c : database) c = char(std::tolower(static_cast<unsigned char>(c)));
  // Keeps the name below PostgreSQL's 63-byte identifier limit.
  database = database.substr(0, 60);
  const std::string psql = std::string("psql -q \"host=") + host + " user=" + user +
                           " dbname=postgres\" -c 'DROP DATABASE IF EXISTS " + database +
                           "' -c 'CREATE DATABASE " + database + "' >/dev/null";
  if (std::system(psql.c_str()) != 0) return "";
  // The empty host part with a host query parameter lets libpq take the host from the environment
  // value, including a socket directory.
  return std::string("postgresql://") + user + "@/" + database + "?host=" + host;
}

std::string FreshDatabaseSpec(const std::string& kind) {
  // Any kind other than "sqlite" is treated as PostgreSQL.
  return kind == "sqlite" ? FreshSqliteSpec() : FreshPostgresSpec();
}

RunningService::RunningService(RankingStore& store, ReplayVerifier* verifier, ServerOptions options)
    : service_(store, verifier, options), server_(service_.Limits(), service_.Hooks()), prefix_(options.prefix) {
  // Port 0 asks the system for a free port; the bound one is kept for Address and Client.
  port_ = server_.Listen("127.0.0.1", 0);
  if (port_ <= 0) throw std::runtime_error("cannot listen on 127.0.0.1");
  // Connections made before Run() wait in the listening queue.
  thread_ = std::thread([this] { server_.Run(); });
}

RunningService::~RunningService() {
  // join waits for Run to return on the thread, so Stop must come first.
  server_.Stop();
  thread_.join();
}

std::string RunningService::Address() const {
  return "http://127.0.0.1:" + std::to_string(port_) + prefix_;
}

httplib::Client RunningService::Client() const {
  return httplib::Client("127.0.0.1", port_);
}
