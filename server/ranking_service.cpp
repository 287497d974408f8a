/*
 * Answers every HTTP request under the configured prefix. Serve runs RouteOf to pick a route and
 * checks the client's rate budget for it. It then dispatches through Handle to one handler per
 * route and turns store failures into 503 or 500. Afterwards it counts the request in metrics_ and
 * writes one log line. Hooks hands Serve to the transport, together with callbacks for refused and
 * dropped connections, and Limits derives the transport's limits from the options.
 */
#include "server/ranking_service.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>

#include "records/replay_file.h"
#include "server/leaderboard_page.h"
#include "server/multipart_form.h"
#include "server/ranking_list.h"
#include "server/replay_upload.h"
#include "server/static_files.h"
#include "server/upload_query.h"

namespace {

constexpr const char* kUploadScript = "save_korvu_v101.cgi";
constexpr const char* kReplays = "replays";
constexpr const char* kReplayDir = "replays/";
constexpr const char* kReplaySuffix = ".dat";
constexpr const char* kHealth = "health";
constexpr const char* kMetrics = "metrics";
constexpr const char* kPlayDir = "play/";
// A slot file, or a slot file in a browser's form with its wrapping.
constexpr size_t kMaxBody = size_t(kReplayFileBytes) + 16384;
constexpr int kKeepAliveRequests = 20;
constexpr std::chrono::seconds kKeepAliveIdle{5};
// How soon a client may ask again while the database is out of reach.
constexpr const char* kUnavailableRetry = "10";

using Clock = std::chrono::steady_clock;

void Text(ServerResponse& response, int status, const std::string& text) {
  response.status = status;
  response.set_content(text + "\n", "text/plain; charset=utf-8");
}

// Printable ASCII of a request target for the log; anything else as %XX.
std::string Printable(const std::string& text) {
  // Targets are cut to 300 bytes before escaping, so a logged target is at most 900 characters.
  static constexpr size_t kMaxLogged = 300;
  std::string out;
  for (const char c : text.substr(0, kMaxLogged)) {
    const unsigned b = static_cast<unsigned char>(c);
    // Bytes 0x21..0x7E are kept, while space, control bytes and non-ASCII become %XX. A target "a
    // b" is logged as a%20b, so no target can split or spoof a log line.
    if (b > 0x20 && b < 0x7F) {
      out += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", b);
      out += escaped;
    }
  }
  return out;
}

// One line per request: time, client, method, target, status and how long
// the answer took ("-" for what was refused while being read).
void LogLine(const std::string& client, const std::string& method, const std::string& target, int status,
             std::optional<Clock::time_point> start) {
  // The mutex keeps lines from concurrent requests whole, and stdout is flushed after each line.
  static std::mutex logMutex;
  char took[32] = "-";
  if (start) {
    const auto elapsed = Clock::now() - *start;
    std::snprintf(took, sizeof took, "%.1fms", std::chrono::duration<double, std::milli>(elapsed).count());
  }
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::lock_guard lock(logMutex);
  std::printf("%s %s %s %s %d %s\n", stamp, client.empty() ? "-" : client.c_str(), method.c_str(),
              Printable(target).c_str(), status, took);
  std::fflush(stdout);
}

const char* RouteName(int route) {
  static constexpr const char* kNames[] = {"redirect", "page", "list", "upload", "replay_upload",
                                           "replay_download", "health", "metrics", "play", "not_found",
                                           "bad_method"};
  // The names follow Route's declaration order and are indexed by int(route), so a new enum value
  // needs its name at the same position.
  return kNames[route];
}

// The replay of a POST: a browser form's "replay" field, else the body as it
// came, whatever its content type says.
std::string UploadedReplay(const ServerRequest& request) {
  const std::optional<std::string> field =
      MultipartField(request.get_header_value("Content-Type"), request.body, "replay");
  // A body that is not a form, or a form without a replay field, is taken whole as the slot file.
  return field ? *field : request.body;
}

// The digits of "replays/<id>.dat", or 0.
int64_t ReplayFileId(const std::string& file) {
  const std::string dir = kReplayDir, suffix = kReplaySuffix;
  if (file.size() <= dir.size() + suffix.size() || file.compare(0, dir.size(), dir) != 0 ||
      file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return 0;
  }
  const std::string digits = file.substr(dir.size(), file.size() - dir.size() - suffix.size());
  // At most 15 digits keeps id * 10 + digit within int64_t. A leading zero is refused, so each id
  // has one file name and "replays/0.dat" is never valid; the size check above guarantees at least
  // one digit.
  if (digits.size() > 15 || digits[0] == '0') return 0;
  int64_t id = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    id = id * 10 + (c - '0');
  }
  return id;
}

}  // namespace

