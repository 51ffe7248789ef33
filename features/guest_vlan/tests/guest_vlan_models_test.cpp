// The guest VLAN page's model table.
#include "features/guest_vlan/guest_vlan_models.h"

#include <gtest/gtest.h>

#include "framework/feature_page/model_table.h"

namespace solvane {
namespace {

constexpr const char* kSave = "1.3.6.1.4.1.171.12.1.2.6.0";
constexpr const char* kSaveKvn4620 = "1.3.6.1.4.1.171.12.1.2.18.4.0";

// Lookup is exact: a lower-case or space-padded type is not found, and a listed row without OIDs
// is still found but has no port count and empty save fields.
TEST(GuestVlanModels, MatchExactlyAndKeepRowsWithoutOids) {
  struct Case {
    const char* deviceType;
    bool listed;
    bool hasOids;
    int portCount;
    const char* saveOid;
    const char* saveValue;
    // The 96 bytes of KVN4620 are 768 port bits; every other row makes 4 bytes, 32 bits.
    std::size_t bitmapBytes;  // of a bitmap the page makes
  };
  // Save values differ by model even on the shared save object: "3" for KRT4210, "5" for the
  // others, "4" on the KVN4620 object.
  const Case cases[] = {
      {"KVN4420-10", true, true, 10, kSave, "5", 4},
      {"KVN-4420", true, false, 0, "", "", 4},
      {"KVN-4510", true, false, 0, "", "", 4},
      {"KVN4620", true, true, 50, kSaveKvn4620, "4", 96},
      {"KVN-4410", true, false, 0, "", "", 4},
      {"KRT-4110", true, false, 0, "", "", 4},
      {"KRT4210", true, true, 26, kSave, "3", 4},
      {"KRT4310", true, true, 28, kSave, "5", 4},
      {"KRT4220", true, true, 28, kSave, "5", 4},
      // Types the page does not serve: no OIDs, no reads, nothing written.
      {"KVN4520", false, false, 0, "", "", 4},
      {"KRT4110", false, false, 0, "", "", 4},
      {"KRT4230", false, false, 0, "", "", 4},
      {"kvn4620", false, false, 0, "", "", 4},
      {"KRT4310 ", false, false, 0, "", "", 4},
      {"", false, false, 0, "", "", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType);
    // A null result is compared with the listed flag, so an unlisted type passes only when it is
    // not found.
    const GuestVlanModel* model = framework::FindModelRow(GuestVlanModels(), c.deviceType);
    ASSERT_EQ(model != nullptr, c.listed);
    if (!model)
      continue;
    EXPECT_EQ(model->HasOids(), c.hasOids);
    EXPECT_EQ(model->portCount, c.portCount);
    EXPECT_EQ(model->save.oid, c.saveOid);
    EXPECT_EQ(model->save.value, c.saveValue);
    EXPECT_EQ(model->bitmapBytes, c.bitmapBytes);
  }
  // Across the whole table, having OIDs means a non-empty name OID, and each row with OIDs names
  // the same three scalars, given without the ".0" instance the fixture's OIDs carry.
  for (const GuestVlanModel& model : GuestVlanModels()) {
    SCOPED_TRACE(model.deviceType);
    EXPECT_EQ(model.HasOids(), !model.nameOid.empty());
    if (!model.HasOids())
      continue;
    EXPECT_EQ(model.nameOid, "1.3.6.1.4.1.171.12.30.1.1");
    EXPECT_EQ(model.portsOid, "1.3.6.1.4.1.171.12.30.1.2");
    EXPECT_EQ(model.stateOid, "1.3.6.1.4.1.171.12.30.1.3");
  }
}

}  // namespace
}  // namespace solvane
