// Asset archives: the input is data.dat of the game folder, read through the
// archive reader as the kit's file layer reads every data file once archive
// access is on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive/archive_format.h"
#include "platform/archive/archive_reader.h"
#include "platform/common/data_files.h"
#include "platform/kit.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

// The key the game sets at start-up.
constexpr const char* kGameKey = "8305";

// Names the seed archives hold, a walk up and down, and a name they lack.
constexpr const char* kRequests[] = {
    "data\\a.bmp", "data\\sub\\b.txt", "data\\sub\\..\\a.bmp", "data\\.\\sub\\c.bin",
    "data\\missing.txt",
};

std::string HostPathOf(const char* request) {
  std::string path = fuzz::GameFolder() + "/";
  for (const char* c = request; *c; ++c) path += *c == '\\' ? '/' : *c;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteGameFile("data.dat", data, size);
  archive::CloseArchives();
  for (const char* request : kRequests) {
    std::vector<uint8_t> bytes;
    if (archive::ReadThroughArchives(HostPathOf(request), "dat", kGameKey, &bytes) ==
        archive::Lookup::kFound) {
      FUZZ_CHECK(bytes.size() <= archive::kMaxEntryBytes);
    }
  }

  // The same requests through the kit, with the archive settings of the game.
  archive::CloseArchives();
  EnableArchiveAccess(1);
  SetArchiveExtension("dat");
  SetArchiveKey(kGameKey);
  for (const char* request : kRequests) {
    std::string whole;
    ReadWholeDataFile(request, &whole);
    const int file = OpenDataFile(request);
    if (file < 0) continue;
    char line[64];
    while (IsDataEnd(file) == 0 && ReadDataLine(line, sizeof line, file) >= 0) {
    }
    CloseDataFile(file);
  }
  EnableArchiveAccess(0);
  FUZZ_CHECK(OpenDataFileCount() == 0);
  return 0;
}
