// Port-list text, its expansion and port bitmaps.
#include "framework/conversions/port_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace framework {
namespace {

struct TextCase {
  const char* input;
  const char* expected;
};

TEST(ExpandPortRanges, WritesEveryPortOfEveryRange) {
  const TextCase cases[] = {
      {"1,3-5", "1,3,4,5"},
      {"3-4", "3,4"},
      {"7-", "7"},          // a hyphen at the end is dropped
      {"2-2", "2"},         // a range of one port is that port
      {"5-3", "5,4,3"},     // the ports between the two numbers, whichever is larger
      {"1--2", "1,2"},      // a doubled hyphen is one
      {"-5", "1,2,3,4,5"},  // a range with no start counts from 0
      {"3,-2", "3,1,2"},
      {"-1", "1"},
      {"-0", "0"},
      {"-", ""},
      {"-5-3", "1,2,3,4,5,4,3"},
      {"1-3-5", "1,2,3,4,5"},
      {"12", "12"},
      {"", ""},
      {"1,,2", "1,,2"},  // entries without ranges are copied as they stand
      {"0-2", "0,1,2"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(ExpandPortRanges(c.input), c.expected) << c.input;
    EXPECT_EQ(ExpandPortRanges381(c.input), c.expected) << c.input;
  }
}

TEST(ExpandPortRanges, NeverTruncatesAndBoundsHugeRanges) {
  std::string all;
  for (int port = 1; port <= 128; ++port)
    all += (port > 1 ? "," : "") + std::to_string(port);
  ASSERT_GT(all.size(), 381u);
  EXPECT_EQ(ExpandPortRanges("1-128"), all);
  EXPECT_EQ(ExpandPortRanges381("1-128"), all);

  // No bitmap holds ports beyond 768: the range stops writing ports there,
  // and keeps its end as typed.
  const std::string huge = ExpandPortRanges("767-99999999999");
  EXPECT_EQ(huge, "767,768,99999999999");
}

TEST(PortListToHex, MarksPortsFirstPortInTheHighBit) {
  struct Case {
    const char* expanded;
    bool wide;
    const char* expected;
  };
  const Case cases[] = {
      {"1,2,3,4,9", false, "f0800000"},    {"1,2,3,4,9", true, "f080000000000000"},
      {"32", false, "00000001"},           {"33", false, "00000000"},  // beyond the bitmap
      {"33,64", true, "0000000080000001"}, {"65", true, "0000000000000000"},
      {"0,-1,abc,", false, "00000000"},  // no port
      {"5,5,5", false, "08000000"},        {"", false, "00000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortListToHex(c.expanded, c.wide), c.expected) << c.expanded << " wide " << c.wide;
}

// A typed port list through expansion to both bitmap widths, as the ACL
// rule writers take it.
TEST(PortListToHex, TypedListsThroughTheExpansion) {
  struct Case {
    const char* typed;
    const char* narrow;
    const char* wide;
  };
  const Case cases[] = {
      {"1-3,5", "e8000000", "e800000000000000"},  {"2,4-6,10", "5c400000", "5c40000000000000"},
      {"8-10", "01c00000", "01c0000000000000"},   {"1,9,17,25", "80808080", "8080808000000000"},
      {"1-3-5", "f8000000", "f800000000000000"},  {"1--3", "e0000000", "e000000000000000"},
      {"1-,3", "a0000000", "a000000000000000"},   {"5-", "08000000", "0800000000000000"},
      {"-5", "f8000000", "f800000000000000"},     {"7,5-8", "0f000000", "0f00000000000000"},
      {"1-4,33", "f0000000", "f000000080000000"}, {"1, 2", "c0000000", "c000000000000000"},
      {"0,1", "80000000", "8000000000000000"},    {"1-64", "ffffffff", "ffffffffffffffff"},
      {"5-2", "78000000", "7800000000000000"},  // the ports between, not "52"
      {"3-3", "20000000", "2000000000000000"},  // port 3, not "33"
      {"", "00000000", "0000000000000000"},
  };
  for (const Case& c : cases) {
    const std::string expanded = ExpandPortRanges(c.typed);
    EXPECT_EQ(PortListToHex(expanded, false), c.narrow) << c.typed;
    EXPECT_EQ(PortListToHex(expanded, true), c.wide) << c.typed;
  }
  // Nothing is cut: 1-128 keeps its last ports in the 128-port bitmap.
  EXPECT_EQ(PortListToHex32(ExpandPortRanges381("1-128")).substr(0, 32), std::string(32, 'f'));
}

TEST(PortListToHex32, WritesPorts1To128ThenZeros) {
  const std::string hex = PortListToHex32("128");
  ASSERT_EQ(hex.size(), 192u);
  EXPECT_EQ(hex[31], '1');
  EXPECT_EQ(hex.substr(0, 31), std::string(31, '0'));
  EXPECT_EQ(hex.substr(32), std::string(160, '0'));

  EXPECT_EQ(PortListToHex32("1,2,3").substr(0, 4), "e000");
  EXPECT_EQ(PortListToHex32("129"), std::string(192, '0'));
}

TEST(PortListToBitmap, FillsTheBytesItIsGivenAndNoMore) {
  struct Case {
    const char* ports;
    std::size_t bytes;
    std::vector<std::uint8_t> bitmap;
  };
  const Case cases[] = {
      {"1-3,5", 4, {0xE8, 0, 0, 0}},
      {"1-3,5,28,33", 8, {0xE8, 0, 0, 0x10, 0x80, 0, 0, 0}},
      {"1-3,5,28,33", 4, {0xE8, 0, 0, 0x10}},  // port 33 has no bit in 4 bytes
      {"8,9", 1, {0x01}},
      {"", 2, {0, 0}},
      {"1", 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortListToBitmap(c.ports, c.bytes), c.bitmap) << c.ports << " in " << c.bytes;
  // Beyond 96 bytes the bytes are there, the ports stop at the highest.
  const std::vector<std::uint8_t> wide = PortListToBitmap("768,769", 100);
  ASSERT_EQ(wide.size(), 100u);
  EXPECT_EQ(wide[95], 0x01);
  EXPECT_EQ(wide[96], 0x00);
}

TEST(PortListToBitmap, HoldsEightPortsABytePastNoBitmapsEnd) {
  EXPECT_EQ(HighestPortOfBitmap(0), 0);
  EXPECT_EQ(HighestPortOfBitmap(4), 32);
  EXPECT_EQ(HighestPortOfBitmap(8), 64);
  EXPECT_EQ(HighestPortOfBitmap(96), kHighestBitmapPort);
  EXPECT_EQ(HighestPortOfBitmap(1000), kHighestBitmapPort);
}

TEST(PortMapToList, WritesRunsAsRanges) {
  struct Case {
    const char* hex;
    bool wide;
    const char* expected;
  };
  const Case cases[] = {
      {"f0800000", false, "1-4,9"},
      {"00000000", false, ""},
      {"c0", false, "1-2"},
      {"8000000000000001", true, "1,64"},
      {"8000000000000001", false, "1"},  // not wide: the first 8 digits only
      {"0F000000FF000000", false, "5-8"},
      {"A5", false, "1,3,6,8"},
      {"8x8", false, "1,5"},  // a stray character covers no ports
      {"FFFFFFFF", false, "1-32"},
      {"", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortMapToList(c.hex, c.wide), c.expected) << c.hex << " wide " << c.wide;

  std::string hex64(64, '0');
  hex64[0] = 'C';
  hex64[63] = '1';
  EXPECT_EQ(PortMapToList32(hex64), "1-2,256");
}

TEST(PortBitmapToRangeList, GivesTheRunsAndTheNumberOfPorts) {
  struct Case {
    std::string hex;
    const char* text;
    int count;
  };
  const Case cases[] = {
      {"E0", "1-3", 3},
      {"A0", "1,3", 2},
      {"F1", "1-4,8", 5},
      {"C000000C", "1-2,29-30", 4},
      {"80" + std::string(12, '0') + "01", "1,64", 2},
      {"00000000", "0", 0},
      {"", "0", 0},
      {"c0", "1-2", 2},   // either case
      {"F-F", "1-8", 8},  // a stray character uses up no ports
      {"08", "5", 1},
      {std::string(16, 'F'), "1-64", 64},
      {"AA", "1,3,5,7", 4},
      {std::string(17, '0') + "8", "69", 1},  // beyond 64 ports
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PortBitmapToRangeList(c.hex), (PortRangeList{c.text, c.count})) << c.hex;
  }
}

TEST(PortConversions, ListBitmapListRoundTripNormalisesTheText) {
  const TextCase cases[] = {
      {"5-3,1", "1,3-5"},
      {"1-32", "1-32"},
      {"2,4,6", "2,4,6"},
      {"1-28,30", "1-28,30"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(PortMapToList(PortListToHex(ExpandPortRanges(c.input), false), false), c.expected);
    EXPECT_EQ(PortMapToList32(PortListToHex32(ExpandPortRanges381(c.input))), c.expected);
  }
}

TEST(PortBitmapToList, ListsEveryPortAndCountsThem) {
  struct Case {
    std::string hex;
    const char* text;
    int count;
  };
  const Case cases[] = {
      {"801", "1,12", 2},        {"F0", "1,2,3,4", 4}, {"000", "", 0}, {"", "", 0},
      {"a0", "1,3", 2},   // either case
      {"8 8", "1,5", 2},  // a stray character uses up no ports
      {"C0000001", "1,2,32", 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortBitmapToList(c.hex), (PortRangeList{c.text, c.count})) << c.hex;

  std::string all;
  for (int port = 1; port <= 128; ++port)
    all += (port > 1 ? "," : "") + std::to_string(port);
  EXPECT_EQ(PortBitmapToList(std::string(32, 'F')), (PortRangeList{all, 128}))
      << "a full 128-port bitmap comes out whole";
}

TEST(PortBitmapToRangeList, FoldsTheAclTablesBitmaps) {
  EXPECT_EQ(PortBitmapToRangeList("F0"), (PortRangeList{"1-4", 4}));
  EXPECT_EQ(PortBitmapToRangeList("C0000003"), (PortRangeList{"1-2,31-32", 4}));
  EXPECT_EQ(PortBitmapToRangeList("E8000000"), (PortRangeList{"1-3,5", 4}));
  EXPECT_EQ(PortBitmapToRangeList("10"), (PortRangeList{"4", 1}));
  EXPECT_EQ(PortBitmapToRangeList("00"), (PortRangeList{"0", 0}));
  EXPECT_EQ(PortBitmapToRangeList("EB"), (PortRangeList{"1-3,5,7-8", 6}));
}

}  // namespace
}  // namespace framework
