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
  int invulnSetting = 0;     // the play settings the run was played with
  int shotPowerSetting = 0;
  int frames = 0;
  std::string hash;   // world-state hash, 16 hex digits
  std::string saved;  // the date in the replay's header, YYYY/MM/DD
  std::string bytes;  // the slot file as uploaded
};

// A stored replay as the page lists it (without its bytes). A copy of an
// earlier run kept from before runs were told apart has settings -1: it
// marks nothing.
struct StoredReplay {
  int64_t id = 0;
  VerifiedReplay replay;
};

// What became of a replay offered to the store: kept as a new run, or the
// same run was there already (under any name) as `id`, sent by `name`.
struct ReplayAdmission {
  int64_t id = 0;
  bool added = false;
  std::string name;
};

class RankingStore {
 public:
  virtual ~RankingStore() = default;
  // Keeps the entry if its name has no entry in its table yet or only a
  // lower score; an equal score keeps the earlier upload.
  virtual void Submit(const RankingEntry& entry) = 0;
  // The best `limit` entries of a table, best first; equal scores in the
  // order they were reached. An entry is marked with the replay that
  // reached its table, name, score and character with the default play
  // settings.
  virtual std::vector<LeaderboardEntry> Best(int table, int limit) = 0;
  // Stores a replay unless the same run is stored already. A run is what
  // its playback yields: table, character, settings, frames, score and
  // world-state hash; the name, the date and input bytes the game never
  // reads do not make another run.
  virtual ReplayAdmission AddReplay(const VerifiedReplay& replay) = 0;
  // The slot file of a stored replay.
  virtual std::optional<std::string> ReplayBytes(int64_t id) = 0;
  // The latest `limit` stored replays, newest first.
  virtual std::vector<StoredReplay> RecentReplays(int limit) = 0;
  // Asks the database for nothing much: throws as any other call would when
  // it cannot answer.
  virtual void Ping() = 0;
};

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The database cannot be reached or is held by another writer for longer
// than a request may wait: worth trying again later.
class StoreUnavailable : public StoreError {
  using StoreError::StoreError;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); makes the
// schema when it is missing and brings an older one up to date without
// losing rows. Throws StoreError.
std::unique_ptr<RankingStore> OpenRankingStore(const std::string& spec);

std::unique_ptr<RankingStore> OpenSqliteStore(const std::string& path);
std::unique_ptr<RankingStore> OpenPostgresStore(const std::string& url);
