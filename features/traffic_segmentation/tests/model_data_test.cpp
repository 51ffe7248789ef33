// The model table, the rows the readers make of a switch's values and the
// bitmaps Apply sends.
#include <gtest/gtest.h>

#include "features/traffic_segmentation/forwarding_bitmap.h"
#include "features/traffic_segmentation/port_map_reader.h"
#include "features/traffic_segmentation/traffic_models.h"
#include "framework/conversions/hex_bytes.h"

namespace mervel {
namespace {

// Lookup is exact: a lower-case name or a trailing space finds no model, while KVN-4420 and
// KVN-4410 are listed yet read nothing (kNone).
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
    const TrafficModel* model = FindTrafficModel(c.deviceType);
    EXPECT_EQ(model != nullptr, c.listed) << c.deviceType;
    EXPECT_EQ(model ? model->reader : PortMapReader::kNone, c.reader) << c.deviceType;
  }
  // For every listed model, HasOids follows the source-port column alone, and a model with OIDs
  // has its forwarding column under 1.3.6.1.4.1.171 and a save OID ending in the scalar instance
  // .0.
  for (const TrafficModel& model : TrafficModels()) {
    EXPECT_EQ(model.HasOids(), !model.sourcePortColumn.empty()) << model.deviceType;
    if (model.HasOids()) {
      EXPECT_TRUE(model.forwardingPortsColumn.starts_with("1.3.6.1.4.1.171.")) << model.deviceType;
      EXPECT_TRUE(model.saveOid.ends_with(".0")) << model.deviceType;
    }
  }
}

// Renders the bytes as hex text, two upper-case digits each, so a 4-byte bitmap is 8 characters.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  return framework::BytesToHex(std::string(bytes.begin(), bytes.end()));
}

TEST(ForwardingBitmap, HasTheWidthTheModelTakes) {
  // Port 1 is the top bit of byte 0, so ports 1-3 make 0xE0.
  EXPECT_EQ(Hex(ForwardingBitmap("1-3", 4)), "E0000000");
  // Port 64 is the low bit of byte 7, the last of the 8 bytes.
  EXPECT_EQ(Hex(ForwardingBitmap("1,64", 8)), "8000000000000001");
  EXPECT_EQ(Hex(ForwardingBitmap("1-3", 96)), "E0" + std::string(190, '0'));
  // A port past the width is dropped without error; the bitmap does not grow.
  EXPECT_EQ(Hex(ForwardingBitmap("33", 4)), "00000000") << "beyond 32 ports";
  EXPECT_EQ(Hex(ForwardingBitmap("129", 96)), std::string(192, '0')) << "beyond 128 ports";
  // Port 128 is the low bit of byte 15, which is hex characters 30-31.
  EXPECT_EQ(Hex(ForwardingBitmap("128", 96)).substr(30, 2), "01");
  EXPECT_EQ(Hex(ForwardingBitmap("", 4)), "00000000");
}

TEST(PortMapRows, ReadTheFirstBytesOfTheBitmapAsTheModelShowsThem) {
  using framework::WalkRow;
  // Byte 0x0F holds ports 5-8; with the flag false the fifth byte, 0xFF, stays unread, as does
  // byte 7 of wide below.
  const std::string krt4210("\x0F\x00\x00\x00\xFF", 5);
  EXPECT_EQ(PortMapRowOf8(WalkRow{"2", krt4210}, false), (PortMapRow{"2", "5-8"}));
  const std::string wide("\x80\x00\x00\x00\x00\x00\x00\x01\xFF", 9);
  EXPECT_EQ(PortMapRowOf8(WalkRow{"1", wide}, true), (PortMapRow{"1", "1,64"}));
  EXPECT_EQ(PortMapRowOf8(WalkRow{"1", wide}, false), (PortMapRow{"1", "1"}));
  EXPECT_EQ(PortMapRowOf8(WalkRow{"3", "\xC0"}, true), (PortMapRow{"3", "1-2"}));

  // The low bit of byte 31 is port 31*8+8 = 256; byte 32 lies past the 32 bytes this reader takes.
  std::string map32(40, '\0');
  map32[0] = '\x80';
  map32[31] = '\x01';
  map32[32] = '\xFF';  // beyond the 32 bytes read
  EXPECT_EQ(PortMapRowOf32(WalkRow{"28", map32}), (PortMapRow{"28", "1,256"}));
  EXPECT_EQ(PortMapRowOf32(WalkRow{"4"}), (PortMapRow{"4", ""})) << "a missing bitmap";
}

}  // namespace
}  // namespace mervel
