// The server's HTTP face under its path prefix: the game's upload script and
// list files, the web leaderboard, the replay upload and download, the web
// edition under play/ (with --web-root), and health and metrics for the
// operator. No other file of the machine is ever served.
#pragma once

#include "server/http_message.h"
#include "server/http_server.h"
#include "server/rate_limiter.h"
#include "server/ranking_store.h"
#include "server/replay_verifier.h"
#include "server/server_metrics.h"
#include "server/server_options.h"

class RankingService {
 public:
  // `verifier` may be null: replay uploads are then refused with 503.
  RankingService(RankingStore& store, ReplayVerifier* verifier, const ServerOptions& options);
  // The transport's limits and time-outs, and the hooks that answer,
  // count and log through this service.
  HttpLimits Limits() const;
  HttpHooks Hooks();

 private:
  enum class Route { kRedirect, kPage, kList, kUpload, kReplayUpload, kReplayDownload, kHealth, kMetrics, kPlay,
                     kNotFound, kBadMethod };
  struct Routed {
    Route route;
    std::string file;  // the path under the prefix; for a redirect, where to
  };
  Routed RouteOf(const ServerRequest& request) const;
  ServerResponse Serve(ServerRequest& request);
  bool WithinBudget(Route route, const std::string& client);
  void Handle(const Routed& routed, const ServerRequest& request, ServerResponse& response);
  void Upload(const ServerRequest& request, ServerResponse& response);
  void List(int table, ServerResponse& response);
  void Page(ServerResponse& response);
  void VerifyReplay(const ServerRequest& request, ServerResponse& response);
  void DownloadReplay(const std::string& file, ServerResponse& response);
  void Health(ServerResponse& response);

  RankingStore& store_;
  ReplayVerifier* verifier_;
  ServerOptions options_;
  RateLimiter readLimiter_;
  RateLimiter uploadLimiter_;
  RateLimiter replayLimiter_;
  ServerMetrics metrics_;
};
