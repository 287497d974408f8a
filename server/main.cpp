// pellunato-ranking-server: the net ranking of the game, its web leaderboard
// and replay verification. Prints "listening on http://HOST:PORT/PREFIX" once
// it accepts requests, then one line per request; ends on SIGINT or SIGTERM.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "server/ranking_service.h"

namespace {

// Signals are taken by a thread of their own, which may stop the server
// (nothing in a signal handler could).
std::thread StopOnSignal(httplib::Server& server) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return std::thread([&server, signals] {
    int caught = 0;
    sigwait(&signals, &caught);
    server.stop();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::printf("%s", kServerUsage);
    return 0;
  }
  std::string error;
  const std::optional<ServerOptions> options =
      ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::fprintf(stderr, "pellunato-ranking-server: %s\n%s", error.c_str(), kServerUsage);
    return 2;
  }
  std::unique_ptr<RankingStore> store;
  try {
    store = OpenRankingStore(options->database);
  } catch (const StoreError& failure) {
    std::fprintf(stderr, "pellunato-ranking-server: %s\n", failure.what());
    return 1;
  }
  std::unique_ptr<ReplayVerifier> verifier;
  if (!options->gameData.empty()) {
    verifier = std::make_unique<ReplayVerifier>(options->gameData,
                                                std::chrono::seconds(options->verifySeconds),
                                                size_t(options->verifyWaiting));
  }

  httplib::Server server;
  std::thread signalThread = StopOnSignal(server);
  RankingService service(*store, verifier.get(), *options);
  service.Install(server);
  const int port = options->port == 0 ? server.bind_to_any_port(options->host)
                                      : (server.bind_to_port(options->host, options->port) ? options->port : -1);
  if (port <= 0) {
    std::fprintf(stderr, "pellunato-ranking-server: cannot listen on %s:%d\n", options->host.c_str(),
                 options->port);
    kill(getpid(), SIGTERM);
    signalThread.join();
    return 1;
  }
  std::printf("listening on http://%s:%d%s\n", options->host.c_str(), port, options->prefix.c_str());
  std::fflush(stdout);
  server.listen_after_bind();
  signalThread.join();
  return 0;
}
