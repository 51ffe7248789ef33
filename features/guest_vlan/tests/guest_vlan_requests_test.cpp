// The requests "Apply to switch" sends for the guest VLAN: its member-port
// bitmap as read, in the width it was read in, or in the model's.
#include "features/guest_vlan/guest_vlan_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/feature_page/model_table.h"
#include "framework/switch_access/port_map_cells.h"

namespace solvane {
namespace {

TEST(GuestVlanRequests, SetTheStateThenTheNameWithThePorts) {
  using framework::IntegerBinding;
  using framework::OctetsBinding;
  using framework::SetCell;
  const std::vector<std::uint8_t> staff = {'s', 't', 'a', 'f', 'f'};
  const std::vector<std::uint8_t> ports4 = {0xE8, 0x00, 0x00, 0x10};
  EXPECT_EQ(GuestVlanRequests(*framework::FindModelRow(GuestVlanModels(), "KRT4310"),
                              SetCell("staff"), SetCell("1-3,5,28")),
            (std::vector<framework::SetRequest>{
                {IntegerBinding("1.3.6.1.4.1.171.12.30.1.3.0", "2")},
                {OctetsBinding("1.3.6.1.4.1.171.12.30.1.1.0", staff),
                 OctetsBinding("1.3.6.1.4.1.171.12.30.1.2.0", ports4)},
            }));

  const auto kvn4620 = GuestVlanRequests(*framework::FindModelRow(GuestVlanModels(), "KVN4620"),
                                         SetCell(""), SetCell("50"));
  ASSERT_EQ(kvn4620.size(), 2u);
  ASSERT_EQ(kvn4620[1].size(), 2u);
  EXPECT_EQ(kvn4620[1][0], OctetsBinding("1.3.6.1.4.1.171.12.30.1.1.0", {}))
      << "an empty name goes out as it is";
  EXPECT_EQ(kvn4620[1][1].value.size(), 96u);
}

// Only what was read or set goes out: a name read as its bytes came, and
// nothing at all, the state included, when neither was read nor set.
TEST(GuestVlanRequests, SendOnlyWhatWasReadOrSet) {
  using framework::Cell;
  using framework::IntegerBinding;
  using framework::SetBinding;
  const GuestVlanModel& model = *framework::FindModelRow(GuestVlanModels(), "KRT4310");
  const std::string padded("staff\0\0\0", 8);
  const Cell name{.text = "staff", .state = framework::CellState::kRead, .asRead = padded};
  // Read in 8 bytes on a model whose bitmaps the page makes in 4: port 33
  // goes back too.
  const std::string bitmap("\xE8\x00\x00\x10\x80\x00\x00\x00", 8);
  const Cell ports = framework::ReadPortMapCell(framework::WalkRow{bitmap}, 0);
  ASSERT_EQ(ports.text, "1-3,5,28,33");
  const SetBinding state = IntegerBinding("1.3.6.1.4.1.171.12.30.1.3.0", "2");
  const SetBinding nameSent{"1.3.6.1.4.1.171.12.30.1.1.0", SNMP_VALUE_OCTETS, padded};
  const SetBinding portsSent{"1.3.6.1.4.1.171.12.30.1.2.0", SNMP_VALUE_OCTETS, bitmap};

  EXPECT_EQ(GuestVlanRequests(model, name, ports),
            (std::vector<framework::SetRequest>{{state}, {nameSent, portsSent}}));
  EXPECT_EQ(GuestVlanRequests(model, Cell{}, ports),
            (std::vector<framework::SetRequest>{{state}, {portsSent}}));
  EXPECT_EQ(GuestVlanRequests(model, name, Cell{}),
            (std::vector<framework::SetRequest>{{state}, {nameSent}}));
  EXPECT_TRUE(GuestVlanRequests(model, Cell{}, Cell{}).empty());

  // Changed, the ports go out in the width they were read in; a port that
  // width cannot hold, never.
  const std::vector<std::uint8_t> port40 = {0, 0, 0, 0, 0x01, 0, 0, 0};
  EXPECT_EQ(GuestVlanRequests(model, Cell{}, framework::TakenCell(ports, "40")),
            (std::vector<framework::SetRequest>{
                {state}, {framework::OctetsBinding("1.3.6.1.4.1.171.12.30.1.2.0", port40)}}));
  EXPECT_TRUE(GuestVlanRequests(model, Cell{}, framework::TakenCell(ports, "65")).empty());
}

}  // namespace
}  // namespace solvane
