#include <cstdio>

#include "front_art.h"

namespace art {

// The program refuses to start unless this file's first line names the data
// version it was built for.
bool MakeDataMarker(const std::string& dataDir) {
  std::FILE* f = std::fopen((dataDir + "/pellunato.dat").c_str(), "wb");
  if (!f) return false;
  static const char kLine[] = "pellunatov100\r\n";
  bool ok = std::fwrite(kLine, 1, sizeof kLine - 1, f) == sizeof kLine - 1;
  return std::fclose(f) == 0 && ok;
}

}  // namespace art
