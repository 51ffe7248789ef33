// A new reading keeps nothing of the one before: the person clicks row 3 of
// the first switch's ports (Enabled) and its MAC entry, then clicks the
// other switch in the status list, the same one again, or goes Back and
// Next. Both editors are put back (the first port state, the MAC entry
// emptied, the first VLAN name and action), so Update with no edit leaves
// port 1, disabled on both switches, as read, the MAC database's Update is
// refused, and Apply writes the switch shown as it was read. Before, a
// click in the status list left row 3's state and the entry's MAC in the
// editors while From and To stood on port 1: Update then Apply enabled
// port 1 and made the entry on both switches, "Succeed". Checked by each
// switch's SET log and by reading both again.
#include <string>
#include <vector>

#include "features/mac_access_control/tests/mac_page_fixture.h"

namespace macauth::testing_page {
namespace {

using namespace framework::testing_page;

constexpr const char* kModel = "KRT4220";
const std::string kEntryIndex = ".0.17.34.51.68.85";  // 001122334455
constexpr const char* kStaffHex = "7374616666";       // "staff"

// Port 3 enabled; admin state enabled, the local method; 001122334455 in
// "staff".
const MacSwitch kFirst = {.portStates = {2, 2, 1},
                          .globals = std::pair{2, 1},
                          .macs = {{Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), "staff"}}};
// Port 2 enabled; admin state disabled, the local method; no MAC entry.
const MacSwitch kSecond = {.portStates = {2, 1, 2}, .globals = std::pair{1, 1}};

// The port states and globals of `content` as read, then `entries`, then
// the save.
Sent WrittenAsRead(const MacSwitch& content, const Sent& entries = {}) {
  Sent sent;
  for (std::size_t i = 0; i < content.portStates.size(); ++i)
    sent.emplace_back(kPortStateColumn + ("." + std::to_string(i + 1)),
                      std::to_string(content.portStates[i]));
  sent.emplace_back(kAdminOid, std::to_string(content.globals->first));
  sent.emplace_back(kMethodOid, std::to_string(content.globals->second));
  return Concat({sent, entries, {{kSaveOid, "5"}}});
}

// The first switch's entry, made on a switch that was not read.
const Sent kEntryMade = {{kVlanColumn + kEntryIndex, kStaffHex},
                         {kRowStatusColumn + kEntryIndex, "4"}};

class MacNewReadingTest : public MacPageTest {
 protected:
  EditedPage Edited() {
    return {
        .record = Record("10.3.0.1", kModel),
        .fill = [this](platform::snmp::MemorySwitch& target) { FillSwitch(target, kFirst); },
        .fillOther = [this](platform::snmp::MemorySwitch& target) { FillSwitch(target, kSecond); },
        .edit =
            [](ModalDriver& run) {
              ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1));
              ASSERT_TRUE(run.ClickListCell(kMacListId, 0, 0));
            },
        .afterRead =
            [](ModalDriver& run) {
              ASSERT_TRUE(run.ClickButton(kUpdate));
              ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
            },
        .editors =
            [](const ModalDriver& run) {
              return std::vector<std::string>{run.Text(kPortStateComboId), run.Text(kMacEditId),
                                              run.Text(kVlanNameComboId),
                                              run.Text(kRowActionComboId)};
            },
        .untouched = {"Disabled", "", "default", "Create"},
    };
  }
};

const NewReadingRow kNewReadings[] = {
    {NewReading::kOtherSwitchClicked,
     {kInvalidMacMessage},
     WrittenAsRead(kSecond),
     WrittenAsRead(kSecond)},
    {NewReading::kSameSwitchClicked,
     {kInvalidMacMessage},
     WrittenAsRead(kFirst),
     WrittenAsRead(kFirst, kEntryMade)},
    {NewReading::kBackAndNext,
     {kInvalidMacMessage},
     WrittenAsRead(kFirst),
     WrittenAsRead(kFirst, kEntryMade)},
};

FEATURE_PAGE_NEW_READING_CASES(MacNewReading, MacNewReadingTest, Edited(), kNewReadings);

}  // namespace
}  // namespace macauth::testing_page
