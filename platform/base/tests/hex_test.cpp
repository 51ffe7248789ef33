// Hex digits, encoding and decoding.
#include "platform/base/hex.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {
namespace {

using namespace std::string_literals;

// Each case pairs a character with the value HexDigitValue should give, -1 meaning no digit; the
// neighbours of the digit ranges ('/', ':', '@', '`', 'g') test the range edges, and a byte above
// 0x7F, negative where char is signed, must be refused too.
TEST(Hex, DigitValuesOfEitherCase) {
  struct Case {
    char c;
    int expected;
  };
  const Case cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10},
                        {'F', 15}, {'g', -1}, {'G', -1}, {' ', -1}, {'\0', -1},
                        {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {static_cast<char>(0xC1), -1}};
  // The character is streamed as its number, since '\0' or a high byte would print unreadably.
  for (const Case& c : cases)
    EXPECT_EQ(HexDigitValue(c.c), c.expected) << static_cast<int>(c.c);
}

TEST(Hex, IsHexDigitsTakesOnlyDigits) {
  struct Case {
    std::string text;
    bool expected;
  };
  // Empty text passes, having no non-digit in it; the s-suffixed literal keeps its embedded zero
  // byte, which must fail.
  const Case cases[] = {{"", true},
                        {"0123456789abcdefABCDEF", true},
                        {"12 ", false},
                        {"0x12", false},
                        {"1\0"s
                         "2",
                         false},
                        {"-1", false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsHexDigits(c.text), c.expected) << c.text;
}

TEST(Hex, EncodesTwoDigitsAByteInTheCaseAsked) {
  struct Case {
    std::string bytes;
    HexCase letters;
    std::string expected;
  };
  // Each input is encoded both as char text and, below, as unsigned bytes through the span
  // overload; both must give the same digits.
  const Case cases[] = {
      {"", HexCase::kUpper, ""},
      {"\x00\x01\xAB\xff"s, HexCase::kUpper, "0001ABFF"},
      {"\x00\x01\xAB\xff"s, HexCase::kLower, "0001abff"},
      {"\x10\x00\x7f"s, HexCase::kLower, "10007f"},  // a zero byte inside is a byte like any other
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexEncode(c.bytes, c.letters), c.expected);
    // Copying into uint8_t makes '\xff' (possibly -1 as char) the byte 255, so both overloads must
    // write "ff" or "FF".
    const std::basic_string<std::uint8_t> unsigned_bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(HexEncode(std::span<const std::uint8_t>(unsigned_bytes), c.letters), c.expected);
  }
  // 0x1A keeps only its low four bits, 0xA, which is 'A' in upper case.
  EXPECT_EQ(HexDigit(0x1A, HexCase::kUpper), 'A');  // only the low four bits count
  std::string out = "%";
  // AppendHexByte adds to the text already there: "%" and 0x2F give "%2f".
  AppendHexByte(out, 0x2F, HexCase::kLower);
  EXPECT_EQ(out, "%2f");
}

TEST(Hex, DecodesOnlyWholePairsOfDigits) {
  struct Case {
    std::string hex;
    std::optional<std::string> expected;
  };
  // Mixed case is accepted even within one pair, as "FF" after "ab" shows; a prefix, a space or a
  // zero byte fails the whole decode.
  const Case cases[] = {
      {"", ""s},
      {"00", "\0"s},
      {"0001abFF", "\x00\x01\xab\xff"s},
      {"ABCDEF", "\xab\xcd\xef"s},
      {"abc", std::nullopt},  // odd number of digits
      {"0", std::nullopt},
      {"0g", std::nullopt},  // not a digit
      {"00\0"s
       "0",
       std::nullopt},  // a zero byte is no digit
      {" 00", std::nullopt},
      {"0x00", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HexDecode(c.hex), c.expected) << c.hex;
  // The first character is the high nibble: 'f' and 'E' give 0xF << 4 | 0xE, which is 0xFE.
  EXPECT_EQ(HexPairValue('f', 'E'), 0xFE);
  EXPECT_EQ(HexPairValue('f', 'x'), std::nullopt);
  EXPECT_EQ(HexPairValue('\0', '0'), std::nullopt);
}

// Every byte value from 0 to 255 must survive a round trip in either letter case.
TEST(Hex, DecodingWhatWasEncodedGivesTheBytesBack) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte)
    all += static_cast<char>(byte);
  EXPECT_EQ(HexDecode(HexEncode(all, HexCase::kUpper)), all);
  EXPECT_EQ(HexDecode(HexEncode(all, HexCase::kLower)), all);
}

}  // namespace
}  // namespace platform
