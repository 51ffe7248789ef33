// IPv6 address texts.
#include "platform/net/address_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::net {
namespace {

using namespace std::string_literals;
using Bytes = std::array<std::uint8_t, 16>;

TEST(AddressText, Ipv6TextFormsAreReadAndEverythingElseRefused) {
  struct Case {
    std::string text;
    std::optional<Bytes> expected;
  };
  // Bytes are in network order: ::1 sets only the last byte.
  const Bytes loopback = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  const Bytes documentation = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
  // "::ffff:" before a dotted IPv4 address sets bytes 10 and 11 to 0xff and puts the four IPv4
  // bytes last.
  const Bytes mapped = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 192, 0, 2, 7};
  const Bytes all_ones = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                          0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
  const Bytes all_ones_mapped = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                 0xff, 0xff, 0xff, 0xff, 255,  255,  255,  255};
  // The s suffix keeps a zero byte and the text after it inside the std::string. The last text is
  // 68 characters, more than INET6_ADDRSTRLEN, so the length check refuses it before inet_pton.
  const Case cases[] = {
      {"::1", loopback},
      {"::", Bytes{}},
      {"2001:db8::1", documentation},
      {"2001:DB8:0:0:0:0:0:1", documentation},  // either case, every group written
      {"2001:0db8:0000:0000:0000:0000:0000:0001", documentation},
      {"::ffff:192.0.2.7", mapped},
      {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", all_ones},
      // The longest text an address has: 45 characters.
      {"ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255", all_ones_mapped},
      {"", std::nullopt},
      {"20010db8000000000000000000000001", std::nullopt},  // bare hex digits: no ':'
      {"192.0.2.7", std::nullopt},
      {"localhost", std::nullopt},
      {"1:2:3:4:5:6:7:8:9", std::nullopt},
      {"2001:db8::1::2", std::nullopt},
      {"12345::1", std::nullopt},
      {"2001:db8::g", std::nullopt},
      {" ::1", std::nullopt},
      {"::1 ", std::nullopt},
      {"fe80::1%eth0", std::nullopt},
      {"::1\0junk"s, std::nullopt},  // a zero byte would hide what follows it
      {"::1\0"s, std::nullopt},
      {"0000:" + std::string(60, '0') + "::1", std::nullopt},  // longer than any address
  };
  // Streaming c.text names the failing case in the report.
  for (const Case& c : cases)
    EXPECT_EQ(ParseIpv6Address(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace platform::net
