// Hex mask fields: hex digits only, and IPv6 masks also as IPv6 text.
#include "acl/forms/mask_text.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Each case gives the typed text, the width in digits and the staged result, where nullopt means
// refused. Accepted text is staged as typed with its case kept, and empty text is accepted. Too
// many digits, a non-hex letter, a space, a 0x prefix or a sign is refused.
TEST(MaskText, HexFieldsTakeHexDigitsOnlyWithinTheirWidth) {
  struct Case {
    const char* typed;
    std::size_t digits;
    std::optional<std::string> staged;
  };
  const Case cases[] = {
      {"FFFF", 4, "FFFF"},        {"0fF0", 4, "0fF0"},     {"", 4, ""},
      {"FFFFF", 4, std::nullopt}, {"FG", 4, std::nullopt}, {"FF F", 4, std::nullopt},
      {"0x1F", 8, std::nullopt},  {"-1", 8, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HexMaskText(c.typed, c.digits), c.staged) << c.typed;
}

// Plain hex of exactly 32 digits is staged unchanged. IPv6 text is expanded to 32 upper-case
// digits, so "ffff:ffff::" gives eight F then zeros. 33 digits, nine groups, a non-hex group or
// two groups without :: are refused.
TEST(MaskText, Ipv6MasksAlsoTakeIpv6Text) {
  struct Case {
    const char* typed;
    std::optional<std::string> staged;
  };
  const Case cases[] = {
      {"FFFF0000000000000000000000000001", "FFFF0000000000000000000000000001"},
      {"ffff:ffff::", "FFFFFFFF000000000000000000000000"},
      {"::1", "00000000000000000000000000000001"},
      {"ffff:ffff", std::nullopt},
      {"1:2:3:4:5:6:7:8:9", std::nullopt},
      {"ffff::gggg", std::nullopt},
      {"FFFF00000000000000000000000000010", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ipv6MaskText(c.typed), c.staged) << c.typed;
}

}  // namespace
}  // namespace corvane
