// The rule detail views of the rule confirmation and modify-rule pages:
// which view a click opens, the rows each shows, and the blocks of several
// rules with the clicked access ID.
#include "acl/forms/rule_details.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

using Rows = std::vector<DetailRow>;

// Builds a pending row of `columns` empty texts and sets the given columns. Each list has its own
// width, such as 25 for IPv4 and 10 for CPU Ethernet, so every case passes its own.
PendingRow Row(std::size_t columns,
               std::initializer_list<std::pair<std::size_t, std::string>> set) {
  PendingRow row(columns);
  for (const auto& [k, text] : set)
    row[k] = text;
  return row;
}

// Puts the rows in the one list chosen by the enum's value and leaves every other list empty, so a
// view that reads the wrong list finds no rule.
HiddenRuleLists With(RuleList list, std::vector<PendingRow> rows) {
  HiddenRuleLists lists;
  lists[static_cast<std::size_t>(list)] = std::move(rows);
  return lists;
}

// Collects the labels in order, so a case can compare them apart from the values.
std::vector<std::string> Labels(const Rows& rows) {
  std::vector<std::string> labels;
  for (const DetailRow& row : rows)
    labels.push_back(row.label);
  return labels;
}

// The view depends on the page, the mode, the type text and, in the access mode only, the model.
// Type texts match exactly and differ by page: the confirm page takes Packet content and the
// modify page Packet Content, while the other spelling gives no view. For IPv6 in the access mode,
// the confirm page has a view for KVN4520 but not for KRT4110 or KRT4210, while the modify page
// has one for KRT4210. In the CPU mode the model is ignored.
TEST(RuleDetailViewOf, ThePageTheModeTheTypeAndInTheAccessModeTheModelChooseTheView) {
  using V = RuleDetailView;
  constexpr RuleDetailPage kConfirm = RuleDetailPage::kRuleConfirm;
  constexpr RuleDetailPage kModify = RuleDetailPage::kModifyRule;
  const struct {
    RuleDetailPage page;
    AclMode mode;
    const char* type;
    const char* model;
    std::optional<RuleDetailView> view;
  } kCases[] = {
      {kConfirm, AclMode::kAccess, "Ethernet", "other", V::kEthernet},
      {kConfirm, AclMode::kAccess, "IPv4", "other", V::kIpv4},
      {kConfirm, AclMode::kAccess, "IPv6", "KVN4520", V::kIpv6},
      {kConfirm, AclMode::kAccess, "IPv6", "KRT4110", std::nullopt},
      {kConfirm, AclMode::kAccess, "IPv6", "KRT4210", std::nullopt},
      {kConfirm, AclMode::kAccess, "Packet content", "KRT4110", V::kPacketItems},
      {kConfirm, AclMode::kAccess, "Packet content", "KRT4310", V::kOffsetWindow},
      {kConfirm, AclMode::kAccess, "Packet content", "KRT4220", V::kChunk},
      {kConfirm, AclMode::kAccess, "Packet content", "KVN4520", std::nullopt},
      {kConfirm, AclMode::kAccess, "Packet content", "KRT-4210", std::nullopt},
      {kConfirm, AclMode::kAccess, "Packet Content", "KRT4110", std::nullopt},
      {kConfirm, AclMode::kCpu, "IPv6", "KRT4110", V::kCpuIpv6},
      {kConfirm, AclMode::kCpu, "Packet content", "anything", V::kCpuPacket},
      {kConfirm, AclMode::kCpu, "MAC", "KRT4110", std::nullopt},
      // The modify-rule page goes by its profiles' type texts.
      {kModify, AclMode::kAccess, "IPv6", "KRT4210", V::kIpv6},
      {kModify, AclMode::kAccess, "Packet Content", "KRT4110", V::kPacketItems},
      {kModify, AclMode::kAccess, "Packet Content", "KVN4420-10", V::kChunk},
      {kModify, AclMode::kAccess, "Packet Content", "KRT4210", V::kOffsetWindow},
      {kModify, AclMode::kAccess, "Packet Content", "KVN4520", std::nullopt},
      {kModify, AclMode::kAccess, "Packet content", "KRT4110", std::nullopt},
      {kModify, AclMode::kCpu, "Packet Content", "KVN4520", V::kCpuPacket},
      {kModify, AclMode::kCpu, "Packet content", "KVN4520", std::nullopt},
  };
  for (const auto& c : kCases) {
    // The trace names the type and the model, since the same model appears in several cases.
    SCOPED_TRACE(std::string(c.type) + " on " + c.model);
    EXPECT_EQ(RuleDetailViewOf(c.page, c.mode, c.type, c.model), c.view);
  }
}

