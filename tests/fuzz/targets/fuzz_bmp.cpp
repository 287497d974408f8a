// Pictures: the BMP decoder both backends load every picture with, on the
// raw bytes of a file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/bmp_image.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BmpInfo info;
  const bool sound = ReadBmpInfo(data, size, &info);
  RgbaImage image;
  const bool decoded = DecodeBmp(data, size, &image);
  // The headless kit sizes pictures with ReadBmpInfo, the SDL kit decodes
  // them: both must take and refuse the same files.
  FUZZ_CHECK(sound == decoded);
  if (!decoded) return 0;
  FUZZ_CHECK(image.width == info.width && image.height == info.height);
  FUZZ_CHECK(image.pixels.size() == size_t(image.width) * size_t(image.height) * 4);

  // Screenshots are written with the encoder: its file must read back as
  // the same colours, black keyed transparent.
  std::vector<uint32_t> rgb(size_t(image.width) * size_t(image.height));
  for (size_t i = 0; i < rgb.size(); ++i) {
    const uint8_t* p = &image.pixels[i * 4];
    rgb[i] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  const std::vector<uint8_t> file = EncodeBmp24(image.width, image.height, rgb.data());
  RgbaImage again;
  FUZZ_CHECK(DecodeBmp(file.data(), file.size(), &again));
  FUZZ_CHECK(again.width == image.width && again.height == image.height);
  for (size_t i = 0; i < rgb.size(); ++i) {
    const uint8_t* p = &again.pixels[i * 4];
    FUZZ_CHECK((uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]) == rgb[i]);
    FUZZ_CHECK(p[3] == (rgb[i] == 0 ? 0 : 255));
  }
  return 0;
}
