#include "server/ranking_store.h"

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::unique_ptr<RankingStore> OpenRankingStore(const std::string& spec) {
  if (StartsWith(spec, "sqlite:")) return OpenSqliteStore(spec.substr(7));
  if (StartsWith(spec, "postgresql://") || StartsWith(spec, "postgres://")) {
    return OpenPostgresStore(spec);
  }
  throw StoreError("unknown database \"" + spec + "\" (sqlite:PATH or postgresql://...)");
}

// The first place of one table: an indexed read of one row.
void RankingStore::Ping() { Best(0, 1); }