// The clicked profile and access IDs, 3 and 7, fill the first two rows. In this rule, action
// column 19 holds 3 and shows mirror, and priority flag column 14 holds 1, which brings a priority
// row from column 15. Protocol column 6 holds 2, which appends ICMP with its type and code from
// columns 7 and 8.
TEST(RuleDetailRows, AnIcmpIpv4RuleShowsEveryFieldThenItsProtocolRows) {
  const auto lists = With(RuleList::kIpv4, {Row(25, {{0, "3"},
                                                     {1, "7"},
                                                     {3, "10.0.0.1"},
                                                     {4, "10.0.0.2"},
                                                     {5, "46"},
                                                     {6, "2"},
                                                     {7, "8"},
                                                     {8, "0"},
                                                     {14, "1"},
                                                     {15, "5"},
                                                     {19, "3"},
                                                     {20, "1-4"},
                                                     {23, "64"}})});
  // Expected order: the three common rows, then action, ports, priority and RxRate, then addresses
  // and DSCP, then the protocol rows last.
  EXPECT_EQ(RuleDetailRows(RuleDetailPage::kRuleConfirm, RuleDetailView::kIpv4, lists, "3", "7"),
            (Rows{{"Profile ID", "3"},
                  {"Access ID", "7"},
                  {"Profile Type", "IPv4"},
                  {"Action", "mirror"},
                  {"ports", "1-4"},
                  {"priority", "5"},
                  {"RxRate", "64"},
                  {"Source IP address", "10.0.0.1"},
                  {"Destination IP address", "10.0.0.2"},
                  {"DSCP", "46"},
                  {"ICMP", "Enabled"},
                  {"type", "8"},
                  {"code", "0"}}));
}

