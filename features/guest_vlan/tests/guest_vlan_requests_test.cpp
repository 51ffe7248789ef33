// The requests "Apply to switch" sends for the guest VLAN, and its member-port
// bitmap in each model's width.
#include "features/guest_vlan/guest_vlan_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/conversions/hex_bytes.h"
#include "framework/feature_page/model_table.h"

namespace solvane {
namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  return framework::BytesToHex(std::string(bytes.begin(), bytes.end()));
}

TEST(GuestPortsBitmap, HasTheWidthTheModelTakes) {
  struct Case {
    const char* ports;
    std::size_t width;
    std::string hex;
  };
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
  const Cell ports{.text = "1-3,5,28", .state = framework::CellState::kRead};
  const SetBinding state = IntegerBinding("1.3.6.1.4.1.171.12.30.1.3.0", "2");
  const SetBinding nameSent{"1.3.6.1.4.1.171.12.30.1.1.0", SNMP_VALUE_OCTETS, padded};
  const SetBinding portsSent =
      framework::OctetsBinding("1.3.6.1.4.1.171.12.30.1.2.0", GuestPortsBitmap("1-3,5,28", 4));

  EXPECT_EQ(GuestVlanRequests(model, name, ports),
            (std::vector<framework::SetRequest>{{state}, {nameSent, portsSent}}));
  EXPECT_EQ(GuestVlanRequests(model, Cell{}, ports),
            (std::vector<framework::SetRequest>{{state}, {portsSent}}));
  EXPECT_EQ(GuestVlanRequests(model, name, Cell{}),
            (std::vector<framework::SetRequest>{{state}, {nameSent}}));
  EXPECT_TRUE(GuestVlanRequests(model, Cell{}, Cell{}).empty());
}

}  // namespace
}  // namespace solvane
