// The command line of pellunato-ranking-server.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string prefix = "/";  // always begins and ends with "/"
  std::string database = "sqlite:pellunato-ranking.sqlite";
  std::string gameData;  // empty: no replay verification
  int threads = 8;
  int rateLimit = 60;        // requests per minute and address; 0: no limit
  int timeoutSeconds = 10;   // reading and writing one request
  int verifySeconds = 120;   // playing one replay
  int verifyWaiting = 4;     // replays that may wait for the verifier
};

// Parses the arguments after the program name. On a fault returns nothing
// and says why in `error`.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string* error);

extern const char* const kServerUsage;
