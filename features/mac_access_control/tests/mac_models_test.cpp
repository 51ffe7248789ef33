// The MAC-based access control page's model table.
#include "features/mac_access_control/mac_models.h"

#include <gtest/gtest.h>

#include "framework/feature_page/model_table.h"

namespace macauth {
namespace {

// Only an exact device type finds a model row with OIDs: a hyphen, lower case, a trailing space or
// an empty string finds none.
TEST(MacModels, MatchExactlyAndKeepRowsWithoutOids) {
  struct Case {
    const char* deviceType;
    bool hasOids;
  };
  const Case cases[] = {
      {"KVN4420-10", true}, {"KVN-4420", false}, {"KVN4520", true},   {"KVN-4610", false},
      {"KVN-4410", false},  {"KRT-4110", false}, {"KRT-4210", false}, {"KRT4310", true},
      {"KRT4220", true},    {"KRT4210", false},  {"krt4310", false},  {"KRT4310 ", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(framework::FindModelWithOids(MacModels(), c.deviceType) != nullptr, c.hasOids)
        << c.deviceType;
  }
  // The table's row count, so a row added or dropped fails here even when every lookup above still
  // passes.
  EXPECT_EQ(MacModels().size(), 9u);
  // This lookup returns the row itself; the asserts stop the test before any null is dereferenced.
  const MacModel* krt4220 = framework::FindModelRow(MacModels(), "KRT4220");
  ASSERT_NE(krt4220, nullptr);
  const MacOids* oids = krt4220->oids;
  ASSERT_NE(oids, nullptr);
  EXPECT_EQ(oids->adminState, "1.3.6.1.4.1.171.12.35.1.1.0");
  EXPECT_EQ(oids->vlanNameColumn, "1.3.6.1.4.1.171.12.35.4.1.1.2");
  EXPECT_EQ(krt4220->save.oid, "1.3.6.1.4.1.171.12.1.2.6.0");
  EXPECT_EQ(krt4220->save.value, "5");
}

}  // namespace
}  // namespace macauth
