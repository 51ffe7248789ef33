// The port security page's model table and the objects each model gives.
#include "features/port_security/security_models.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/feature_page/model_table.h"

namespace velloc {
namespace {

// Looks the device type up with FindModelRow; the cases below show that only an exact match is
// found, so "krt4210", "KRT4210 " with a trailing space and "" all give null.
const SecurityModel* Find(const char* deviceType) {
  return framework::FindModelRow(SecurityModels(), deviceType);
}

// Each case gives whether the type is listed, whether it has OIDs, its maximum learning bound and
// the label built from it, e.g. bound 64 gives "Max Learning Address (0-64)". KVN-4420 and
// KVN-4410 are rows without OIDs: listed, but with bound 0 and an empty label.
TEST(SecurityModels, MatchExactlyWithTheirBoundsAndKeepRowsWithoutOids) {
  struct Case {
    const char* deviceType;
    bool listed;
    bool hasOids;
    int bound;
    const char* label;
  };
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
    const SecurityModel* model = Find(c.deviceType);
    // ASSERT ends the test at the first mismatch; when the type is rightly absent, the continue
    // skips the checks that would read through the null pointer.
    ASSERT_EQ(model != nullptr, c.listed);
    if (!model)
      continue;
    EXPECT_EQ(model->HasOids(), c.hasOids);
    EXPECT_EQ(model->maxLearningBound, c.bound);
    EXPECT_EQ(model->maxLearningLabel, c.label);
    // A row without OIDs must give a default-built SecurityOids, not a partly filled one.
    if (!model->HasOids()) {
      EXPECT_EQ(OidsOf(*model), SecurityOids{});
    }
  }
  // The table holds exactly the nine listed types, so adding or removing a row fails here until
  // the cases are updated.
  EXPECT_EQ(SecurityModels().size(), 9u);
}

// KRT4210's columns are its table entry prefix plus .1 to .4, in the order port index, maximum
// learning, lock mode, admin state. Its binding columns sit under its own branch, and it saves
// with the value "3".
TEST(SecurityModels, GiveTheColumnsOfTheirTablesAndTheirSaveRequest) {
  const std::string krt4210 = "1.3.6.1.4.1.171.11.64.1.2.14.1.1";
  EXPECT_EQ(OidsOf(*Find("KRT4210")),
            (SecurityOids{.portIndexColumn = krt4210 + ".1",
                          .maxLearningColumn = krt4210 + ".2",
                          .lockModeColumn = krt4210 + ".3",
                          .adminStateColumn = krt4210 + ".4",
                          .trapLogOid = "1.3.6.1.4.1.171.11.64.1.2.14.2.0",
                          .bindingPortColumn = "1.3.6.1.4.1.171.11.64.1.2.7.1.1.1",
                          .bindingStateColumn = "1.3.6.1.4.1.171.11.64.1.2.7.1.1.2"}));
  EXPECT_EQ(Find("KRT4210")->save.oid, "1.3.6.1.4.1.171.12.1.2.6.0");
  EXPECT_EQ(Find("KRT4210")->save.value, "3");

  struct Case {
    const char* deviceType;
    const char* trapLog;
    const char* saveOid;
    const char* saveValue;
  };
  // The other six models with OIDs; each saves with the value "5" through the 2.6.0 object, except
  // KVN4620, which uses "4" and its own OID.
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
    // Dereferenced without a check because the first test finds each of these types with OIDs.
    const SecurityModel& model = *Find(c.deviceType);
    const SecurityOids oids = OidsOf(model);
    EXPECT_EQ(oids.trapLogOid, c.trapLog);
    EXPECT_EQ(model.save.oid, c.saveOid);
    EXPECT_EQ(model.save.value, c.saveValue);
    // These six share one binding table prefix, unlike KRT4210.
    EXPECT_EQ(oids.bindingPortColumn, "1.3.6.1.4.1.171.12.23.3.2.1.1");
    EXPECT_EQ(oids.bindingStateColumn, "1.3.6.1.4.1.171.12.23.3.2.1.2");
  }
}

}  // namespace
}  // namespace velloc
