#include "server/ranking_service.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>

#include "records/replay_file.h"
#include "server/leaderboard_page.h"
#include "server/ranking_list.h"
#include "server/replay_upload.h"
#include "server/upload_query.h"

namespace {

constexpr const char* kUploadScript = "save_korvu_v101.cgi";
constexpr const char* kReplays = "replays";
constexpr const char* kReplayDir = "replays/";
constexpr const char* kReplaySuffix = ".dat";
// A slot file, or a slot file in a browser's form with its wrapping.
constexpr size_t kMaxBody = size_t(kReplayFileBytes) + 16384;
constexpr int kKeepAliveRequests = 20;
constexpr int kKeepAliveSeconds = 5;

// Set when a request reaches the pre-routing step; a request the HTTP
// library refused while reading it never does.
thread_local std::optional<std::chrono::steady_clock::time_point> requestStart;

void Text(httplib::Response& response, int status, const std::string& text) {
  response.status = status;
  response.set_content(text + "\n", "text/plain; charset=utf-8");
}

// Printable ASCII of a request target for the log; anything else as %XX.
std::string Printable(const std::string& text) {
  static constexpr size_t kMaxLogged = 300;
  std::string out;
  for (const char c : text.substr(0, kMaxLogged)) {
    const unsigned b = static_cast<unsigned char>(c);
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

void LogRequest(const httplib::Request& request, const httplib::Response& response) {
  static std::mutex logMutex;
  char took[32] = "-";
  if (requestStart) {
    const auto elapsed = std::chrono::steady_clock::now() - *requestStart;
    std::snprintf(took, sizeof took, "%.1fms", std::chrono::duration<double, std::milli>(elapsed).count());
    requestStart.reset();
  }
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::lock_guard lock(logMutex);
  const char* address = request.remote_addr.empty() ? "-" : request.remote_addr.c_str();
  std::printf("%s %s %s %s %d %s\n", stamp, address, request.method.c_str(),
              Printable(request.target).c_str(), response.status, took);
  std::fflush(stdout);
}

// The digits of "replays/<id>.dat", or 0.
int64_t ReplayFileId(const std::string& file) {
  const std::string dir = kReplayDir, suffix = kReplaySuffix;
  if (file.size() <= dir.size() + suffix.size() || file.compare(0, dir.size(), dir) != 0 ||
      file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return 0;
  }
  const std::string digits = file.substr(dir.size(), file.size() - dir.size() - suffix.size());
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
    : store_(store), verifier_(verifier), options_(options), limiter_(options.rateLimit) {}

void RankingService::Install(httplib::Server& server) {
  const int threads = options_.threads;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
  server.set_payload_max_length(kMaxBody);
  server.set_read_timeout(options_.timeoutSeconds, 0);
  server.set_write_timeout(options_.timeoutSeconds, 0);
  server.set_keep_alive_max_count(kKeepAliveRequests);
  server.set_keep_alive_timeout(kKeepAliveSeconds);
  server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    requestStart = std::chrono::steady_clock::now();
    if (limiter_.Allow(request.remote_addr, *requestStart)) return httplib::Server::HandlerResponse::Unhandled;
    response.set_header("Retry-After", "60");
    Text(response, 429, "too many requests");
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr failure) {
    std::string what = "unknown failure";
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "pellunato-ranking-server: %s\n", what.c_str());
    Text(response, 500, "server error");
  });
  server.set_logger(LogRequest);
  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    Handle(request, response);
  };
  server.Get(".*", handle);
  server.Post(".*", handle);
}

void RankingService::Handle(const httplib::Request& request, httplib::Response& response) {
  const std::string& prefix = options_.prefix;
  if (request.path + "/" == prefix) {
    response.set_redirect(prefix);
    return;
  }
  if (request.path.compare(0, prefix.size(), prefix) != 0) return Text(response, 404, "not found");
  const std::string file = request.path.substr(prefix.size());
  if (request.method == "POST") {
    if (file == kReplays) return VerifyReplay(request, response);
    return Text(response, 404, "not found");
  }
  if (file.empty()) return Page(response);
  if (file == kUploadScript) return Upload(request, response);
  if (const std::optional<int> table = ListFileTable(file)) return List(*table, response);
  if (ReplayFileId(file) > 0) return DownloadReplay(file, response);
  Text(response, 404, "not found");
}

void RankingService::Upload(const httplib::Request& request, httplib::Response& response) {
  const size_t mark = request.target.find('?');
  const std::string raw = mark == std::string::npos ? "" : request.target.substr(mark + 1);
  const UploadQuery query = ParseUploadQuery(raw);
  switch (query.verdict) {
    case UploadVerdict::kRefuse: return Text(response, 400, query.reason);
    case UploadVerdict::kIgnore: return Text(response, 200, "empty place ignored");
    case UploadVerdict::kStore: break;
  }
  store_.Submit(query.entry);
  Text(response, 200, "ok");
}

void RankingService::List(int table, httplib::Response& response) {
  std::vector<RankingEntry> best;
  for (const LeaderboardEntry& item : store_.Best(table, kRankingPlaces)) best.push_back(item.entry);
  response.set_header("Cache-Control", "no-store");
  response.set_content(FormatRankingList(best), "text/plain");
}

void RankingService::Page(httplib::Response& response) {
  LeaderboardTables tables;
  for (int t = 0; t < kRankingTables; ++t) tables[size_t(t)] = store_.Best(t, kRankingPlaces);
  response.set_header("Cache-Control", "no-store");
  const std::string page = RenderLeaderboard(tables, store_.RecentReplays(kPageReplays), verifier_ != nullptr);
  response.set_content(page, "text/html; charset=utf-8");
}

void RankingService::VerifyReplay(const httplib::Request& request, httplib::Response& response) {
  if (verifier_ == nullptr) return Text(response, 503, "this server does not verify replays");
  const std::string& bytes =
      request.is_multipart_form_data() ? request.get_file_value("replay").content : request.body;
  const ServiceAnswer answer = ReceiveReplay(store_, *verifier_, bytes);
  Text(response, answer.status, answer.text);
}

void RankingService::DownloadReplay(const std::string& file, httplib::Response& response) {
  const int64_t id = ReplayFileId(file);
  const std::optional<std::string> bytes = store_.ReplayBytes(id);
  if (!bytes) return Text(response, 404, "no such replay");
  response.set_header("Content-Disposition",
                      "attachment; filename=\"pellunato_replay_" + std::to_string(id) + ".dat\"");
  response.set_content(*bytes, "application/octet-stream");
}
