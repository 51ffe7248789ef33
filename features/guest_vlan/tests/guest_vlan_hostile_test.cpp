// The page against a switch on loopback whose answers are well formed but
// wrong (testing/switches/hostile_agent.h): the guest VLAN is two scalars read
// in one request, and an answer that does not name them in order is none.
#include <cctype>
#include <memory>
#include <ostream>

#include "features/guest_vlan/tests/guest_vlan_page_fixture.h"
#include "platform/snmp/network_transport.h"
#include "testing/switches/hostile_agent.h"
#include "testing/switches/simulated_switch.h"

namespace solvane::testing_page {
namespace {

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

}  // namespace
}  // namespace solvane::testing_page
