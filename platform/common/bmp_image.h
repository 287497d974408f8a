// Decoding of the game's BMP pictures into RGBA pixels, for both backends.
// 24-bit and 8-bit pictures use pure black as the transparent colour; 32-bit
// pictures carry their own alpha. Damaged files are refused, never overrun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct BmpInfo {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

// The size of the picture, when the header is sound and the pixel rows fit in
// the file.
bool ReadBmpInfo(const uint8_t* data, size_t size, BmpInfo* info);

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // R, G, B, A per pixel, rows top-down
};

bool DecodeBmp(const uint8_t* data, size_t size, RgbaImage* image);

// Writes rows of 0xRRGGBB pixels (top-down) as a 24-bit BMP file.
std::vector<uint8_t> EncodeBmp24(int width, int height, const uint32_t* pixels);
