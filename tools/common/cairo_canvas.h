// A picture being painted: a Cairo ARGB32 surface and its context, read back
// as straight-alpha pixels and written as a BMP file. Both art generators
// paint on it; each picks the antialiasing its pictures were tuned with.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

class CairoCanvas {
 public:
  CairoCanvas(int width, int height, cairo_antialias_t antialias);
  ~CairoCanvas();
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Straight-alpha 0xAARRGGBB pixels, rows top-down.
  std::vector<uint32_t> Pixels() const;

  // A 32-bit BMP with alpha, or a 24-bit one without; false when the file
  // cannot be written.
  bool SaveBmp32(const std::string& path) const;
  bool SaveBmp24(const std::string& path) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace gen
