// Decimal numbers in texts.
#include "platform/base/decimal_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform {
namespace {

// Each case reports its own text on failure. "-" and ",5" give 0 because no digit follows, and the
// eleven-digit texts show saturation at both ends.
TEST(DecimalText, ReadsALeadingNumberAsAtoiDoesWithoutOverflow) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"28", 28},
      {" 7", 7},
      {"-3", -3},
      {"+4", 4},
      {"12abc", 12},
      {",5", 0},
      {"", 0},
      {"-", 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecimalPrefixValue(c.text), c.expected) << '"' << c.text << '"';
}

// Leading zeros are accepted, but a sign or a trailing blank makes the whole text invalid.
TEST(DecimalText, DigitsValueTakesOnlyDigits) {
  EXPECT_EQ(DigitsValue("028"), 28);
  EXPECT_EQ(DigitsValue("99999999999"), INT_MAX);
  EXPECT_EQ(DigitsValue(""), std::nullopt);
  EXPECT_EQ(DigitsValue("-1"), std::nullopt);
  EXPECT_EQ(DigitsValue("1 "), std::nullopt);
}

}  // namespace
}  // namespace platform
