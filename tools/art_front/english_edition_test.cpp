// The built English edition against the Japanese data it mirrors: every file
// under data/en has a twin of the same path under data/ (the game falls back
// to it, and cuts the English picture by the twin's rectangles, so a picture
// must keep its size and pixel format), and every worded picture has its
// English version.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front_art.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = PELLUNATO_DATA_DIR;

struct BmpShape {
  bool ok = false;
  int32_t width = 0, height = 0;
  uint16_t bitsPerPixel = 0;
  bool operator==(const BmpShape&) const = default;
};

BmpShape ShapeOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[30] = {};
  BmpShape s;
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[0] != 'B' || h[1] != 'M') return s;
  auto le = [&](int at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = v << 8 | h[at + k];
    return v;
  };
  s.ok = true;
  s.width = int32_t(le(18, 4));
  s.height = int32_t(le(22, 4));
  s.bitsPerPixel = uint16_t(le(28, 2));
  return s;
}

std::vector<fs::path> EnglishFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kData / "en")) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), kData / "en"));
  }
  return files;
}

TEST(EnglishEdition, EveryEnglishFileHasAJapaneseTwinOfTheSameShape) {
  ASSERT_TRUE(fs::is_directory(kData / "en")) << "the English edition is not built";
  const std::vector<fs::path> files = EnglishFiles();
  EXPECT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const fs::path twin = kData / file;
    ASSERT_TRUE(fs::is_regular_file(twin)) << "en/" << file.string() << " has no Japanese twin";
    if (file.extension() != ".bmp") continue;
    const BmpShape english = ShapeOf(kData / "en" / file), japanese = ShapeOf(twin);
    EXPECT_TRUE(english.ok) << "en/" << file.string() << " is not a BMP";
    EXPECT_EQ(english, japanese) << "en/" << file.string() << " is " << english.width << "x"
                                 << english.height << " at " << english.bitsPerPixel
                                 << " bits, its twin " << japanese.width << "x" << japanese.height
                                 << " at " << japanese.bitsPerPixel;
  }
}

TEST(EnglishEdition, EveryWordedPictureIsLetteredInEnglish) {
  for (const std::string& file : art::WordedPictures()) {
    EXPECT_TRUE(fs::is_regular_file(kData / "en" / file)) << file << " has no English version";
  }
}

}  // namespace
