// The server's command line: defaults, each option, and the faults that
// must stop it before it listens.
#include <gtest/gtest.h>

#include "server/server_options.h"

namespace {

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
  EXPECT_EQ(o->database.rfind("sqlite:", 0), 0u);
  EXPECT_TRUE(o->gameData.empty());
}

TEST(ServerOptions, EveryOption) {
  const std::optional<ServerOptions> o =
      Parse({"--listen", "0.0.0.0:9000", "--prefix", "/rank", "--db", "postgresql://x/y", "--game-data",
             "/srv/game", "--threads", "4", "--rate-limit", "0", "--timeout", "3", "--verify-seconds", "30",
             "--verify-queue", "2"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->host, "0.0.0.0");
  EXPECT_EQ(o->port, 9000);
  EXPECT_EQ(o->prefix, "/rank/");
  EXPECT_EQ(o->database, "postgresql://x/y");
  EXPECT_EQ(o->gameData, "/srv/game");
  EXPECT_EQ(o->threads, 4);
  EXPECT_EQ(o->rateLimit, 0);
  EXPECT_EQ(o->timeoutSeconds, 3);
  EXPECT_EQ(o->verifySeconds, 30);
  EXPECT_EQ(o->verifyWaiting, 2);
}

TEST(ServerOptions, FaultsAreRefused) {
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
      {"--db", ""},
      {"--unknown", "1"},
      {"extra"},
  };
  for (const auto& args : faults) {
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
