/*
 * Parses and decodes uncompressed BMP files of 8, 24 or 32 bits per pixel into top-down RGBA, and
 * writes 24-bit ones. ParseLayout checks the headers and that every pixel row lies inside the
 * file. It records in a Layout where the rows, palette and channel masks sit. ReadBmpInfo and
 * DecodeBmp both go through it, so decoding reads only ranges already checked. Pixels without
 * alpha take it from their colour: pure black becomes transparent, anything else opaque.
 */
#include "platform/common/bmp_image.h"

#include <cstring>

namespace {

// Pictures larger than this are refused rather than allocated.
constexpr int kMaxSide = 16384;

// Compression codes of the info header; only these three are accepted, and the two masked ones
// only at 32 bits.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;

// Little-endian reads, the byte order of every BMP field.
uint32_t Get16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Get32(const uint8_t* p) { return Get16(p) | Get16(p + 2) << 16; }

// The default masks match the blue, green, red, alpha byte order of a plain 32-bit pixel;
// paletteStride is 4 for the usual palette and 3 for the OS/2 one.
struct Layout {
  BmpInfo info;
  bool topDown = false;
  uint32_t pixelOffset = 0;
  size_t rowBytes = 0;
  uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};  // r, g, b, a
  const uint8_t* palette = nullptr;
  int paletteEntries = 0;
  int paletteStride = 4;
};

bool ParseLayout(const uint8_t* data, size_t size, Layout* out) {
  // Needs the 14-byte file header plus at least the 12-byte OS/2 info header.
  if (!data || size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t pixelOffset = Get32(data + 10);
  const uint32_t headerSize = Get32(data + 14);
  // Checking headerSize against the file keeps every later read at h inside the header that is
  // there.
  if (headerSize < 12 || 14 + size_t(headerSize) > size) return false;
  const uint8_t* h = data + 14;

  Layout layout;
  int64_t width = 0;
  int64_t height = 0;
  uint32_t compression = kBiRgb;
  uint32_t coloursUsed = 0;
  if (headerSize == 12) {  // the old OS/2 header: 16-bit sizes, 3-byte palette
    width = Get16(h + 4);
    // The OS/2 width is unsigned, but the height is read signed, so a negative height still means
    // top-down rows.
    height = int16_t(Get16(h + 6));
    layout.info.bitsPerPixel = int(Get16(h + 10));
    layout.paletteStride = 3;
  } else {
    if (headerSize < 40) return false;
    width = int32_t(Get32(h + 4));
    height = int32_t(Get32(h + 8));
    layout.info.bitsPerPixel = int(Get16(h + 14));
    compression = Get32(h + 16);
    coloursUsed = Get32(h + 32);
  }
  // The planes field sits at 8 in the OS/2 header and at 12 in the others, and must be 1.
  if (Get16(h + (headerSize == 12 ? 8 : 12)) != 1) return false;  // planes
  layout.topDown = height < 0;
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  layout.info.width = int(width);
  layout.info.height = int(height);

  const int bpp = layout.info.bitsPerPixel;
  if (bpp == 8) {
    if (compression != kBiRgb) return false;
    const size_t paletteStart = 14 + size_t(headerSize);
    // Zero or an impossible count means the full 256 entries. The count is then cut to the whole
    // entries the file holds: 64 bytes after a 40-byte header give 16 entries. Indices past that
    // decode as transparent black.
    int entries = coloursUsed == 0 || coloursUsed > 256 ? 256 : int(coloursUsed);
    const size_t available = (size > paletteStart ? size - paletteStart : 0) / layout.paletteStride;
    if (size_t(entries) > available) entries = int(available);
    layout.palette = data + paletteStart;
    layout.paletteEntries = entries;
  } else if (bpp == 24) {
    if (compression != kBiRgb) return false;
  } else if (bpp == 32) {
    if (compression == kBiBitfields || compression == kBiAlphaBitfields) {
      // Masks follow a 40-byte header, or sit inside a V4/V5 header.
      if (14 + 40 + 12 > size) return false;
      for (int i = 0; i < 3; ++i) layout.masks[i] = Get32(h + 40 + 4 * i);
      // A V4/V5 header (56 bytes or more) or the alpha-bitfields code carries a fourth, alpha
      // mask. Otherwise alpha stays 0, and DecodeBmp's all-zero-alpha rule keys it from colour.
      const bool hasAlphaMask = headerSize >= 56 || compression == kBiAlphaBitfields;
      if (hasAlphaMask && 14 + 40 + 16 <= size) layout.masks[3] = Get32(h + 52);
    } else if (compression == kBiRgb) {
      // Plain 32-bit pixels take their alpha from the top byte.
      layout.masks[3] = 0xFF000000;
    } else {
      return false;
    }
  } else {
    return false;
  }

  // Rows are padded to whole 32-bit words. For example, 3 pixels at 24 bits are 72 bits, which
  // round up to 96 bits, so 12 bytes.
  layout.rowBytes = ((size_t(width) * size_t(bpp) + 31) / 32) * 4;
  layout.pixelOffset = pixelOffset;
  // Subtracting from size, instead of adding to the offset, keeps the end check from overflowing.
  if (pixelOffset > size || layout.rowBytes * size_t(height) > size - pixelOffset) return false;
  *out = layout;
  return true;
}

// The value of a channel under a bit mask, scaled to 0..255.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  // Without a mask the channel reads as 0; this also keeps the bit search below from running
  // forever.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const uint64_t max = mask >> shift;
  const uint64_t value = (pixel & mask) >> shift;
  return uint8_t(max == 255 ? value : (value * 255 + max / 2) / max);
}