RankingService::RankingService(RankingStore& store, ReplayVerifier* verifier,
                               const ServerOptions& options)
    : store_(store),
      verifier_(verifier),
      options_(options),
      readLimiter_(options.rateLimit),
      uploadLimiter_(options.uploadLimit),
      replayLimiter_(options.replayLimit) {}

HttpLimits RankingService::Limits() const {
  HttpLimits limits;
  limits.threads = options_.threads;
  limits.requestDeadline = std::chrono::seconds(options_.timeoutSeconds);
  // The keep-alive idle wait is 5 seconds unless the request deadline is shorter; a 3 second
  // timeout gives 3 seconds.
  limits.idle = std::min<std::chrono::milliseconds>(kKeepAliveIdle, limits.requestDeadline);
  limits.maxBody = kMaxBody;
  limits.connectionsPerAddress = options_.connectionsPerAddress;
  limits.keepAliveRequests = kKeepAliveRequests;
  limits.trustedProxies = options_.trustedProxies;
  return limits;
}

HttpHooks RankingService::Hooks() {
  HttpHooks hooks;
  hooks.handle = [this](ServerRequest& request) { return Serve(request); };
  hooks.refused = [this](const std::string& peer, int status) {
    metrics_.CountRequest("refused", status);
    LogLine(peer, "-", "-", status, std::nullopt);
  };
  hooks.dropped = [this](const std::string&) { metrics_.CountDropped(); };
  return hooks;
}

RankingService::Routed RankingService::RouteOf(const ServerRequest& request) const {
  const std::string& prefix = options_.prefix;
  const bool read = request.method == "GET" || request.method == "HEAD";
  // Methods other than GET, HEAD and POST are refused before the path is looked at.
  if (!read && request.method != "POST") return {Route::kBadMethod, ""};
  // With prefix /ranking/, a GET of /ranking is redirected to /ranking/, while a POST there is not
  // found.
  if (request.path + "/" == prefix) return {read ? Route::kRedirect : Route::kNotFound, prefix};
  if (request.path.compare(0, prefix.size(), prefix) != 0) return {Route::kNotFound, ""};
  std::string file = request.path.substr(prefix.size());
  // Every POST under the prefix ends here: only the replays path accepts one.
  if (request.method == "POST") return {file == kReplays ? Route::kReplayUpload : Route::kNotFound, file};
  if (file.empty()) return {Route::kPage, file};
  // A HEAD request changes nothing: the upload script answers only GET.
  if (file == kUploadScript) return {request.method == "GET" ? Route::kUpload : Route::kBadMethod, file};
  if (ListFileTable(file)) return {Route::kList, file};
  // ReplayFileId returns 0 for anything that is not replays/<id>.dat, so a positive id decides the
  // route.
  if (ReplayFileId(file) > 0) return {Route::kReplayDownload, file};
  if (file == kHealth) return {Route::kHealth, file};
  if (file == kMetrics) return {Route::kMetrics, file};
  // The play routes exist only with a web root. play without its slash redirects to prefix +
  // play/, and the path below play/ is what ServeStaticFile receives.
  if (!options_.webRoot.empty() && file + "/" == kPlayDir) return {Route::kRedirect, prefix + kPlayDir};
  if (!options_.webRoot.empty() && file.compare(0, std::string(kPlayDir).size(), kPlayDir) == 0) {
    return {Route::kPlay, file.substr(std::string(kPlayDir).size())};
  }
  return {Route::kNotFound, file};
}

// Uploads and replay uploads have budgets of their own, so that a client
// reading hard does not keep a player's scores out.
bool RankingService::WithinBudget(Route route, const std::string& client) {
  // Each route draws on one of three limiters, keyed by client address. Every route except the two
  // uploads draws on the read budget, including not-found and bad-method routes.
  const auto [limiter, budget] =
      route == Route::kUpload         ? std::pair{&uploadLimiter_, "upload"}
      : route == Route::kReplayUpload ? std::pair{&replayLimiter_, "replay"}
                                      : std::pair{&readLimiter_, "read"};
  if (limiter->Allow(client, Clock::now())) return true;
  metrics_.CountRateLimited(budget);
  return false;
}

ServerResponse RankingService::Serve(ServerRequest& request) {
  const Clock::time_point start = Clock::now();
  const Routed routed = RouteOf(request);
  ServerResponse response;
  // The budget is checked before Handle, so a limited client causes no store work.
  if (!WithinBudget(routed.route, request.remote_addr)) {
    response.set_header("Retry-After", "60");
    Text(response, 429, "too many requests");
  } else {
    try {
      Handle(routed, request, response);
    } catch (const StoreUnavailable& failure) {
      std::fprintf(stderr, "pellunato-ranking-server: %s\n", failure.what());
      // The partial response is discarded, so no header or content set before the failure reaches
      // the client.
      response = {};
      response.set_header("Retry-After", kUnavailableRetry);
      Text(response, 503, "database unavailable; try later");
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "pellunato-ranking-server: %s\n", failure.what());
      response = {};
      Text(response, 500, "server error");
    }
  }
  metrics_.CountRequest(RouteName(int(routed.route)), response.status);
  // Verification time is recorded for every replay upload that passed the rate limit, whatever its
  // outcome, including the 503 given when there is no verifier.
  if (routed.route == Route::kReplayUpload && response.status != 429) {
    metrics_.CountVerification(response.status, std::chrono::duration<double>(Clock::now() - start).count());
  }
  LogLine(request.remote_addr, request.method, request.target, response.status, start);
  return response;
}

