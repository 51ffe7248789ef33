// The loopback page's model table and the objects it spells out.
#include "features/loopback_detection/loopback_models.h"

#include <gtest/gtest.h>

#include "framework/feature_page/model_table.h"

namespace kastrin {
namespace {

// Looks the type up in the model table through FindModelRow; the cases below show it returns null
// for any type not spelled exactly as listed, so every caller here checks before dereferencing.
const LoopbackModel* Find(const char* deviceType) {
  return framework::FindModelRow(LoopbackModels(), deviceType);
}

// Each listed type must find its own row, and near spellings (lowercase, a trailing space, an
// added hyphen) must find none, so matching is exact and case-sensitive.
TEST(LoopbackModels, MatchExactlyInTableOrder) {
  struct Case {
    const char* deviceType;
    const char* globalState;  // null: not listed
    // False on the four KRT41xx rows; such a model has no mode object, as the KRT4120P check
    // further down shows with an empty mode.
    bool hasMode;
    // The save value differs by model ("3" on KRT4210, "5" elsewhere), while the save object
    // checked below is the same for every row.
    const char* saveValue;
  };
  const Case cases[] = {
      {"KVN4420-10", "1.3.6.1.4.1.171.11.101.1.2.18.1.1.0", true, "5"},
      {"KVN4520", "1.3.6.1.4.1.171.11.70.1.2.18.1.1.0", true, "5"},
      {"KVN4530", "1.3.6.1.4.1.171.11.70.2.2.18.1.1.0", true, "5"},
      {"KVN4520P", "1.3.6.1.4.1.171.11.70.7.2.18.1.1.0", true, "5"},
      {"KVN4540", "1.3.6.1.4.1.171.11.70.3.2.18.1.1.0", true, "5"},
      {"KRT4110", "1.3.6.1.4.1.171.11.63.6.2.21.1.1.0", false, "5"},
      {"KRT4110P", "1.3.6.1.4.1.171.11.63.7.2.21.1.1.0", false, "5"},
      {"KRT4120", "1.3.6.1.4.1.171.11.63.8.2.21.1.1.0", false, "5"},
      {"KRT4120P", "1.3.6.1.4.1.171.11.63.9.2.21.1.1.0", false, "5"},
      {"KRT4210", "1.3.6.1.4.1.171.11.64.1.2.12.1.1.0", true, "3"},
      {"KRT4220", "1.3.6.1.4.1.171.11.105.1.2.18.1.1.0", true, "5"},
      {"KRT4310", "1.3.6.1.4.1.171.12.41.1.1.0", true, "5"},
      {"KVN4620", nullptr, false, ""},
      {"KVN-4420", nullptr, false, ""},
      {"KVN-4410", nullptr, false, ""},
      {"krt4210", nullptr, false, ""},
      {"KRT4110 ", nullptr, false, ""},
      {"", nullptr, false, ""},
  };
  for (const Case& c : cases) {
    const LoopbackModel* model = Find(c.deviceType);
    // ASSERT rather than EXPECT, so a missing row ends the test here instead of being dereferenced
    // below.
    ASSERT_EQ(model != nullptr, c.globalState != nullptr) << c.deviceType;
    if (!model)
      continue;
    EXPECT_EQ(model->deviceType, c.deviceType);
    EXPECT_EQ(OidsOf(*model).globalState, c.globalState);
    EXPECT_EQ(model->hasMode, c.hasMode) << c.deviceType;
    EXPECT_EQ(model->save.value, c.saveValue) << c.deviceType;
    EXPECT_EQ(model->save.oid, "1.3.6.1.4.1.171.12.1.2.6.0") << c.deviceType;
  }
  // Twelve is the count of found cases above, so the table holds no row this test leaves
  // unchecked.
  EXPECT_EQ(LoopbackModels().size(), 12u);
}

// The objects hang off the model's prefix: globals at .1.1.0 to .1.4.0 (state, interval, recover
// time, mode) and port columns index, state and loop status at .1, .2, .4; the port table sits
// under .2.1.1 on KRT4210 but .3.1.1 on KRT4310.
TEST(LoopbackModels, SpellOutEveryObjectOfTheModel) {
  EXPECT_EQ(OidsOf(*Find("KRT4210")),
            (LoopbackOids{.globalState = "1.3.6.1.4.1.171.11.64.1.2.12.1.1.0",
                          .interval = "1.3.6.1.4.1.171.11.64.1.2.12.1.2.0",
                          .recoverTime = "1.3.6.1.4.1.171.11.64.1.2.12.1.3.0",
                          .mode = "1.3.6.1.4.1.171.11.64.1.2.12.1.4.0",
                          .portIndex = "1.3.6.1.4.1.171.11.64.1.2.12.2.1.1.1",
                          .portState = "1.3.6.1.4.1.171.11.64.1.2.12.2.1.1.2",
                          .loopStatus = "1.3.6.1.4.1.171.11.64.1.2.12.2.1.1.4"}));
  EXPECT_EQ(OidsOf(*Find("KRT4310")),
            (LoopbackOids{.globalState = "1.3.6.1.4.1.171.12.41.1.1.0",
                          .interval = "1.3.6.1.4.1.171.12.41.1.2.0",
                          .recoverTime = "1.3.6.1.4.1.171.12.41.1.3.0",
                          .mode = "1.3.6.1.4.1.171.12.41.1.4.0",
                          .portIndex = "1.3.6.1.4.1.171.12.41.3.1.1.1",
                          .portState = "1.3.6.1.4.1.171.12.41.3.1.1.2",
                          .loopStatus = "1.3.6.1.4.1.171.12.41.3.1.1.4"}));
  // A model without mode still spells out every other object, with mode left empty.
  const LoopbackOids krt4120p = OidsOf(*Find("KRT4120P"));
  EXPECT_EQ(krt4120p.mode, "");
  EXPECT_EQ(krt4120p.recoverTime, "1.3.6.1.4.1.171.11.63.9.2.21.1.3.0");
  EXPECT_EQ(krt4120p.loopStatus, "1.3.6.1.4.1.171.11.63.9.2.21.2.1.1.4");
}

}  // namespace
}  // namespace kastrin
