/*
 * Owns a Cairo ARGB32 image surface and the context drawing on it for the lifetime of the object,
 * releasing them in reverse order. Reading back flushes the surface and unpremultiplies it into a
 * top-down vector, and both save functions pass that vector to the BMP writers.
 */
#include "cairo_canvas.h"

#include "bmp_writer.h"

namespace gen {

CairoCanvas::CairoCanvas(int width, int height, cairo_antialias_t antialias)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  // Fixed antialiasing so the output does not depend on desktop settings.
  cairo_set_antialias(cr_, antialias);
}

// The context is destroyed before the surface it draws on.
CairoCanvas::~CairoCanvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::vector<uint32_t> CairoCanvas::Pixels() const {
  // Flushing makes pending drawing reach the pixel memory before it is read directly.
  cairo_surface_flush(surface_);
  std::vector<uint32_t> out(size_t(width_) * height_);
  UnpremultiplyRows(cairo_image_surface_get_data(surface_), cairo_image_surface_get_stride(surface_),
                    width_, height_, out.data());
  return out;
}

bool CairoCanvas::SaveBmp32(const std::string& path) const {
  const std::vector<uint32_t> px = Pixels();
  return WriteBmp32(path, width_, height_, px.data());
}

bool CairoCanvas::SaveBmp24(const std::string& path) const {
  const std::vector<uint32_t> px = Pixels();
  return WriteBmp24(path, width_, height_, px.data());
}

}  // namespace gen
