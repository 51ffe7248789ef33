// The page against hostile switches: the hostile cases every page is put
// through (framework/feature_page/testing/hostile_switch.h), and a switch on
// loopback whose answers are well formed but wrong
// (testing/switches/hostile_agent.h): the guest VLAN is two scalars read in
// one request, and an answer that does not name them in order is none.
#include <cctype>
#include <memory>
#include <ostream>

#include "features/guest_vlan/tests/guest_vlan_page_fixture.h"
#include "framework/feature_page/vlan_names.h"
#include "platform/snmp/network_transport.h"
#include "testing/switches/hostile_agent.h"
#include "testing/switches/simulated_switch.h"

namespace solvane::testing_page {
namespace {

using namespace framework::testing_page;
using testing_switches::HostileAgent;
using testing_switches::HostileAnswer;

constexpr const char* kAddress = "127.0.0.44";
const std::vector<std::string> kSortedNames = {"default", "guests", "staff"};
// What the page shows when the switch answered its guest VLAN read with
// something else: nothing of it (the VLAN names are a walk of their own).
const Shown kNotRead = {"", "", kSortedNames};

struct ReadCase {
  HostileAnswer answer;
  Shown shown;

  friend void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << testing_switches::NameOf(c.answer);
  }
};

const ReadCase kCases[] = {
    {HostileAnswer::kHonest, {"guests", "1-3,5,28", kSortedNames}},
    // Name and bitmap answered as INTEGERs: no name, no ports. The names of
    // the VLAN walk are no text either.
    {HostileAnswer::kWrongValueKind, {"", "", {"", "", ""}}},
    {HostileAnswer::kOtherOids, kNotRead},
    // The name where the bitmap belongs, and the other way round.
    {HostileAnswer::kReordered, kNotRead},
    {HostileAnswer::kNoBindings, kNotRead},
    {HostileAnswer::kExtraBinding, kNotRead},
    {HostileAnswer::kQueuedNextId, {"guests", "1-3,5,28", kSortedNames}},
};

class GuestVlanHostileTest : public GuestVlanPageTest,
                             public ::testing::WithParamInterface<ReadCase> {
 protected:
  std::uint16_t port_ = testing_switches::FreeSwitchPort({kAddress});
  platform::snmp::ScopedTransport network_{
      std::make_shared<platform::snmp::NetworkTransport>(port_)};
};

TEST_P(GuestVlanHostileTest, ShowsOnlyWhatAnswersItsRead) {
  ASSERT_NE(port_, 0);
  HostileAgent agent(kAddress, port_, GetParam().answer);
  ASSERT_TRUE(agent.ok());
  FillSwitch(agent.objects());
  Run({Record(kAddress, "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    EXPECT_TRUE(WaitForRead(run, page, GetParam().shown));
  });
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(HostileAnswers, GuestVlanHostileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReadCase>& param) {
                           std::string name = testing_switches::NameOf(param.param.answer);
                           std::erase_if(name, [](char c) { return !std::isalnum(c); });
                           return name;
                         });

// A hostile case's switch holding `contents`. Its guest VLAN state is the
// one the page writes ahead of the guest VLAN (and never reads): a switch
// given its own guest VLAN back holds what it held.
void FillHostileSwitch(platform::snmp::MemorySwitch& target, const SwitchContents& contents) {
  FillSwitch(target, contents);
  target.Put(O(kStateOid), Integer(2));
}

// The guest VLAN of a KRT4310 ("guests" on ports 1-3,5,28) and its VLAN
// names; the name goes missing, the VLAN names fall silent after two, the
// guest VLAN read waits. The other switch's guest VLAN is "lobby" on port 8.
const framework::testing_page::HostilePage kHostilePage = {
    .record = Record("10.3.0.1", "KRT4310"),
    .shape = {.featureObjects = {"1.3.6.1.4.1.171.12.30.1"},
              .missingCell = kNameOid,
              .silentWalkColumn = framework::kVlanStaticNameColumn,
              .walkAnswers = 2,
              .heldRead = kNameOid},
    .fill = [](platform::snmp::MemorySwitch& target) { FillHostileSwitch(target, {}); },
    .shown =
        [](const ModalDriver& run) {
          std::vector<std::string> shown = {run.Text(kName), run.Text(kPorts)};
          for (const std::string& name : run.ComboEntries(kCombo))
            shown.push_back(name);
          return shown;
        },
    .fillClicked =
        [](platform::snmp::MemorySwitch& target) {
          FillHostileSwitch(target, {.name = "lobby",
                                     .ports = Bytes({0x01, 0, 0, 0}),
                                     .vlans = {{1, "default"}, {30, "lobby"}}});
        },
};

const Sent kWritten = {{kStateOid, "2"}, {kNameOid, Hex("guests")}, {kPortsOid, "E8000010"}};
const Sent kWrittenAndSaved = {
    {kStateOid, "2"}, {kNameOid, Hex("guests")}, {kPortsOid, "E8000010"}, {kSaveOid, "5"}};

using Shown = std::vector<std::string>;
// Nothing of the guest VLAN shown, the VLAN names all there.
const Shown kGuestVlanNotRead = {"", "", "default", "guests", "staff"};
// The other switch's guest VLAN and names, and what it is written back as.
const Shown kOtherShown = {"lobby", "8", "default", "lobby"};
const Sent kOtherWrittenAndSaved = {
    {kStateOid, "2"}, {kNameOid, Hex("lobby")}, {kPortsOid, "01000000"}, {kSaveOid, "5"}};

const HostileCaseRow kHostileCases[] = {
    {HostileCase::kHonest, {"Succeed"}, kWrittenAndSaved, {}},
    // Nothing read: nothing shown, nothing to send, no switch written or
    // saved.
    {HostileCase::kSilent, {"Fail"}, {}, {kNothingReadText, kNothingSentText}, Shown{"", ""}},
    {HostileCase::kFeatureSilent, {"Fail"}, {}, {kNothingSentText}, kGuestVlanNotRead},
    // The name missing: the switch answers the read with an error, and
    // nothing of the guest VLAN is read.
    {HostileCase::kCellMissing, {"Fail"}, {}, {kNothingSentText}, kGuestVlanNotRead},
    {HostileCase::kOtherKind, {"Fail"}, {}, {kNothingSentText}, kGuestVlanNotRead},
    // Two VLAN names of three: said, and the guest VLAN still goes out.
    {HostileCase::kWalkSilentAfter,
     {"Succeed"},
     kWrittenAndSaved,
     {kTableCutShortText},
     Shown{"guests", "1-3,5,28", "default", "staff"}},
    {HostileCase::kApplyDuringRead, {"Succeed"}, kWrittenAndSaved, {kStillReadingText}},
    // Back and Next while the reads are held: the switch is read again at
    // once for the new visit, and nothing of the earlier one reaches it.
    {HostileCase::kBackAndNextDuringRead, {"Succeed"}, kWrittenAndSaved, {}},
    // A refused SET still lets the next go; no save after either.
    {HostileCase::kSetsRefused, {"Fail"}, kWritten, {}},
    // The state goes unanswered: nothing more.
    {HostileCase::kSetsUnanswered, {"Fail"}, {{kStateOid, "2"}}, {}},
    // The other switch clicked while the first one's reads wait: the page
    // shows the other switch's guest VLAN and names, and both switches get
    // its guest VLAN (before: the first one's, on both).
    {HostileCase::kOtherSwitchClickedDuringRead,
     {"Succeed", "Succeed"},
     kOtherWrittenAndSaved,
     {},
     kOtherShown,
     kOtherWrittenAndSaved},
    // The same when only the guest VLAN read waits and the VLAN names had
    // been read (before: the first switch's guest VLAN beside the other's
    // names, and written to both).
    {HostileCase::kOtherSwitchClickedWhileOneReads,
     {"Succeed", "Succeed"},
     kOtherWrittenAndSaved,
     {},
     kOtherShown,
     kOtherWrittenAndSaved},
};

FEATURE_PAGE_HOSTILE_CASES(GuestVlanPageTest, kHostilePage, kHostileCases);

}  // namespace
}  // namespace solvane::testing_page
