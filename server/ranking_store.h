// Where the rankings and the verified replays live. Every write is one
// statement or one transaction, so several server processes on one database
// never lose or duplicate an upload.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/ranking_entry.h"

// A replay the server played to its end, with what it reached.
struct VerifiedReplay {
  int table = 0;  // the replay's stage select
  std::string name;
  int32_t score = 0;
  int character = 0;
  int frames = 0;
  std::string hash;   // world-state hash, 16 hex digits
  std::string saved;  // the date in the replay's header, YYYY/MM/DD
  std::string bytes;  // the slot file as uploaded
};

class RankingStore {
 public:
  virtual ~RankingStore() = default;
  // Keeps the entry if its name has no entry in its table yet or only a
  // lower score; an equal score keeps the earlier upload.
  virtual void Submit(const RankingEntry& entry) = 0;
  // The best `limit` entries of a table, best first; equal scores in the
  // order they were reached.
  virtual std::vector<LeaderboardEntry> Best(int table, int limit) = 0;
  // Stores a replay (once: the same run again returns the first id).
  virtual int64_t AddReplay(const VerifiedReplay& replay) = 0;
  // The slot file of a stored replay.
  virtual std::optional<std::string> ReplayBytes(int64_t id) = 0;
  // Asks the database a cheap question; throws when it cannot answer.
  virtual void Ping();
};

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The database is out of reach for now (not a fault of the request).
class StoreUnavailable : public StoreError { using StoreError::StoreError; };

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); makes the
// schema when it is missing. Throws StoreError.
std::unique_ptr<RankingStore> OpenRankingStore(const std::string& spec);

std::unique_ptr<RankingStore> OpenSqliteStore(const std::string& path);
std::unique_ptr<RankingStore> OpenPostgresStore(const std::string& url);
