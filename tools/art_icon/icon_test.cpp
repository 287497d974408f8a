#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "icon.h"

namespace fs = std::filesystem;

namespace {

uint32_t PixelAt(const std::vector<uint32_t>& pixels, int size, double x, double y) {
  return pixels[size_t(int(y * size)) * size + size_t(int(x * size))];
}
int Alpha(uint32_t argb) { return int(argb >> 24); }

// At every size the tile's rounded corners stay clear, the sky is opaque, and
// the ship's hull is told apart from the sky even at 16 pixels.
TEST(IconArt, EverySizeKeepsItsShape) {
  for (int size : icon::ThemeSizes()) {
    SCOPED_TRACE(size);
    gen::CairoCanvas canvas(size, size, CAIRO_ANTIALIAS_GOOD);
    icon::Paint(canvas);
    const std::vector<uint32_t> pixels = canvas.Pixels();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.99, 0.0}, {0.0, 0.99}, {0.99, 0.99}}) {
      EXPECT_EQ(Alpha(PixelAt(pixels, size, x, y)), 0) << "corner " << x << "," << y;
    }
    const uint32_t sky = PixelAt(pixels, size, 0.5, 0.08);
    const uint32_t hull = PixelAt(pixels, size, 0.5, 0.64);
    EXPECT_EQ(Alpha(sky), 255);
    EXPECT_EQ(Alpha(hull), 255);
    const int skyBlue = int(sky & 0xFF), hullGreen = int((hull >> 8) & 0xFF);
    const int skyGreen = int((sky >> 8) & 0xFF);
    EXPECT_GT(hullGreen - skyGreen, 100) << std::hex << "sky " << sky << " hull " << hull;
    EXPECT_GT(int(hull & 0xFF), skyBlue);
  }
}

class IconFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pellunato_icons_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "data");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

// The install rules copy the theme folders as they are, so each file must sit
// where the icon theme looks for it, at its own size.
TEST_F(IconFiles, EachSizeLandsInItsThemeFolder) {
  ASSERT_TRUE(icon::WriteIcons((root_ / "icons").string(), (root_ / "data").string()));
  for (int size : icon::ThemeSizes()) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path file = root_ / "icons" / "hicolor" / name / "apps" / "pellunato.png";
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << file;
    EXPECT_EQ(cairo_image_surface_get_width(png), size) << file;
    EXPECT_EQ(cairo_image_surface_get_height(png), size) << file;
    cairo_surface_destroy(png);
  }
  // The window icon: a 32-bit BMP (with alpha) of its own size.
  std::ifstream bmp(root_ / "data" / "icon.bmp", std::ios::binary);
  unsigned char header[30] = {};
  ASSERT_TRUE(bmp.read(reinterpret_cast<char*>(header), sizeof header));
  EXPECT_EQ(header[0], 'B');
  EXPECT_EQ(header[18] | header[19] << 8, icon::kWindowIconSize);
  EXPECT_EQ(header[28], 32);
}

TEST_F(IconFiles, AnUnwritableFolderIsReported) {
  std::ofstream(root_ / "blocked") << "a file where a folder should be";
  EXPECT_FALSE(icon::WriteIcons((root_ / "blocked").string(), (root_ / "data").string()));
  EXPECT_FALSE(icon::WriteIcons((root_ / "icons").string(), (root_ / "blocked").string()));
}

}  // namespace
