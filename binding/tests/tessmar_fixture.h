// The binding wizard run in this process against the console stand-in,
// driven through the scripted front end: the module's resources (embedded in
// the test binary), a small map with switches of a few models, the feature
// registry offering some of them, a module state of the test's own, and
// switches of the in-memory agent (none until a test adds one: the others
// answer nothing, at once). The wizard's pauses return at once.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "binding/shared_state.h"
#include "binding/tests/bending_transport.h"
#include "console/services/console_services.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/support/temp_dir.h"

namespace tessmar {
class CTessmarSTEP3;
class CTessmarWIZARD;
struct BindingEntry;

// Test failures print an entry as {ip mac port status mode}.
void PrintTo(const BindingEntry& entry, std::ostream* out);
}  // namespace tessmar

namespace tessmar::tests {

using platform::ui::ModalDriver;

// The wizard `run` shows (a sheet of another class fails the test with
// std::bad_cast).
[[nodiscard]] CTessmarWIZARD& Sheet(ModalDriver& run);

// The module's resources (tessmar.rc).
[[nodiscard]] HINSTANCE TessmarResources();

// String `id` of the module's string table.
[[nodiscard]] std::string TessmarString(UINT id);

// One device of a submap's list: name "sw-<id>", communities "public" and
// "private".
struct TestDevice {
  int id;
  std::string type;
  std::string ip;
};

// Tree path of a submap of the test map (root "0", domain "Campus").
[[nodiscard]] std::vector<std::string> SubmapPath(const std::string& submap);

// The test name of a case of a table whose rows have a `name`.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// Offers `type` to the binding wizard with `value` ("" offers nothing).
void OfferType(const std::string& type, const std::string& value);

class TessmarWizardTest : public ::testing::Test {
 protected:
  // Submaps of the test map.
  static constexpr LONG kLab = 2;  // KVN4420-10 10.0.0.1 (the console's device), KRT4220 10.0.0.2
  static constexpr LONG kOffice = 3;  // kvn4420-10 10.0.0.3, KRT4110 10.0.0.4 (not offered)
  static constexpr LONG kNoSubmap = -1;
  // Page indexes.
  static constexpr int kDevicePage = 0;
  static constexpr int kSurveyModePage = 1;
  static constexpr int kBindingPage = 2;
  static constexpr int kPortPage = 3;
  static constexpr int kGlobalPage = 4;

  void SetUp() override;
  void TearDown() override;

  // Runs the wizard once with the opened submap `opened`; `script` plays
  // the user. Reports the front end's errors as failures.
  void Run(LONG opened, platform::ui::ScriptedFrontEnd::Script script);

  // Replaces submap `id`'s devices.
  void ServeDevices(LONG id, const std::vector<TestDevice>& devices);

  // From now on the switches answer through a BendingTransport, which the
  // test bends.
  std::shared_ptr<BendingTransport> AnswerThroughBending();

  // A switch at `ip` serving the simulated switches' fixture of `model`.
  platform::snmp::MemorySwitch& AddSwitch(const std::string& ip, const std::string& model);

  // From the device page (the console's device chosen) on to page `index`
  // with Next, Auto Scan kept, waiting on the binding table page until its
  // reads have ended (Next stays there while the switch's table is read).
  // False (after a failure) when a step failed.
  [[nodiscard]] static bool NextTo(ModalDriver& run, int index);
  // Waits until the binding table page reads nothing more (its survey, the
  // switch's table among it, and the port count); false (after a failure)
  // when it still reads.
  [[nodiscard]] static bool WaitForBindingPage(ModalDriver& run, const CTessmarSTEP3& page);
  // From the device page to the binding table page in survey `mode` (Scan
  // Mode with the range `from`-`to`), its survey and port count ended
  // unless `waitForReaders` is false; null (after a failure) when it is not
  // shown.
  static CTessmarSTEP3* OpenBindingPage(ModalDriver& run, int mode, const char* from = nullptr,
                                        const char* to = nullptr, bool waitForReaders = true);
  // From the binding table page back to the device page, the switch of row
  // `device` chosen, and on to its binding table page (its reads not waited
  // for).
  [[nodiscard]] static bool ShowTheBindingPageFor(ModalDriver& run, int device);

  // The wizard's pauses return at once; a test may install its own on top.
  platform::snmp::ScopedAccessOptions noPauses_{{.pause = platform::snmp::NoPause}};
  std::shared_ptr<platform::snmp::MemoryAgent> agent_ =
      std::make_shared<platform::snmp::MemoryAgent>();
  std::optional<platform::snmp::ScopedTransport> transport_;
  TessmarModuleState state_;
  std::size_t reportedErrors_ = 0;
  testing_support::TempDir settings_;
  testing_support::TempDir workDir_;
  std::optional<testing_support::CurrentDirectory> inWorkDir_;
  std::optional<console::ConsoleServicesHost> console_;
  platform::ui::ScriptedFrontEnd ui_;
};

}  // namespace tessmar::tests
