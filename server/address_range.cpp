/*
 * Parses address ranges written as an address with an optional prefix length, tests addresses
 * against them, and picks a client address from a peer and a forwarded-for list. Parse and
 * Contains turn text into the same 16-byte binary form through ToBinary, and ClientAddress walks
 * the forwarded list against the trusted ranges.
 */
#include "server/address_range.h"

#include <arpa/inet.h>

#include <charconv>

namespace {

struct Binary {
  int family = 0;
  std::array<uint8_t, 16> bytes{};
};

std::optional<Binary> ToBinary(const std::string& text) {
  Binary binary;
  // IPv4 is tried first; its four bytes leave the other twelve zero, and the family keeps it apart
  // from IPv6.
  if (inet_pton(AF_INET, text.c_str(), binary.bytes.data()) == 1) {
    binary.family = AF_INET;
  } else if (inet_pton(AF_INET6, text.c_str(), binary.bytes.data()) == 1) {
    binary.family = AF_INET6;
  } else {
    return std::nullopt;
  }
  return binary;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<AddressRange> AddressRange::Parse(const std::string& text) {
  const size_t slash = text.find('/');
  const std::optional<Binary> address = ToBinary(text.substr(0, slash));
  if (!address) return std::nullopt;
  AddressRange range;
  range.family_ = address->family;
  range.bytes_ = address->bytes;
  const int width = address->family == AF_INET ? 32 : 128;
  range.bits_ = width;
  if (slash != std::string::npos) {
    const char* first = text.data() + slash + 1;
    const char* last = text.data() + text.size();
    const auto [end, fault] = std::from_chars(first, last, range.bits_);
    if (first == last || fault != std::errc() || end != last || range.bits_ < 0 || range.bits_ > width) {
      return std::nullopt;
    }
  }
  return range;
}

bool AddressRange::Contains(const std::string& address) const {
  const std::optional<Binary> other = ToBinary(address);
  if (!other || other->family != family_) return false;
  // Compares only the first bits_ bits, high bit first: with /20 the third byte is checked in its
  // top four bits only, and /0 accepts every address of the same family.
  for (int bit = 0; bit < bits_; ++bit) {
    const uint8_t mask = uint8_t(0x80 >> (bit % 8));
    if ((bytes_[size_t(bit / 8)] & mask) != (other->bytes[size_t(bit / 8)] & mask)) return false;
  }
  return true;
}

bool AnyContains(const std::vector<AddressRange>& ranges, const std::string& address) {
  for (const AddressRange& range : ranges) {
    if (range.Contains(address)) return true;
  }
  return false;
}

std::string ClientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::vector<AddressRange>& trusted) {
  // A peer outside the trusted ranges is the client, and its forwarded list is ignored.
  if (!AnyContains(trusted, peer)) return peer;
  size_t end = forwardedFor.size();
  while (end > 0) {
    const size_t comma = forwardedFor.rfind(',', end - 1);
    const size_t begin = comma == std::string::npos ? 0 : comma + 1;
    const std::string hop = Trimmed(forwardedFor.substr(begin, end - begin));
    if (!ToBinary(hop)) return peer;
    if (!AnyContains(trusted, hop)) return hop;
    if (comma == std::string::npos) break;
    end = comma;
  }
  return peer;
}
