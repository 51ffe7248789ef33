// The device selection page's rules that need no window.
#include "framework/device_page/device_choice.h"

#include <gtest/gtest.h>
#include <strings.h>

#include "framework/device_page/device_columns.h"

namespace framework {
namespace {

DeviceListRow Row(std::string id, std::string type, std::string ip, std::string read = "public",
                  std::string write = "private") {
  // The name is built from ip before ip is moved, because designated initializers run in member
  // order.
  return {.id = std::move(id),
          .name = "switch-" + ip,
          .type = std::move(type),
          .ip = std::move(ip),
          .readCommunity = std::move(read),
          .writeCommunity = std::move(write)};
}

// The feature registry offers KVN4520 only; the lookup ignores case.
bool OffersKvn4520(const std::string& type) {
  // strcasecmp ignores case, so "kvn4520" is offered, while CheckDeviceChoice itself still treats
  // "KVN4520" and "kvn4520" as two different types.
  return strcasecmp(type.c_str(), "KVN4520") == 0;
}

// The cases fix which answer wins when several apply: no checked row first, then differing types,
// then a type that is not offered.
TEST(CheckDeviceChoice, ReportsInThePagesOrder) {
  using Types = std::vector<std::string>;
  const struct {
    const char* what;
    std::size_t rows;
    Types checked;
    DeviceChoice expected;
  } cases[] = {
      {"empty list", 0, {}, DeviceChoice::kNoDevice},
      {"nothing checked", 3, {}, DeviceChoice::kNoDevice},
      {"types differing only in case", 2, {"KVN4520", "kvn4520"}, DeviceChoice::kMixedTypes},
      {"mixed types win over an unoffered type", 2, {"X1", "X2"}, DeviceChoice::kMixedTypes},
      {"a later pair differs", 3, {"KVN4520", "KVN4520", "KRT4220"}, DeviceChoice::kMixedTypes},
      {"lower case against an upper-case offer", 1, {"kvn4520"}, DeviceChoice::kAccepted},
      {"several of one offered type", 4, {"KVN4520", "KVN4520"}, DeviceChoice::kAccepted},
      {"type not offered", 1, {"KRT4220"}, DeviceChoice::kTypeNotOffered},
      {"empty type not offered", 1, {""}, DeviceChoice::kTypeNotOffered},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckDeviceChoice(c.rows, c.checked, OffersKvn4520), c.expected) << c.what;
}

TEST(MakeDeviceRecords, CopiesCheckedRowsInOrderUpToTheSheetsRoom) {
  std::vector<DeviceListRow> checked;
  for (int i = 1; i <= 11; ++i) {
    checked.push_back(Row(std::to_string(i), "KVN4520", "10.0.0." + std::to_string(i),
                          "read" + std::to_string(i), "write" + std::to_string(i)));
  }
  // Eleven checked rows against a room of 10 keep rows 1 to 10 in order; a room of 20 keeps all
  // 11.
  const auto ten = MakeDeviceRecords(checked, 10);
  ASSERT_EQ(ten.size(), 10u) << "the eleventh checked row is left out";
  EXPECT_EQ(ten.front(), (CDeviceRecord{"10.0.0.1", "read1", "write1", "KVN4520"}));
  EXPECT_EQ(ten.back().m_strIP, "10.0.0.10");

  EXPECT_EQ(MakeDeviceRecords(checked, 20).size(), 11u);
  EXPECT_TRUE(MakeDeviceRecords({}, 10).empty());
}

TEST(FindHostDeviceRow, FindsTheFirstExactAddress) {
  const std::vector<DeviceListRow> rows = {Row("1", "A", "10.0.0.1"), Row("2", "A", "10.0.0.12"),
                                           Row("3", "A", "10.0.0.12")};
  EXPECT_EQ(FindHostDeviceRow(rows, "10.0.0.12"), 1u);
  EXPECT_EQ(FindHostDeviceRow(rows, "10.0.0.1"), 0u);
  EXPECT_FALSE(FindHostDeviceRow(rows, "10.0.0.1 ")) << "exact text";
  EXPECT_FALSE(FindHostDeviceRow(rows, "10.0.0.2"));
  EXPECT_FALSE(FindHostDeviceRow(rows, ""));
  EXPECT_FALSE(FindHostDeviceRow({}, "10.0.0.1"));
}

TEST(DisplayText, ShowsEveryColumnButNeverACommunity) {
  const DeviceListRow row = Row("42", "KVN4520", "10.0.0.5", "secret-read", "secret-write");
  EXPECT_EQ(DisplayText(row, kColumnCheck), "");
  EXPECT_EQ(DisplayText(row, kColumnName), "switch-10.0.0.5");
  EXPECT_EQ(DisplayText(row, kColumnType), "KVN4520");
  EXPECT_EQ(DisplayText(row, kColumnIp), "10.0.0.5");
  EXPECT_EQ(DisplayText(row, kColumnId), "42");
  // The community columns must show something, yet no part of the community; MaskCommunity gives
  // the same text for lengths 1 and 23.
  for (int column : {kColumnReadCommunity, kColumnWriteCommunity}) {
    const std::string shown = DisplayText(row, column);
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown.find("secret"), std::string::npos) << shown;
  }
  EXPECT_EQ(MaskCommunity("a"), MaskCommunity("a-much-longer-community")) << "length not shown";
  EXPECT_EQ(MaskCommunity(""), "");
}

TEST(SortedRowOrder, SortsByTheShownTextAndKeepsTiesInPlace) {
  const std::vector<DeviceListRow> rows = {Row("10", "B", "10.0.0.10"), Row("9", "A", "10.0.0.9"),
                                           Row("100", "B", "10.0.0.100"),
                                           Row("2", "A", "10.0.0.2")};
  using Order = std::vector<std::size_t>;
  EXPECT_EQ(SortedRowOrder(rows, kColumnIp, true), (Order{3, 1, 0, 2}));
  EXPECT_EQ(SortedRowOrder(rows, kColumnIp, false), (Order{2, 0, 1, 3}));
  EXPECT_EQ(SortedRowOrder(rows, kColumnId, true), (Order{3, 1, 0, 2}));
  EXPECT_EQ(SortedRowOrder(rows, kColumnName, true), (Order{0, 2, 3, 1})) << "byte-wise";
  EXPECT_EQ(SortedRowOrder(rows, kColumnType, true), (Order{1, 3, 0, 2}));
  // Type ties keep their input order in both directions: the A rows 1 and 3 stay 1 before 3, the B
  // rows 0 and 2 stay 0 before 2.
  EXPECT_EQ(SortedRowOrder(rows, kColumnType, false), (Order{0, 2, 1, 3}));
  EXPECT_EQ(SortedRowOrder(rows, kColumnReadCommunity, true), (Order{0, 1, 2, 3}))
      << "masked texts are all equal";
  EXPECT_TRUE(SortedRowOrder({}, kColumnIp, true).empty());
}

TEST(PressTogglesCheck, RightAnywhereLeftOnlyBeyondTheCheckColumn) {
  constexpr int kWidth = 20;
  // A right press toggles at any x; a left press only from x == kWidth on, so 19 does not and 20
  // does.
  EXPECT_TRUE(PressTogglesCheck(PressButton::kRight, 0, kWidth));
  EXPECT_TRUE(PressTogglesCheck(PressButton::kRight, 300, kWidth));
  EXPECT_FALSE(PressTogglesCheck(PressButton::kLeft, 5, kWidth));
  EXPECT_FALSE(PressTogglesCheck(PressButton::kLeft, kWidth - 1, kWidth));
  EXPECT_TRUE(PressTogglesCheck(PressButton::kLeft, kWidth, kWidth));
  EXPECT_TRUE(PressTogglesCheck(PressButton::kLeft, 200, kWidth));
}

}  // namespace
}  // namespace framework
