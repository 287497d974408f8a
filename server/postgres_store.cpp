// The shared store for several server processes: PostgreSQL through libpqxx,
// a small pool of connections (one per thread that needs one at a time).
#include <pqxx/pqxx>

#include <mutex>

#include "server/ranking_store.h"
#include "server/store_schema.h"

namespace {

class ConnectionPool {
 public:
  explicit ConnectionPool(std::string url) : url_(std::move(url)) {}

  // Runs `work` in a transaction on a pooled connection. A connection that
  // broke is dropped and the work tried once more on a new one.
  template <typename Work>
  auto Run(Work&& work) {
    for (int attempt = 0;; ++attempt) {
      std::unique_ptr<pqxx::connection> connection = Take();
      try {
        pqxx::work transaction(*connection);
        auto result = work(transaction);
        transaction.commit();
        Give(std::move(connection));
        return result;
      } catch (const pqxx::broken_connection& broken) {
        if (attempt > 0) throw StoreError(std::string("postgresql: ") + broken.what());
      } catch (const std::exception& failure) {
        if (connection->is_open()) Give(std::move(connection));
        throw StoreError(std::string("postgresql: ") + failure.what());
      }
    }
  }

 private:
  std::unique_ptr<pqxx::connection> Take() {
    {
      std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
      }
    }
    try {
      return std::make_unique<pqxx::connection>(url_);
    } catch (const std::exception& failure) {
      throw StoreError(std::string("postgresql: ") + failure.what());
    }
  }
  void Give(std::unique_ptr<pqxx::connection> connection) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
  }

  std::string url_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

class PostgresStore final : public RankingStore {
 public:
  explicit PostgresStore(const std::string& url) : pool_(url) {
    pool_.Run([](pqxx::work& tx) {
      for (const char* statement : kPostgresSchema) tx.exec(statement);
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
      for (const auto& row : tx.exec_params(kPostgresBest, table, limit)) {
        best.push_back({RankingEntry{table, row[0].as<int32_t>(), row[1].as<std::string>(),
                                     row[2].as<int>(), row[3].as<int>(), row[4].as<std::string>()},
                        row[5].as<int64_t>()});
      }
      return best;
    });
  }

  int64_t AddReplay(const VerifiedReplay& r) override {
    return pool_.Run([&](pqxx::work& tx) {
      const pqxx::binarystring bytes(r.bytes);
      return tx.exec_params1(kPostgresAddReplay, r.table, r.name, r.score, r.character, r.frames,
                             r.hash, r.saved, bytes)[0]
          .as<int64_t>();
    });
  }

  std::optional<std::string> ReplayBytes(int64_t id) override {
    return pool_.Run([&](pqxx::work& tx) -> std::optional<std::string> {
      const pqxx::result rows = tx.exec_params("SELECT bytes FROM replays WHERE id = $1", id);
      if (rows.empty()) return std::nullopt;
      return pqxx::binarystring(rows[0][0]).str();
    });
  }

 private:
  ConnectionPool pool_;
};

}  // namespace

std::unique_ptr<RankingStore> OpenPostgresStore(const std::string& url) {
  return std::make_unique<PostgresStore>(url);
}
