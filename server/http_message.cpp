/*
 * Gives both message types one case-insensitive header search and decodes percent escapes in a
 * path. Lookup walks the pairs in order and returns the first match, so a repeated header yields
 * its earliest value.
 */
#include "server/http_message.h"

#include <strings.h>

namespace {

template <typename Headers>
const std::string* Find(const Headers& headers, const std::string& name) {
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return &value;
  }
  return nullptr;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ServerRequest::get_header_value(const std::string& name) const {
  const std::string* value = Find(headers, name);
  return value ? *value : "";
}

bool ServerRequest::has_header(const std::string& name) const { return Find(headers, name) != nullptr; }

std::string ServerResponse::get_header_value(const std::string& name) const {
  const std::string* value = Find(headers, name);
  return value ? *value : "";
}

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // The bounds check leaves a short escape as it is: for "a%4", at i=1 the test 1+2<3 fails, so
    // '%' and '4' are copied as they stand.
    const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
    if (low >= 0) {
      out += char(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}
