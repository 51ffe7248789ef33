// The packet content rule page's data: the form and limits of each model in
// each mode (what carries over, who has no form), and which typed content
// fields go into a row as hex bytes.
#include "acl/forms/packet_rule_rows.h"

#include <gtest/gtest.h>

#include "acl/models/packet_rule_models.h"

namespace corvane::tests {
namespace {

TEST(PacketRuleModels, EachRowSetsItsFormAndLimitsTheRestCarriesOver) {
  struct Case {
    AclMode mode;
    const char* model;
    PacketRuleForm form;
    RuleEntryLimits expected;  // after the row, from the start values
  };
  const RuleEntryLimits start = PacketRuleStartLimits();
  const auto with = [&](const char* accessLabel, NumberRange ids, std::string rxLabel,
                        NumberRange rx, int ports) {
    return RuleEntryLimits{accessLabel, std::move(rxLabel), ids, rx, ports};
  };
  const Case cases[] = {
      {AclMode::kAccess, "KVN4420-10", PacketRuleForm::kChunk,
       with("Access ID(1-200)", {1, 200}, "Rx Rate (1-156249)", {1, 156249}, 10)},
      {AclMode::kAccess, "KVN4620", PacketRuleForm::kChunk,
       with("Access ID(1-128)", {1, 128}, "Rx Rate (1-156249)", {1, 156249}, 50)},
      {AclMode::kAccess, "KRT4220", PacketRuleForm::kNamedChunk,
       with("Access ID(1-128)", {1, 128}, "Rx Rate (1-15624)", {1, 15624}, 28)},
      {AclMode::kAccess, "KRT4110", PacketRuleForm::kItems,
       with("Access ID(1-65535)", {1, 65535}, "Rx Rate(0 or 64-1024000)", {64, 1024000}, 26)},
      // The Rx rate is hidden: its label and range are not set.
      {AclMode::kAccess, "KRT4310", PacketRuleForm::kWindow,
       with("Access ID(1-65535)", {1, 65535}, start.rxRateLabel, start.rxRates, 28)},
      {AclMode::kCpu, "KRT4110", PacketRuleForm::kCpu,
       with("Access ID(1-5)", {1, 5}, start.rxRateLabel, start.rxRates, 26)},
      {AclMode::kCpu, "KVN4520", PacketRuleForm::kCpu,
       with("Access ID(1-200)", {1, 200}, start.rxRateLabel, start.rxRates, 24)},
      {AclMode::kCpu, "KVN4620", PacketRuleForm::kCpu,
       with("Access ID(1-100)", {1, 100}, start.rxRateLabel, start.rxRates, 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const PacketRuleModel* row = FindPacketRuleModel(c.mode, c.model);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->form, c.form);
    RuleEntryLimits limits = start;
    ApplyPacketRuleLimits(*row, limits);
    EXPECT_EQ(limits, c.expected);
  }
  // A hidden Rx rate keeps what the model before set.
  RuleEntryLimits limits = start;
  ApplyPacketRuleLimits(*FindPacketRuleModel(AclMode::kAccess, "KRT4220"), limits);
  ApplyPacketRuleLimits(*FindPacketRuleModel(AclMode::kAccess, "KRT4210"), limits);
  EXPECT_EQ(limits.rxRates, (NumberRange{1, 15624}));
  EXPECT_EQ(limits.rxRateLabel, "Rx Rate (1-15624)");
}

TEST(PacketRuleModels, ModelsWithoutAFormGetNothing) {
  for (const char* model : {"KVN4520", "KVN-4420", "KVN-4510", "KVN-4410", "kvn4620", ""})
    EXPECT_EQ(FindPacketRuleModel(AclMode::kAccess, model), nullptr) << model;
  for (const char* model : {"KVN-4420", "KVN-4510", "KVN-4410", "KRT4110 "})
    EXPECT_EQ(FindPacketRuleModel(AclMode::kCpu, model), nullptr) << model;
}

TEST(PacketRuleRows, ContentFieldsOfTheTickedRowsAndHowTheyAreSent) {
  using F = PacketContentField;
  struct Case {
    PacketRuleForm form;
    std::array<bool, kWindowGridRows> ticked;
    std::vector<F> expected;
  };
  const Case cases[] = {
      // Windows: all four fields, sent as bytes.
      {PacketRuleForm::kWindow,
       {false, true, false, false, false},
       {{1, 0, true}, {1, 1, true}, {1, 2, true}, {1, 3, true}}},
      {PacketRuleForm::kCpu,
       {false, false, false, false, true},
       {{4, 0, true}, {4, 1, true}, {4, 2, true}, {4, 3, true}}},
      // Items: the offset goes as a number, the value as bytes.
      {PacketRuleForm::kItems,
       {true, false, false, false, true},
       {{0, 1, false}, {0, 3, true}, {4, 1, false}, {4, 3, true}}},
      // Chunks: the typed value is the content; a fifth row is not a chunk.
      {PacketRuleForm::kChunk, {false, false, true, false, true}, {{2, 1, true}}},
      {PacketRuleForm::kNamedChunk,
       {true, false, false, false, false},
       {{0, 1, false}, {0, 3, true}}},
      {PacketRuleForm::kWindow, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.form));
    const auto fields = PacketContentFields(c.form, c.ticked);
    ASSERT_EQ(fields.size(), c.expected.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i].row, c.expected[i].row) << i;
      EXPECT_EQ(fields[i].column, c.expected[i].column) << i;
      EXPECT_EQ(fields[i].sentAsHexBytes, c.expected[i].sentAsHexBytes) << i;
    }
  }
}

}  // namespace
}  // namespace corvane::tests
