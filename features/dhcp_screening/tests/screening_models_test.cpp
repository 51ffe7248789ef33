// The DHCP server screening page's model table.
#include "features/dhcp_screening/screening_models.h"

#include <gtest/gtest.h>

#include <iterator>

#include "framework/feature_page/model_table.h"

namespace wentar {
namespace {

// Checks the model table row by row, in table order.
TEST(ScreeningModelTable, ListsEveryModelInOrderAndWritesGlobalsOnlyForKvn4420_10) {
  struct Expected {
    const char* deviceType;
    bool hasOids;
    const char* saveValue;
    bool writesGlobals;
  };
  // Order matters: index 6 must be KRT4210 for the lookup check at the end.
  const Expected expected[] = {
      {"KVN4420-10", true, "5", true}, {"KVN-4420", false, "", false},
      {"KVN4520", false, "", false},   {"KVN-4610", false, "", false},
      {"KVN-4410", false, "", false},  {"KRT-4110", false, "", false},
      {"KRT4210", true, "3", false},   {"KRT4310", false, "", false},
      {"KRT4220", true, "5", false},
  };
  ASSERT_EQ(ScreeningModels().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ScreeningModel& model = ScreeningModels()[i];
    SCOPED_TRACE(expected[i].deviceType);
    EXPECT_EQ(model.deviceType, expected[i].deviceType);
    EXPECT_EQ(model.HasOids(), expected[i].hasOids);
    EXPECT_EQ(model.save.value, expected[i].saveValue);
    EXPECT_EQ(model.writesGlobals, expected[i].writesGlobals);
    // Only models with OIDs share the save object and row status column; the oids pointer is
    // dereferenced just for them.
    if (model.HasOids()) {
      EXPECT_EQ(model.save.oid, "1.3.6.1.4.1.171.12.1.2.6.0");
      EXPECT_EQ(model.oids->filterRowStatusColumn, "1.3.6.1.4.1.171.12.37.1.1.1.4");
    }
  }
  // Lookup is exact and case-sensitive, so a lowercase or unlisted type yields nullptr rather than
  // a near match.
  EXPECT_EQ(framework::FindModelRow(ScreeningModels(), "krt4220"), nullptr) << "compared exactly";
  EXPECT_EQ(framework::FindModelRow(ScreeningModels(), "KRT4230"), nullptr);
  // FindModelRow returns a pointer into the table itself, so identity with element 6 is checked.
  EXPECT_EQ(framework::FindModelRow(ScreeningModels(), "KRT4210"), &ScreeningModels()[6]);
}

}  // namespace
}  // namespace wentar
