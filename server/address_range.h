// Address ranges as operators write them ("10.0.0.0/8", "::1", "192.0.2.7")
// and the client a request stands for when it comes through a trusted proxy.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AddressRange {
 public:
  // "ADDR" or "ADDR/BITS", IPv4 or IPv6; nothing when malformed.
  static std::optional<AddressRange> Parse(const std::string& text);
  bool Contains(const std::string& address) const;

 private:
  int family_ = 0;
  std::array<uint8_t, 16> bytes_{};
  int bits_ = 0;
};

bool AnyContains(const std::vector<AddressRange>& ranges, const std::string& address);

// The client of a request from `peer`: the peer itself, unless the peer is a
// trusted proxy; then the right-most address of X-Forwarded-For that no
// trusted proxy added (each proxy appends the address it was reached from).
// A malformed entry, or none, leaves the peer.
std::string ClientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::vector<AddressRange>& trusted);
