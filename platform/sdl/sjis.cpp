// The game's texts are Shift-JIS bytes; SDL and the font want UTF-8.
// glibc's iconv knows code page 932 (with the Windows extensions the texts
// may use, such as the full-width yen sign and NEC special characters). The
// browser's C library (musl) knows only plain Shift_JIS, which still has
// every kana and kanji; an extension character shows as one mark there.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

iconv_t Converter() {
  static iconv_t converter = [] {
    const iconv_t windows = iconv_open("UTF-8", "CP932");
    return windows != reinterpret_cast<iconv_t>(-1) ? windows : iconv_open("UTF-8", "SHIFT_JIS");
  }();
  return converter;
}

// Said once, on the console: a player who sees "?" in a text learns why.
void ReportUnshownText(unsigned char first) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "pellunato: a text has a character this system cannot show (byte 0x%02X); "
                       "it shows as ?\n", first);
}

}  // namespace

std::string SjisToUtf8(const char* text, size_t length) {
  std::string out;
  if (text == nullptr || length == 0) return out;
  iconv_t converter = Converter();
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    // No converter: keep the ASCII part readable.
    for (size_t i = 0; i < length; ++i) {
      const unsigned char byte = static_cast<unsigned char>(text[i]);
      if (byte >= 0x80) ReportUnshownText(byte);
      out += byte < 0x80 ? text[i] : '?';
    }
    return out;
  }
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(text);
  size_t inLeft = length;
  char buffer[256];
  while (inLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t done = iconv(converter, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    if (done != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // An invalid or cut-off byte sequence: show one mark and go on.
    ReportUnshownText(static_cast<unsigned char>(*in));
    out += '?';
    ++in;
    --inLeft;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

std::string SjisToUtf8(const char* text) {
  return text == nullptr ? std::string() : SjisToUtf8(text, std::strlen(text));
}

}  // namespace sdlkit
