// The model table, the readings the readers make of a switch's values and
// the requests Apply sends.
#include <gtest/gtest.h>

#include "features/guest_vlan/guest_vlan_models.h"
#include "features/guest_vlan/guest_vlan_readers.h"
#include "features/guest_vlan/guest_vlan_requests.h"
#include "framework/conversions/hex_bytes.h"

namespace solvane {
namespace {

using framework::WalkRow;

// The save object most listed models share. KVN4620 has its own, and its save value is "4" rather
// than "5" or "3".
constexpr const char* kSave = "1.3.6.1.4.1.171.12.1.2.6.0";
constexpr const char* kSaveKvn4620 = "1.3.6.1.4.1.171.12.1.2.18.4.0";

// FindGuestVlanModel matches the device type exactly: a lowercase name, a trailing space or an
// empty type finds no row. Listed rows without OIDs are still found, with reader kNone and a
// portCount of 0.
TEST(GuestVlanModels, MatchExactlyAndKeepRowsWithoutOids) {
  struct Case {
    const char* deviceType;
    bool listed;
    GuestPortsReader reader;  // kNone also for an unlisted type
    int portCount;
    const char* saveOid;
    const char* saveValue;
    // True only for KRT4220, the model whose 8-byte bitmap is read past port 32.
    bool readsWide;
    // 96 only for KVN4620; every other row, listed or not, expects 4.
    std::size_t bitmapBytes;
  };
  const Case cases[] = {
      {"KVN4420-10", true, GuestPortsReader::kPorts8, 10, kSave, "5", false, 4},
      {"KVN-4420", true, GuestPortsReader::kNone, 0, "", "", false, 4},
      {"KVN-4510", true, GuestPortsReader::kNone, 0, "", "", false, 4},
      {"KVN4620", true, GuestPortsReader::kPorts32, 50, kSaveKvn4620, "4", false, 96},
      {"KVN-4410", true, GuestPortsReader::kNone, 0, "", "", false, 4},
      {"KRT-4110", true, GuestPortsReader::kNone, 0, "", "", false, 4},
      {"KRT4210", true, GuestPortsReader::kPorts8, 26, kSave, "3", false, 4},
      {"KRT4310", true, GuestPortsReader::kPorts8, 28, kSave, "5", false, 4},
      {"KRT4220", true, GuestPortsReader::kPorts8, 28, kSave, "5", true, 4},
      // Types the page does not serve: no OIDs, no reads, nothing written.
      {"KVN4520", false, GuestPortsReader::kNone, 0, "", "", false, 4},
      {"KRT4110", false, GuestPortsReader::kNone, 0, "", "", false, 4},
      {"KRT4230", false, GuestPortsReader::kNone, 0, "", "", false, 4},
      {"kvn4620", false, GuestPortsReader::kNone, 0, "", "", false, 4},
      {"KRT4310 ", false, GuestPortsReader::kNone, 0, "", "", false, 4},
      {"", false, GuestPortsReader::kNone, 0, "", "", false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType);
    const GuestVlanModel* model = FindGuestVlanModel(c.deviceType);
    // ASSERT ends the whole test on a mismatch, so later cases go unchecked until this one passes.
    ASSERT_EQ(model != nullptr, c.listed);
    if (!model)
      continue;
    EXPECT_EQ(model->reader, c.reader);
    EXPECT_EQ(model->portCount, c.portCount);
    EXPECT_EQ(model->saveOid, c.saveOid);
    EXPECT_EQ(model->saveValue, c.saveValue);
    EXPECT_EQ(model->readsWide, c.readsWide);
    EXPECT_EQ(model->bitmapBytes, c.bitmapBytes);
  }
  // HasOids must agree with a non-empty nameOid. Every model with OIDs shares the same three
  // objects, stored without the ".0" instance the requests add.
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

// GuestVlanOf8 reads ports 1-32 from the first 4 bytes, or ports 1-64 when wide is set.
// GuestVlanOf32 reads ports 1-256 from 32 bytes. The expected reading is {true, name, ports}.
TEST(GuestVlanReadings, ShowTheNameAndTheBitmapsPortsAsTheModelReadsThem) {
  struct Case {
    const char* what;
    WalkRow values;
    bool form32;
    bool wide;
    GuestVlanReading expected;
  };
  const std::string ports1235("\xE8\x00\x00\x00", 4);
  const std::string port33And64("\x00\x00\x00\x00\x80\x00\x00\x01", 8);
  // A 40-byte bitmap: the low bit of byte 31 is port 32 * 8 = 256. Byte 32 lies past the 32 bytes
  // read, so its 0xFF adds no port.
  std::string ports50And256(40, '\0');
  ports50And256[6] = '\x40';   // port 50
  ports50And256[31] = '\x01';  // port 256
  ports50And256[32] = '\xFF';  // beyond the 32 bytes read
  // port33And64 sets bits only in bytes 4 and 7. Narrow, it therefore shows no port at all, while
  // wide shows "33,64". A bitmap shorter than the width read still shows the ports it holds.
  const Case cases[] = {
      {"ports 1, 2, 3 and 5", {"guests", ports1235}, false, false, {true, "guests", "1-3,5"}},
      {"no port set", {"guests", std::string(4, '\0')}, false, false, {true, "guests", ""}},
      {"a bitmap shorter than read", {"g", "\xC0"}, false, false, {true, "g", "1-2"}},
      {"no bitmap at all", {"g"}, false, false, {true, "g", ""}},
      {"narrow: ports 1-32 only", {"g", port33And64}, false, false, {true, "g", ""}},
      {"wide: ports 1-64", {"g", port33And64}, false, true, {true, "g", "33,64"}},
      {"32 bytes: ports 1-256", {"g", ports50And256}, true, false, {true, "g", "50,256"}},
      {"a name in a fixed-width field",
       {std::string("staff\0\0\0", 8), ports1235},
       false,
       false,
       {true, "staff", "1-3,5"}},
      {"an empty name", {"", ports1235}, true, false, {true, "", "1-3,5"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.form32 ? GuestVlanOf32(c.values) : GuestVlanOf8(c.values, c.wide), c.expected)
        << c.what;
  }
}

// Turns a byte vector into the hex text that BytesToHex gives, so bitmaps compare as strings.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  return framework::BytesToHex(std::string(bytes.begin(), bytes.end()));
}

// GuestPortsBitmap gives 96 bytes for a width of 96, holding ports 1-128 only. Any other width
// gives 4 bytes with ports 1-32. A port past those limits is dropped without notice.
TEST(GuestPortsBitmap, HasTheWidthTheModelTakes) {
  struct Case {
    const char* ports;
    std::size_t width;
    std::string hex;
  };
  // Held as a std::string so that + joins it to the padding zeros.
  const std::string e0 = "E0";
  const Case cases[] = {
      {"1-3", 4, "E0000000"},
      {"1-3,5,28", 4, "E8000010"},
      {"1-3,33", 4, "E0000000"},  // beyond 32 ports
      {"", 4, "00000000"},
      {"1-3", 8, "E0000000"},  // any width but 96 sends 4 bytes
      {"1-3", 96, e0 + std::string(190, '0')},
      {"50", 96, std::string(12, '0') + "40" + std::string(178, '0')},
      {"128", 96, std::string(30, '0') + "01" + std::string(160, '0')},
      {"129", 96, std::string(192, '0')},  // beyond 128 ports
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(GuestPortsBitmap(c.ports, c.width)), c.hex) << c.ports << " in " << c.width;
}

// The first request sets the state to INTEGER 2 on its own. The second carries the name and the
// ports together, each OID being the model's object plus ".0". Ports 1-3, 5 and 28 in 4 bytes come
// out as E8 00 00 10.
TEST(GuestVlanRequests, SetTheStateThenTheNameWithThePorts) {
  using framework::IntegerBinding;
  using framework::OctetsBinding;
  const std::vector<std::uint8_t> staff = {'s', 't', 'a', 'f', 'f'};
  const std::vector<std::uint8_t> ports4 = {0xE8, 0x00, 0x00, 0x10};
  EXPECT_EQ(GuestVlanRequests(*FindGuestVlanModel("KRT4310"), "staff", "1-3,5,28"),
            (std::vector<framework::SetRequest>{
                {IntegerBinding("1.3.6.1.4.1.171.12.30.1.3.0", "2")},
                {OctetsBinding("1.3.6.1.4.1.171.12.30.1.1.0", staff),
                 OctetsBinding("1.3.6.1.4.1.171.12.30.1.2.0", ports4)},
            }));

  // On KVN4620 an empty name goes out as empty octets. The ports binding takes the model's 96
  // bytes.
  const auto kvn4620 = GuestVlanRequests(*FindGuestVlanModel("KVN4620"), "", "50");
  ASSERT_EQ(kvn4620.size(), 2u);
  ASSERT_EQ(kvn4620[1].size(), 2u);
  EXPECT_EQ(kvn4620[1][0], OctetsBinding("1.3.6.1.4.1.171.12.30.1.1.0", {}))
      << "an empty name goes out as it is";
  EXPECT_EQ(kvn4620[1][1].value.size(), 96u);
}

}  // namespace
}  // namespace solvane
