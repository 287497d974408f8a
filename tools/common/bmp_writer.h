// Writers for the two BMP flavours the game reads: 24-bit pictures whose
// pure black is the transparent colour, and 32-bit pictures with alpha.
#pragma once
#include <cstdint>
#include <string>

namespace gen {

// Pixels are 0xAARRGGBB, straight (not premultiplied) alpha, rows top-down.
bool WriteBmp32(const std::string& path, int width, int height, const uint32_t* pixels);

// Alpha is dropped: a pixel with alpha below 128 becomes pure black (the
// transparent colour); an opaque pure-black pixel is lifted to (1,1,1) so
// that it stays visible.
bool WriteBmp24(const std::string& path, int width, int height, const uint32_t* pixels);

// Cairo's ARGB32 surfaces hold premultiplied pixels with a row stride.
void UnpremultiplyRows(const unsigned char* data, int stride, int width, int height, uint32_t* out);

}  // namespace gen
