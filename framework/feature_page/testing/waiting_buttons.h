// What the person does on a feature page while one of its reads still waits
// for the switch: a button that acts on what that read fills changes nothing
// and says the switch is still being read, a control that edits it is
// disabled until the read ends, and a global setting the person chooses
// before its value arrives stays. One table of cases over the seven pages
// (WaitingCases); each page runs its own rows (WaitingCasesOf) through
// WaitingButtonsTest, giving its switches, steps and SETs in a WaitingPage.
// Each case is checked by what the page shows before and after the step,
// the messages, and, once the read has ended and Apply was pressed, the SETs
// that reached each of two chosen switches (the one read, whose read is
// held, and another holding the same) and both switches read again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/feature_page/testing/feature_page_harness.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/snmp/testing/memory_agent.h"

namespace framework::testing_page {

enum class FeaturePage : std::uint8_t {
  kTraffic,
  kGuestVlan,
  kScreening,
  kMac,
  kStorm,
  kLoopback,
  kPortSecurity,
};

// The read the switch holds while the person acts; every other read of the
// page has ended.
enum class HeldRead : std::uint8_t {
  kPorts,             // the port list's read
  kList,              // the list the page adds rows to (DHCP filters, MAC database)
  kBindings,          // port security's binding states
  kGuestVlanScalars,  // the guest VLAN's name and ports
  kVlanNames,         // the switch's VLAN names
  kGlobals,           // the global settings
};

// What the person does meanwhile.
enum class WaitingStep : std::uint8_t {
  kUpdate,        // Update (after what edits the page's controls still allow)
  kAll,           // ALL
  kEditor,        // the port editor
  kAdd,           // a new row: DHCP Add, the MAC entry's Update of a new address
  kDelete,        // DHCP Delete
  kChooseGlobal,  // a global setting chosen (or typed)
};

enum class WaitOutcome : std::uint8_t {
  kSaysStillReading,  // the page shows nothing changed, kButtonWaitsText says why
  kDisabled,          // the control is disabled until the read ends
  kChoiceStays,       // the setting chosen stays when its value arrives; Apply sends it
};

struct WaitingCase {
  const char* name;  // the test's name
  FeaturePage page;
  HeldRead held;
  WaitingStep step;
  WaitOutcome outcome;

  friend void PrintTo(const WaitingCase& c, std::ostream* out) { *out << c.name; }
};

// Every case, the seven pages'.
[[nodiscard]] const std::vector<WaitingCase>& WaitingCases();
// The cases of `page`.
[[nodiscard]] std::vector<WaitingCase> WaitingCasesOf(FeaturePage page);
[[nodiscard]] std::string WaitingCaseName(const ::testing::TestParamInfo<WaitingCase>& param);

// How a read is held: the requests of `type` whose first object is `object`
// or below it (GatedTransport).
struct HeldRequests {
  platform::snmp::PduType type;
  std::string object;
};

// What a page gives its cases.
struct WaitingPage {
  // The switch read (the second chosen one is ClickedRecord of it); both
  // hold what `fill` puts.
  CDeviceRecord record;
  std::function<void(platform::snmp::MemorySwitch&)> fill;
  std::map<HeldRead, HeldRequests> held;
  // The person's step of each (read held, step) of the page's cases that
  // presses; the control of each that is disabled.
  std::map<std::pair<HeldRead, WaitingStep>, std::function<void(ModalDriver&)>> steps;
  std::map<WaitingStep, int> controls;
  // What the reading fills, as the page shows it: a waiting step changes
  // none of it.
  std::function<std::vector<std::string>(const ModalDriver&)> shown;
  // What Apply sends each switch once the read has ended: with nothing set,
  // and with the global chosen (kChoiceStays).
  std::vector<ReceivedBinding> asRead;
  std::vector<ReceivedBinding> withChoice;
};

// The cases on the page of `PageTest` (its FeaturePageTest):
//
//   class StormWaitingButtons : public WaitingButtonsTest<StormPageTest> {};
//   TEST_P(StormWaitingButtons, WaitForTheReadingTheyActOn) {
//     RunWaitingCase(kWaitingPage);
//   }
//   INSTANTIATE_TEST_SUITE_P(Cases, StormWaitingButtons,
//                            ::testing::ValuesIn(WaitingCasesOf(FeaturePage::kStorm)),
//                            WaitingCaseName);
template <class PageTest>
class WaitingButtonsTest : public PageTest, public ::testing::WithParamInterface<WaitingCase> {
 protected:
  void RunWaitingCase(const WaitingPage& page) {
    const WaitingCase& c = GetParam();
    const auto switches = this->AddTwoSwitches(page.record, page.fill, page.fill);
    const HeldRequests& held = page.held.at(c.held);
    const auto gate =
        std::make_shared<GatedTransport>(this->agent_, page.record.m_strIP, held.type, held.object);
    {
      const platform::snmp::ScopedTransport gated(gate);
      this->Run(switches.chosen, [&](ModalDriver& run, auto& p) {
        ASSERT_TRUE(gate->WaitUntilHeld());
        // Every other read has ended: the page has all it read but this.
        ASSERT_TRUE(run.WaitUntil([&] { return p.Readers().ReadingCount() == 1; }));
        run.Pump();
        const std::vector<std::string> before = page.shown(run);
        if (c.outcome == WaitOutcome::kDisabled) {
          EXPECT_FALSE(run.IsEnabled(page.controls.at(c.step))) << "disabled while read";
        } else {
          page.steps.at({c.held, c.step})(run);
        }
        EXPECT_EQ(page.shown(run), before) << "nothing the reading fills changed";
        EXPECT_EQ(this->ui_.MessageTexts(), MessagesOf(c.outcome));
        gate->Open();
        ASSERT_TRUE(WaitForReaders(run, p));
        run.Pump();
        if (c.outcome == WaitOutcome::kDisabled) {
          EXPECT_TRUE(run.IsEnabled(page.controls.at(c.step))) << "enabled once read";
        }
        ASSERT_TRUE(run.ClickButton(kApplyButtonId));
        EXPECT_EQ(this->StatusColumn(run),
                  (std::vector<std::string>{kStatusSucceed, kStatusSucceed}));
      });
      gate->Open();
    }
    EXPECT_EQ(this->ui_.MessageTexts(), MessagesOf(c.outcome));
    const std::vector<ReceivedBinding>& sent =
        c.outcome == WaitOutcome::kChoiceStays ? page.withChoice : page.asRead;
    this->ExpectSentAndHeld(switches, sent, sent);
    this->ExpectNoUiErrors();
  }

 private:
  static std::vector<std::string> MessagesOf(WaitOutcome outcome) {
    if (outcome == WaitOutcome::kSaysStillReading)
      return {kButtonWaitsText};
    return {};
  }
};

}  // namespace framework::testing_page
