// Hex text and OCTET STRING bytes.
#include "framework/conversions/hex_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework {
namespace {

// Letters of either case read as hex, while 'G', 'z', ' ' and '\0' count 0: 'G','1' gives 1 and
// '1','z' gives 16.
TEST(HexPairToByte, ReadsTwoDigitsHighFirstAndCountsOtherCharactersAsZero) {
  struct Case {
    char high, low;
    int expected;
  };
  const Case cases[] = {
      {'0', 'A', 10}, {'a', '0', 160}, {'f', 'f', 255}, {'F', 'F', 255}, {'9', '9', 153},
      {'G', '1', 1},  {'1', 'z', 16},  {' ', ' ', 0},   {'\0', '7', 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HexPairToByte(c.high, c.low), c.expected) << c.high << c.low;
}

std::string Digits(std::size_t count, char digit = '0') {
  return std::string(count, digit);
}

TEST(HexToBytes, ConvertsPairByPairForEveryWidth) {
  // "AaBb" checks that mixed case is read.
  EXPECT_EQ(HexToMac("00112233AaBb"),
            (std::array<std::uint8_t, 6>{0x00, 0x11, 0x22, 0x33, 0xAA, 0xBB}));
  EXPECT_EQ(HexToBytes8("f080000000000001"),
            (std::array<std::uint8_t, 8>{0xF0, 0x80, 0, 0, 0, 0, 0, 0x01}));

  // Digits 22 and 23 (from 0) are the two digits of byte 11.
  std::string hex = Digits(192);
  hex[22] = '1';
  hex[23] = '2';
  // 192 digits fill exactly the 96 bytes, and only byte 11 may be nonzero.
  const auto bytes = HexToBytes96(hex);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    EXPECT_EQ(bytes[i], i == 11 ? 0x12 : 0) << "byte " << i;
}

TEST(HexToBytes, ReadsShortTextAsPaddedWithZerosAndIgnoresExtraDigits) {
  // "E" is the high digit of byte 0 and its missing low digit reads as "0", giving 0xE0.
  EXPECT_EQ(HexToBytes8("E"), (std::array<std::uint8_t, 8>{0xE0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(HexToMac(""), (std::array<std::uint8_t, 6>{}));
  // Only the first 12 of the 16 digits are used for the 6 bytes.
  EXPECT_EQ(HexToMac("0102030405060708"),
            (std::array<std::uint8_t, 6>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06}));
  // The bytes start as 0xFF to show that padding overwrites them with 0 rather than leaving them.
  std::vector<std::uint8_t> three(3, 0xFF);
  HexToBytes("ab", three);
  EXPECT_EQ(three, (std::vector<std::uint8_t>{0xAB, 0x00, 0x00}));
}

TEST(BytesToHex, WritesUpperCaseDigitsPaddedOrCutToTheWidth) {
  // The string is built with an explicit length so that its zero bytes are kept.
  const std::string value("\x0F\x00\x00\x00\xFF", 5);
  EXPECT_EQ(BytesToHex(value), "0F000000FF");
  EXPECT_EQ(BytesToHex(value, 8), "0F000000FF000000");  // a short value reads as zeros
  EXPECT_EQ(BytesToHex(value, 4), "0F000000");          // only the bytes asked for
  EXPECT_EQ(BytesToHex(std::string(), 2), "0000");
  EXPECT_EQ(BytesToHex(std::string("\xab\xcd", 2)), "ABCD");
}

TEST(HexToBytes20, TakesTwentyPairsAndLeavesBytesWithoutAWholePairZero) {
  EXPECT_EQ(
      HexToBytes20("00112233445566778899AABBCCDDEEFF01020304"),
      (std::array<std::uint8_t, 20>{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99,
                                    0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01, 0x02, 0x03, 0x04}));
  // A 16-byte value (an IPv6 address): the last four bytes stay clear.
  const auto address = HexToBytes20("FE800000000000000000000000000001");
  EXPECT_EQ(address[0], 0xFE);
  EXPECT_EQ(address[15], 0x01);
  EXPECT_EQ((std::array<std::uint8_t, 4>{address[16], address[17], address[18], address[19]}),
            (std::array<std::uint8_t, 4>{}));
  // A lone last digit makes no byte; nothing is read past the text.
  EXPECT_EQ(HexToBytes20("abc"), (std::array<std::uint8_t, 20>{0xAB}));
  // From 41 digits, 20 pairs are read: byte 19 comes from digits 38 and 39, and the 41st digit is
  // ignored.
  EXPECT_EQ(HexToBytes20(std::string(41, 'F'))[19], 0xFF);
}

}  // namespace
}  // namespace framework
