// A feature page in a wizard sheet of its own, driven through the scripted
// front end against switches of the in-memory agent: the fixture every
// feature page's tests build on.
//
// The test executable embeds its module's resource script
// (orvex_embed_resources), which the harness registers as the module's
// resources.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/device_page/device_record.h"
#include "framework/device_page/wizard_context.h"
#include "framework/wizard/traffic_wizard.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/ui/testing/scripted_front_end.h"

namespace framework::testing_page {

using platform::ui::ModalDriver;

// A chosen switch with the communities "public" and "private".
[[nodiscard]] CDeviceRecord Record(const std::string& ip, const std::string& deviceType);
// Bytes from numbers: Bytes({0x0F, 0, 0xFF}).
[[nodiscard]] std::string Bytes(std::initializer_list<int> values);
// "first" to "last" as decimal texts.
[[nodiscard]] std::vector<std::string> Numbers(int first, int last);
// An OID from dotted text (the text must be one).
[[nodiscard]] platform::snmp::Oid O(std::string_view text);
[[nodiscard]] platform::snmp::Value Integer(int number);
[[nodiscard]] platform::snmp::Value Octets(std::string bytes);

// One SET binding a switch received: OID and value, INTEGERs as decimal
// text, every other value as upper-case hex of its bytes.
using ReceivedBinding = std::pair<std::string, std::string>;

class FeaturePageHarness : public ::testing::Test {
 protected:
  // `constants` (the page's and the device page's dialog ids, the wizard's
  // variant) must outlive the harness; `moduleName` names the registered
  // resources.
  FeaturePageHarness(const WizardConstants& constants, const char* moduleName);
  ~FeaturePageHarness() override;

  // Runs `Page` as the second page of a sheet whose first page stores
  // `choice_` on Next; the sheet starts on the page with `records` chosen.
  // The script runs while the sheet is modal; an open sheet is then
  // finished.
  template <class Page>
  void Run(const std::vector<CDeviceRecord>& records,
           const std::function<void(ModalDriver&, Page&)>& script) {
    RunSheet(
        records,
        [](const WizardContext& context, CTrafficWizard& sheet) -> std::unique_ptr<CPropertyPage> {
          return std::make_unique<Page>(context, sheet);
        },
        [&](ModalDriver& run, CPropertyPage& page) { script(run, static_cast<Page&>(page)); });
  }

  // The SET bindings `target` received, in order.
  [[nodiscard]] static std::vector<ReceivedBinding> Sets(
      const platform::snmp::MemorySwitch& target);
  // Each error the front end reported fails the test.
  void ExpectNoUiErrors() const;

  std::shared_ptr<platform::snmp::MemoryAgent> agent_ =
      std::make_shared<platform::snmp::MemoryAgent>();
  std::unique_ptr<platform::snmp::ScopedTransport> transport_;
  // What the first page stores on Next.
  std::vector<CDeviceRecord> choice_;
  platform::ui::ScriptedFrontEnd ui_;

 private:
  using PageFactory =
      std::function<std::unique_ptr<CPropertyPage>(const WizardContext&, CTrafficWizard&)>;
  void RunSheet(const std::vector<CDeviceRecord>& records, const PageFactory& makePage,
                const std::function<void(ModalDriver&, CPropertyPage&)>& script);

  const WizardConstants& constants_;
  HINSTANCE resources_;
};

// The result column ("Succeed", "Fail" or empty) of every row of status list
// `statusList`, top to bottom.
[[nodiscard]] std::vector<std::string> StatusResults(const ModalDriver& run, int statusList);

// The harness for one page class: `Page` runs in the sheet, and its status
// list has the id `StatusList`.
template <class Page, int StatusList>
class FeaturePageTest : public FeaturePageHarness {
 protected:
  using PageScript = std::function<void(ModalDriver&, Page&)>;
  using FeaturePageHarness::FeaturePageHarness;

  void Run(const std::vector<CDeviceRecord>& records, const PageScript& script) {
    FeaturePageHarness::Run<Page>(records, script);
  }

  // The result column of the page's status list.
  [[nodiscard]] static std::vector<std::string> StatusColumn(const ModalDriver& run) {
    return StatusResults(run, StatusList);
  }
};

}  // namespace framework::testing_page
