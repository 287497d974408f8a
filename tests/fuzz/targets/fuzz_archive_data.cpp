// Asset archives: the decoder of compressed entries, on the raw bytes of an
// entry as they lie in the archive after unscrambling.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/archive/archive_format.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  if (!archive::DecodeArchiveData(data, size, &out)) return 0;
  // An entry expands to exactly the size its head declares.
  FUZZ_CHECK(size >= 9);
  FUZZ_CHECK(out.size() == archive::Read32(data));
  return 0;
}
