// Fetches one address through the kit's HttpGet, as the net ranking does:
//
//   http_fetch <url> <capacity> <body file>
//
// Prints "stored N" (N = -1 when the request failed) and writes the bytes
// stored to the body file, so that the Windows tests can compare what
// WinHTTP under Wine delivers with what the server sent.
#include <cstdio>
#include <vector>

#include "platform/kit.h"
#include "tools/common/cli_args.h"

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv, "http_fetch <url> <capacity> <body file>");
  args.ExpectCount(3, 3);
  const int capacity = int(args.Integer(args[1], 0, 1 << 24, "the capacity"));
  std::vector<char> body(size_t(capacity) + 1);
  const HttpRequest request{args[0], "pellunato-test", 5000, 10000};
  const int stored = HttpGet(request, body.data(), capacity);
  std::FILE* out = std::fopen(args[2], "wb");
  if (out == nullptr) return 1;
  if (stored > 0) std::fwrite(body.data(), 1, size_t(stored), out);
  std::fclose(out);
  std::printf("stored %d\n", stored);
  return 0;
}
