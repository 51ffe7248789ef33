// The ACL wizard run against the console stand-in in this process, driven
// through the scripted front end: Corvane's resources (embedded in the test)
// and constants, a console with a small map, and a feature registry that
// offers some device types to the ACL wizard.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/page_index.h"
#include "console/services/console_services.h"
#include "platform/registry/registry.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/support/temp_dir.h"
#include "testing/switches/simulated_switch.h"

namespace corvane::tests {

using platform::ui::ModalDriver;

inline constexpr int kTree = 201;
inline constexpr int kList = 202;
// Both confirmation pages: "Apply to Switch" and the device status list.
inline constexpr int kApplyButton = 350;
inline constexpr int kDeviceStatusList = 367;

// The object every model's save request sets.
inline constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";

// Submaps of the test map (root "0", domain "Campus").
inline constexpr LONG kBuildingA = 2;  // three KRT4110, 10.0.0.10 selected in the console
inline constexpr LONG kBig = 3;        // twelve KRT4110
inline constexpr LONG kCases = 4;      // KVN4620, kvn4620, KRT4120 (not served), KRT4110
inline constexpr LONG kLab = 5;        // two KVN4520: 10.0.5.1, 10.0.5.2
inline constexpr LONG kSimulated = 6;  // a KVN4620 at 127.0.0.121, community read-61
inline constexpr LONG kRouters = 7;    // a KRT4210 (10.0.7.1) and a KRT4310 (10.0.7.2)
inline constexpr LONG kEdge = 8;       // a KVN4420-10 at 10.0.8.1
inline constexpr LONG kNamed = 9;      // a KRT4220 at 10.0.9.1

// A KVN4420-10 at 127.0.0.122, community read-101.
inline constexpr LONG kSimulatedEdge = 10;

// Corvane's resources as the test registered them.
HINSTANCE CorvaneResources();

// A switch of the in-memory agent: its model's fixture and communities.
struct SwitchOfModel {
  const char* ip;
  const char* model;
  const char* writeCommunity;
  const char* readCommunity;
};

class AclWizardTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the wizard once with the opened submap `opened`; `script` plays
  // the user.
  void Run(LONG opened, platform::ui::ScriptedFrontEnd::Script script);

  // Sets a value of HKEY_CURRENT_USER or HKEY_CLASSES_ROOT (a text).
  static void SetText(HKEY root, const std::string& key, const char* name,
                      const std::string& value);

  // No refused steps, unexpected boxes or runs.
  void ExpectNoUiErrors() const;

  // Adds the switches to the in-memory agent, each loaded with its model's
  // fixture.
  void Load(std::initializer_list<SwitchOfModel> switches);
  // A fresh agent (no switches) behind the transport.
  void ResetAgent();

  // Starts the simulated switch of the submap kSimulated (a KVN4620 at
  // 127.0.0.121) or kSimulatedEdge (a KVN4420-10 at 127.0.0.122), with its
  // communities, on a free port and sends every request to it through the
  // network; null, with a failure, when it does not start.
  testing_switches::SimulatedSwitch* StartSimulatedSwitch(LONG submap = kSimulated);

  // The switches the pages read: none unless a test adds them, so that an
  // address answers nothing, at once.
  std::shared_ptr<platform::snmp::MemoryAgent> agent_ =
      std::make_shared<platform::snmp::MemoryAgent>();
  std::optional<platform::snmp::ScopedTransport> transport_;
  testing_support::TempDir settings_;
  testing_support::TempDir workDir_;
  std::optional<testing_support::CurrentDirectory> inWorkDir_;
  std::optional<console::ConsoleServicesHost> console_;
  platform::ui::ScriptedFrontEnd ui_;
  std::optional<testing_switches::SimulatedSwitch> simulated_;
};

// One binding a switch received: its OID and, for an INTEGER, its value.
struct SentSet {
  std::string oid;
  std::int64_t integer = -1;  // -1: another kind
  friend bool operator==(const SentSet&, const SentSet&) = default;
  friend void PrintTo(const SentSet& set, std::ostream* out) {
    *out << set.oid << " = " << set.integer;
  }
};
[[nodiscard]] std::vector<SentSet> SentSets(const platform::snmp::MemorySwitch& sw);
// The OIDs of the SETs `sw` received, in order.
[[nodiscard]] std::vector<std::string> SetOids(const platform::snmp::MemorySwitch& sw);

// The first row of list `id` whose leading cells are `cells`; -1 when none.
[[nodiscard]] int RowOf(const ModalDriver& run, int id, const std::vector<std::string>& cells);

// The running wizard's sheet.
CACLWizard& SheetOf(const ModalDriver& run);

// Waits (bounded) until both readers of the modify-rule page, the active
// page, have ended with no start waiting, then delivers their rows; false
// when they did not end.
bool WaitForModifyRuleReaders(ModalDriver& run);
// Waits (bounded) until both readers of the add-profile page have ended
// with no start waiting, then delivers their rows and word; false when they
// did not end.
bool WaitForAddProfileReaders(ModalDriver& run);
// From the device page to confirmation page `page`: list rows `rows`
// checked (besides any the console checked), Next, radio `modeRadio` of
// the mode page, Next, then `page` made the active page.
void OpenConfirmationPage(ModalDriver& run, std::initializer_list<int> rows, int modeRadio,
                          AclPage page);
// On the add-profile page: ID `id` picked and the type of radio
// `typeRadio`, Next to its definition page `definitionPage`, Add with the
// page's defaults, and Next: the profile confirmation page.
void StageNewProfile(ModalDriver& run, const std::string& id, int typeRadio,
                     AclPage definitionPage);
// Page `index` of the running wizard as `Page`.
template <class Page>
Page& PageOf(const ModalDriver& run, AclPage index) {
  auto* page = dynamic_cast<Page*>(SheetOf(run).PageAt(index));
  EXPECT_NE(page, nullptr) << "page " << index;
  return *page;
}

}  // namespace corvane::tests
