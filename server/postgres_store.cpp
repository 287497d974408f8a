// The shared store for several server processes: PostgreSQL through libpqxx,
// a small pool of connections (one per thread that needs one at a time).
#include <pqxx/pqxx>

#include <mutex>

#include "server/play_settings.h"
#include "server/ranking_store.h"
#include "server/store_migration.h"
#include "server/store_schema.h"

namespace {

// The connection itself is gone: the server went away (class 08, and the
// shutdown states 57P01..57P03 it sends to its clients as it stops), or
// libpqxx found the socket closed.
bool ConnectionLost(const std::exception& failure, const pqxx::connection& connection) {
  // A broken_connection exception or a closed connection counts as lost whatever the SQLSTATE is.
  // Only a lost connection makes Run drop the idle ones and retry.
  if (dynamic_cast<const pqxx::broken_connection*>(&failure) != nullptr) return true;
  if (!connection.is_open()) return true;
  const auto* sql = dynamic_cast<const pqxx::sql_error*>(&failure);
  if (sql == nullptr) return false;
  const std::string state = sql->sqlstate();
  // rfind at position 0 is a prefix test, so any state of class 08, such as 08006, counts as lost.
  return state.rfind("08", 0) == 0 || state == "57P01" || state == "57P02" || state == "57P03";
}

// Idle connections wait in idle_ under mutex_. A connection in use is out of the vector, so no two
// threads share one, and it comes back only after a commit or after a failure that left it open.
class ConnectionPool {
 public:
  explicit ConnectionPool(std::string url) : url_(std::move(url)) {}

  // Runs `work` in a transaction on a pooled connection. When the connection
  // turns out lost, so are the other idle ones (a restarted server drops
  // them all): they are closed and the work is tried once more on a new
  // connection. A commit whose outcome is unknown is not tried again.
  template <typename Work>
  auto Run(Work&& work) {
    // Attempt 0 reuses an idle connection when there is one. Attempt 1 always opens a new one,
    // since the idle ones were just dropped. A second lost connection ends the loop with
    // StoreUnavailable.
    for (int attempt = 0;; ++attempt) {
      std::unique_ptr<pqxx::connection> connection = attempt == 0 ? Take() : Connect();
      try {
        pqxx::work transaction(*connection);
        auto result = work(transaction);
        transaction.commit();
        Give(std::move(connection));
        return result;
      } catch (const pqxx::in_doubt_error& doubt) {
        throw StoreUnavailable(std::string("postgresql: ") + doubt.what());
      } catch (const std::exception& failure) {
        // Any other failure leaves the connection open. It goes back to the pool, and the error
        // surfaces as StoreError without a retry.
        if (!ConnectionLost(failure, *connection)) {
          Give(std::move(connection));
          throw StoreError(std::string("postgresql: ") + failure.what());
        }
        // The lost connection is not given back; it is destroyed when this loop iteration ends.
        DropIdle();
        if (attempt > 0) throw StoreUnavailable(std::string("postgresql: ") + failure.what());
      }
    }
  }

 private:
  // The most recently returned connection is reused first. The lock is released before Connect, so
  // a slow connect does not hold up other threads.
  std::unique_ptr<pqxx::connection> Take() {
    {
      std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
      }
    }
    return Connect();
  }
  std::unique_ptr<pqxx::connection> Connect() {
    try {
      return std::make_unique<pqxx::connection>(url_);
    } catch (const std::exception& failure) {
      throw StoreUnavailable(std::string("postgresql: cannot connect: ") + failure.what());
    }
  }
  void Give(std::unique_ptr<pqxx::connection> connection) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
  }
  void DropIdle() {
    std::lock_guard lock(mutex_);
    idle_.clear();
  }

  std::string url_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

class PostgresStore final : public RankingStore {
 public:
  explicit PostgresStore(const std::string& url) : pool_(url) {
    // Schema, indexes and SettleReplays run in one transaction, so they commit together, and any
    // failure makes the constructor throw.
    pool_.Run([](pqxx::work& tx) {
      for (const char* statement : kPostgresSchema) tx.exec(statement);
      for (const char* statement : kReplayIndexes) tx.exec(statement);
      SettleReplays(tx);
      return 0;
    });
  }

  void Submit(const RankingEntry& e) override {
    pool_.Run([&](pqxx::work& tx) {
      tx.exec_params(kPostgresSubmit, e.table, e.name, e.score, e.character, e.frameRate, e.date);
      return 0;
    });
  }

