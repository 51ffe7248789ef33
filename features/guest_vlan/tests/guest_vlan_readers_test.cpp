// The readings the guest VLAN readers make of a switch's values.
#include "features/guest_vlan/guest_vlan_readers.h"

#include <gtest/gtest.h>

#include <string>

namespace solvane {
namespace {

using framework::Cell;
using framework::WalkRow;

Cell Read(std::string text) {
  return {.text = std::move(text), .state = framework::CellState::kRead};
}
GuestVlanReading Read(std::string name, std::string ports) {
  return {Read(std::move(name)), Read(std::move(ports))};
}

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
  std::string ports50And256(40, '\0');
  ports50And256[6] = '\x40';   // port 50
  ports50And256[31] = '\x01';  // port 256
  ports50And256[32] = '\xFF';  // beyond the 32 bytes read
  const Case cases[] = {
      {"ports 1, 2, 3 and 5", {"guests", ports1235}, false, false, Read("guests", "1-3,5")},
      {"no port set", {"guests", std::string(4, '\0')}, false, false, Read("guests", "")},
      {"a bitmap shorter than read", {"g", "\xC0"}, false, false, Read("g", "1-2")},
      {"no bitmap at all", {"g"}, false, false, {Read("g"), Cell{}}},
      {"narrow: ports 1-32 only", {"g", port33And64}, false, false, Read("g", "")},
      {"wide: ports 1-64", {"g", port33And64}, false, true, Read("g", "33,64")},
      {"32 bytes: ports 1-256", {"g", ports50And256}, true, false, Read("g", "50,256")},
      {"a name in a fixed-width field, its bytes kept",
       {std::string("staff\0\0\0", 8), ports1235},
       false,
       false,
       {{.text = "staff",
         .state = framework::CellState::kRead,
         .asRead = std::string("staff\0\0\0", 8)},
        Read("1-3,5")}},
      {"an empty name", {"", ports1235}, true, false, Read("", "1-3,5")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.form32 ? GuestVlanOf32(c.values) : GuestVlanOf8(c.values, c.wide), c.expected)
        << c.what;
  }
}

// A value of another kind (the name or the bitmap answered as an INTEGER) is
// a cell not read: shown empty, never sent.
TEST(GuestVlanReadings, AValueOfAnotherKindIsNotRead) {
  WalkRow nameOfOtherKind{"", std::string("\xE8\0\0\0", 4)};
  nameOfOtherKind.MarkNotRead(0);
  EXPECT_EQ(GuestVlanOf8(nameOfOtherKind, false), (GuestVlanReading{Cell{}, Read("1-3,5")}));
  WalkRow portsOfOtherKind{"guests", ""};
  portsOfOtherKind.MarkNotRead(1);
  EXPECT_EQ(GuestVlanOf32(portsOfOtherKind), (GuestVlanReading{Read("guests"), Cell{}}));
}

}  // namespace
}  // namespace solvane
