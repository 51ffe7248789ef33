// Port maps read whole and written back in the width they were read in.
#include "framework/switch_access/port_map_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace framework {
namespace {

// Width in bytes a map takes when its read tells none: 4 bytes of 8 ports each, so port 32 is the
// highest, as the zero-byte and not-read tests below show.
constexpr std::size_t kModelWidth = 4;
constexpr const char* kOid = "1.2.3";

// Each int becomes one char, so zero bytes and values above 0x7F stay in the string at their
// places.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values)
    bytes += static_cast<char>(value);
  return bytes;
}

// The binding expected for a port map: kOid with the bytes as an octet string, unchanged.
SetBinding Octets(const std::string& bytes) {
  return {kOid, SNMP_VALUE_OCTETS, bytes};
}

TEST(PortMapCells, AMapIsShownWholeAndGoesBackAsItCame) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string shown;
    int highest;  // the highest port it can be written with
  };
  // The highest writable port is the width read times 8 (8 bytes give 64, 5 give 40, 2 give 16),
  // whether that is wider or narrower than the model's 4. In the first case 0xE8 sets the top bits
  // for ports 1-3 and 5, 0x10 in byte 4 is port 28 and 0x80 in byte 5 is port 33.
  const Case cases[] = {
      {"8 bytes", Bytes({0xE8, 0, 0, 0x10, 0x80, 0, 0, 0}), "1-3,5,28,33", 64},
      {"wider than its model's 4", Bytes({0x0F, 0, 0, 0, 0xFF}), "5-8,33-40", 40},
      {"narrower", Bytes({0xC0, 0x01}), "1-2,16", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Column 1 of a row whose column 0 holds the port number.
    const Cell map = ReadPortMapCell(WalkRow{"1", c.bytes}, 1);
    EXPECT_EQ(map, (Cell{.text = c.shown, .state = CellState::kRead, .asRead = c.bytes}));
    EXPECT_EQ(PortMapWidth(map, kModelWidth), c.bytes.size());
    EXPECT_EQ(HighestWritablePort(map, kModelWidth), c.highest);
    EXPECT_EQ(PortMapCellBinding(kOid, map, kModelWidth), Octets(c.bytes));
  }
}

TEST(PortMapCells, AMapChangedIsWrittenInTheWidthItWasReadIn) {
  const Cell read = ReadPortMapCell(WalkRow{Bytes({0xE8, 0, 0, 0x10, 0x80, 0, 0, 0})}, 0);
  // Port 1 is the top bit of byte 1 (0x80) and port 40 the lowest bit of byte 5 (0x01), laid out
  // in the 8 bytes read rather than the model's 4.
  const Cell changed = TakenCell(read, "1,40");
  EXPECT_FALSE(changed.IsRead());
  EXPECT_EQ(PortMapCellBinding(kOid, changed, kModelWidth),
            Octets(Bytes({0x80, 0, 0, 0, 0x01, 0, 0, 0})));
  // Text equal to what was read leaves the cell as read, so its bytes go back untouched.
  EXPECT_EQ(TakenCell(read, "1-3,5,28,33"), read) << "the same ports: still as read";
  // A port the width cannot hold never goes out cut short.
  EXPECT_EQ(PortMapCellBinding(kOid, TakenCell(read, "1,65"), kModelWidth), std::nullopt);
}

// Zero bytes tell no width: the map goes back as it came while unchanged,
// and takes ports as a map the page makes does.
TEST(PortMapCells, AMapReadAsZeroBytesTakesTheModelsWidth) {
  // An empty value still counts as read: it shows as no ports and goes back as zero bytes.
  const Cell empty = ReadPortMapCell(WalkRow{""}, 0);
  EXPECT_EQ(empty, (Cell{.text = "", .state = CellState::kRead, .asRead = ""}));
  EXPECT_EQ(PortMapWidth(empty, kModelWidth), kModelWidth);
  EXPECT_EQ(HighestWritablePort(empty, kModelWidth), 32);
  EXPECT_EQ(PortMapCellBinding(kOid, empty, kModelWidth), Octets(""));
  // Once changed, the empty map takes the model's 4 bytes, so port 33 no longer fits.
  EXPECT_EQ(PortMapCellBinding(kOid, TakenCell(empty, "1-3"), kModelWidth),
            Octets(Bytes({0xE0, 0, 0, 0})));
  EXPECT_EQ(PortMapCellBinding(kOid, TakenCell(empty, "33"), kModelWidth), std::nullopt);
}

TEST(PortMapCells, AMapNotReadTakesTheModelsWidthAndNeverGoesOutUnset) {
  const Cell notRead = ReadPortMapCell(WalkRow{"1"}, 1);
  // The row holds only column 0, so column 1 is missing and the cell is the default, unread one.
  EXPECT_EQ(notRead, Cell{});
  EXPECT_EQ(PortMapWidth(notRead, kModelWidth), kModelWidth);
  EXPECT_EQ(HighestWritablePort(notRead, kModelWidth), 32);
  EXPECT_EQ(PortMapCellBinding(kOid, notRead, kModelWidth), std::nullopt);
  EXPECT_EQ(PortMapCellBinding(kOid, SetCell("1-3"), kModelWidth), Octets(Bytes({0xE0, 0, 0, 0})));
  // An empty set text still goes out, as 4 zero bytes that name no port.
  EXPECT_EQ(PortMapCellBinding(kOid, SetCell(""), kModelWidth), Octets(Bytes({0, 0, 0, 0})));
  EXPECT_EQ(PortMapCellBinding(kOid, SetCell("33"), kModelWidth), std::nullopt);
}

}  // namespace
}  // namespace framework