void PutPixel(uint8_t* out, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  out[0] = r;
  out[1] = g;
  out[2] = b;
  out[3] = a;
}

// Pure black is the transparent colour of pictures without alpha.
uint8_t KeyedAlpha(uint8_t r, uint8_t g, uint8_t b) { return (r | g | b) ? 255 : 0; }

}  // namespace

bool ReadBmpInfo(const uint8_t* data, size_t size, BmpInfo* info) {
  Layout layout;
  if (!ParseLayout(data, size, &layout)) return false;
  *info = layout.info;
  return true;
}

bool DecodeBmp(const uint8_t* data, size_t size, RgbaImage* image) {
  Layout layout;
  if (!ParseLayout(data, size, &layout)) return false;
  const int w = layout.info.width;
  const int h = layout.info.height;
  std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
  // A 32-bit picture whose alpha is zero everywhere was written without
  // alpha: treat it like a 24-bit one.
  bool anyAlpha = false;
  for (int y = 0; y < h; ++y) {
    // Bottom-up files store the last screen row first, so output row y reads source row h-1-y
    // unless topDown.
    const int sourceRow = layout.topDown ? y : h - 1 - y;
    const uint8_t* row = data + layout.pixelOffset + layout.rowBytes * size_t(sourceRow);
    uint8_t* out = pixels.data() + size_t(y) * size_t(w) * 4;
    for (int x = 0; x < w; ++x, out += 4) {
      switch (layout.info.bitsPerPixel) {
        case 8: {
          const int index = row[x];
          if (index >= layout.paletteEntries) {
            PutPixel(out, 0, 0, 0, 0);
            break;
          }
          const uint8_t* c = layout.palette + index * layout.paletteStride;
          // Palette entries and 24-bit pixels are stored in blue, green, red order.
          PutPixel(out, c[2], c[1], c[0], KeyedAlpha(c[2], c[1], c[0]));
          break;
        }
        case 24: {
          const uint8_t* c = row + size_t(x) * 3;
          PutPixel(out, c[2], c[1], c[0], KeyedAlpha(c[2], c[1], c[0]));
          break;
        }
        default: {
          const uint32_t p = Get32(row + size_t(x) * 4);
          const uint8_t a = Channel(p, layout.masks[3]);
          anyAlpha = anyAlpha || a != 0;
          PutPixel(out, Channel(p, layout.masks[0]), Channel(p, layout.masks[1]),
                   Channel(p, layout.masks[2]), a);
          break;
        }
      }
    }
  }
  // Runs after the loop because whether any pixel has alpha is known only once all pixels are
  // read.
  if (layout.info.bitsPerPixel == 32 && !anyAlpha) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i + 3] = KeyedAlpha(pixels[i], pixels[i + 1], pixels[i + 2]);
    }
  }
  image->width = w;
  image->height = h;
  image->pixels = std::move(pixels);
  return true;
}

// Negative sizes give an empty picture, and a null pixels pointer writes black. The low byte of
// each pixel is blue, which BMP stores first.
std::vector<uint8_t> EncodeBmp24(int width, int height, const uint32_t* pixels) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  // Rows are padded to 4 bytes: width 1 takes 3+3 = 6, masked down to 4.
  const size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t(3);
  const size_t imageSize = rowBytes * size_t(height);
  std::vector<uint8_t> b(54 + imageSize, 0);
  auto put16 = [&](size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(width));
  put32(22, uint32_t(height));
  put16(26, 1);
  put16(28, 24);
  put32(34, uint32_t(imageSize));
  // 2835 pixels per metre is about 72 dots per inch.
  put32(38, 2835);
  put32(42, 2835);
  for (int y = 0; y < height; ++y) {
    // Input rows are top-down and the header height is positive, so input row y lands at file row
    // height-1-y.
    uint8_t* row = b.data() + 54 + rowBytes * size_t(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels ? pixels[size_t(y) * width + x] : 0;
      row[x * 3 + 0] = uint8_t(p);
      row[x * 3 + 1] = uint8_t(p >> 8);
      row[x * 3 + 2] = uint8_t(p >> 16);
    }
  }
  return b;
}
