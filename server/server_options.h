// The command line of pellunato-ranking-server.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/address_range.h"

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string prefix = "/";  // always begins and ends with "/"
  std::string database = "sqlite:pellunato-ranking.sqlite";
  std::string gameData;  // empty: no replay verification
  int threads = 8;
  // Budgets per minute and client address (a burst of as many, then the
  // steady rate); 0: no limit. The game uploads seven tables at once.
  int rateLimit = 60;         // reads: lists, pages, replay downloads, files
  int uploadLimit = 30;       // score uploads
  int replayLimit = 6;        // replay uploads
  int connectionsPerAddress = 32;  // open at once; trusted proxies are not capped
  std::vector<AddressRange> trustedProxies;  // their X-Forwarded-For names the client
  std::string webRoot;        // the web edition, served under play/; empty: none
  int timeoutSeconds = 10;    // a request's whole head and body; writing the answer
  int verifySeconds = 120;    // playing one replay
  int verifyWaiting = 4;      // replays that may wait for the verifier
};

// Parses the arguments after the program name. On a fault returns nothing
// and says why in `error`.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string* error);

extern const char* const kServerUsage;