void RankingService::Handle(const Routed& routed, const ServerRequest& request, ServerResponse& response) {
  switch (routed.route) {
    case Route::kRedirect: return response.set_redirect(routed.file);
    case Route::kPage: return Page(response);
    case Route::kList: return List(*ListFileTable(routed.file), response);
    case Route::kUpload:
      Upload(request, response);
      // Both a stored entry and an ignored empty place answer 200 and are counted; a refusal
      // answers 400.
      if (response.status == 200) metrics_.CountUpload();
      return;
    case Route::kReplayUpload: return VerifyReplay(request, response);
    case Route::kReplayDownload: return DownloadReplay(routed.file, response);
    case Route::kHealth: return Health(response);
    // version=0.0.4 is the content type of the Prometheus text exposition format.
    case Route::kMetrics: return response.set_content(metrics_.Render(), "text/plain; version=0.0.4");
    case Route::kPlay: return ServeStaticFile(options_.webRoot, routed.file, request, response);
    case Route::kBadMethod:
      // The upload script accepts only GET; every other bad-method answer lists all three methods.
      response.set_header("Allow", routed.file == kUploadScript ? "GET" : "GET, HEAD, POST");
      return Text(response, 405, "method not allowed");
    case Route::kNotFound: break;
  }
  Text(response, 404, "not found");
}

// The database answers a cheap question.
void RankingService::Health(ServerResponse& response) {
  store_.Ping();
  response.set_header("Cache-Control", "no-store");
  Text(response, 200, "ok");
}

void RankingService::Upload(const ServerRequest& request, ServerResponse& response) {
  const size_t mark = request.target.find('?');
  // The query is everything after the first '?'. Without one it is empty, and ParseUploadQuery
  // decides the answer.
  const std::string raw = mark == std::string::npos ? "" : request.target.substr(mark + 1);
  const UploadQuery query = ParseUploadQuery(raw);
  switch (query.verdict) {
    case UploadVerdict::kRefuse: return Text(response, 400, query.reason);
    case UploadVerdict::kIgnore: return Text(response, 200, "empty place ignored");
    case UploadVerdict::kStore: break;
  }
  // Only a kStore verdict reaches the store. Whether the entry replaces an earlier one of the same
  // name is up to Submit.
  store_.Submit(query.entry);
  Text(response, 200, "ok");
}

void RankingService::List(int table, ServerResponse& response) {
  std::vector<RankingEntry> best;
  // The replay ids are dropped, because the game's list has no column for them.
  for (const LeaderboardEntry& item : store_.Best(table, kRankingPlaces)) best.push_back(item.entry);
  response.set_header("Cache-Control", "no-store");
  response.set_content(FormatRankingList(best), "text/plain");
}

void RankingService::Page(ServerResponse& response) {
  LeaderboardTables tables;
  // One Best call per table plus RecentReplays makes eight separate store calls per page view.
  for (int t = 0; t < kRankingTables; ++t) tables[size_t(t)] = store_.Best(t, kRankingPlaces);
  response.set_header("Cache-Control", "no-store");
  const std::string page = RenderLeaderboard(tables, store_.RecentReplays(kPageReplays), verifier_ != nullptr);
  response.set_content(page, "text/html; charset=utf-8");
}

void RankingService::VerifyReplay(const ServerRequest& request, ServerResponse& response) {
  // Without a verifier the upload is refused before its body is looked at.
  if (verifier_ == nullptr) return Text(response, 503, "this server does not verify replays");
  const ServiceAnswer answer = ReceiveReplay(store_, *verifier_, UploadedReplay(request));
  Text(response, answer.status, answer.text);
}

void RankingService::DownloadReplay(const std::string& file, ServerResponse& response) {
  const int64_t id = ReplayFileId(file);
  // RouteOf already checked that the id is positive; an id with no stored replay answers 404.
  const std::optional<std::string> bytes = store_.ReplayBytes(id);
  if (!bytes) return Text(response, 404, "no such replay");
  response.set_header("Content-Disposition",
                      "attachment; filename=\"pellunato_replay_" + std::to_string(id) + ".dat\"");
  response.set_content(*bytes, "application/octet-stream");
}
