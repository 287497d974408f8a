// pellunato-ranking-server: the net ranking of the game, its web leaderboard
// and replay verification. Prints "listening on http://HOST:PORT/PREFIX" once
// it accepts requests, then one line per request; ends on SIGINT or SIGTERM.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>

#include "server/ranking_service.h"

namespace {

// The stop signals, blocked before any thread starts so that every thread
// inherits the mask and only the waiting thread below ever takes them.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

// Signals are taken by a thread of their own, which may stop the server
// (nothing in a signal handler could).
std::thread StopOnSignal(HttpServer& server, sigset_t signals) {
  return std::thread([&server, signals] {
    int caught = 0;
    sigwait(&signals, &caught);
    server.Stop();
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
  const sigset_t stopSignals = BlockStopSignals();
  std::unique_ptr<RankingStore> store;
  try {
    store = OpenRankingStore(options->database);
  } catch (const StoreError& failure) {
    std::fprintf(stderr, "pellunato-ranking-server: %s\n", failure.what());
    return 1;
  }
  std::unique_ptr<ReplayVerifier> verifier;
  if (!options->gameData.empty()) {
    try {
      verifier = std::make_unique<ReplayVerifier>(options->gameData,
                                                  std::chrono::seconds(options->verifySeconds),
                                                  size_t(options->verifyWaiting));
    } catch (const std::runtime_error& failure) {
      std::fprintf(stderr, "pellunato-ranking-server: %s\n", failure.what());
      return 1;
    }
  }

  RankingService service(*store, verifier.get(), *options);
  HttpServer server(service.Limits(), service.Hooks());
  std::thread signalThread = StopOnSignal(server, stopSignals);
  const int port = server.Listen(options->host, options->port);
  if (port <= 0) {
    std::fprintf(stderr, "pellunato-ranking-server: cannot listen on %s:%d\n", options->host.c_str(),
                 options->port);
    kill(getpid(), SIGTERM);
    signalThread.join();
    return 1;
  }
  std::printf("listening on http://%s:%d%s\n", options->host.c_str(), port, options->prefix.c_str());
  std::fflush(stdout);
  server.Run();
  signalThread.join();
  return 0;
}
