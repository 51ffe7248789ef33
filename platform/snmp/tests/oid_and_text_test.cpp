// OID and short-text decoders: the gate every caller text passes before
// anything is sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/snmp/text_fields.h"
#include "platform/snmp/transport.h"

namespace platform::snmp {
namespace {

// A leading dot is dropped, and each arc may use the full 32-bit unsigned range, so 4294967295 is
// the largest arc that is kept.
TEST(ParseOid, AcceptsDottedNumbers) {
  EXPECT_EQ(ParseOid("1.3.6.1"), (Oid{1, 3, 6, 1}));
  EXPECT_EQ(ParseOid(".1.3.6.1"), (Oid{1, 3, 6, 1}));
  EXPECT_EQ(ParseOid("0"), (Oid{0}));
  EXPECT_EQ(ParseOid("1.4294967295"), (Oid{1, 4294967295u}));
}

// Each of these returns an empty optional rather than a partial OID. That covers blanks anywhere,
// empty arcs, signs, names, and an arc one past 32 bits (4294967296).
TEST(ParseOid, RefusesWhatIsNotDottedNumbers) {
  for (const char* text : {"", ".", "1..3", "1.3.", "..1", "1.3.a", "1.-3", "1. 3", " 1.3", "1.3 ",
                           "1.4294967296", "1.99999999999999999999", "+1.3", "iso.3"}) {
    EXPECT_FALSE(ParseOid(text)) << '"' << text << '"';
  }
}

// The loop builds "1" plus kMaxOidArcs-1 copies of ".1", which is exactly kMaxOidArcs arcs and is
// accepted. One arc more must be refused.
TEST(ParseOid, LimitsTheNumberOfArcs) {
  std::string text = "1";
  for (std::size_t i = 1; i < kMaxOidArcs; ++i)
    text += ".1";
  EXPECT_TRUE(ParseOid(text));
  EXPECT_FALSE(ParseOid(text + ".1"));
}

TEST(FormatOid, IsDottedWithoutLeadingDot) {
  EXPECT_EQ(FormatOid({1, 3, 6, 1, 4, 1, 171, 4294967295u}), "1.3.6.1.4.1.171.4294967295");
  EXPECT_EQ(FormatOid({}), "");
}

// The comparison is arc by arc, not text by text. {1,3,6,1,20} starts with the text "1.3.6.1.2",
// but its fifth arc is 20, not 2, so it is outside the column.
TEST(IsBelow, MeansStrictlyInsideTheColumn) {
  const Oid column{1, 3, 6, 1, 2};
  EXPECT_TRUE(IsBelow({1, 3, 6, 1, 2, 1}, column));
  EXPECT_TRUE(IsBelow({1, 3, 6, 1, 2, 0, 7}, column));
  EXPECT_FALSE(IsBelow(column, column));
  EXPECT_FALSE(IsBelow({1, 3, 6, 1, 3, 1}, column));
  EXPECT_FALSE(IsBelow({1, 3, 6, 1}, column));
  EXPECT_FALSE(IsBelow({1, 3, 6, 1, 20}, column));
}

TEST(ParseInt32, TakesSignedDecimalThatFits) {
  EXPECT_EQ(ParseInt32("0"), 0);
  EXPECT_EQ(ParseInt32("-17"), -17);
  EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
  // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
  EXPECT_EQ(ParseInt32("-2147483648"), -2147483647 - 1);
  // Leading zeros still read as decimal, so "007" gives 7.
  EXPECT_EQ(ParseInt32("007"), 7);
  for (const char* text : {"", "-", "+5", " 5", "5 ", "5a", "0x10", "2147483648", "-2147483649",
                           "99999999999999999999", "1.5"}) {
    EXPECT_FALSE(ParseInt32(text)) << '"' << text << '"';
  }
}

TEST(ParseUint32, TakesUnsignedDecimalThatFits) {
  EXPECT_EQ(ParseUint32("4294967295"), 4294967295u);
  EXPECT_FALSE(ParseUint32("4294967296"));
  EXPECT_FALSE(ParseUint32("-1"));
}

// The result is the four address bytes as a string, and zero bytes stay inside it. A four-digit
// byte ("0010") and a port suffix are refused.
TEST(ParseIpv4, TakesOnlyFourDottedBytes) {
  EXPECT_EQ(ParseIpv4("10.1.2.255"), std::string("\x0A\x01\x02\xFF"));
  EXPECT_EQ(ParseIpv4("0.0.0.0"), std::string(4, '\0'));
  for (const char* text :
       {"", "10.1.2", "10.1.2.3.4", "10.1.2.256", "10..2.3", "10.1.2.3.", "localhost", "10.1.2.0x1",
        " 10.1.2.3", "10.1.2.3 ", "0010.1.2.3", "-1.1.1.1", "10.1.2.3:161"}) {
    EXPECT_FALSE(ParseIpv4(text)) << '"' << text << '"';
  }
}

TEST(FormatIpv4, IsDottedDecimal) {
  // The length is given explicitly because the second byte is zero and would otherwise end the
  // literal.
  EXPECT_EQ(FormatIpv4(std::string("\x0A\x00\xFF\x07", 4)), "10.0.255.7");
}

}  // namespace
}  // namespace platform::snmp
