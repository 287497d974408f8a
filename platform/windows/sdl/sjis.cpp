// The game's texts are Shift-JIS bytes; SDL and the font want UTF-8.
// Windows converts code page 932 itself (with the extensions the texts may
// use, such as the full-width yen sign and NEC special characters). A byte
// that is no character shows as one mark, as on other hosts.
#include <windows.h>

#include <cstring>

#include "platform/sdl/backend.h"
#include "platform/windows/wide_path.h"

namespace sdlkit {
namespace {

constexpr UINT kShiftJis = 932;

bool IsLeadByte(unsigned char byte) { return IsDBCSLeadByteEx(kShiftJis, byte) != 0; }

// One character (one or two bytes) as UTF-16, or "" when it is none.
std::wstring Character(const char* text, int bytes) {
  wchar_t wide[2];
  const int count =
      MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, text, bytes, wide, 2);
  return count > 0 ? std::wstring(wide, size_t(count)) : std::wstring();
}

}  // namespace

std::string SjisToUtf8(const char* text, size_t length) {
  std::wstring wide;
  if (text == nullptr) return {};
  size_t i = 0;
  while (i < length) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    const int bytes = IsLeadByte(byte) && i + 1 < length ? 2 : 1;
    const std::wstring character =
        IsLeadByte(byte) && bytes == 1 ? std::wstring() : Character(text + i, bytes);
    if (!character.empty()) {
      wide += character;
      i += size_t(bytes);
    } else {
      wide += L'?';
      ++i;
    }
  }
  return Utf8Path(wide);
}

std::string SjisToUtf8(const char* text) {
  return text == nullptr ? std::string() : SjisToUtf8(text, std::strlen(text));
}

}  // namespace sdlkit
