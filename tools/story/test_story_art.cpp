// The busts and the ending strips as written by the build.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "story_art.h"

namespace story {
namespace {

// A 32-bit bottom-up BMP as our writer makes it: the alpha of every pixel.
struct Alpha {
  int width = 0, height = 0;
  std::vector<uint8_t> a;  // rows top-down
  int At(int x, int y) const { return a[size_t(y) * width + x]; }
};

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

bool LoadAlpha(const std::string& path, Alpha* out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || (b[28] | b[29] << 8) != 32) return false;
  const uint32_t offset = U32(b, 10);
  out->width = int(U32(b, 18));
  out->height = int(U32(b, 22));
  if (b.size() < offset + size_t(out->width) * out->height * 4) return false;
  out->a.resize(size_t(out->width) * out->height);
  for (int y = 0; y < out->height; ++y) {
    for (int x = 0; x < out->width; ++x) {
      out->a[size_t(out->height - 1 - y) * out->width + x] =
          b[offset + (size_t(y) * out->width + x) * 4 + 3];
    }
  }
  return true;
}

// Ink inside a rectangle: opaque enough to be a letter, not only its shadow.
int InkIn(const Alpha& p, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) n += p.At(x, y) > 96;
  }
  return n;
}

int AnyAlphaInRow(const Alpha& p, int x0, int w, int y) {
  int n = 0;
  for (int x = x0; x < x0 + w; ++x) n += p.At(x, y) > 0;
  return n;
}

// Both editions: the Japanese strips and the English ones.
struct Edition {
  std::string sources, data;
};
const Edition kEditions[] = {
    {STORY_SOURCE_DIR, STORY_DATA_DIR},
    {std::string(STORY_SOURCE_DIR) + "/en", STORY_DATA_DIR_EN},
};

EndingText Ending(const Edition& edition) {
  EndingText t;
  std::string error;
  EXPECT_TRUE(ReadEndingText(edition.sources + "/ending.txt", &t, &error)) << error;
  return t;
}

struct Column {
  const char* file;
  std::vector<std::string> EndingText::*lines;
  int left, width, strips;
};

// Every line of text sits inside its own strip: ink where there is a line,
// nothing where the strip is meant to be empty, and nothing on the first and
// last row of a strip, where it would run into its neighbour.
void ExpectEachLineFillsOnlyItsStrip(const Edition& edition) {
  const EndingText text = Ending(edition);
  const Column columns[] = {
      {"end_story.bmp", &EndingText::story, 0, kWideStrip, kStoryStrips},
      {"end_song.bmp", &EndingText::song, 0, kWideStrip, kSongStrips},
      {"end_staff.bmp", &EndingText::staffLeft, 0, kNarrowStrip, kStaffLeftStrips},
      {"end_staff.bmp", &EndingText::staffRight, kNarrowStrip, kNarrowStrip, kStaffRightStrips},
  };
  for (const Column& col : columns) {
    Alpha p;
    ASSERT_TRUE(LoadAlpha(edition.data + "/" + col.file, &p)) << col.file;
    ASSERT_EQ(p.width, kWideStrip);
    const int rows = col.lines == &EndingText::story ? kStoryStrips : kSongStrips;
    ASSERT_EQ(p.height, rows * kStripHeight) << col.file;
    const std::vector<std::string>& lines = text.*(col.lines);
    for (int i = 0; i < p.height / kStripHeight; ++i) {
      const int top = i * kStripHeight;
      const bool hasText = i < col.strips && lines[i] != "-";
      const int ink = InkIn(p, col.left, top, col.width, kStripHeight);
      if (hasText) {
        EXPECT_GT(ink, 40) << col.file << " strip " << i << ": " << lines[i];
        // Centred: about as much ink left of the middle as right of it.
        const int left = InkIn(p, col.left, top, col.width / 2, kStripHeight);
        EXPECT_GT(left * 3, ink) << col.file << " strip " << i;
        EXPECT_LT(left * 3, ink * 2) << col.file << " strip " << i;
      } else {
        EXPECT_EQ(ink, 0) << col.file << " strip " << i;
      }
      EXPECT_EQ(AnyAlphaInRow(p, col.left, col.width, top), 0) << col.file << " strip " << i;
      EXPECT_EQ(AnyAlphaInRow(p, col.left, col.width, top + kStripHeight - 1), 0)
          << col.file << " strip " << i;
    }
  }
}

TEST(EndingStrips, EachLineFillsOnlyItsStrip) {
  for (const Edition& edition : kEditions) {
    SCOPED_TRACE(edition.data);
    ExpectEachLineFillsOnlyItsStrip(edition);
  }
}

TEST(EndingText, FaultsAreReported) {
  struct Case {
    const char* what;
    std::string text;
    const char* fragment;
  };
  auto lines = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "x\n";
    return s;
  };
  const std::string good = "[story]\n" + lines(14) + "[song]\n" + lines(25) + "[staff left]\n" +
                           lines(25) + "[staff right]\n" + lines(24);
  const Case cases[] = {
      {"one story line short", "[story]\n" + lines(13) + good.substr(good.find("[song]")),
       "[story] needs 14"},
      {"one song line too many", "[song]\n" + lines(26), "room for 25"},
      {"unknown section", "[credits]\n", "unknown section"},
      {"text before a section", "hello\n", "before the first section"},
  };
  const std::string path = ::testing::TempDir() + "/ending_case.txt";
  for (const Case& c : cases) {
    std::ofstream(path) << c.text;
    EndingText t;
    std::string error;
    EXPECT_FALSE(ReadEndingText(path, &t, &error)) << c.what;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
  }
  std::ofstream(path) << good;
  EndingText t;
  std::string error;
  EXPECT_TRUE(ReadEndingText(path, &t, &error)) << error;
}

int InkInColumn(const Alpha& p, int x) { return InkIn(p, x, 0, 1, p.height); }

// The busts stand above the message window (y 300 on): their lower edge
// fades out, the figure fills the middle of the picture, and nothing of it
// (a hat, a horn) is cut off at the top or the sides.
TEST(Busts, FadeOutAboveTheWindow) {
  for (const std::string& name : BustNames()) {
    Alpha p;
    ASSERT_TRUE(LoadAlpha(std::string(STORY_DATA_DIR) + "/" + name + ".bmp", &p)) << name;
    EXPECT_EQ(p.width, 256) << name;
    EXPECT_EQ(p.height, 288) << name;
    EXPECT_EQ(AnyAlphaInRow(p, 0, p.width, p.height - 1), 0) << name;
    EXPECT_GT(InkIn(p, 88, 100, 80, 100), 80 * 100 * 85 / 100) << name << ": the face is missing";
    EXPECT_EQ(InkIn(p, 0, 0, p.width, 1), 0) << name << ": cut off at the top";
    EXPECT_EQ(InkInColumn(p, 0), 0) << name << ": cut off at the left";
    EXPECT_EQ(InkInColumn(p, p.width - 1), 0) << name << ": cut off at the right";
  }
}

}  // namespace
}  // namespace story
