// Corvane's two commands as the console runs them: the module registered
// through the console's registration step and each class created by CLSID;
// IConsolePlugIn::Execute opens the RADIUS web page or runs the ACL wizard
// on the console's demo data, and answers E_NOTIMPL either way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/host/plugin_catalog.h"
#include "console/services/console_services.h"
#include "platform/com/activation.h"
#include "platform/registry/registry.h"
#include "platform/shell/testing/recording_launcher.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "platform/xml/dom.h"
#include "testing/support/temp_dir.h"

namespace {

using platform::com::MakeGuid;
using platform::ui::ModalDriver;
using Argv = platform::shell::RecordingLauncher::Argv;

// The class whose command opens the RADIUS site; kCorvaneCfg is the one whose command runs the ACL
// wizard.
const CLSID kCorvane = MakeGuid("{675B7A65-506E-4EB5-8B8A-928796B41712}");
const CLSID kCorvaneCfg = MakeGuid("{6E0B0993-B31A-45E4-A308-7DBDA91F9D43}");
constexpr LONG kBuildingA = 2;  // the demo submap with core-1, core-2 and edge-1

// Creates the key or opens it for writing, and stores `value` as REG_SZ. The size counts the
// terminating NUL, so "abc" is written as 4 bytes.
void SetText(HKEY root, const char* key, const char* name, const std::string& value) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(opened);
}

class CorvaneModule : public ::testing::Test {
 protected:
  // The settings directory is set first, before any registry write. The DOM class is registered
  // before the demo data is loaded. The module is registered last, after the KVN4420-10 device
  // type's ACLExe value is in place.
  void SetUp() override {
    platform::registry::SetSettingsDirectory(settings_.Path());
    ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
    std::string error;
    // On failure `error` holds the reason, which the assertion prints.
    auto demo = console::LoadConsoleData(ORVEX_DEMO_DATA_DIR, error);
    ASSERT_TRUE(demo) << error;
    console_.emplace(std::move(*demo));
    SetText(HKEY_CURRENT_USER, "Software\\Ambrel\\Function\\DeviceType\\KVN4420-10", "ACLExe",
            "KVN4420-10");
    ASSERT_EQ(console::RegisterPlugInModule(std::string(ORVEX_PLUGIN_DIR) + "/Corvane.so"), S_OK);
  }
  // Undoes SetUp in reverse order: the console is dropped, the DOM class is revoked, and the
  // settings directory is cleared.
  void TearDown() override {
    console_.reset();
    (void)platform::xml::RevokeDomClass();
    platform::registry::SetSettingsDirectory("");
  }

  testing_support::TempDir settings_;
  testing_support::TempDir workDir_;
  // Declared after workDir_, so it is built from an existing path and destroyed before that
  // directory is.
  testing_support::CurrentDirectory inWorkDir_{workDir_.Path()};
  std::optional<console::ConsoleServicesHost> console_;
  platform::ui::ScriptedFrontEnd ui_;
  platform::shell::RecordingLauncher launcher_;
};

TEST_F(CorvaneModule, TheRadiusCommandStartsTheAssociatedBrowserOnTheSite) {
  SetText(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", nullptr, "\"/usr/bin/browser\" %1");
  SetText(HKEY_CURRENT_USER, "Software\\Ambrel\\OrvexNMS\\Settings", "RadiusSite",
          "http://127.0.0.1/radius");
  EXPECT_EQ(console::RunCommand(kCorvane, kBuildingA), E_NOTIMPL);
  EXPECT_EQ(launcher_.Started(),
            (std::vector<Argv>{{"/usr/bin/browser", "http://127.0.0.1/radius"}}));

  // Without an association: the message, and no start.
  ASSERT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "http\\shell\\open\\command"), ERROR_SUCCESS);
  // One answer for the message box that the failed browser lookup shows.
  ui_.QueueAnswer(IDOK);
  EXPECT_EQ(console::RunCommand(kCorvane, kBuildingA), E_NOTIMPL);
  EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{"Failed to get IE path !"}));
  // The launcher's log accumulates across both runs, so it still holds only the first run's start.
  EXPECT_EQ(launcher_.Started().size(), 1u);
  EXPECT_TRUE(ui_.Errors().empty());
}

TEST_F(CorvaneModule, TheAclCommandRunsTheWizardFromItsDevicePage) {
  // Runs the command twice, leaving by Cancel and then by Finish; both runs answer E_NOTIMPL. The
  // second pass also checks that the device list shows nothing carried over from the first.
  for (const bool finish : {false, true}) {
    ui_.ExpectModal([&](ModalDriver& run) {
      EXPECT_EQ(run.Title(), "ACL");
      EXPECT_EQ(run.PageCaption(), "ACL: Device List");
      EXPECT_EQ(run.TreeSelection(201), "Building A");
      EXPECT_EQ(run.ListChecks(202), (std::vector<bool>{true, false, false}))
          << "the console's device, and nothing left of an earlier run";
      ASSERT_TRUE(run.ClickListCheckBox(202, 1));
      ASSERT_TRUE(run.PressNext());
      EXPECT_EQ(run.PageCaption(), "Access Control List");
      ASSERT_TRUE(run.PressNext());
      ASSERT_TRUE(run.ClickButton(209));  // Modify Profile
      ASSERT_TRUE(run.PressNext());
      EXPECT_EQ(run.PageCaption(), "Modify Profile");
      EXPECT_TRUE(finish ? run.PressFinish() : run.PressCancel());
    });
    EXPECT_EQ(console::RunCommand(kCorvaneCfg, kBuildingA), E_NOTIMPL);
  }
  // One modal run for each pass of the loop.
  EXPECT_EQ(ui_.ModalRunCount(), 2);
  EXPECT_TRUE(ui_.Errors().empty());
  EXPECT_TRUE(launcher_.Started().empty());
}

}  // namespace
