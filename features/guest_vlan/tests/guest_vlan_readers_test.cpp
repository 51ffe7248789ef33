// The readings the guest VLAN reader makes of a switch's values.
#include "features/guest_vlan/guest_vlan_readers.h"

#include <gtest/gtest.h>

#include <string>

namespace solvane {
namespace {

using framework::Cell;
using framework::WalkRow;

// Builds the expected cell for a value read as text, with only its text and its kRead state set.
Cell Read(std::string text) {
  return {.text = std::move(text), .state = framework::CellState::kRead};
}
// A bitmap read as `bytes`, shown as `ports`.
Cell ReadMap(std::string ports, std::string bytes) {
  return {
      .text = std::move(ports), .state = framework::CellState::kRead, .asRead = std::move(bytes)};
}

// Each case feeds GuestVlanOf a row of the name then the bitmap, and compares both cells of the
// reading. A missing bitmap gives an empty Cell{}.
TEST(GuestVlanReadings, ShowTheNameAndEveryPortOfTheBitmap) {
  struct Case {
    const char* what;
    WalkRow values;
    GuestVlanReading expected;
  };
  // 0xE8 is 1110 1000. Taking the top bit of byte 0 as port 1, that sets ports 1, 2, 3 and 5.
  const std::string ports1235("\xE8\x00\x00\x00", 4);
  const std::string krt4220("\xE8\x00\x00\x10\x80\x00\x00\x00", 8);  // 1-3,5,28,33
  const std::string port33And64("\x00\x00\x00\x00\x80\x00\x00\x01", 8);
  // Each byte holds 8 ports. Byte 6 holds ports 49-56, and 0x40 is its second bit, which is port
  // 50. The low bit of byte 95 is port 96 * 8 = 768.
  std::string ports50And768(96, '\0');
  ports50And768[6] = '\x40';   // port 50
  ports50And768[95] = '\x01';  // port 768
  const std::string empty4(4, '\0');
  // Only "staff" is shown, while asRead keeps all 8 bytes of the field.
  const std::string padded("staff\0\0\0", 8);
  const Case cases[] = {
      {"ports 1, 2, 3 and 5", {"guests", ports1235}, {Read("guests"), ReadMap("1-3,5", ports1235)}},
      {"no port set", {"guests", empty4}, {Read("guests"), ReadMap("", empty4)}},
      {"a bitmap of one byte", {"g", "\xC0"}, {Read("g"), ReadMap("1-2", "\xC0")}},
      {"no bitmap at all", {"g"}, {Read("g"), Cell{}}},
      {"8 bytes: port 33 too", {"g", krt4220}, {Read("g"), ReadMap("1-3,5,28,33", krt4220)}},
      {"8 bytes: ports 33 and 64", {"g", port33And64}, {Read("g"), ReadMap("33,64", port33And64)}},
      {"96 bytes", {"g", ports50And768}, {Read("g"), ReadMap("50,768", ports50And768)}},
      {"a name in a fixed-width field, its bytes kept",
       {padded, ports1235},
       {{.text = "staff", .state = framework::CellState::kRead, .asRead = padded},
        ReadMap("1-3,5", ports1235)}},
      {"an empty name", {"", ports1235}, {Read(""), ReadMap("1-3,5", ports1235)}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GuestVlanOf(c.values), c.expected) << c.what;
}

// A value of another kind (the name or the bitmap answered as an INTEGER) is
// a cell not read: shown empty, never sent.
TEST(GuestVlanReadings, AValueOfAnotherKindIsNotRead) {
  const std::string ports1235("\xE8\0\0\0", 4);
  WalkRow nameOfOtherKind{"", ports1235};
  // Marks column 0 as answered in another kind. The name then comes back as an empty Cell{}, while
  // the bitmap is still read.
  nameOfOtherKind.MarkNotRead(0);
  EXPECT_EQ(GuestVlanOf(nameOfOtherKind), (GuestVlanReading{Cell{}, ReadMap("1-3,5", ports1235)}));
  WalkRow portsOfOtherKind{"guests", ""};
  // The bitmap of another kind gives an empty cell, but the name still reads as "guests".
  portsOfOtherKind.MarkNotRead(1);
  EXPECT_EQ(GuestVlanOf(portsOfOtherKind), (GuestVlanReading{Read("guests"), Cell{}}));
}

}  // namespace
}  // namespace solvane
