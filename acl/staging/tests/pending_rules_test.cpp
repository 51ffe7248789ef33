// The staged rules read back into the rule confirmation page's lists: which
// files each mode and model reads, the rule list's action texts and order,
// and rows read whole whatever their length.
#include "acl/staging/pending_rules.h"

#include <gtest/gtest.h>

#include <fstream>

#include "acl/staging/staging_files.h"
#include "testing/support/temp_dir.h"

namespace corvane {
namespace {

const std::vector<PendingRow>& ListOf(const StagedRules& rules, RuleList list) {
  return rules.lists[static_cast<std::size_t>(list)];
}

// Builds a row of `fields` empty fields with only the listed positions set.
StagingRow Row(std::size_t fields, std::initializer_list<std::pair<std::size_t, std::string>> set) {
  StagingRow row(fields);
  for (const auto& [k, text] : set)
    row[k] = text;
  return row;
}

// Set kC turns anything but the exact text "2" into deny, including "" and " 2". Sets kA and kB
// pass unknown codes, the empty one included, through unchanged.
TEST(RuleActionText, EachSetReadsTheActionCodesItsOwnWay) {
  constexpr struct {
    ActionTexts set;
    const char* code;
    const char* shown;
  } kCases[] = {
      {ActionTexts::kA, "2", "permit"}, {ActionTexts::kA, "3", "miror"},
      {ActionTexts::kA, "1", "deny"},   {ActionTexts::kA, "7", "7"},
      {ActionTexts::kA, "", ""},        {ActionTexts::kB, "2", "permit"},
      {ActionTexts::kB, "3", "3"},      {ActionTexts::kB, "1", "deny"},
      {ActionTexts::kB, "", ""},        {ActionTexts::kC, "2", "permit"},
      {ActionTexts::kC, "3", "deny"},   {ActionTexts::kC, "1", "deny"},
      {ActionTexts::kC, "", "deny"},    {ActionTexts::kC, " 2", "deny"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + " in set " + std::to_string(static_cast<int>(c.set)));
    EXPECT_EQ(RuleActionText(c.set, c.code), c.shown);
  }
}

// The readers that run, by the files they read.
TEST(RuleReaders, TheModeAndTheFirstSwitchsModelChooseTheFiles) {
  using K = StagingKind;
  // The two access cases that differ from a listed model only by a hyphen or by letter case expect
  // just the Ethernet and IPv4 readers, since the model is compared exactly.
  const struct {
    AclMode mode;
    const char* model;
    std::vector<StagingKind> files;
  } kCases[] = {
      {AclMode::kAccess,
       "KVN4420-10",
       {K::kEthernetRules, K::kIpv4Rules, K::kIpv6Rules, K::kPacketRulesIndexForm}},
      {AclMode::kAccess, "KVN4520", {K::kEthernetRules, K::kIpv4Rules, K::kIpv6Rules}},
      {AclMode::kAccess, "KRT4110", {K::kEthernetRules, K::kIpv4Rules, K::kPacketRulesIndexForm}},
      {AclMode::kAccess, "KRT4210", {K::kEthernetRules, K::kIpv4Rules, K::kPacketRulesWindowForm}},
      {AclMode::kAccess,
       "KRT4310",
       {K::kEthernetRules, K::kIpv4Rules, K::kIpv6Rules, K::kPacketRulesWindowForm}},
      {AclMode::kAccess,
       "KVN4620",
       {K::kEthernetRules, K::kIpv4Rules, K::kIpv6Rules, K::kPacketRulesIndexForm}},
      {AclMode::kAccess,
       "KRT4220",
       {K::kEthernetRules, K::kIpv4Rules, K::kIpv6Rules, K::kPacketRulesIndexForm}},
      {AclMode::kAccess, "KRT-4210", {K::kEthernetRules, K::kIpv4Rules}},
      {AclMode::kAccess, "krt4110", {K::kEthernetRules, K::kIpv4Rules}},
      {AclMode::kCpu,
       "KRT4110",
       {K::kCpuEthernetRules, K::kCpuIpv4Rules, K::kCpuIpv6Rules, K::kCpuPacketRules}},
      {AclMode::kCpu,
       "unknown",
       {K::kCpuEthernetRules, K::kCpuIpv4Rules, K::kCpuIpv6Rules, K::kCpuPacketRules}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    std::vector<StagingKind> files;
    for (const RuleReader& reader : RuleReadersOf(c.mode, c.model))
      files.push_back(reader.file);
    EXPECT_EQ(files, c.files);
  }
}

// Each test runs with a fresh temporary directory as the current directory. dir_ is declared
// before inside_, so it is built first and destroyed last.
class PendingRulesFiles : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  testing_support::CurrentDirectory inside_{dir_.Path()};
};

TEST_F(PendingRulesFiles, ListsEveryTypeInReaderOrderAndSortsByProfileIdAsNumbers) {
  ASSERT_TRUE(WriteStagingFile(StagingKind::kEthernetRules, AclMode::kAccess,
                               std::vector<StagingRow>{Row(15, {{0, "10"}, {1, "1"}, {10, "3"}}),
                                                       Row(15, {{0, "2"}, {1, "4"}, {10, "2"}})}));
  ASSERT_TRUE(WriteStagingFile(StagingKind::kIpv4Rules, AclMode::kAccess,
                               std::vector<StagingRow>{Row(25, {{0, "x"}, {1, "5"}, {19, "1"}}),
                                                       Row(25, {{0, "2"}, {1, "6"}, {19, "9"}})}));
  ASSERT_TRUE(WriteStagingFile(StagingKind::kIpv6Rules, AclMode::kAccess,
                               std::vector<StagingRow>{Row(14, {{0, "1"}, {1, "7"}})}));
  ASSERT_TRUE(WriteStagingFile(StagingKind::kPacketRulesIndexForm, AclMode::kAccess,
                               std::vector<StagingRow>{Row(18, {{0, "3"}, {1, "8"}, {15, "1"}})}));

  // This model's readers are Ethernet, IPv4 and the packet index form, so the IPv6 file written
  // above is never opened.
  auto read = ReadPendingRules(AclMode::kAccess, "KRT4110");
  ASSERT_TRUE(read) << read.error().text;
  // Expected actions: Ethernet field 10 "3" in set kA and "2" gives permit. IPv4 field 19 "1"
  // gives deny and "9" stays "9". Packet field 15 "1" in set kC gives deny.
  EXPECT_EQ(read->listed, (std::vector<ListedRule>{{"10", "1", "Ethernet", "miror"},
                                                   {"2", "4", "Ethernet", "permit"},
                                                   {"x", "5", "IPv4", "deny"},
                                                   {"2", "6", "IPv4", "9"},
                                                   {"3", "8", "Packet content", "deny"}}))
      << "reader by reader, and no IPv6 rule on this model although its file exists";
  EXPECT_TRUE(ListOf(*read, RuleList::kIpv6).empty());

  SortByProfileId(read->listed);
  std::vector<std::string> order;
  for (const ListedRule& rule : read->listed)
    order.push_back(rule.profileId + "/" + rule.accessId);
  // "x" reads as 0 and sorts first, "2" comes before "10" as a number, and the two ID 2 rules keep
  // their read order, Ethernet before IPv4.
  EXPECT_EQ(order, (std::vector<std::string>{"x/5", "2/4", "2/6", "3/8", "10/1"}))
      << "\"2\" before \"10\"; no number sorts as 0; equal IDs keep the file order";
}

TEST_F(PendingRulesFiles, RowsAreReadWholeAndShortOnesReadTheirMissingColumnsAsEmpty) {
  const std::string longMask(200, 'F');
  ASSERT_TRUE(
      WriteStagingFile(StagingKind::kIpv4Rules, AclMode::kAccess,
                       std::vector<StagingRow>{Row(25, {{0, "1"}, {1, "2"}, {24, longMask}})}));
  // This row is written with 17 fields and read back with the 25 fields of kCpuIpv4Rules, then cut
  // to the reader's 17 columns, so it comes back equal. Its action field 14 holds "3", which set
  // kB shows as "3".
  StagingRow cpu = Row(17, {{0, "4"}, {1, "9"}, {14, "3"}, {16, "1-3"}});
  ASSERT_TRUE(
      WriteStagingFile(StagingKind::kCpuIpv4Rules, AclMode::kCpu, std::vector<StagingRow>{cpu}));
  ASSERT_TRUE(WriteStagingFile(StagingKind::kPacketRulesWindowForm, AclMode::kAccess,
                               std::vector<StagingRow>{Row(14, {{0, "6"}, {13, "5"}})}));

  // On this model the access packet reader is the window form, whose 14 written fields are padded
  // to 18 columns.
  const auto access = ReadPendingRules(AclMode::kAccess, "KRT4210");
  ASSERT_TRUE(access);
  ASSERT_EQ(ListOf(*access, RuleList::kIpv4).size(), 1u);
  EXPECT_EQ(ListOf(*access, RuleList::kIpv4)[0][24], longMask) << "no cut at any length";
  const auto& packet = ListOf(*access, RuleList::kPacket);
  ASSERT_EQ(packet.size(), 1u);
  EXPECT_EQ(packet[0], Row(18, {{0, "6"}, {13, "5"}})) << "14 fields, 18 columns";

  // The CPU mode shares the packet rule file with the access window form, but that row carries the
  // access mode's tag, so only the CPU IPv4 rule is listed.
  const auto cpuRead = ReadPendingRules(AclMode::kCpu, "KRT4210");
  ASSERT_TRUE(cpuRead);
  EXPECT_EQ(ListOf(*cpuRead, RuleList::kCpuIpv4), std::vector<PendingRow>{cpu})
      << "17 fields into 17 columns, nothing else";
  EXPECT_EQ(cpuRead->listed, (std::vector<ListedRule>{{"4", "9", "IPv4", "3"}}))
      << "the access mode's packet content rule is not the CPU mode's";
  EXPECT_TRUE(ListOf(*cpuRead, RuleList::kIpv4).empty()) << "the access lists are not read";
  // In the CPU mode kCpuIpv4 takes index 1, and in the access mode kPacket takes index 3.
  const ModeRuleLists written = RuleListsOfMode(AclMode::kCpu, cpuRead->lists);
  EXPECT_EQ(written[1], std::vector<PendingRow>{cpu}) << "the CPU IPv4 list in the IPv4 place";
  EXPECT_EQ(RuleListsOfMode(AclMode::kAccess, access->lists)[3], packet);
}

TEST_F(PendingRulesFiles, ARowCountBeyondTheRowsPresentGivesEmptyRows) {
  // A file written by hand: two rows announced, one present.
  {
    std::ofstream file("ACLPacketrule.ini");
    // The row has no Mode key, so it counts as the CPU mode's. It holds the ten fields the CPU
    // packet reader reads.
    file << "[Section1]\nItem1=2\n[0]\n0=1?2?3?4?5?6?7?8?9?10?\n";
  }
  const auto cpu = ReadPendingRules(AclMode::kCpu, "KVN4620");
  ASSERT_TRUE(cpu);
  // The row count of 2 holds although only one row is present, so the second row's empty value
  // splits into ten empty fields.
  ASSERT_EQ(cpu->listed.size(), 2u);
  EXPECT_EQ(cpu->listed[0], (ListedRule{"1", "2", "Packet content", "deny"}));
  // The empty ID fields stay empty, and set kC reads the empty action as deny.
  EXPECT_EQ(cpu->listed[1], (ListedRule{"", "", "Packet content", "deny"}));
  EXPECT_EQ(ListOf(*cpu, RuleList::kCpuPacket)[1], PendingRow(10));
}

}  // namespace
}  // namespace corvane
