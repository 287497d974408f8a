// The server's HTTP face under its path prefix: the game's upload script and
// list files, the web leaderboard, and the replay upload and download. No
// file of the machine is ever served.
#pragma once

#include <httplib.h>

#include "server/rate_limiter.h"
#include "server/ranking_store.h"
#include "server/replay_verifier.h"
#include "server/server_options.h"

class RankingService {
 public:
  // `verifier` may be null: replay uploads are then refused with 503.
  RankingService(RankingStore& store, ReplayVerifier* verifier, const ServerOptions& options);
  // Routes, limits, time-outs, the rate limit and the request log.
  void Install(httplib::Server& server);

 private:
  void Handle(const httplib::Request& request, httplib::Response& response);
  void Upload(const httplib::Request& request, httplib::Response& response);
  void List(int table, httplib::Response& response);
  void Page(httplib::Response& response);
  void VerifyReplay(const httplib::Request& request, httplib::Response& response);
  void DownloadReplay(const std::string& file, httplib::Response& response);

  RankingStore& store_;
  ReplayVerifier* verifier_;
  ServerOptions options_;
  RateLimiter limiter_;
};
