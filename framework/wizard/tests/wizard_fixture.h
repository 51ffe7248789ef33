// A feature wizard run against the console stand-in in this process, driven
// through the scripted front end: a test module's resources and constants in
// both selection variants, a console with a small map, and a feature page
// that records what it was given.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/services/console_services.h"
#include "framework/device_page/wizard_context.h"
#include "framework/wizard/command_run.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/support/temp_dir.h"

namespace framework::testing_wizard {

inline constexpr int kTree = 215;
inline constexpr int kList = 216;
inline constexpr const char* kDevicePageCaption = "Test: Device List";
inline constexpr const char* kFeaturePageCaption = "Test Feature";
inline constexpr const char* kRootCaption = "0";
inline constexpr const char* kNoDevice = "Please select device!";
inline constexpr const char* kMixedTypes = "Please select the same device type!";
inline constexpr const char* kNotOffered = "Haven't developed the  function for the device !";

// The constants of the test module in selection variant `variant`.
const WizardConstants& TestConstants(SelectionVariant variant);
// The test module's resources.
HINSTANCE TestResources();

// What the feature page saw on each activation: the sheet's valid records.
using Activations = std::vector<std::vector<CDeviceRecord>>;

// Device `n` of a submap: name "sw-<n>", id n, address 10.0.0.<n>.
struct TestDevice {
  int id;
  std::string type;
  std::string ip;
  std::string read = "public";
  std::string write = "private";
};

// Tree paths of the test map (root "0", domain "Campus").
std::vector<std::string> SubmapPath(const std::string& submap);

class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs one wizard of `variant` with the opened submap `opened`; `script`
  // plays the user. Returns what the feature page saw.
  Activations Run(SelectionVariant variant, LONG opened,
                  platform::ui::ScriptedFrontEnd::Script script);

  // Replaces submap `id`'s devices.
  void ServeDevices(LONG id, const std::vector<TestDevice>& devices);
  void SelectInConsole(std::optional<std::string> ip);
  std::vector<console::DeviceListRequest> DeviceListRequests() const {
    return console_->DeviceListRequests();
  }
  bool SavedDeviceListExists() const;
  // No refused steps, unexpected boxes or runs.
  void ExpectNoUiErrors() const;

  testing_support::TempDir settings_;
  testing_support::TempDir workDir_;
  std::optional<testing_support::CurrentDirectory> inWorkDir_;
  std::optional<console::ConsoleServicesHost> console_;
  platform::ui::ScriptedFrontEnd ui_;
};

// Submap ids of the test map.
inline constexpr LONG kBuildingA = 2;  // three offered devices, 10.0.0.10 selected in the console
inline constexpr LONG kBig = 3;        // twelve offered devices
inline constexpr LONG kEmpty = 4;
inline constexpr LONG kMixed = 5;      // KVN4520 and kvn4520
inline constexpr LONG kUnoffered = 6;  // kvn4520 and KRT4220 (not offered)

}  // namespace framework::testing_wizard
