// The rule OID tables per model and mode: slots that name columns out of
// order, slots left unset or set empty, the save request and the ID ranges.
#include "acl/models/rule_tables.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// One slot of one model's table after LoadRuleOids; an empty oid means the slot ends up empty,
// which AtSlot reports as the empty string.
struct SlotCase {
  AclMode mode;
  std::string_view model;
  RuleTable table;
  std::size_t slot;
  std::string_view oid;  // empty: the slot is not set
};

// Slots chosen where the column does not follow from the slot number: slot 10 naming column 13,
// KVN4520's IPv4 slots 21 and 23 naming columns 23 and 22, empty gaps inside an array, and CPU
// slots whose column differs per model (Ethernet slot 8 is column 10 on one model, 9 on another).
const SlotCase kSlotCases[] = {
    {AclMode::kAccess, "KVN4420-10", RuleTable::kEthernet, 10, "1.3.6.1.4.1.171.12.9.3.1.1.13"},
    {AclMode::kAccess, "KVN4420-10", RuleTable::kEthernet, 14, "1.3.6.1.4.1.171.12.9.3.1.1.17"},
    {AclMode::kAccess, "KVN4520", RuleTable::kEthernet, 12, "1.3.6.1.4.1.171.12.9.3.1.1.16"},
    {AclMode::kAccess, "KVN4520", RuleTable::kEthernet, 13, ""},
    {AclMode::kAccess, "KVN4620", RuleTable::kEthernet, 14, "1.3.6.1.4.1.171.12.9.3.1.1.15"},
    {AclMode::kAccess, "KRT4210", RuleTable::kEthernet, 0, "1.3.6.1.4.1.171.12.9.2.1.1.1"},
    {AclMode::kAccess, "KRT4210", RuleTable::kEthernet, 14, ""},
    {AclMode::kAccess, "KRT4110", RuleTable::kIpv4, 16, ""},
    {AclMode::kAccess, "KRT4110", RuleTable::kIpv4, 24, "1.3.6.1.4.1.171.12.9.3.2.1.25"},
    {AclMode::kAccess, "KVN4520", RuleTable::kIpv4, 2, ""},
    {AclMode::kAccess, "KVN4520", RuleTable::kIpv4, 21, "1.3.6.1.4.1.171.12.9.3.2.1.23"},
    {AclMode::kAccess, "KVN4520", RuleTable::kIpv4, 23, "1.3.6.1.4.1.171.12.9.3.2.1.22"},
    {AclMode::kAccess, "KRT4210", RuleTable::kIpv4, 21, "1.3.6.1.4.1.171.12.9.2.2.1.22"},
    {AclMode::kAccess, "KRT4310", RuleTable::kIpv6, 9, "1.3.6.1.4.1.171.12.9.3.4.1.12"},
    {AclMode::kAccess, "KRT4110", RuleTable::kIpv6, 0, ""},
    {AclMode::kAccess, "KRT4110", RuleTable::kPacket, 16, "1.3.6.1.4.1.171.12.9.3.9.1.30"},
    {AclMode::kAccess, "KRT4110", RuleTable::kPacket, 17, "1.3.6.1.4.1.171.12.9.3.9.1.33"},
    {AclMode::kAccess, "KRT4220", RuleTable::kPacket, 11, ""},
    {AclMode::kAccess, "KRT4220", RuleTable::kPacket, 14, "1.3.6.1.4.1.171.12.9.3.7.1.20"},
    {AclMode::kAccess, "KRT4310", RuleTable::kPacket, 13, "1.3.6.1.4.1.171.12.9.3.3.1.14"},
    {AclMode::kAccess, "KVN4520", RuleTable::kPacket, 0, ""},
    {AclMode::kCpu, "KVN4520", RuleTable::kEthernet, 8, "1.3.6.1.4.1.171.12.9.5.1.1.10"},
    {AclMode::kCpu, "KRT4110", RuleTable::kEthernet, 8, "1.3.6.1.4.1.171.12.9.5.1.1.9"},
    {AclMode::kCpu, "KVN4620", RuleTable::kIpv4, 15, "1.3.6.1.4.1.171.12.9.5.2.1.17"},
    {AclMode::kCpu, "KRT4220", RuleTable::kIpv6, 8, "1.3.6.1.4.1.171.12.9.5.4.1.9"},
    {AclMode::kCpu, "KRT4310", RuleTable::kIpv6, 0, ""},
    {AclMode::kCpu, "KVN4620", RuleTable::kPacket, 9, "1.3.6.1.4.1.171.12.9.5.3.1.9"},
    {AclMode::kCpu, "KVN4420-10", RuleTable::kPacket, 10, ""},
};

// A fresh table per case so no case depends on an earlier load, and every model listed must load;
// a failed load ends the test.
TEST(RuleTablesTest, EachSlotNamesTheColumnItStandsFor) {
  for (const SlotCase& c : kSlotCases) {
    RuleOidTable table;
    ASSERT_TRUE(LoadRuleOids(c.mode, c.model, table)) << c.model;
    EXPECT_EQ(table.AtSlot(c.table, c.slot), c.oid) << c.model << " slot " << c.slot;
  }
}

