// Trusted-proxy ranges and the client a request stands for: only a request
// from a trusted proxy may name its client, and only by what a trusted proxy
// appended to X-Forwarded-For.
#include <gtest/gtest.h>

#include "server/address_range.h"

namespace {

TEST(AddressRange, ContainsByPrefixAndFamily) {
  const struct {
    const char* range;
    const char* address;
    bool inside;
  } cases[] = {
      {"127.0.0.1", "127.0.0.1", true},     {"127.0.0.1", "127.0.0.2", false},
      {"10.0.0.0/8", "10.255.1.2", true},   {"10.0.0.0/8", "11.0.0.1", false},
      {"192.168.4.0/22", "192.168.7.255", true}, {"192.168.4.0/22", "192.168.8.0", false},
      {"0.0.0.0/0", "203.0.113.9", true},   {"0.0.0.0/0", "::1", false},
      {"::1", "::1", true},                 {"::1", "127.0.0.1", false},
      {"2001:db8::/32", "2001:db8:ffff::1", true}, {"2001:db8::/32", "2001:db9::1", false},
      {"10.0.0.0/8", "not an address", false},
  };
  for (const auto& c : cases) {
    const std::optional<AddressRange> range = AddressRange::Parse(c.range);
    ASSERT_TRUE(range) << c.range;
    EXPECT_EQ(range->Contains(c.address), c.inside) << c.range << " " << c.address;
  }
  for (const char* bad : {"", "10.0.0.0/33", "::/129", "10.0.0.0/-1", "10.0.0.0/8x", "10.0.0/8", "host"}) {
    EXPECT_FALSE(AddressRange::Parse(bad)) << bad;
  }
}

TEST(ClientAddress, TakenFromForwardedForOnlyFromATrustedProxy) {
  const std::vector<AddressRange> trusted = {*AddressRange::Parse("127.0.0.1"),
                                             *AddressRange::Parse("10.0.0.0/8")};
  const struct {
    const char* peer;
    const char* forwardedFor;
    const char* client;
  } cases[] = {
      {"203.0.113.5", "198.51.100.1", "203.0.113.5"},  // not from a proxy: the header is ignored
      {"127.0.0.1", "", "127.0.0.1"},
      {"127.0.0.1", "198.51.100.1", "198.51.100.1"},
      {"127.0.0.1", " 1.2.3.4 , 198.51.100.1 ", "198.51.100.1"},  // what the client wrote itself is left
      {"127.0.0.1", "198.51.100.1, 10.0.0.7", "198.51.100.1"},    // a chain of trusted proxies
      {"127.0.0.1", "10.0.0.7, 127.0.0.1", "127.0.0.1"},         // nothing but proxies
      {"127.0.0.1", "198.51.100.1, garbage", "127.0.0.1"},
      {"127.0.0.1", "198.51.100.1,", "127.0.0.1"},
      {"127.0.0.1", "2001:db8::5", "2001:db8::5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClientAddress(c.peer, c.forwardedFor, trusted), c.client) << c.peer << " / " << c.forwardedFor;
  }
  EXPECT_EQ(ClientAddress("127.0.0.1", "198.51.100.1", {}), "127.0.0.1") << "no trusted proxy";
}

}  // namespace