  std::vector<LeaderboardEntry> Best(int table, int limit) override {
    return pool_.Run([&](pqxx::work& tx) {
      std::vector<LeaderboardEntry> best;
      for (const auto& row : tx.exec_params(kPostgresBest, table, limit, kDefaultInvincible, kDefaultShotPower)) {
        // Columns 0..4 fill RankingEntry after its table, in field order: score, name, character,
        // frame rate, date. Column 5 is the replay id.
        best.push_back({RankingEntry{table, row[0].as<int32_t>(), row[1].as<std::string>(),
                                     row[2].as<int>(), row[3].as<int>(), row[4].as<std::string>()},
                        row[5].as<int64_t>()});
      }
      return best;
    });
  }

  ReplayAdmission AddReplay(const VerifiedReplay& r) override {
    return pool_.Run([&](pqxx::work& tx) {
      const pqxx::binarystring bytes(r.bytes);
      const pqxx::result added = tx.exec_params(kPostgresAddReplay, r.table, r.name, r.score, r.character,
                                                r.frames, r.hash, r.saved, bytes, r.invulnSetting,
                                                r.shotPowerSetting);
      // A returned row means a new run was stored. An empty result sends the second query to find
      // the stored run's id and the name it was first sent by.
      if (!added.empty()) return ReplayAdmission{added[0][0].as<int64_t>(), true, r.name};
      const pqxx::result same = tx.exec_params(kPostgresSameRun, r.table, r.character, r.invulnSetting,
                                               r.shotPowerSetting, r.frames, r.score, r.hash);
      // Finding neither is a StoreError, which the service answers with 500 and Run does not
      // retry.
      if (same.empty()) throw StoreError("postgresql: the replay was neither stored nor found");
      return ReplayAdmission{same[0][0].as<int64_t>(), false, same[0][1].as<std::string>()};
    });
  }

  std::optional<std::string> ReplayBytes(int64_t id) override {
    return pool_.Run([&](pqxx::work& tx) { return BytesOf(tx, id); });
  }

  std::vector<StoredReplay> RecentReplays(int limit) override {
    return pool_.Run([&](pqxx::work& tx) {
      std::vector<StoredReplay> recent;
      // Bytes are not read here, so each StoredReplay's replay.bytes stays empty.
      for (const auto& row : tx.exec_params(kPostgresRecentReplays, limit)) {
        StoredReplay& stored = recent.emplace_back();
        stored.id = row[0].as<int64_t>();
        VerifiedReplay& r = stored.replay;
        r.table = row[1].as<int>();
        r.name = row[2].as<std::string>();
        r.score = row[3].as<int32_t>();
        r.character = row[4].as<int>();
        r.invulnSetting = row[5].as<int>();
        r.shotPowerSetting = row[6].as<int>();
        r.frames = row[7].as<int>();
        r.hash = row[8].as<std::string>();
        r.saved = row[9].as<std::string>();
      }
      return recent;
    });
  }

  void Ping() override {
    pool_.Run([](pqxx::work& tx) {
      tx.exec("SELECT 1");
      return 0;
    });
  }

 private:
  static std::optional<std::string> BytesOf(pqxx::work& tx, int64_t id) {
    const pqxx::result rows = tx.exec_params("SELECT bytes FROM replays WHERE id = $1", id);
    if (rows.empty()) return std::nullopt;
    return pqxx::binarystring(rows[0][0]).str();
  }

  // All rows are read into a vector before any update runs. A replay whose bytes are missing or do
  // not decode is skipped and left as it is.
  static void SettleReplays(pqxx::work& tx) {
    std::vector<UnsettledReplay> rows;
    for (const auto& row : tx.exec(kUnsettledReplays)) {
      rows.push_back({row[0].as<int64_t>(), row[1].as<int>(), row[2].as<int>(), row[3].as<int>(),
                      row[4].as<int32_t>(), row[5].as<std::string>()});
    }
    for (const UnsettledReplay& row : rows) {
      const std::optional<std::string> bytes = BytesOf(tx, row.id);
      const std::optional<PlaySettings> settings = bytes ? ReplayPlaySettings(*bytes) : std::nullopt;
      if (!settings) continue;
      tx.exec_params(kPostgresSettle, row.id, settings->invuln, settings->shotPower, row.table,
                     row.character, row.frames, row.score, row.hash);
    }
  }

  ConnectionPool pool_;
};

}  // namespace

std::unique_ptr<RankingStore> OpenPostgresStore(const std::string& url) {
  return std::make_unique<PostgresStore>(url);
}