// The tables are loaded again on every apply and every activation of the
// modify-rule page, with whatever model and mode the wizard then has: what
// one load leaves must never show through the next (KRT4210's older tables
// would else be walked with another model's columns, and give no rules).
TEST(RuleTablesTest, EveryLoadStartsFromAnEmptyTable) {
  // Every known model plus one text no row names, so the pairs include failed loads both before
  // and after good ones.
  std::vector<std::string_view> types(std::begin(kAclModels), std::end(kAclModels));
  types.push_back("KVN-4420");
  // Each loader is compared only with its own fresh load, since the two fill different slots from
  // the same tables.
  for (const auto load : {&LoadRuleOids, &LoadModifyRuleOids}) {
    for (const AclMode firstMode : {AclMode::kAccess, AclMode::kCpu}) {
      for (const AclMode secondMode : {AclMode::kAccess, AclMode::kCpu}) {
        for (const std::string_view first : types) {
          for (const std::string_view second : types) {
            // The reference: the second load alone into an empty table, whatever its return value.
            RuleOidTable fresh;
            (void)load(secondMode, second, fresh);
            // The same table loaded twice; equality with the reference shows the first load left
            // nothing behind, also when the second load fails.
            RuleOidTable reused;
            (void)load(firstMode, first, reused);
            (void)load(secondMode, second, reused);
            // The defaulted operator== compares all four arrays element by element.
            EXPECT_EQ(reused, fresh) << first << " then " << second;
          }
        }
      }
    }
  }
  // Slots a model's table sets to the empty text are empty after another
  // model's load too.
  RuleOidTable table;
  // A table another model has already filled: slots the second model leaves empty read empty,
  // while the IPv6 check shows its own slots are still set.
  ASSERT_TRUE(LoadRuleOids(AclMode::kAccess, "KVN4420-10", table));
  ASSERT_TRUE(LoadRuleOids(AclMode::kAccess, "KVN4520", table));
  EXPECT_EQ(table.m_strIpv4RuleOid[2], "");
  EXPECT_EQ(table.m_strIpv4RuleOid[16], "");
  EXPECT_EQ(table.m_strIpv6RuleOid[0], "1.3.6.1.4.1.171.12.9.3.4.1.1");
}

// OfColumn matches the OID's last arc, not the slot position: in this model's packet table column
// 33 sits in slot 17.
TEST(RuleTablesTest, ColumnsAreFoundWhereverTheirSlotStands) {
  RuleOidTable table;
  ASSERT_TRUE(LoadRuleOids(AclMode::kAccess, "KRT4110", table));
  EXPECT_EQ(table.OfColumn(RuleTable::kPacket, 33), "1.3.6.1.4.1.171.12.9.3.9.1.33");
  EXPECT_EQ(table.OfColumn(RuleTable::kPacket, 3), "");  // the long form has no column 3
  EXPECT_EQ(table.OfColumn(RuleTable::kIpv6, 1), "");
  // Column 1 must not match column 11 or 21.
  EXPECT_EQ(table.OfColumn(RuleTable::kIpv4, 1), "1.3.6.1.4.1.171.12.9.3.2.1.1");
}

// Hyphenated, lower-case, empty and trailing-blank texts fail in both modes.
TEST(RuleTablesTest, UnknownModelsGetNothing) {
  for (const std::string_view model : {"KVN-4420", "KRT-4210", "krt4110", "", "KRT4110 "}) {
    RuleOidTable table;
    EXPECT_FALSE(LoadRuleOids(AclMode::kAccess, model, table)) << model;
    EXPECT_FALSE(LoadRuleOids(AclMode::kCpu, model, table)) << model;
    // A failed load still empties the table, so it equals a default-constructed one.
    EXPECT_EQ(table, RuleOidTable{});
    // The save SET is chosen by the same exact model text, so an unknown text gets an empty
    // optional.
    EXPECT_FALSE(RuleSaveConfigurationOf(model)) << model;
  }
}

// The save SET depends only on the model: one model has its own OID, the rest share another, and
// the values are 3 or 5 independently of which OID is used.
TEST(RuleTablesTest, SaveRequestPerModel) {
  struct Case {
    std::string_view model;
    std::string_view oid;
    std::string_view value;
  };
  const Case cases[] = {
      {"KVN4620", "1.3.6.1.4.1.171.12.1.2.18.4.0", "3"},
      {"KRT4210", "1.3.6.1.4.1.171.12.1.2.6.0", "3"},
      {"KVN4420-10", "1.3.6.1.4.1.171.12.1.2.6.0", "5"},
      {"KRT4110", "1.3.6.1.4.1.171.12.1.2.6.0", "5"},
      {"KRT4310", "1.3.6.1.4.1.171.12.1.2.6.0", "5"},
      {"KVN4520", "1.3.6.1.4.1.171.12.1.2.6.0", "5"},
      {"KRT4220", "1.3.6.1.4.1.171.12.1.2.6.0", "5"},
  };
  // ASSERT stops the test at the first model without a save SET, before save is dereferenced.
  for (const Case& c : cases) {
    const auto save = RuleSaveConfigurationOf(c.model);
    ASSERT_TRUE(save) << c.model;
    EXPECT_EQ(save->oid, c.oid) << c.model;
    EXPECT_EQ(save->value, c.value) << c.model;
  }
}

// Exactly three listed models report 16-digit bitmaps; every other listed model must report the
// 8-digit form.
TEST(RuleTablesTest, WideBitmapModels) {
  for (const std::string_view model : kAclModels) {
    const bool wide = model == "KRT4110" || model == "KRT4220" || model == "KVN4620";
    EXPECT_EQ(WideRulePortBitmap(model), wide) << model;
  }
}

}  // namespace
}  // namespace corvane
