// The traffic segmentation page's model table.
#include "features/traffic_segmentation/traffic_models.h"

#include <gtest/gtest.h>

#include "framework/feature_page/model_table.h"

namespace mervel {
namespace {

// Lookup matches the device type exactly: a type differing only in case ("krt4210"), with a
// trailing space, or empty finds no row. Rows listed without OIDs (KVN-4420, KVN-4410) are still
// found, with reader kNone. The second loop checks every model: HasOids agrees with a non-empty
// source-port column, and a model with OIDs has its forwarding column under 1.3.6.1.4.1.171. and a
// save OID ending in ".0".
TEST(TrafficModels, MatchExactlyAndKeepRowsWithoutOids) {
  struct Case {
    const char* deviceType;
    PortMapReader reader;  // kNone also for an unlisted type
    bool listed;
  };
  const Case cases[] = {
      {"KVN4420-10", PortMapReader::kBitmap8, true}, {"KVN-4420", PortMapReader::kNone, true},
      {"KVN4520", PortMapReader::kBitmap32, true},   {"KVN4620", PortMapReader::kBitmap8, true},
      {"KVN-4410", PortMapReader::kNone, true},      {"KRT4110", PortMapReader::kBitmap8, true},
      {"KRT4210", PortMapReader::kBitmap8, true},    {"KRT4310", PortMapReader::kBitmap8, true},
      {"KRT4220", PortMapReader::kBitmap8, true},    {"krt4210", PortMapReader::kNone, false},
      {"KRT4210 ", PortMapReader::kNone, false},     {"", PortMapReader::kNone, false},
  };
  for (const Case& c : cases) {
    const TrafficModel* model = framework::FindModelRow(TrafficModels(), c.deviceType);
    EXPECT_EQ(model != nullptr, c.listed) << c.deviceType;
    // An unlisted type compares kNone with kNone, so only listed rows actually test their reader.
    EXPECT_EQ(model ? model->reader : PortMapReader::kNone, c.reader) << c.deviceType;
  }
  for (const TrafficModel& model : TrafficModels()) {
    EXPECT_EQ(model.HasOids(), !model.sourcePortColumn.empty()) << model.deviceType;
    if (model.HasOids()) {
      EXPECT_TRUE(model.forwardingPortsColumn.starts_with("1.3.6.1.4.1.171.")) << model.deviceType;
      EXPECT_TRUE(model.save.oid.ends_with(".0")) << model.deviceType;
    }
  }
}

// Save objects differ per model: KVN4420-10 and KRT4210 share an OID but save with "5" and "3",
// while KVN4620 uses another OID.
TEST(TrafficModels, SaveThroughTheModelsObjectWithItsValue) {
  struct Case {
    const char* deviceType;
    const char* saveOid;
    const char* saveValue;
  };
  const Case cases[] = {
      {"KVN4420-10", "1.3.6.1.4.1.171.12.1.2.6.0", "5"},
      {"KRT4210", "1.3.6.1.4.1.171.12.1.2.6.0", "3"},
      {"KVN4620", "1.3.6.1.4.1.171.12.1.2.18.4.0", "3"},
  };
  for (const Case& c : cases) {
    const TrafficModel* model = framework::FindModelRow(TrafficModels(), c.deviceType);
    ASSERT_NE(model, nullptr) << c.deviceType;
    EXPECT_EQ(model->save.oid, c.saveOid) << c.deviceType;
    EXPECT_EQ(model->save.value, c.saveValue) << c.deviceType;
  }
}

}  // namespace
}  // namespace mervel
