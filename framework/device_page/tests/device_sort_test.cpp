// The device list's sort comparisons.
#include "framework/device_page/device_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/device_page/device_columns.h"

namespace framework {
namespace {

int Sign(int value) {
  return (value > 0) - (value < 0);
}

struct Comparison {
  const char* left;
  const char* right;
  int expected;  // sign of the result
};

TEST(CompareIpText, ComparesFieldsAsNumbersFromTheLeft) {
  const Comparison cases[] = {
      {"10.0.0.2", "10.0.0.10", -1},  // numbers, not text: 2 < 10
      {"10.0.0.10", "10.0.0.2", 1},
      {"192.168.1.1", "192.168.1.1", 0},
      {"9.255.255.255", "10.0.0.0", -1},  // the first field decides
      {"10.1", "10.1.0.0", 0},            // missing fields count as 0
      {"10..0.1", "10.0.0.1", 0},         // an empty field counts as 0
      {"", "0.0.0.0", 0},
      {"1.2.3.4.9", "1.2.3.4.1", 0},  // a fifth field is not looked at
      {"1.2.3.4", "1.2.3.5", -1},
      {"010.0.0.1", "10.0.0.1", 0},             // decimal, leading zeros do not change the value
      {"abc", "0", 0},                          // no digits read as 0
      {"99999999999999999999999.1", "1.1", 1},  // huge fields saturate, never wrap
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(CompareIpText(c.left, c.right)), c.expected) << c.left << " vs " << c.right;
    EXPECT_EQ(Sign(CompareIpText(c.right, c.left)), -c.expected) << "reversed";
  }
}

TEST(CompareNumericText, ComparesDecimalValues) {
  const Comparison cases[] = {
      {"9", "10", -1},
      {"10", "9", 1},
      {"007", "7", 0},
      {"-3", "2", -1},
      {"", "0", 0},
      {" 12", "12", 0},
      {"12abc", "12", 0},
      {"-9223372036854775808", "9223372036854775807", -1},  // extremes do not overflow
      {"2147483648", "-2147483648", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(CompareNumericText(c.left, c.right)), c.expected) << c.left << " vs " << c.right;
  }
}

TEST(CompareDeviceColumn, PicksTheComparisonByColumn) {
  // Address and id columns compare numbers; the others compare bytes.
  EXPECT_LT(CompareDeviceColumn(kColumnIp, "10.0.0.2", "10.0.0.10"), 0);
  EXPECT_LT(CompareDeviceColumn(kColumnId, "9", "10"), 0);
  EXPECT_GT(CompareDeviceColumn(kColumnName, "9", "10"), 0);
  EXPECT_GT(CompareDeviceColumn(kColumnType, "10.0.0.2", "10.0.0.10"), 0);
  EXPECT_LT(CompareDeviceColumn(kColumnType, "KVN4520", "kvn4520"), 0) << "case matters";
  EXPECT_LT(CompareDeviceColumn(kColumnName, "a", "\xC3\xA9"), 0) << "bytes compare unsigned";
  EXPECT_EQ(CompareDeviceColumn(kColumnName, "same", "same"), 0);
}

TEST(SortedOrder, SortsByTheColumnKindEitherWayAndKeepsTiesInPlace) {
  using Order = std::vector<std::size_t>;
  struct Case {
    std::vector<std::string> texts;
    ColumnKind kind;
    Order ascending;
    Order descending;
  };
  const Case cases[] = {
      {{}, ColumnKind::kText, {}, {}},
      {{"only"}, ColumnKind::kNumber, {0}, {0}},
      // Text compares bytes: "10" before "9", upper case before lower.
      {{"9", "10", "b", "B"}, ColumnKind::kText, {1, 0, 3, 2}, {2, 3, 0, 1}},
      // Numbers by value; a text without digits is 0; equal values keep
      // their order in both directions.
      {{"9", "10", "", "09", "-1"}, ColumnKind::kNumber, {4, 2, 0, 3, 1}, {1, 0, 3, 2, 4}},
      // Addresses field by field as numbers.
      {{"10.0.0.10", "10.0.0.2", "9.255.255.255", "10.0.0.2"},
       ColumnKind::kAddress,
       {2, 1, 3, 0},
       {0, 1, 3, 2}},
      // The same texts as text order otherwise.
      {{"10.0.0.10", "10.0.0.2", "9.255.255.255", "10.0.0.2"},
       ColumnKind::kText,
       {0, 1, 3, 2},
       {2, 1, 3, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SortedOrder(c.texts, c.kind, true), c.ascending) << testing::PrintToString(c.texts);
    EXPECT_EQ(SortedOrder(c.texts, c.kind, false), c.descending) << testing::PrintToString(c.texts);
  }
}

}  // namespace
}  // namespace framework
