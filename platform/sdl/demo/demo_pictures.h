// Test pictures made in code for the kit demo and the draw benchmark, written
// as BMP files into the game folder so they load through the kit like the
// game's own pictures.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace demo {

// A pixel as 0xAARRGGBB.
using Painter = std::function<uint32_t(int x, int y)>;

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// 24-bit (alpha dropped: black is the transparent colour) or 32-bit with an
// alpha mask in a V4 header.
inline bool WriteBmp(const char* gamePath, int w, int h, bool withAlpha, const Painter& paint) {
  const uint32_t infoSize = withAlpha ? 108 : 40;
  const uint32_t rowBytes = withAlpha ? w * 4 : (w * 3 + 3) & ~3u;
  const uint32_t offset = 14 + infoSize;
  std::vector<uint8_t> b{'B', 'M'};
  Put32(b, offset + rowBytes * h);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, infoSize);
  Put32(b, w);
  Put32(b, h);
  Put16(b, 1);
  Put16(b, withAlpha ? 32 : 24);
  Put32(b, withAlpha ? 3 : 0);
  Put32(b, rowBytes * h);
  for (int i = 0; i < 4; ++i) Put32(b, i < 2 ? 2835 : 0);
  if (withAlpha) {
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put32(b, mask);
    Put32(b, 0x73524742);  // sRGB
    b.resize(b.size() + 48, 0);
  }
  for (int y = h - 1; y >= 0; --y) {
    size_t rowStart = b.size();
    for (int x = 0; x < w; ++x) {
      uint32_t p = paint(x, y);
      if (withAlpha) {
        Put32(b, p);
      } else {
        b.insert(b.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)});
      }
    }
    b.resize(rowStart + rowBytes, 0);
  }
  std::string host = HostPath(gamePath);
  std::filesystem::create_directories(std::filesystem::path(host).parent_path());
  std::ofstream out(host, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}

constexpr const char* kArrowPath = "demo_data\\arrow24.bmp";
constexpr const char* kGlowPath = "demo_data\\glow32.bmp";
constexpr const char* kCellsPath = "demo_data\\cells24.bmp";

// A 32x32 arrow pointing right on black: red shaft, yellow head, and a green
// mark on its upper side so that turns and mirroring show.
inline uint32_t Arrow(int x, int y) {
  bool shaft = x >= 3 && x < 20 && y >= 13 && y < 19;
  bool head = x >= 18 && x < 30 && std::abs(y - 15.5) < (30 - x) * 0.9;
  bool mark = x >= 4 && x < 10 && y >= 4 && y < 10;
  if (head) return 0xFFFFD020;
  if (shaft) return 0xFFE03020;
  if (mark) return 0xFF20D040;
  return 0xFF000000;
}

// A 64x64 soft light: cyan-white, alpha falling to nothing at the rim.
inline uint32_t Glow(int x, int y) {
  double r = std::hypot(x - 31.5, y - 31.5) / 32.0;
  double a = r >= 1.0 ? 0.0 : std::pow(1.0 - r, 1.5);
  auto alpha = static_cast<uint32_t>(a * 255.0 + 0.5);
  return alpha << 24 | 0x78C8FF;
}

// Four 16x16 cells in a row, each a colour with a black (see-through) centre.
inline uint32_t Cells(int x, int y) {
  constexpr uint32_t kColours[] = {0xFFFF4040, 0xFF40FF40, 0xFF4080FF, 0xFFFFFFFF};
  int cx = x % 16;
  bool hole = cx >= 5 && cx < 11 && y >= 5 && y < 11;
  return hole ? 0xFF000000 : kColours[x / 16];
}

inline bool WriteDemoPictures() {
  return WriteBmp(kArrowPath, 32, 32, false, Arrow) && WriteBmp(kGlowPath, 64, 64, true, Glow) &&
         WriteBmp(kCellsPath, 64, 16, false, Cells);
}

}  // namespace demo
