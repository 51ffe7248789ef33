// The storm control page's model table.
#include "features/storm_control/storm_models.h"

#include <gtest/gtest.h>

#include "framework/feature_page/model_table.h"

namespace ondrel {
namespace {

// Device types must match exactly: a lowercase name, a trailing space or an empty type finds no
// row. A listed type without OIDs only has to have an empty save OID; every other listed type has
// its threshold column, shutdown-forever reading, save object and value, and threshold label,
// range and digits compared.
TEST(StormModels, MatchExactlyAndCarryTheirThresholdRanges) {
  // Cases given with fewer fields leave the rest zero or null; the loop stops before comparing
  // them, once for an unlisted type and once for a type without OIDs.
  struct Case {
    const char* deviceType;
    bool listed;
    bool hasOids;
    int thresholdColumn;
    bool readsShutdownForever;
    const char* saveOid;
    const char* saveValue;
    const char* label;
    int minimum;
    int maximum;
    int digits;
  };
  // The save object every listed model with OIDs uses except KVN4620, which has its own OID and
  // value "4"; KRT4210 writes this one with "3".
  constexpr const char* kSave = "1.3.6.1.4.1.171.12.1.2.6.0";
  const Case cases[] = {
      {"KVN4420-10", true, true, 2, true, kSave, "5", "Threshold (512-1024000)", 512, 1024000, 7},
      {"KVN-4420", true, false},
      {"KVN4520", true, true, 2, true, kSave, "5", "Threshold (0-255000)", 0, 255000, 6},
      {"KVN4620", true, true, 2, true, "1.3.6.1.4.1.171.12.1.2.18.4.0", "4", "Threshold (0-255000)",
       0, 255000, 6},
      {"KVN-4410", true, false},
      {"KRT4110", true, true, 2, false, kSave, "5", "Threshold (64-1000000)", 64, 1000000, 7},
      {"KRT4210", true, true, 10, true, kSave, "3", "Threshold (512-1024000)", 512, 1024000, 7},
      {"KRT4310", true, true, 10, true, kSave, "5", "Threshold (0-255000)", 0, 255000, 6},
      {"KRT4220", true, true, 2, true, kSave, "5", "Threshold (512-1024000)", 512, 1024000, 7},
      {"krt4210", false},
      {"KRT4210 ", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType);
    // ASSERT_EQ ends the test on a listing mismatch, so a null model is never dereferenced below.
    const StormModel* model = framework::FindModelRow(StormModels(), c.deviceType);
    ASSERT_EQ(model != nullptr, c.listed);
    if (!model)
      continue;
    EXPECT_EQ(model->HasOids(), c.hasOids);
    if (!c.hasOids) {
      EXPECT_TRUE(model->save.oid.empty());
      continue;
    }
    // The column is stored as a non-int type and compared here as its number, 2 or 10.
    EXPECT_EQ(static_cast<int>(model->thresholdColumn), c.thresholdColumn);
    EXPECT_EQ(model->readsShutdownForever, c.readsShutdownForever);
    EXPECT_EQ(model->save.oid, c.saveOid);
    EXPECT_EQ(model->save.value, c.saveValue);
    EXPECT_EQ(model->thresholdLabel, c.label);
    EXPECT_EQ(model->thresholdMinimum, c.minimum);
    EXPECT_EQ(model->thresholdMaximum, c.maximum);
    EXPECT_EQ(model->thresholdDigits, c.digits);
  }
  // Nine is the number of cases above marked listed, so the table holds no row these cases leave
  // unchecked.
  EXPECT_EQ(StormModels().size(), 9u);
}

}  // namespace
}  // namespace ondrel
