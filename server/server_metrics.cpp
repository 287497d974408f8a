/*
 * Counts server events under one mutex and renders them as Prometheus text. Each Count method
 * bumps a counter or a map entry. Render writes one HELP/TYPE header per family, followed by that
 * family's samples. The maps are ordered, so samples come out sorted by their labels.
 */
#include "server/server_metrics.h"

#include <cstdio>

namespace {

void Family(std::string& out, const char* name, const char* type, const char* help) {
  // Writes the HELP and TYPE lines that come before a family's samples.
  out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

void Sample(std::string& out, const std::string& name, const std::string& labels, double value) {
  char number[48];
  // %.17g prints a double without losing digits, so large counts and summed seconds come out
  // exact; number has room for the longest such form.
  std::snprintf(number, sizeof number, "%.17g", value);
  // When there are no labels, the braces are left out too, as in "pellunato_uploads_total 3".
  out += name + (labels.empty() ? "" : "{" + labels + "}") + " " + number + "\n";
}

}  // namespace

void ServerMetrics::CountRequest(const std::string& route, int status) {
  std::lock_guard lock(mutex_);
  // operator[] creates the entry at zero on first use, so a route and status pair appears only
  // after its first request.
  ++requests_[{route, status}];
}

void ServerMetrics::CountUpload() {
  std::lock_guard lock(mutex_);
  ++uploads_;
}

void ServerMetrics::CountVerification(int status, double seconds) {
  std::lock_guard lock(mutex_);
  ++verifications_[status];
  // Seconds are summed into one total for all statuses, not kept per status.
  verificationSeconds_ += seconds;
}

void ServerMetrics::CountRateLimited(const std::string& budget) {
  std::lock_guard lock(mutex_);
  ++rateLimited_[budget];
}

void ServerMetrics::CountDropped() {
  std::lock_guard lock(mutex_);
  ++dropped_;
}

std::string ServerMetrics::Render() {
  std::lock_guard lock(mutex_);
  std::string out;
  Family(out, "pellunato_http_requests_total", "counter", "Requests answered, by route and status.");
  for (const auto& [key, count] : requests_) {
    Sample(out, "pellunato_http_requests_total",
           "route=\"" + key.first + "\",status=\"" + std::to_string(key.second) + "\"", double(count));
  }
  Family(out, "pellunato_uploads_total", "counter", "Score uploads accepted (the empty places the game sends too).");
  Sample(out, "pellunato_uploads_total", "", double(uploads_));
  Family(out, "pellunato_replay_verifications_total", "counter", "Replay uploads answered, by status.");
  for (const auto& [status, count] : verifications_) {
    Sample(out, "pellunato_replay_verifications_total", "status=\"" + std::to_string(status) + "\"", double(count));
  }
  Family(out, "pellunato_replay_verification_seconds_total", "counter",
         "Time spent answering replay uploads, waiting and playing.");
  Sample(out, "pellunato_replay_verification_seconds_total", "", verificationSeconds_);
  Family(out, "pellunato_rate_limited_total", "counter", "Requests refused over their address's budget.");
  for (const auto& [budget, count] : rateLimited_) {
    Sample(out, "pellunato_rate_limited_total", "budget=\"" + budget + "\"", double(count));
  }
  Family(out, "pellunato_slow_connections_dropped_total", "counter",
         "Connections closed for sending too slowly or for being one too many from an address.");
  Sample(out, "pellunato_slow_connections_dropped_total", "", double(dropped_));
  return out;
}
