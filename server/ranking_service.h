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
    std::string file;  // the path under the prefix
  };
  Routed RouteOf(const HttpRequest& request) const;
  HttpResponse Serve(HttpRequest& request);
  bool WithinBudget(Route route, const std::string& client);
  void Handle(const Routed& routed, const HttpRequest& request, HttpResponse& response);
  void Upload(const HttpRequest& request, HttpResponse& response);
  void List(int table, HttpResponse& response);
  void Page(HttpResponse& response);
  void VerifyReplay(const HttpRequest& request, HttpResponse& response);
  void DownloadReplay(const std::string& file, HttpResponse& response);
  void Health(HttpResponse& response);

  RankingStore& store_;
  ReplayVerifier* verifier_;
  ServerOptions options_;
  RateLimiter readLimiter_;
  RateLimiter uploadLimiter_;
  RateLimiter replayLimiter_;
  ServerMetrics metrics_;
};
