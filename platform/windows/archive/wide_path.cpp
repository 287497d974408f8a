/*
 * Converts paths between UTF-8 and UTF-16 with the Windows conversion calls, each sizing the
 * result first and then filling it.
 */
#include "platform/windows/wide_path.h"

#include <windows.h>

std::wstring WidePath(const std::string& utf8) {
  if (utf8.empty()) return {};
  // Called with no buffer, this only returns the length needed; zero on failure leaves an empty
  // string.
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(size_t(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
  return wide;
}

std::string Utf8Path(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(size_t(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size, nullptr,
                        nullptr);
  }
  return utf8;
}
