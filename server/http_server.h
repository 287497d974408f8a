// The HTTP transport of the ranking server. Connections live on an event loop
// that a few threads run, so a client that sends slowly holds no thread:
// each request must arrive whole (head and body) within a deadline, a kept
// connection may idle only briefly, the head and body are bounded, and one
// address may hold only a few connections at once. Complete requests go to
// one handler, on the loop's threads.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/address_range.h"
#include "server/http_message.h"

struct HttpLimits {
  int threads = 8;
  std::chrono::milliseconds requestDeadline{10000};  // from a request's first byte to its last
  std::chrono::milliseconds idle{5000};              // waiting for a request's first byte
  size_t maxHead = 16384;                            // request line and header lines
  size_t maxTarget = 8192;                           // path and query
  size_t maxHeaderLines = 100;
  size_t maxBody = 1 << 20;
  int connectionsPerAddress = 32;
  int keepAliveRequests = 20;
  // Proxies: their connections are not capped per address, and the client
  // of their requests is taken from X-Forwarded-For.
  std::vector<AddressRange> trustedProxies;
};

struct HttpHooks {
  // Answers a complete request; may block (the database, a replay playback).
  std::function<ServerResponse(ServerRequest&)> handle;
  // A request refused while it was read: 400, 413 or 431.
  std::function<void(const std::string& peer, int status)> refused;
  // A connection closed because it was too slow, or one over its address's cap.
  std::function<void(const std::string& peer)> dropped;
};

class HttpServer {
 public:
  HttpServer(HttpLimits limits, HttpHooks hooks);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens; the port taken (a free one for port 0), or -1.
  int Listen(const std::string& host, int port);
  // Serves on `threads` threads (this one among them) until Stop().
  void Run();
  // From any thread: ends Run(); requests in hand are not answered.
  void Stop();

  struct Shared;  // the loop, the listener and the connection counts

 private:
  std::unique_ptr<Shared> shared_;
};
