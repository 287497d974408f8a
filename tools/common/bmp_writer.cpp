/*
 * Turns buffers of straight-alpha 0xAARRGGBB pixels into BMP files, building each file in memory
 * and writing it with stdio. Both writers share the 14-byte file header and the little-endian
 * helpers, and both emit rows from the last to the first because a positive height means a
 * bottom-up image. The 32-bit writer keeps alpha through bit masks in a V4 header; the 24-bit
 * writer drops it and pads rows. UnpremultiplyRows produces the expected pixel form from Cairo's
 * premultiplied, strided rows.
 */
#include "bmp_writer.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace gen {
namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// The fclose result is checked too, since buffered bytes are only flushed there and that flush can
// fail.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// The two reserved 16-bit fields are written as one zero 32-bit word.
void PutFileHeader(std::vector<uint8_t>& b, uint32_t fileSize, uint32_t pixelOffset) {
  b.push_back('B');
  b.push_back('M');
  Put32(b, fileSize);
  Put32(b, 0);
  Put32(b, pixelOffset);
}

}  // namespace

bool WriteBmp32(const std::string& path, int width, int height, const uint32_t* pixels) {
  const uint32_t infoSize = 108;  // BITMAPV4HEADER: carries the alpha mask
  const uint32_t pixelOffset = 14 + infoSize;
  // Four bytes per pixel keep every row 4-byte aligned, so no padding: 100 x 50 pixels give 20000
  // bytes.
  const uint32_t imageSize = uint32_t(width) * uint32_t(height) * 4;
  std::vector<uint8_t> b;
  b.reserve(pixelOffset + imageSize);
  PutFileHeader(b, pixelOffset + imageSize, pixelOffset);
  Put32(b, infoSize);
  Put32(b, uint32_t(width));
  Put32(b, uint32_t(height));  // bottom-up
  Put16(b, 1);
  Put16(b, 32);
  Put32(b, 3);  // BI_BITFIELDS
  Put32(b, imageSize);
  // 2835 pixels per metre is about 72 dpi, horizontally and vertically.
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  // The masks match the 0xAARRGGBB layout, so each pixel word is written unchanged below.
  Put32(b, 0x00FF0000);  // red
  Put32(b, 0x0000FF00);  // green
  Put32(b, 0x000000FF);  // blue
  Put32(b, 0xFF000000);  // alpha
  Put32(b, 0x73524742);  // 'sRGB'
  // 40 basic header bytes + 16 of masks + 4 of colour space + these 48 make the 108 of infoSize.
  for (int i = 0; i < 36 + 12; ++i) b.push_back(0);  // endpoints and gamma
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) Put32(b, pixels[size_t(y) * width + x]);
  }
  return WriteFile(path, b);
}

bool WriteBmp24(const std::string& path, int width, int height, const uint32_t* pixels) {
  // Rows are rounded up to 4 bytes: a width of 5 gives 15 bytes and a row of 16.
  const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
  const uint32_t pixelOffset = 14 + 40;
  const uint32_t imageSize = rowBytes * uint32_t(height);
  std::vector<uint8_t> b;
  b.reserve(pixelOffset + imageSize);
  PutFileHeader(b, pixelOffset + imageSize, pixelOffset);
  Put32(b, 40);
  Put32(b, uint32_t(width));
  Put32(b, uint32_t(height));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);  // BI_RGB
  Put32(b, imageSize);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[size_t(y) * width + x];
      uint8_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
      // Alpha 127 or less counts as transparent, 128 or more as opaque.
      if (a < 128) {
        r = g = bl = 0;
      } else if (r == 0 && g == 0 && bl == 0) {
        r = g = bl = 1;
      }
      b.push_back(bl);
      b.push_back(g);
      b.push_back(r);
    }
    // Pads from the used bytes up to rowBytes with zeros.
    for (uint32_t pad = uint32_t(width) * 3; pad < rowBytes; ++pad) b.push_back(0);
  }
  return WriteFile(path, b);
}

// Each row starts `stride` bytes after the previous one, which may be more than width * 4. Colours
// are divided back by alpha with truncation: a premultiplied red of 0x80 at alpha 0x80 gives 0x80
// * 255 / 128 = 255. Fully transparent pixels become 0, which also avoids dividing by zero.
void UnpremultiplyRows(const unsigned char* data, int stride, int width, int height, uint32_t* out) {
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (a == 0) {
        out[size_t(y) * width + x] = 0;
        continue;
      }
      uint32_t r = ((p >> 16) & 0xFF) * 255 / a;
      uint32_t g = ((p >> 8) & 0xFF) * 255 / a;
      uint32_t b = (p & 0xFF) * 255 / a;
      out[size_t(y) * width + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace gen
