// Shared pieces of the server tests: fresh databases of either kind and a
// ranking service running in this process on a free port of 127.0.0.1.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "server/http_server.h"
#include "server/ranking_service.h"

// A new empty SQLite file's "sqlite:" spec, unique to the running test.
std::string FreshSqliteSpec();
// A new empty database on the cluster of scripts/with-postgres, or "" when
// no cluster is there (the caller skips).
std::string FreshPostgresSpec();
// A fresh database of the named kind ("sqlite" or "postgresql"), or "".
std::string FreshDatabaseSpec(const std::string& kind);

class RunningService {
 public:
  RunningService(RankingStore& store, ReplayVerifier* verifier, ServerOptions options);
  ~RunningService();
  // http://127.0.0.1:PORT + prefix, as a player puts it in save/url.txt.
  std::string Address() const;
  httplib::Client Client() const;
  int Port() const { return port_; }

 private:
  RankingService service_;
  HttpServer server_;
  std::string prefix_;
  int port_ = 0;
  std::thread thread_;
};
