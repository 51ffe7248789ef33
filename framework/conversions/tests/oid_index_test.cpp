// Port numbers, IPv4 and MAC addresses as OID indexes: exact or refused.
#include "framework/conversions/oid_index.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(OidIndex, MacAddressesAreTwelveHexDigitsInAnyCaseAndBecomeSixNumbers) {
  struct Case {
    const char* text;
    std::optional<std::string> index;
  };
  const Case cases[] = {
      {"00A0C9010203", "0.160.201.1.2.3"},
      {"00a0c9010203", "0.160.201.1.2.3"},             // case does not matter
      {"  FFFFFFFFFFFF ", "255.255.255.255.255.255"},  // blanks at the ends are dropped
      {"00A0C901020", std::nullopt},                   // 11 digits
      {"00A0C90102030", std::nullopt},                 // 13 digits
      {"00-A0-C9-01-02", std::nullopt},                // separators are not digits
      {"00A0C901020G", std::nullopt},
      {"00A0C9 01020", std::nullopt},  // a blank inside
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MacIndex(c.text), c.index) << c.text;
    EXPECT_EQ(IsValidMac(c.text), c.index.has_value()) << c.text;
  }
  EXPECT_EQ(NormalizedMac(" 00a0c9010203\t"), "00A0C9010203");
}

// A MAC column's bytes index the row it stands in only when there are six.
TEST(OidIndex, MacBytesAreSixNumbers) {
  EXPECT_EQ(MacBytesIndex(std::string("\x00\xA0\xC9\x01\x02\x03", 6)), "0.160.201.1.2.3");
  EXPECT_EQ(MacBytesIndex(std::string(6, '\xFF')), "255.255.255.255.255.255");
  for (const std::string& refused : {std::string(), std::string(5, '\x01'), std::string(7, '\x01')})
    EXPECT_EQ(MacBytesIndex(refused), std::nullopt) << refused.size() << " bytes";
}

TEST(OidIndex, Ipv4AddressesAreFourNumbersUpTo255) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"10.90.90.90", true},     {"0.0.0.0", true},
      {"255.255.255.255", true}, {"10.90.90.256", false},
      {"10.90.90", false},       {"10.90.90.90.1", false},
      {"10..90.90", false},      {"10.90.90.", false},
      {"a.b.c.d", false},        {"", false},
      {"10.90.90.0009", false},  {" 10.90.90.90", false},
      {"-1.2.3.4", false},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> index = Ipv4Index(c.text);
    EXPECT_EQ(index.has_value(), c.valid) << c.text;
    if (index) {
      EXPECT_EQ(*index, c.text);
    }
  }
}

TEST(OidIndex, PortNumbersAreDigitsFromOne) {
  EXPECT_EQ(PortIndex("7"), "7");
  EXPECT_EQ(PortIndex("007"), "7");
  EXPECT_EQ(PortIndex("28"), "28");
  for (const char* refused : {"", "0", "-1", "1a", " 1", "1.2", "+3", "99999999999"})
    EXPECT_EQ(PortIndex(refused), std::nullopt) << refused;
}

// The ACL pages' check of a MAC address or mask as it is typed.
TEST(OidIndex, MacMasksAreTwelveHexDigitsWithoutSeparators) {
  for (const char* accepted : {"  00a0c9ff0203  ", "FFFFFFFFFFFF", "000000000000"})
    EXPECT_TRUE(IsValidMac(accepted)) << accepted;
  for (const char* refused :
       {"00-a0-c9-ff-02-03", "00A0C9FF020", "00A0C9FF020G", "00:A0:C9:FF:02:03", ""})
    EXPECT_FALSE(IsValidMac(refused)) << refused;
}

}  // namespace
}  // namespace framework
