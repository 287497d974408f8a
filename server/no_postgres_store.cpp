// Built when libpqxx was not found: the PostgreSQL backend is missing.
#include "server/ranking_store.h"

std::unique_ptr<RankingStore> OpenPostgresStore(const std::string&) {
  throw StoreError("this server was built without PostgreSQL support");
}
