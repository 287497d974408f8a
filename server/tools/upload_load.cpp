// pellunato-ranking-load: a bounded load of game uploads against one or more
// ranking servers sharing a database, then a check of every list.
//
//   pellunato-ranking-load [--clients N] [--requests N] [--names N] [--seed N]
//                          [--reads] [--from A.B.C.D]
//                          http://HOST:PORT/PREFIX/ [more servers...]
//
// Each client sends its uploads in turn, round-robin over the servers, one
// connection per upload as the game sends them. With --reads the clients
// read the lists of those tables instead (and nothing is checked after).
// With --from client N connects from A.B.C.D+N (127.0.0.2 and up on
// loopback), so that clients count as different addresses. Also prints the
// median and 99th percentile time of one request. Entries are made so that the expected lists are
// exact whatever the order the uploads land in: a name's entries at one score
// are identical, and no two names share a score. Afterwards every list of
// every server must equal the best entry per name, best first. Prints the
// count, the failures and the uploads per second; exits 0 only when no
// upload failed and every list is as expected.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>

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
  bool reads = false;
  std::string from;  // empty: the system picks the address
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
  std::vector<double> milliseconds;  // of each request
};

// Binds a client's sockets to `from` + `client` in its last byte.
void BindSource(httplib::Client& connection, const std::string& from, int client) {
  in_addr address{};
  if (from.empty() || inet_pton(AF_INET, from.c_str(), &address) != 1) return;
  address.s_addr = htonl(ntohl(address.s_addr) + uint32_t(client));
  connection.set_socket_options([address](int sock) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr = address;
    bind(sock, reinterpret_cast<const sockaddr*>(&local), sizeof local);
  });
}

ClientTally RunClient(const LoadPlan& plan, int client) {
  ClientTally tally;
  // One connection per request, as the game makes them.
  std::vector<std::unique_ptr<httplib::Client>> connections;
  for (const ServerAddress& server : plan.servers) {
    connections.push_back(std::make_unique<httplib::Client>(server.origin));
    BindSource(*connections.back(), plan.from, client);
  }
  const std::vector<RankingEntry> entries = ClientEntries(plan, client);
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t s = (i + size_t(client)) % plan.servers.size();
    const std::string path =
        plan.servers[s].prefix + (plan.reads ? "korvu_v101_0" + std::to_string(entries[i].table) + ".log"
                                             : "save_korvu_v101.cgi?" + Query(entries[i]));
    const auto sent = std::chrono::steady_clock::now();
    const httplib::Result result = connections[s]->Get(path.c_str());
    tally.milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
    if (result && result->status == 200) {
      ++tally.ok;
    } else {
      ++tally.failed;
      std::fprintf(stderr, "request failed: %s -> %s\n", path.c_str(),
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
      BindSource(client, plan.from, 0);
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
    } else if (arg == "--from" && i + 1 < argc) {
      plan->from = argv[++i];
    } else if (arg == "--reads") {
      plan->reads = true;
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
                         "[--seed N] [--reads] [--from A.B.C.D] http://HOST:PORT/PREFIX/...\n");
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
    total.milliseconds.insert(total.milliseconds.end(), t.milliseconds.begin(), t.milliseconds.end());
  }
  std::sort(total.milliseconds.begin(), total.milliseconds.end());
  const auto percentile = [&](double p) { return total.milliseconds[size_t(p * double(total.milliseconds.size() - 1))]; };
  const int wrongLists = plan.reads ? 0 : CheckLists(plan);
  const char* kind = plan.reads ? "reads" : "uploads";
  std::printf("%s %d ok %d failed %d in %.2f s: %.0f %s/s; p50 %.2f ms p99 %.2f ms; lists wrong %d\n", kind,
              plan.clients * plan.requests, total.ok, total.failed, seconds, total.ok / seconds, kind,
              percentile(0.5), percentile(0.99), wrongLists);
  return total.failed == 0 && wrongLists == 0 ? 0 : 1;
}
