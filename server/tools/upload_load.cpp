// pellunato-ranking-load: a bounded load of game uploads against one or more
// ranking servers sharing a database, then a check of every list.
//
//   pellunato-ranking-load [--clients N] [--requests N] [--names N] [--seed N]
//                          http://HOST:PORT/PREFIX/ [more servers...]
//
// Each client sends its uploads in turn, round-robin over the servers, one
// connection per upload as the game sends them. Entries are made so that the expected lists are
// exact whatever the order the uploads land in: a name's entries at one score
// are identical, and no two names share a score. Afterwards every list of
// every server must equal the best entry per name, best first. Prints the
// count, the failures and the uploads per second; exits 0 only when no
// upload failed and every list is as expected.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/ranking_list.h"
#include "server/server_address.h"

namespace {

struct LoadPlan {
  int clients = 20;
  int requests = 500;
  int names = 160;
  unsigned seed = 1;
  std::vector<ServerAddress> servers;
};

std::string NameOf(int index) {
  static constexpr char kGrid[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
  std::string name = "LD";
  for (int i = index; name.size() < 6; i /= 37) name += kGrid[i % 37];
  return name;
}

// Everything of an entry follows from its name and score.
RankingEntry MakeEntry(int table, int nameIndex, int step, int names) {
  const int32_t score = step * names + nameIndex + 1;
  char date[16];
  std::snprintf(date, sizeof date, "2026/%02d/%02d", 1 + score % 12, 1 + score % 28);
  return RankingEntry{table, score, NameOf(nameIndex), score % 8, score % 100, date};
}

std::string Query(const RankingEntry& e) {
  return std::to_string(e.score) + "&" + e.name + "&" + std::to_string(e.character) + "&" +
         std::to_string(e.frameRate) + "&" + e.date + "&" + std::to_string(e.table) + "&0";
}

// The uploads of one client, the same for the same seed.
std::vector<RankingEntry> ClientEntries(const LoadPlan& plan, int client) {
  std::mt19937 random(plan.seed * 7919u + unsigned(client));
  std::vector<RankingEntry> entries;
  for (int i = 0; i < plan.requests; ++i) {
    const int table = int(random() % kRankingTables);
    const int name = int(random() % unsigned(plan.names));
    const int step = int(random() % 1000000u);
    entries.push_back(MakeEntry(table, name, step, plan.names));
  }
  return entries;
}

struct ClientTally {
  int ok = 0;
  int failed = 0;
};

ClientTally RunClient(const LoadPlan& plan, int client) {
  ClientTally tally;
  // One connection per request, as the game makes them.
  std::vector<std::unique_ptr<httplib::Client>> connections;
  for (const ServerAddress& server : plan.servers) {
    connections.push_back(std::make_unique<httplib::Client>(server.origin));
  }
  const std::vector<RankingEntry> entries = ClientEntries(plan, client);
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t s = (i + size_t(client)) % plan.servers.size();
    const std::string path = plan.servers[s].prefix + "save_korvu_v101.cgi?" + Query(entries[i]);
    const httplib::Result result = connections[s]->Get(path.c_str());
    if (result && result->status == 200) {
      ++tally.ok;
    } else {
      ++tally.failed;
      std::fprintf(stderr, "upload failed: %s -> %s\n", path.c_str(),
                   result ? std::to_string(result->status).c_str() : httplib::to_string(result.error()).c_str());
    }
  }
  return tally;
}

std::string ExpectedList(const LoadPlan& plan, int table) {
  std::map<std::string, RankingEntry> best;
  for (int client = 0; client < plan.clients; ++client) {
    for (const RankingEntry& e : ClientEntries(plan, client)) {
      if (e.table != table) continue;
      auto [it, added] = best.try_emplace(e.name, e);
      if (!added && e.score > it->second.score) it->second = e;
    }
  }
  std::vector<RankingEntry> sorted;
  for (const auto& item : best) sorted.push_back(item.second);
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  return FormatRankingList(sorted);
}

int CheckLists(const LoadPlan& plan) {
  int wrong = 0;
  for (int t = 0; t < kRankingTables; ++t) {
    const std::string expected = ExpectedList(plan, t);
    for (const ServerAddress& server : plan.servers) {
      httplib::Client client(server.origin);
      const std::string path = server.prefix + "korvu_v101_0" + std::to_string(t) + ".log";
      const httplib::Result result = client.Get(path.c_str());
      if (!result || result->status != 200 || result->body != expected) {
        std::fprintf(stderr, "list %s%s differs from the expected best per name\n",
                     server.origin.c_str(), path.c_str());
        ++wrong;
      }
    }
  }
  return wrong;
}

bool ParsePlan(int argc, char** argv, LoadPlan* plan) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    int* number = arg == "--clients" ? &plan->clients : arg == "--requests" ? &plan->requests
                : arg == "--names"   ? &plan->names   : nullptr;
    if (number && i + 1 < argc) {
      *number = std::atoi(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      plan->seed = unsigned(std::atoi(argv[++i]));
    } else if (const std::optional<ServerAddress> server = ParseServerAddress(arg)) {
      plan->servers.push_back(*server);
    } else {
      return false;
    }
  }
  return !plan->servers.empty() && plan->clients > 0 && plan->requests > 0 && plan->names > 0;
}

}  // namespace

int main(int argc, char** argv) {
  LoadPlan plan;
  if (!ParsePlan(argc, argv, &plan)) {
    std::fprintf(stderr, "usage: pellunato-ranking-load [--clients N] [--requests N] [--names N] "
                         "[--seed N] http://HOST:PORT/PREFIX/...\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<ClientTally> tallies(size_t(plan.clients));
  std::vector<std::thread> clients;
  for (int c = 0; c < plan.clients; ++c) {
    clients.emplace_back([&, c] { tallies[size_t(c)] = RunClient(plan, c); });
  }
  for (std::thread& client : clients) client.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ClientTally total;
  for (const ClientTally& t : tallies) {
    total.ok += t.ok;
    total.failed += t.failed;
  }
  const int wrongLists = CheckLists(plan);
  std::printf("uploads %d ok %d failed %d in %.2f s: %.0f uploads/s; lists wrong %d\n",
              plan.clients * plan.requests, total.ok, total.failed, seconds, total.ok / seconds,
              wrongLists);
  return total.failed == 0 && wrongLists == 0 ? 0 : 1;
}
