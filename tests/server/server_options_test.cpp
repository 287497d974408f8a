// The server's command line: defaults, each option, and the faults that
// must stop it before it listens.
#include <gtest/gtest.h>

#include "server/server_options.h"

namespace {

// ParseServerOptions needs somewhere to write its error, so callers that do not check it get a
// local sink.
std::optional<ServerOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string ignored;
  return ParseServerOptions(args, error ? error : &ignored);
}

TEST(ServerOptions, DefaultsServeTheRootOfLocalhost8080OnSqlite) {
  const std::optional<ServerOptions> o = Parse({});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->host, "127.0.0.1");
  EXPECT_EQ(o->port, 8080);
  EXPECT_EQ(o->prefix, "/");
  // rfind at position 0 only tests the prefix, so the default file path itself is not pinned.
  EXPECT_EQ(o->database.rfind("sqlite:", 0), 0u);
  EXPECT_TRUE(o->gameData.empty());
}

// --trusted-proxy is given twice to show that repeats add up in order instead of replacing each
// other.
TEST(ServerOptions, EveryOption) {
  const std::optional<ServerOptions> o =
      Parse({"--listen", "0.0.0.0:9000", "--prefix", "/rank", "--db", "postgresql://x/y", "--game-data",
             "/srv/game", "--threads", "4", "--rate-limit", "0", "--timeout", "3", "--verify-seconds", "30",
             "--verify-queue", "2", "--upload-limit", "9", "--replay-limit", "0", "--max-connections", "5",
             "--trusted-proxy", "10.1.0.0/16", "--trusted-proxy", "::1", "--web-root", "/srv/web"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->host, "0.0.0.0");
  EXPECT_EQ(o->port, 9000);
  // A prefix without a trailing slash gets one.
  EXPECT_EQ(o->prefix, "/rank/");
  EXPECT_EQ(o->database, "postgresql://x/y");
  EXPECT_EQ(o->gameData, "/srv/game");
  EXPECT_EQ(o->threads, 4);
  // Zero is accepted here and for --replay-limit, unlike --threads and --max-connections, which
  // refuse it below.
  EXPECT_EQ(o->rateLimit, 0);
  EXPECT_EQ(o->timeoutSeconds, 3);
  EXPECT_EQ(o->verifySeconds, 30);
  EXPECT_EQ(o->verifyWaiting, 2);
  EXPECT_EQ(o->uploadLimit, 9);
  EXPECT_EQ(o->replayLimit, 0);
  EXPECT_EQ(o->connectionsPerAddress, 5);
  ASSERT_EQ(o->trustedProxies.size(), 2u);
  EXPECT_TRUE(o->trustedProxies[0].Contains("10.1.200.3"));
  EXPECT_TRUE(o->trustedProxies[1].Contains("::1"));
  EXPECT_EQ(o->webRoot, "/srv/web");
}

TEST(ServerOptions, FaultsAreRefused) {
  // With game data, verify-queue plus the replay being played must leave a request thread free:
  // 3+1 against 4 threads and 4+1 against 5 are both refused.
  const std::vector<std::vector<std::string>> faults = {
      {"--listen"},
      {"--listen", "8080"},
      {"--listen", "host:99999"},
      {"--listen", "host:80x"},
      {"--prefix", "rank/"},
      {"--prefix", "/a/../b/"},
      {"--prefix", "/a b/"},
      {"--prefix", "/a%2e/"},
      {"--threads", "0"},
      {"--threads", "-1"},
      {"--rate-limit", "ten"},
      {"--upload-limit", "-1"},
      {"--max-connections", "0"},
      {"--trusted-proxy", "proxy.example.org"},
      {"--trusted-proxy", "10.0.0.0/33"},
      {"--trusted-proxy", "10.0.0.0/"},
      {"--web-root", ""},
      // Waiting replays and the one playing would take every request thread.
      {"--game-data", "/g", "--threads", "4", "--verify-queue", "3"},
      {"--game-data", "/g", "--threads", "5", "--verify-queue", "4"},
      {"--db", ""},
      {"--unknown", "1"},
      {"extra"},
  };
  for (const auto& args : faults) {
    std::string error;
    // The message names the first one or two arguments so a failing case can be found in the list.
    EXPECT_FALSE(Parse(args, &error)) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    // Each refusal must also explain itself.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
