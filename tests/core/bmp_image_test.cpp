/*
 * Tests the BMP reader: ReadBmpInfo parses the header, and DecodeBmp turns the pixels into
 * top-down RGBA, keying pure black as transparent when the image has no alpha. Files come either
 * from EncodeBmp24 or from MakeBmp, which writes the 54-byte header field by field in
 * little-endian order. The last test damages a good file in one field at a time and requires both
 * functions to refuse every one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/common/bmp_image.h"

namespace {

// BMP fields are little-endian, so the low byte goes first.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

// A BMP with a 40-byte header; `extra` bytes (palette, masks) sit between the
// header and the pixel rows.
std::vector<uint8_t> MakeBmp(int w, int h, int bpp, uint32_t compression,
                             const std::vector<uint8_t>& extra, const std::vector<uint8_t>& rows) {
  // The 14-byte file header and the 40-byte info header make 54. The pixel offset goes at 10, the
  // header size at 14, width and height at 18 and 22, planes at 26, bits per pixel at 28 and
  // compression at 30.
  std::vector<uint8_t> b(54 + extra.size());
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 10, uint32_t(54 + extra.size()));
  Put32(b, 14, 40);
  Put32(b, 18, uint32_t(w));
  Put32(b, 22, uint32_t(h));
  Put16(b, 26, 1);
  Put16(b, 28, uint32_t(bpp));
  Put32(b, 30, compression);
  std::copy(extra.begin(), extra.end(), b.begin() + 54);
  b.insert(b.end(), rows.begin(), rows.end());
  // The total size is written last, once the rows have been appended.
  Put32(b, 2, uint32_t(b.size()));
  return b;
}

// Rows are counted from the top and each pixel is 4 bytes in red, green, blue, alpha order.
std::vector<uint8_t> Pixel(const RgbaImage& image, int x, int y) {
  const uint8_t* p = image.pixels.data() + (size_t(y) * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Only exact black is keyed out: 0x010101 stays opaque.
TEST(Bmp, TwentyFourBitBlackIsTransparent) {
  // Top-down rows: (red, black) then (white, near-black).
  const uint32_t pixels[] = {0xFF0000, 0x000000, 0xFFFFFF, 0x010101};
  const std::vector<uint8_t> file = EncodeBmp24(2, 2, pixels);
  BmpInfo info;
  ASSERT_TRUE(ReadBmpInfo(file.data(), file.size(), &info));
  EXPECT_EQ(info.width, 2);
  EXPECT_EQ(info.height, 2);
  EXPECT_EQ(info.bitsPerPixel, 24);
  RgbaImage image;
  ASSERT_TRUE(DecodeBmp(file.data(), file.size(), &image));
  EXPECT_EQ(Pixel(image, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(image, 1, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(Pixel(image, 0, 1), (std::vector<uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(image, 1, 1), (std::vector<uint8_t>{1, 1, 1, 255}));
}

// Compression 6 with four masks; the first stored row is the bottom, so it lands at y 1. The top
// row's zero alpha comes from the file, not from the black key.
TEST(Bmp, ThirtyTwoBitKeepsItsAlpha) {
  // BI_BITFIELDS with an alpha mask after the 40-byte header; bottom-up.
  std::vector<uint8_t> masks(16);
  Put32(masks, 0, 0x00FF0000);
  Put32(masks, 4, 0x0000FF00);
  Put32(masks, 8, 0x000000FF);
  Put32(masks, 12, 0xFF000000);
  std::vector<uint8_t> rows(8);
  Put32(rows, 0, 0x80102030);  // bottom row
  Put32(rows, 4, 0x00000000);  // top row: fully transparent
  std::vector<uint8_t> file = MakeBmp(1, 2, 32, 6, masks, rows);
  RgbaImage image;
  ASSERT_TRUE(DecodeBmp(file.data(), file.size(), &image));
  EXPECT_EQ(Pixel(image, 0, 1), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x80}));
  EXPECT_EQ(Pixel(image, 0, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
}

// With compression 0 and no alpha in any pixel, the decoder falls back to the black key: 0x102030
// is opaque and black is clear.
TEST(Bmp, ThirtyTwoBitWithoutAnyAlphaFallsBackToBlackKey) {
  std::vector<uint8_t> rows(8);
  Put32(rows, 0, 0x00102030);
  Put32(rows, 4, 0x00000000);
  std::vector<uint8_t> file = MakeBmp(2, 1, 32, 0, {}, rows);
  RgbaImage image;
  ASSERT_TRUE(DecodeBmp(file.data(), file.size(), &image));
  EXPECT_EQ(Pixel(image, 0, 0)[3], 255);
  EXPECT_EQ(Pixel(image, 1, 0)[3], 0);
}

TEST(Bmp, EightBitPaletteAndIndicesBeyondIt) {
  // Palette entries are stored blue, green, red, reserved.
  std::vector<uint8_t> palette = {0, 0, 0, 0, 0x30, 0x20, 0x10, 0};  // black, (0x10,0x20,0x30)
  // Three 1-byte pixels are padded to a 4-byte row.
  std::vector<uint8_t> file = MakeBmp(3, 1, 8, 0, palette, {1, 0, 200, 0});
  // Offset 46 holds the colours-used count, so index 200 lies past the palette and decodes as
  // transparent black.
  Put32(file, 46, 2);  // two colours used
  RgbaImage image;
  ASSERT_TRUE(DecodeBmp(file.data(), file.size(), &image));
  EXPECT_EQ(Pixel(image, 0, 0), (std::vector<uint8_t>{0x10, 0x20, 0x30, 255}));
  EXPECT_EQ(Pixel(image, 1, 0)[3], 0);  // black: transparent
  EXPECT_EQ(Pixel(image, 2, 0), (std::vector<uint8_t>{0, 0, 0, 0}));  // index outside the palette
}

TEST(Bmp, TopDownRowsWithNegativeHeight) {
  const uint32_t pixels[] = {0xFF0000, 0x00FF00};
  // EncodeBmp24 writes rows bottom-up, so negating the height makes the decoder take the first
  // stored row as the top.
  std::vector<uint8_t> file = EncodeBmp24(1, 2, pixels);  // bottom-up: green row first in the file
  Put32(file, 22, uint32_t(-2));
  RgbaImage image;
  ASSERT_TRUE(DecodeBmp(file.data(), file.size(), &image));
  EXPECT_EQ(Pixel(image, 0, 0)[1], 255);  // the first stored row is now the top
}

TEST(Bmp, DamagedFilesAreRefused) {
  const uint32_t pixels[16] = {};
  const std::vector<uint8_t> good = EncodeBmp24(4, 4, pixels);
  struct Damage {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Damage> damaged;
  damaged.push_back({"truncated pixel rows", {good.begin(), good.end() - 1}});
  damaged.push_back({"header only", {good.begin(), good.begin() + 30}});
  damaged.push_back({"empty", {}});
  // Each patch changes one field of a copy of the good file, as 32 bits when wide and 16 bits
  // otherwise.
  auto patched = [&](const char* what, size_t at, uint32_t v, bool wide) {
    std::vector<uint8_t> b = good;
    wide ? Put32(b, at, v) : Put16(b, at, v);
    damaged.push_back({what, b});
  };
  patched("not BM", 0, 0x4142, false);
  patched("huge width", 18, 1u << 30, true);
  patched("zero height", 22, 0, true);
  patched("pixel offset past the end", 10, 0xFFFFFFF0u, true);
  patched("header size past the end", 14, 0x7FFFFFFF, true);
  patched("16-bit pixels", 28, 16, false);
  patched("run-length compression", 30, 1, true);
  for (const Damage& d : damaged) {
    BmpInfo info;
    RgbaImage image;
    EXPECT_FALSE(ReadBmpInfo(d.bytes.data(), d.bytes.size(), &info)) << d.what;
    EXPECT_FALSE(DecodeBmp(d.bytes.data(), d.bytes.size(), &image)) << d.what;
  }
}

}  // namespace
