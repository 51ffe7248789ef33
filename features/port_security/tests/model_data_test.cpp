// The model table, the value encodings both ways, the maximum learning check
// and the rows the readers make of a switch's values.
#include <gtest/gtest.h>

#include "features/port_security/security_models.h"
#include "features/port_security/security_readers.h"
#include "features/port_security/security_values.h"

namespace velloc {
namespace {

// Lookup must match exactly: a lower-case name, a trailing space or an empty type finds nothing.
// The two rows without OIDs are still found.
TEST(SecurityModels, MatchExactlyWithTheirBoundsAndKeepRowsWithoutOids) {
  struct Case {
    const char* deviceType;
    bool listed;
    bool hasOids;
    int bound;
    const char* label;
  };
  // The listed cases follow the table's own order; the last three are types that must not match.
  const Case cases[] = {
      {"KVN4420-10", true, true, 64, "Max Learning Address (0-64)"},
      {"KVN-4420", true, false, 0, ""},
      {"KVN4520", true, true, 16, "Max Learning Address (0-16)"},
      {"KVN4620", true, true, 16, "Max Learning Address (0-16)"},
      {"KVN-4410", true, false, 0, ""},
      {"KRT4110", true, true, 16, "Max Learning Address (0-16)"},
      {"KRT4210", true, true, 64, "Max Learning Address (0-64)"},
      {"KRT4310", true, true, 65535, "Max Learning Address (0-65535)"},
      {"KRT4220", true, true, 64, "Max Learning Address (0-64)"},
      {"krt4210", false, false, 0, ""},
      {"KRT4210 ", false, false, 0, ""},
      {"", false, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType);
    const SecurityModel* model = FindSecurityModel(c.deviceType);
    // ASSERT stops this case before `model` is dereferenced when the lookup result differs.
    ASSERT_EQ(model != nullptr, c.listed);
    if (!model)
      continue;
    EXPECT_EQ(model->HasOids(), c.hasOids);
    EXPECT_EQ(model->maxLearningBound, c.bound);
    EXPECT_EQ(model->maxLearningLabel, c.label);
    if (!model->HasOids()) {
      // Only rows without OIDs are checked for all-empty OIDs here; rows with OIDs are covered in
      // the next test.
      EXPECT_EQ(OidsOf(*model), SecurityOids{});
    }
  }
  // This pins the table at nine rows, so adding or removing a model also means changing the case
  // list above.
  EXPECT_EQ(SecurityModels().size(), 9u);
}

TEST(SecurityModels, GiveTheColumnsOfTheirTablesAndTheirSaveRequest) {
  const std::string krt4210 = "1.3.6.1.4.1.171.11.64.1.2.14.1.1";
  // For KRT4210 the test expects columns .1 to .4 appended to its own entry, and binding columns
  // taken from its own binding table rather than the shared one.
  EXPECT_EQ(OidsOf(*FindSecurityModel("KRT4210")),
            (SecurityOids{.portIndexColumn = krt4210 + ".1",
                          .maxLearningColumn = krt4210 + ".2",
                          .lockModeColumn = krt4210 + ".3",
                          .adminStateColumn = krt4210 + ".4",
                          .trapLogOid = "1.3.6.1.4.1.171.11.64.1.2.14.2.0",
                          .saveOid = "1.3.6.1.4.1.171.12.1.2.6.0",
                          .saveValue = "3",
                          .bindingPortColumn = "1.3.6.1.4.1.171.11.64.1.2.7.1.1.1",
                          .bindingStateColumn = "1.3.6.1.4.1.171.11.64.1.2.7.1.1.2"}));

  struct Case {
    const char* deviceType;
    const char* trapLog;
    const char* saveOid;
    const char* saveValue;
  };
  // KVN4620 is the one case here expecting a different save OID and value from the rest.
  const Case cases[] = {
      {"KVN4420-10", "1.3.6.1.4.1.171.11.101.1.2.7.3.0", "1.3.6.1.4.1.171.12.1.2.6.0", "5"},
      {"KVN4520", "1.3.6.1.4.1.171.11.70.1.2.7.3.0", "1.3.6.1.4.1.171.12.1.2.6.0", "5"},
      {"KVN4620", "1.3.6.1.4.1.171.11.70.5.2.7.3.0", "1.3.6.1.4.1.171.12.1.2.18.4.0", "4"},
      {"KRT4110", "1.3.6.1.4.1.171.11.63.6.2.15.2.0", "1.3.6.1.4.1.171.12.1.2.6.0", "5"},
      {"KRT4310", "1.3.6.1.4.1.171.11.69.1.2.14.2.0", "1.3.6.1.4.1.171.12.1.2.6.0", "5"},
      {"KRT4220", "1.3.6.1.4.1.171.11.105.1.2.7.3.0", "1.3.6.1.4.1.171.12.1.2.6.0", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType);
    const SecurityOids oids = OidsOf(*FindSecurityModel(c.deviceType));
    EXPECT_EQ(oids.trapLogOid, c.trapLog);
    EXPECT_EQ(oids.saveOid, c.saveOid);
    EXPECT_EQ(oids.saveValue, c.saveValue);
    // Every model checked in this loop expects the shared binding entry with .1 and .2 appended.
    EXPECT_EQ(oids.bindingPortColumn, "1.3.6.1.4.1.171.12.23.3.2.1.1");
    EXPECT_EQ(oids.bindingStateColumn, "1.3.6.1.4.1.171.12.23.3.2.1.2");
  }
}

TEST(SecurityValues, ReadValuesShowAsTextsAndTextsWriteBack) {
  struct Case {
    std::string read;
    std::string adminText;
    std::string lockText;
  };
  // Matching is on exact text: "02" names nothing even though it equals 2 as a number, and "4" is
  // a lock mode but no admin state.
  const Case reads[] = {
      {"1", "other", "other"},
      {"2", "Enabled", "Permanent"},
      {"3", "Disabled", "DeleteOnTimeout"},
      {"4", "other", "DeleteOnReset"},
      {"5", "other", "other"},
      {"", "other", "other"},
      {"02", "other", "other"},
  };
  for (const Case& c : reads) {
    EXPECT_EQ(AdminStateText(c.read), c.adminText) << c.read;
    EXPECT_EQ(LockModeText(c.read), c.lockText) << c.read;
  }

  struct Write {
    std::string text;
    std::string admin;
    std::string lock;
  };
  // Text to value also matches case exactly; "enabled", "other" or an empty text is expected to
  // give "1".
  const Write writes[] = {
      {"Enabled", "2", "1"},       {"Disabled", "3", "1"},
      {"Permanent", "1", "2"},     {"DeleteOnTimeout", "1", "3"},
      {"DeleteOnReset", "1", "4"}, {"other", "1", "1"},
      {"enabled", "1", "1"},       {"", "1", "1"},
  };
  for (const Write& w : writes) {
    EXPECT_EQ(AdminStateValue(w.text), w.admin) << w.text;
    EXPECT_EQ(LockModeValue(w.text), w.lock) << w.text;
  }
}

TEST(SecurityValues, TrapLogAndBindingStates) {
  EXPECT_EQ(TrapLogStateOf("2"), kTrapLogEnabled);
  // Only "2" counts as enabled; every other value read, including empty, is expected to count as
  // disabled.
  for (const char* value : {"3", "1", "", "4", "20"})
    EXPECT_EQ(TrapLogStateOf(value), kTrapLogDisabled) << value;
  EXPECT_EQ(TrapLogValue(kTrapLogEnabled), "2");
  EXPECT_EQ(TrapLogValue(kTrapLogDisabled), "3");
  // The unknown state and 0 are both expected to write "1".
  EXPECT_EQ(TrapLogValue(kTrapLogUnknown), "1");
  EXPECT_EQ(TrapLogValue(0), "1");

  for (const char* state : {"2", "4"})
    EXPECT_TRUE(IsBindingEnabled(state)) << state;
  // The comparison is exact, so a leading space or an extra digit rejects the state.
  for (const char* state : {"1", "3", "5", "", "24", " 2"})
    EXPECT_FALSE(IsBindingEnabled(state)) << state;
}

TEST(SecurityValues, MaxLearningMustLieBetweenZeroAndTheBound) {
  struct Case {
    const char* text;
    int bound;
    bool valid;
  };
  // The bound is inclusive on both ends: with bound 0 only "0" passes, and "99999999999" fails
  // against 65535.
  const Case cases[] = {
      {"0", 64, true},         {"64", 64, true},  {"65", 64, false},
      {"16", 16, true},        {"17", 16, false}, {"65535", 65535, true},
      {"65536", 65535, false}, {"", 64, false},   {"-1", 64, false},
      {"abc", 64, true},  // no leading digits: 0
      {"12abc", 16, true},     {" 7", 16, true},  {"99999999999", 65535, false},
      {"+5", 16, true},        {"0", 0, true},    {"1", 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidMaxLearning(c.text, c.bound), c.valid) << '"' << c.text << "\" " << c.bound;
}

TEST(SecurityReaders, RowsShowTheValuesReadInTheirTexts) {
  using framework::WalkRow;
  // Walk values come in reader order (port, admin, maximum, lock), not column order.
  EXPECT_EQ(PortSecurityRowOf(WalkRow{"5", "2", "8", "3"}),
            (PortSecurityRow{"5", "Enabled", "8", "DeleteOnTimeout"}));
  EXPECT_EQ(PortSecurityRowOf(WalkRow{"7", "9", "0", "4"}),
            (PortSecurityRow{"7", "other", "0", "DeleteOnReset"}));
  // A row holding only the port is expected to give "other" for both named cells and an empty
  // maximum learning.
  EXPECT_EQ(PortSecurityRowOf(WalkRow{"5"}), (PortSecurityRow{"5", "other", "", "other"}))
      << "missing values";
  EXPECT_EQ(BindingRowOf(WalkRow{"12", "4"}), (BindingRow{"12", "4"}));
  // An empty walk row gives two empty binding strings.
  EXPECT_EQ(BindingRowOf(WalkRow{}), (BindingRow{"", ""}));
}

}  // namespace
}  // namespace velloc
