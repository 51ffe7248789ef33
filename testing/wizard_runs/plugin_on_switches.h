// A plug-in module end to end: the console stand-in offers one submap with
// two switches of one model, the plug-in's command runs there, and the
// switches are simulated ones (real snmpd on loopback) whose SET logs show
// what the wizard wrote; the plug-in's pauses return at once. The fixture
// every plug-in's end-to-end test builds on.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/services/console_services.h"
#include "platform/com/guid.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/support/temp_dir.h"
#include "testing/switches/simulated_switch.h"

namespace testing_wizard_runs {

// The module under test and the model its switches are.
struct PlugInUnderTest {
  const char* moduleFile;        // file name in the plug-in directory, "Mervel.so"
  CLSID clsid;                   // the plug-in's class
  const char* featureValueName;  // the value that offers a model to the plug-in, "TRAFFICExe"
  const char* model;             // device type of both switches
  const char* pageCaption;       // the feature page's caption, "Traffic Segmentation"
};

// The plug-in module named `deliverable` ("Mervel", "Solvane", "Wentar",
// "MAC", "Ondrel", "Kastrin", "Velloc", the binding wizard "Tessmar", whose
// page is its last, or the ACL wizard "Corvane", whose page is its IPv4 rule
// page) on switches of `model`.
// An unknown name fails the test and gives a row without module.
[[nodiscard]] PlugInUnderTest FeaturePlugIn(std::string_view deliverable, const char* model);

class PlugInOnSwitchesTest : public ::testing::Test {
 protected:
  static constexpr const char* kFirstIp = "127.0.0.61";
  static constexpr const char* kSecondIp = "127.0.0.62";
  static constexpr LONG kSubmap = 2;

  explicit PlugInOnSwitchesTest(const PlugInUnderTest& plugIn);
  // FeaturePlugIn(deliverable, model).
  PlugInOnSwitchesTest(std::string_view deliverable, const char* model);
  ~PlugInOnSwitchesTest() override;

  // Settings, the console with the submap and the registered module.
  void SetUp() override;
  void TearDown() override;

  // Starts both switches on the model's fixture; the first with
  // `firstOptions`, the second refusing SETs of `refusedOids`. False (with
  // the reason as a test failure) when either could not start.
  [[nodiscard]] bool StartSwitches(const std::vector<std::string>& refusedOids,
                                   const testing_switches::SwitchOptions& firstOptions = {});
  // The same, each switch with its own options.
  [[nodiscard]] bool StartSwitchesWith(const testing_switches::SwitchOptions& firstOptions,
                                       const testing_switches::SwitchOptions& secondOptions);

  // Runs the plug-in's command on the submap; the scripts given to ui_
  // drive the wizard meanwhile. Reports the front end's errors as failures.
  HRESULT RunCommand();

  // On the device page: both switches chosen (the first is checked as the
  // console's selected device), then Next.
  static void ChooseBothSwitches(platform::ui::ModalDriver& run);
  // For a wizard of one switch (the console's selected device, the first,
  // chosen already): Next until the page with `caption` shows. False (after
  // a failure) when it never did.
  [[nodiscard]] static bool NextToPage(platform::ui::ModalDriver& run, const std::string& caption);
  // ChooseBothSwitches, then the feature page must show with the plug-in's
  // caption. False (after a fatal failure) when either went wrong: the
  // script then stops.
  [[nodiscard]] bool OpenFeaturePage(platform::ui::ModalDriver& run) const;
  // Waits (bounded) until the feature page shown has ended its reading, as
  // a person waits before Apply; false when no feature page is shown.
  [[nodiscard]] static bool WaitUntilPageRead(platform::ui::ModalDriver& run);
  // WaitUntilPageRead, then presses "Apply to Switch": status list
  // `statusListId` must then show the first switch with "Succeed" and the
  // second one with `secondResult` ("Fail" for one refusing a SET), and the
  // progress bar stand at 100; then Finish.
  void ApplyAndFinish(platform::ui::ModalDriver& run, int statusListId,
                      const char* secondResult = "Fail") const;

  // The model's fixture file.
  [[nodiscard]] std::string FixturePath() const;

  std::optional<testing_switches::SimulatedSwitch> first_;
  std::optional<testing_switches::SimulatedSwitch> second_;
  platform::ui::ScriptedFrontEnd ui_;
  // A test may install its own on top.
  platform::snmp::ScopedAccessOptions noPauses_{{.pause = platform::snmp::NoPause}};

 private:
  void OfferModel();

  PlugInUnderTest plugIn_;
  testing_support::TempDir settings_;
  testing_support::TempDir workDir_;
  std::optional<testing_support::CurrentDirectory> inWorkDir_;
  std::optional<console::ConsoleServicesHost> console_;
};

}  // namespace testing_wizard_runs
