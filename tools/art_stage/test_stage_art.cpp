// Checks the written stage pictures against the cut table: every sheet
// exists and holds each rectangle the game cuts from it, every cut shows
// something, the layout has no accidental overlaps, the grounds are opaque
// and wrap without a seam, and the generator writes the same bytes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "sheet_cuts.h"

namespace stage_art {
namespace {

const std::string kDataDir = STAGE_ART_DATA_DIR;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

// The two BMP flavours the game reads, decoded to 0xAARRGGBB rows top-down;
// a 24-bit picture's pure black is transparent.
struct Picture {
  int width = 0, height = 0, bits = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  bool Visible(int x, int y) const { return (At(x, y) >> 24) != 0; }
};

bool LoadBmp(const std::string& path, Picture& pic) {
  std::vector<uint8_t> b = ReadFile(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t offset = Le(b, 10, 4);
  pic.width = int(Le(b, 18, 4));
  const int32_t h = int32_t(Le(b, 22, 4));
  pic.height = h < 0 ? -h : h;
  pic.bits = int(Le(b, 28, 2));
  if (pic.bits != 24 && pic.bits != 32) return false;
  const size_t rowBytes = pic.bits == 32 ? size_t(pic.width) * 4 : (size_t(pic.width) * 3 + 3) & ~size_t(3);
  if (b.size() < offset + rowBytes * pic.height) return false;
  pic.pixels.resize(size_t(pic.width) * pic.height);
  for (int y = 0; y < pic.height; ++y) {
    const size_t row = offset + rowBytes * size_t(h < 0 ? y : pic.height - 1 - y);
    for (int x = 0; x < pic.width; ++x) {
      uint32_t p;
      if (pic.bits == 32) {
        p = Le(b, row + size_t(x) * 4, 4);
      } else {
        uint32_t rgb = Le(b, row + size_t(x) * 3, 3);
        p = rgb == 0 ? 0 : (0xFF000000u | rgb);
      }
      pic.pixels[size_t(y) * pic.width + x] = p;
    }
  }
  return true;
}

const Picture& Loaded(const std::string& sheet) {
  static std::map<std::string, Picture> cache;
  auto it = cache.find(sheet);
  if (it == cache.end()) {
    Picture pic;
    LoadBmp(kDataDir + "/" + sheet, pic);
    it = cache.emplace(sheet, std::move(pic)).first;
  }
  return it->second;
}

TEST(StageArtLayout, EverySheetHoldsEveryCut) {
  for (const std::string& sheet : AllSheets()) {
    SCOPED_TRACE(sheet);
    const Picture& pic = Loaded(sheet);
    ASSERT_GT(pic.width, 0) << "missing or unreadable";
    for (const Cut& c : CutsOf(sheet)) {
      EXPECT_TRUE(c.rect.x >= 0 && c.rect.y >= 0 && c.rect.x + c.rect.w <= pic.width &&
                  c.rect.y + c.rect.h <= pic.height)
          << "row " << c.row << " column " << c.column << " at " << c.rect.x << "," << c.rect.y << " size "
          << c.rect.w << "x" << c.rect.h << " leaves the " << pic.width << "x" << pic.height << " picture";
    }
  }
}

TEST(StageArtLayout, EveryCutShowsSomething) {
  for (const Cut& c : AllCuts()) {
    const Picture& pic = Loaded(c.sheet);
    if (pic.width == 0) continue;  // reported by the test above
    bool visible = false;
    for (int y = c.rect.y; y < c.rect.y + c.rect.h && !visible; ++y) {
      for (int x = c.rect.x; x < c.rect.x + c.rect.w && !visible; ++x) visible = pic.Visible(x, y);
    }
    EXPECT_TRUE(visible) << c.sheet << " row " << c.row << " column " << c.column << " is empty";
  }
}

// Cells of different rows must not share pixels, or one row's art would be
// painted over another's. The effect sheet's two known sharings are the
// game's own: its one-pixel row sits in the first explosion frame, and row 8
// covers rows 5 and 6.
TEST(StageArtLayout, RowsOnlyOverlapWhereTheGameSharesThem) {
  std::set<std::tuple<std::string, int, int>> found;
  const std::vector<Cut>& cuts = AllCuts();
  for (size_t i = 0; i < cuts.size(); ++i) {
    for (size_t j = i + 1; j < cuts.size(); ++j) {
      const Cut &a = cuts[i], &b = cuts[j];
      if (a.sheet != b.sheet || a.row == b.row) continue;
      const Rect &p = a.rect, &q = b.rect;
      if (p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h) {
        found.insert({a.sheet, std::min(a.row, b.row), std::max(a.row, b.row)});
      }
    }
  }
  const std::set<std::tuple<std::string, int, int>> expected = {
      {"bakuhatu.bmp", 0, 64}, {"bakuhatu.bmp", 5, 8}, {"bakuhatu.bmp", 6, 8}};
  EXPECT_EQ(found, expected);
}

TEST(StageArtLayout, NoCellIsListedTwice) {
  std::set<std::tuple<std::string, int, int>> seen;
  for (const Cut& c : AllCuts()) {
    EXPECT_TRUE(seen.insert({c.sheet, c.row, c.column}).second)
        << c.sheet << " row " << c.row << " column " << c.column;
  }
}

TEST(StageArtPixels, EffectRowOfOnePixelIsOpaqueWhite) {
  const Picture& pic = Loaded("bakuhatu.bmp");
  ASSERT_GT(pic.width, 0);
  EXPECT_EQ(pic.At(0, 0), 0xFFFFFFFFu);
}

// The grounds scroll endlessly: every pixel is opaque (black would be the
// transparent colour of a 24-bit picture) and the last row joins the first
// no more sharply than the picture's own sharpest row edges (plate edges,
// river banks) join their neighbours.
TEST(StageArtPixels, GroundsAreOpaqueAndWrapWithoutSeam) {
  for (int stage = 1; stage <= 6; ++stage) {
    char name[16];
    std::snprintf(name, sizeof name, "bg_%02d.bmp", stage);
    SCOPED_TRACE(name);
    const Picture& pic = Loaded(name);
    ASSERT_EQ(pic.width, 512);
    ASSERT_EQ(pic.height, 4096);
    int holes = 0;
    for (uint32_t p : pic.pixels) holes += (p >> 24) == 0;
    EXPECT_EQ(holes, 0);
    auto rowStep = [&](int a, int b) {
      double sum = 0;
      for (int x = 0; x < pic.width; ++x) {
        uint32_t p = pic.At(x, a), q = pic.At(x, b);
        for (int s = 0; s < 24; s += 8) sum += std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF));
      }
      return sum / pic.width;
    };
    std::vector<double> steps;
    for (int y = 0; y + 1 < pic.height; ++y) steps.push_back(rowStep(y, y + 1));
    std::sort(steps.begin(), steps.end());
    const double sharp = steps[steps.size() * 99 / 100];
    EXPECT_LE(rowStep(pic.height - 1, 0), sharp * 1.5 + 4);
  }
}

TEST(StageArtGenerator, WritesTheSameBytesEveryRun) {
  const std::string again = std::string(STAGE_ART_SCRATCH_DIR);
  std::string command = "mkdir -p '" + again + "' && '" + STAGE_ART_GENERATOR + "' '" + again + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const std::string& sheet : AllSheets()) {
    EXPECT_TRUE(ReadFile(kDataDir + "/" + sheet) == ReadFile(again + "/" + sheet)) << sheet << " differs";
  }
}

}  // namespace
}  // namespace stage_art
