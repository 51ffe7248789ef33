// The rule pages' field checks and staged forms.
#include "acl/forms/rule_field_checks.h"

#include <gtest/gtest.h>

namespace corvane::tests {
namespace {

TEST(RulePortList, AcceptsAndRefusesAsTheRulePagesDo) {
  struct Case {
    const char* text;
    int portCount;
    bool valid;
  };
  const Case cases[] = {
      {"", 10, true},
      {"1-5,7", 10, true},
      {"10", 10, true},
      {"11", 10, false},
      {"1--3", 10, false},
      {"3-5-7", 10, false},
      {"3-15-7", 28, true},  // only a single digit between dashes is refused
      {"1a", 10, false},
      {"1 2", 10, false},
      {"9-3", 10, true},  // the framework's expansion writes ports 3 to 9
      {"100", 50, false},
      {"050", 10, false},  // "50": every two adjacent digits name a port
      // The window slides along runs of any length: on a 24-port switch
      // "0025" names port 25, "050" port 50 and "1000" port 100.
      {"0025", 24, false},
      {"1000", 24, false},
      {"2400", 24, false},  // "40"
      {"0024", 24, true},
      {"024", 24, true},  // three digits starting with 0 are the two after it
      {"1-0024", 24, true},
      {"100-101", 128, true},
      {"100-129", 128, false},
      // A number beyond the 31st character is checked too.
      {"1,2,3,4,5,6,7,8,9,1,2,3,4,5,6,7,99", 10, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsRulePortList(c.text, c.portCount), c.valid) << c.text;
}

TEST(RuleNumbers, ReadTheLeadingDigitsAndStageTheNumberAccepted) {
  struct Case {
    const char* text;
    std::string staged;
    bool inZeroToSeven;
  };
  const Case cases[] = {
      {"12x", "12", false},
      {"7", "7", true},
      {"x", "0", false},
      {"", "", true},  // an empty optional field stays empty and passes
      {"-1", "-1", false},
      // No number at all: refused, not read as 0.
      {"ab", "0", false},
      {"-", "0", false},
      {" ", "0", false},
      {" 5", "5", true},
      {"+3", "3", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StagedNumber(c.text), c.staged) << c.text;
    EXPECT_EQ(IsEmptyOrInRange(c.text, 0, 7), c.inZeroToSeven) << c.text;
  }
}

TEST(RuleHexTexts, TheLenientCheckTrimsTheStrictOneTakesDigitsOnly) {
  struct Case {
    const char* text;
    bool hex;
    bool digitsOnly;
    bool decimal;
    const char* withoutEndBlanks;  // what the lenient checks read
  };
  const Case cases[] = {
      {"FFFF", true, true, false, "FFFF"}, {" ff ", true, false, false, "ff"},
      {"FG", false, false, false, "FG"},   {"0123", true, true, true, "0123"},
      {"", true, true, true, ""},          {"1 2", false, false, false, "1 2"},
      {"   ", true, false, true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsHexText(c.text), c.hex) << c.text;
    EXPECT_EQ(IsHexDigitsOnly(c.text), c.digitsOnly) << c.text;
    EXPECT_EQ(IsDecimalText(c.text), c.decimal) << c.text;
    EXPECT_EQ(WithoutEndBlanks(c.text), c.withoutEndBlanks) << c.text;
  }
}

// A hex field is the number typed: padded on the left to the field's digits,
// after the blanks around it, in upper case; an empty field stays empty.
TEST(RuleHexFields, StagedWithAllTheFieldsDigits) {
  struct Case {
    std::string_view text;
    std::size_t digits;
    std::optional<std::string> staged;
  };
  const Case cases[] = {
      {"800", kEtherTypeDigits, "0800"},
      {"88b5", kEtherTypeDigits, "88B5"},
      {"FF", kUserMaskDigits, "000000FF"},
      {"1", kFlowLabelDigits, "00000001"},
      {" FF", kFlowLabelDigits, "000000FF"},
      {"ab ", kContentWordDigits, "000000AB"},
      {"", kContentWordDigits, ""},
      {"   ", kContentWordDigits, ""},
      {"FFFFFFFF", kUserMaskDigits, "FFFFFFFF"},
      {"1FFFFFFFF", kUserMaskDigits, std::nullopt},  // more digits than the field has
      {"F F", kUserMaskDigits, std::nullopt},
      {"0x1F", kUserMaskDigits, std::nullopt},
      {"FG", kEtherTypeDigits, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StagedHexField(c.text, c.digits), c.staged) << "\"" << c.text << "\"";
}

TEST(RuleIpv6Address, StagesThirtyTwoHexDigits) {
  struct Case {
    std::string_view text;
    std::optional<std::string> hex;
  };
  const Case cases[] = {
      {"fe80::1", "FE800000000000000000000000000001"},
      {"2001:db8:0:0:1:0:0:ff", "20010DB80000000000010000000000FF"},
      {"::ffff:10.0.0.1", "00000000000000000000FFFF0A000001"},
      {"20010db8000000000001000000000aff", "20010DB8000000000001000000000AFF"},
      {"", ""},
      {"fe80::zz", std::nullopt},
      {"1:2", std::nullopt},
      {"20010db8000000000001000000000af", std::nullopt},  // 31 digits
      {"fe80::1%eth0", std::nullopt},
      {std::string_view("fe80::1\0x", 9), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ipv6AddressHex(c.text), c.hex) << c.text;
}

}  // namespace
}  // namespace corvane::tests