// The labels after the three common rows, and the values that are not a
// column's text as it stands.
TEST(RuleDetailRows, EachViewShowsItsRowsAndReadsCodesItsWay) {
  // Each case holds one rule whose column 1 is 1, the clicked access ID, so it makes the only
  // block. In IPv4, action 2 shows permit and 1 deny, and priority flag 2 shows EnablePriority as
  // Disabled. In CPU IPv4 and CPU IPv6, action 3 shows deny. The access-mode IPv4 view adds no
  // rows for a protocol ID, while the CPU view adds the ID and the mask. Ethernet views have no
  // Action row.
  const struct {
    const char* name;
    RuleDetailView view;
    RuleList list;
    PendingRow row;
    std::vector<std::string> labels;                          // from row 2 on
    std::vector<std::pair<std::size_t, std::string>> values;  // row number, value
  } kCases[] = {
      {"udp ipv4, priority off",
       RuleDetailView::kIpv4,
       RuleList::kIpv4,
       Row(25, {{1, "1"}, {6, "5"}, {9, "53"}, {10, "54"}, {14, "2"}, {15, "5"}, {19, "2"}}),
       {"Profile Type", "Action", "ports", "EnablePriority", "RxRate", "Source IP address",
        "Destination IP address", "DSCP", "UDP", "Soruce Port", "Destination Port"},
       {{3, "permit"}, {5, "Disabled"}, {11, "53"}, {12, "54"}}},
      {"ipv4 protocol id: no rows in the access mode",
       RuleDetailView::kIpv4,
       RuleList::kIpv4,
       Row(25, {{1, "1"}, {6, "6"}, {19, "1"}}),
       {"Profile Type", "Action", "ports", "EnablePriority", "RxRate", "Source IP address",
        "Destination IP address", "DSCP"},
       {{3, "deny"}}},
      {"cpu ipv4 protocol id",
       RuleDetailView::kCpuIpv4,
       RuleList::kCpuIpv4,
       Row(17, {{1, "1"}, {6, "6"}, {12, "17"}, {13, "FF"}, {14, "3"}, {16, "2"}}),
       {"Profile Type", "Action", "ports", "Source IP address", "Destination IP address", "DSCP",
        "ProtocolID", "ProtoID", "UserMask"},
       {{3, "deny"}, {4, "2"}, {8, "Enabled"}, {9, "17"}, {10, "FF"}}},
      {"cpu ipv4 tcp",
       RuleDetailView::kCpuIpv4,
       RuleList::kCpuIpv4,
       Row(17, {{1, "1"}, {6, "4"}, {11, "3F"}}),
       {"Profile Type", "Action", "ports", "Source IP address", "Destination IP address", "DSCP",
        "TCP", "Soruce Port", "Destination Port", "FlagBit"},
       {{11, "3F"}}},
      {"ipv6, priority off",
       RuleDetailView::kIpv6,
       RuleList::kIpv6,
       Row(15, {{1, "1"}, {2, "9"}, {6, "2"}, {7, "4"}, {9, "3"}, {10, "5"}, {13, "8"}}),
       {"Profile Type", "Action", "ports", "priority", "IPv6 class", "IPv6 Flow Label",
        "Source IPv6 Mask", "Destination IPv6 Mask", "RxRate"},
       {{3, "mirror"}, {4, "5"}, {5, "Disabled"}, {6, "9"}, {10, "8"}}},
      {"cpu ipv6",
       RuleDetailView::kCpuIpv6,
       RuleList::kCpuIpv6,
       Row(9, {{1, "1"}, {6, "3"}, {8, "7"}}),
       {"Profile Type", "Action", "ports", "IPv6 class", "IPv6 Flow Label", "Source IPv6 Mask",
        "Destination IPv6 Mask"},
       {{3, "deny"}, {4, "7"}}},
      {"ethernet",
       RuleDetailView::kEthernet,
       RuleList::kEthernet,
       Row(15, {{1, "1"}, {2, "10"}, {11, "1,3"}, {14, "9"}}),
       {"Profile Type", "VLAN", "Source MAC", "Destination MAC", "802.1P", "Ethernet Type",
        "Rule port", "RuleRxRate"},
       {{2, "Ethernet"}, {3, "10"}, {8, "1,3"}, {9, "9"}}},
      {"cpu ethernet",
       RuleDetailView::kCpuEthernet,
       RuleList::kCpuEthernet,
       Row(10, {{1, "1"}, {9, "4"}}),
       {"Profile Type", "VLAN", "Source MAC", "Destination MAC", "802.1P", "Ethernet Type",
        "Rule port"},
       {{8, "4"}}},
      {"content items",
       RuleDetailView::kPacketItems,
       RuleList::kPacket,
       Row(18, {{1, "1"}, {11, "AB"}, {15, "3"}, {17, "2"}}),
       {"Profile Type", "OffsetIndex1", "OffsetData1", "OffsetIndex2", "OffsetData2",
        "OffsetIndex3", "OffsetData3", "OffsetIndex4", "OffsetData4", "OffsetIndex5", "OffsetData5",
        "port", "Action"},
       {{2, "Packet Content"}, {12, "AB"}, {13, "2"}, {14, "deny"}}},
      {"chunks",
       RuleDetailView::kChunk,
       RuleList::kPacket,
       Row(18, {{1, "1"}, {14, "100"}, {15, "2"}, {17, "6"}}),
       {"Profile Type", "Chunk1OffsetValue", "Chunk1Content", "Chunk2OffsetValue", "Chunk2Content",
        "Chunk3OffsetValue", "Chunk3Content", "Chunk4OffsetValue", "Chunk4Content", "port",
        "Action", "RxRate"},
       {{11, "6"}, {12, "permit"}, {13, "100"}}},
      {"offset windows",
       RuleDetailView::kOffsetWindow,
       RuleList::kPacket,
       Row(18, {{1, "1"}, {7, "1"}, {8, "6"}, {9, "0"}, {10, "40"}, {11, "1"}, {13, "3"}}),
       {"Profile Type", "MaskOffset0to15", "MaskOffset16to31", "MaskOffset32to47",
        "MaskOffset48to63", "MaskOffset64to79", "port", "Action", "priority", "ReplaceDscp"},
       {{2, "Packet content"}, {8, "3"}, {9, "deny"}, {10, "6"}, {11, "Disabled"}}},
      {"cpu packet",
       RuleDetailView::kCpuPacket,
       RuleList::kCpuPacket,
       Row(10, {{1, "1"}, {7, "3"}, {9, "0"}}),
       {"Profile Type", "ContMaskOffset0to15", "ContMaskOffset16to31", "ContMaskOffset32to47",
        "ContMaskOffset48to63", "ContMaskOffset64to79", "port", "Action"},
       {{2, "Packet Content"}, {8, "0"}, {9, "deny"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Passes profile 4 and access 1. Rows 0 and 1 hold these clicked IDs, so labels are compared
    // from row 2 on.
    const Rows rows =
        RuleDetailRows(RuleDetailPage::kRuleConfirm, c.view, With(c.list, {c.row}), "4", "1");
    // The two ID rows must exist before labels are sliced from index 2.
    ASSERT_GE(rows.size(), 2u);
    const std::vector<std::string> labels = Labels(rows);
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 2, labels.end()), c.labels);
    for (const auto& [at, value] : c.values) {
      // A value's row number must lie inside the output, so a short result fails here rather than
      // reading past the end.
      ASSERT_LT(at, rows.size());
      EXPECT_EQ(rows[at].value, value) << rows[at].label;
    }
  }
}

// On the modify-rule page the views show the rows a reader left: the type
// texts of the packet content views differ, a CPU IPv4 rule's action is the
// reader's text as it stands, and its user mask shows after "0x".
TEST(RuleDetailRows, TheModifyRulePageShowsTheReadersTexts) {
  // Only the listed rows are checked. Column 14 Permit shows as Permit here, where the confirm
  // page turns codes into words. The items view shows Packet content here but Packet Content on
  // the confirm page, and the windows and CPU views swap the other way.
  const struct {
    const char* name;
    RuleDetailView view;
    RuleList list;
    PendingRow row;
    std::vector<std::pair<std::size_t, DetailRow>> rows;  // row number, row
  } kCases[] = {
      {"cpu ipv4 action",
       RuleDetailView::kCpuIpv4,
       RuleList::kCpuIpv4,
       Row(17, {{1, "1"}, {14, "Permit"}, {16, "1-3"}}),
       {{2, {"Profile Type", "IPv4"}}, {3, {"Action", "Permit"}}, {4, {"ports", "1-3"}}}},
      {"cpu ipv4 protocol id",
       RuleDetailView::kCpuIpv4,
       RuleList::kCpuIpv4,
       Row(17, {{1, "1"}, {6, "6"}, {12, "17"}, {13, "FF"}}),
       {{8, {"ProtocolID", "Enabled"}}, {9, {"ProtoID", "17"}}, {10, {"UserMask", "0xFF"}}}},
      {"content items",
       RuleDetailView::kPacketItems,
       RuleList::kPacket,
       Row(18, {{1, "1"}, {15, "2"}, {16, "3"}, {17, "1,2"}}),
       {{2, {"Profile Type", "Packet content"}},
        {13, {"port", "1,2"}},
        {14, {"Action", "permit"}}}},
      {"offset windows",
       RuleDetailView::kOffsetWindow,
       RuleList::kPacket,
       Row(18, {{1, "1"}}),
       {{2, {"Profile Type", "Packet Content"}}}},
      {"cpu packet",
       RuleDetailView::kCpuPacket,
       RuleList::kCpuPacket,
       Row(10, {{1, "1"}, {7, "3"}}),
       {{2, {"Profile Type", "Packet content"}}, {9, {"Action", "deny"}}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Rows rows =
        RuleDetailRows(RuleDetailPage::kModifyRule, c.view, With(c.list, {c.row}), "4", "1");
    // Each listed row is compared whole, label and value.
    for (const auto& [at, row] : c.rows) {
      ASSERT_LT(at, rows.size());
      EXPECT_EQ(rows[at], row);
    }
  }
}

// Two of the three CPU Ethernet rules carry access ID 5 in column 1, so two blocks of nine rows
// give 18. The later rule's block, VLAN second, comes first, and the earlier rule's block starts
// at row 9. The rule with access ID 6 is left out.
TEST(RuleDetailRows, RulesWithTheClickedAccessIdShowOneBlockEachTheLaterOneFirst) {
  const auto lists = With(RuleList::kCpuEthernet, {Row(10, {{0, "1"}, {1, "5"}, {2, "first"}}),
                                                   Row(10, {{0, "2"}, {1, "6"}, {2, "other"}}),
                                                   Row(10, {{0, "3"}, {1, "5"}, {2, "second"}})});
  const Rows rows =
      RuleDetailRows(RuleDetailPage::kRuleConfirm, RuleDetailView::kCpuEthernet, lists, "3", "5");
  ASSERT_EQ(rows.size(), 18u);
  EXPECT_EQ(rows[0], (DetailRow{"Profile ID", "3"}));
  EXPECT_EQ(rows[3], (DetailRow{"VLAN", "second"}));
  EXPECT_EQ(rows[9], (DetailRow{"Profile ID", "3"})) << "the clicked row's ID in every block";
  EXPECT_EQ(rows[12], (DetailRow{"VLAN", "first"}));
  // 05 names the same number as 5 but finds no rule, so there is no block and not even the ID rows
  // are shown.
  EXPECT_TRUE(
      RuleDetailRows(RuleDetailPage::kRuleConfirm, RuleDetailView::kCpuEthernet, lists, "3", "05")
          .empty())
      << "access IDs compare as text";
}

}  // namespace
}  // namespace corvane
