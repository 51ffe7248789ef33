// The rule pages' limits per model: what each row sets, what it leaves to
// an earlier activation, and the models that set nothing.
#include "acl/models/rule_limits.h"

#include <gtest/gtest.h>

namespace corvane::tests {
namespace {

// The lookup key (page, mode, exact model text) and the whole RuleEntryLimits expected after that
// row is applied to fresh limits, compared as one value so fields the row should leave alone are
// checked too.
struct LimitCase {
  RulePage page;
  AclMode mode;
  const char* model;
  RuleEntryLimits expected;  // after the row, from the start values
};

TEST(RuleLimits, EachRowSetsWhatItNamesFromTheStartValues) {
  // Default-constructed, so a case whose row sets no Rx rate can name the default label and range
  // instead of copying them as literals.
  const RuleEntryLimits start;
  // Takes each label next to its range for readability but builds the value in the member order
  // access label, Rx label, ID range, Rx range, port count.
  const auto with = [&](const char* accessLabel, NumberRange ids, const char* rxLabel,
                        NumberRange rx, int ports) {
    return RuleEntryLimits{accessLabel, rxLabel, ids, rx, ports};
  };
  // Rows are keyed by page, mode and model together, so the same model appears under different
  // pages and modes with different limits.
  const LimitCase cases[] = {
      {RulePage::kIpv4, AclMode::kAccess, "KRT4110",
       with("Access ID(1-65535)", {1, 65535}, "Rx Rate(0 or 64-1024000)", {64, 1024000}, 26)},
      // Not set: the Rx label and range keep the start values.
      {RulePage::kIpv4, AclMode::kAccess, "KRT4210",
       with("Access ID(1-65535)", {1, 65535}, start.rxRateLabel.c_str(), start.rxRates, 26)},
      // The label's range is the one accepted.
      {RulePage::kIpv4, AclMode::kAccess, "KVN4520",
       with("Access ID(1-128)", {1, 128}, "Rx Rate(1-156249)", {1, 156249}, 24)},
      {RulePage::kIpv4, AclMode::kCpu, "KVN4520",
       with("Access ID(1-100)", {1, 100}, start.rxRateLabel.c_str(), start.rxRates, 24)},
      {RulePage::kIpv4, AclMode::kCpu, "KRT4110",
       with("Access ID(1-5)", {1, 5}, start.rxRateLabel.c_str(), start.rxRates, 26)},
      {RulePage::kIpv4, AclMode::kCpu, "KVN4620",
       with("Access ID(1-128)", {1, 128}, start.rxRateLabel.c_str(), start.rxRates, 50)},
      {RulePage::kIpv6, AclMode::kCpu, "KVN4620",
       with("Access ID(1-100)", {1, 100}, start.rxRateLabel.c_str(), start.rxRates, 50)},
      {RulePage::kIpv6, AclMode::kAccess, "KRT4210",
       with("Access ID(0-65535)", {0, 65535}, start.rxRateLabel.c_str(), start.rxRates, 26)},
      {RulePage::kIpv6, AclMode::kAccess, "KRT4310",
       with("Access ID(1-65535)", {1, 65535}, start.rxRateLabel.c_str(), start.rxRates, 28)},
      {RulePage::kIpv6, AclMode::kCpu, "KRT4220",
       with("Access ID(1-100)", {1, 100}, start.rxRateLabel.c_str(), start.rxRates, 28)},
      {RulePage::kIpv6, AclMode::kAccess, "KRT4220",
       with("Access ID(1-128)", {1, 128}, "Rx Rate(1-15624)", {1, 15624}, 28)},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.model);
    // An ASSERT here leaves the whole test at the first case without a row, before it is
    // dereferenced.
    const RuleLimitRow* row = FindRuleLimits(c.page, c.mode, c.model);
    ASSERT_NE(row, nullptr);
    // Fresh limits for each case, because ApplyRuleLimits works in place and an earlier case's
    // values would otherwise remain.
    RuleEntryLimits limits;
    ApplyRuleLimits(*row, limits);
    EXPECT_EQ(limits, c.expected);
  }
}

// Applying two rows in turn to one value: the second row sets no Rx rate, so the first row's label
// and range are what remains.
TEST(RuleLimits, AnUnsetRxRateCarriesOverFromAnEarlierModel) {
  RuleEntryLimits limits;
  ApplyRuleLimits(*FindRuleLimits(RulePage::kIpv4, AclMode::kAccess, "KRT4220"), limits);
  ApplyRuleLimits(*FindRuleLimits(RulePage::kIpv4, AclMode::kAccess, "KRT4310"), limits);
  EXPECT_EQ(limits.rxRateLabel, "Rx Rate(1-15624)");
  EXPECT_EQ(limits.rxRates, (NumberRange{1, 15624}));
  EXPECT_EQ(limits.portCount, 28);
}

// Besides labels and ranges, rows carry group states (shown, hidden, disabled) and flags; each is
// checked on one row that sets it.
TEST(RuleLimits, GroupsAndSpecialRules) {
  const auto* krt4210Cpu = FindRuleLimits(RulePage::kIpv4, AclMode::kCpu, "KRT4210");
  ASSERT_NE(krt4210Cpu, nullptr);
  EXPECT_TRUE(krt4210Cpu->cpuPortsZero);
  EXPECT_EQ(krt4210Cpu->portListGroup, GroupState::kHidden);
  EXPECT_EQ(FindRuleLimits(RulePage::kIpv4, AclMode::kAccess, "KRT4220")->replaceTosGroup,
            GroupState::kShown);
  EXPECT_EQ(FindRuleLimits(RulePage::kIpv4, AclMode::kAccess, "KVN4520")->vlanGroup,
            GroupState::kDisabled);
  EXPECT_TRUE(FindRuleLimits(RulePage::kIpv4, AclMode::kAccess, "KRT4110")
                  ->protocolValuesHiddenForIcmpIgmp);
  EXPECT_EQ(FindRuleLimits(RulePage::kIpv6, AclMode::kCpu, "KVN4520")->rxRateEdit,
            GroupState::kHidden);
  // Model texts are compared exactly, so a hyphenated form, lower case or an unlisted number gets
  // no row on either page or mode.
  for (const char* model : {"KVN-4420", "KVN-4410", "krt4110", "KRT4111"}) {
    EXPECT_EQ(FindRuleLimits(RulePage::kIpv4, AclMode::kAccess, model), nullptr) << model;
    EXPECT_EQ(FindRuleLimits(RulePage::kIpv6, AclMode::kCpu, model), nullptr) << model;
  }
}

}  // namespace
}  // namespace corvane::tests
