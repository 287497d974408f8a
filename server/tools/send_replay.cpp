// pellunato-send-replay: uploads a replay slot file to a ranking server for
// verification and prints the server's answer.
//
//   pellunato-send-replay http://HOST:PORT/PREFIX/ save/replay_01.dat
//
// Exits 0 when the replay was verified, 1 when it was refused, 2 on a fault
// of the command line, the file or the connection.
#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "server/server_address.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pellunato-send-replay http://HOST:PORT/PREFIX/ REPLAY_FILE\n");
    return 2;
  }
  const std::optional<ServerAddress> address = ParseServerAddress(argv[1]);
  if (!address) {
    std::fprintf(stderr, "pellunato-send-replay: %s is no http:// address\n", argv[1]);
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "pellunato-send-replay: cannot read %s\n", argv[2]);
    return 2;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  httplib::Client client(address->origin);
  // Playing an hour of replay takes a while on a busy server.
  client.set_read_timeout(600, 0);
  const httplib::Result result =
      client.Post((address->prefix + "replays").c_str(), bytes, "application/octet-stream");
  if (!result) {
    std::fprintf(stderr, "pellunato-send-replay: no answer (%s)\n", httplib::to_string(result.error()).c_str());
    return 2;
  }
  std::printf("%d %s", result->status, result->body.c_str());
  return result->status == 200 ? 0 : 1;
}
