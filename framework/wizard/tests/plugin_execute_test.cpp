// Every feature module's command as the console runs it: the module loaded by
// its registration, the opened submap told through the dual interface, then
// IConsolePlugIn::Execute running the two-page wizard on the console's demo
// data through the scripted front end.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "console/host/plugin_catalog.h"
#include "console/services/console_services.h"
#include "platform/com/activation.h"
#include "platform/registry/registry.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "platform/xml/dom.h"
#include "testing/support/temp_dir.h"

namespace {

using platform::com::MakeGuid;
using platform::ui::ModalDriver;
using Checks = std::vector<bool>;

// The tree and list control ids of the device page, the same ones the wizard fixture's dialog
// uses.
constexpr int kTree = 215;
constexpr int kList = 216;
// The console's selected device sits in this submap, so each wizard opens with a check in place.
constexpr LONG kBuildingA = 2;  // the demo submap with core-1, core-2 and edge-1
constexpr const char* kMask = "********";
// Matched character for character, double space included; a module's row may add one trailing
// blank.
constexpr const char* kNotOffered = "Haven't developed the  function for the device !";

// One feature module: the file to register, the class id to run, its value name in the feature
// registry, and the captions its wizard must show.
struct Deliverable {
  const char* module;
  CLSID clsid;
  const char* featureValue;
  const char* sheetCaption;
  const char* devicePageCaption;
  const char* featurePageCaption;
  bool savesDeviceList;      // variant A
  bool notOfferedEndsBlank;  // the message's trailing blank
};

// Each row becomes one instantiation of every PlugInExecute test.
const Deliverable kDeliverables[] = {
    {"Mervel", MakeGuid("{57304FB0-D14C-41D1-8D13-122D404685C5}"), "TRAFFICExe", "Traffic",
     "Traffic Segmentation:Device List", "Traffic Segmentation", true, false},
    {"Solvane", MakeGuid("{46699988-EBF3-4146-934F-6280EB6E62FA}"), "SolvaneExe", "Solvane",
     "Solvane: Device List", "Add Guest VLAN", true, true},
    {"Wentar", MakeGuid("{E8895C36-39F9-4023-AB4E-F14E3938E4B6}"), "DHCPExe", "Traffic",
     "DHCP Server Screening: Device List", "DHCP Server Screening", false, true},
    {"MAC", MakeGuid("{3CD07D28-C9D3-478D-80E9-2EEE6E3E7508}"), "MBAExe", "Traffic",
     "MAC: Device List", "MAC Settings", true, true},
    {"Ondrel", MakeGuid("{9AD33788-6C8A-470F-8892-3681D1BB5194}"), "BROADSTORMExe", "Traffic",
     "Broadcast Storm Control: Device List", "Broadcast Storm Control", true, true},
    {"Kastrin", MakeGuid("{9B8CE39D-F4CE-4016-AC6B-742698186637}"), "LoopBDExe", "Radius",
     "Kastrinion: Device List", "Loopback Detection Settings", false, true},
    {"Velloc", MakeGuid("{7A3A01BD-3DB5-443F-A549-5FBE439C42B7}"), "VELLOCExe", "Traffic",
     "Port Security: Device List", "Port Security Settings", true, true},
};

// Test names and failure messages show the module's name.
void PrintTo(const Deliverable& d, std::ostream* out) {
  *out << d.module;
}

// Each instance loads one module from the plug-in directory and runs its command against the
// console's demo data.
class PlugInExecute : public ::testing::TestWithParam<Deliverable> {
 protected:
  // The settings directory is set first, so the registry writes in OfferDemoSwitches and in the
  // module's registration land in this test's directory.
  void SetUp() override {
    platform::registry::SetSettingsDirectory(settings_.Path());
    ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
    std::string error;
    // On failure the loader leaves its reason in error, which the assertion prints.
    auto demo = console::LoadConsoleData(ORVEX_DEMO_DATA_DIR, error);
    ASSERT_TRUE(demo) << error;
    // The console services exist from here until TearDown, covering the module's registration and
    // both runs.
    console_.emplace(std::move(*demo));
    OfferDemoSwitches();
    // The module announces and registers itself through the console's
    // registration step; the console then creates it by CLSID.
    ASSERT_EQ(console::RegisterPlugInModule(ModulePath()), S_OK) << ModulePath();
  }
  // Undoes SetUp in reverse order: the console before the DOM class, and the settings directory
  // last.
  void TearDown() override {
    console_.reset();
    (void)platform::xml::RevokeDomClass();
    platform::registry::SetSettingsDirectory("");
  }

  // The .so name is the module name of the row.
  std::string ModulePath() const {
    return std::string(ORVEX_PLUGIN_DIR) + "/" + GetParam().module + ".so";
  }

  // The feature registry offers the demo's core switches (KVN4420-10) to
  // every feature, and its edge switch (KRT4220) to none.
  void OfferDemoSwitches() const {
    HKEY key = nullptr;
    // Every module reads its own value name under this type's key, so one key with one value per
    // module offers the type to all of them.
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Ambrel\\Function\\DeviceType\\KVN4420-10", 0,
                        nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    for (const auto& d : kDeliverables) {
      // sizeof counts the terminating NUL, so the stored string is complete.
      constexpr char kTemplate[] = "KVN4420-10";
      ASSERT_EQ(RegSetValueExA(key, d.featureValue, 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(kTemplate), sizeof kTemplate),
                ERROR_SUCCESS);
    }
    RegCloseKey(key);
  }

  // Only modules whose row sets savesDeviceList must leave this file behind after their runs.
  bool SavedDeviceListExists() const {
    return std::filesystem::exists(std::filesystem::path(workDir_.Path()) /
                                   "RListDeviceFromGroup.xml");
  }

  testing_support::TempDir settings_;
  testing_support::TempDir workDir_;
  // Members are built in declaration order, so workDir_ exists before the current directory moves
  // into it; it moves back when the test object is destroyed.
  testing_support::CurrentDirectory inWorkDir_{workDir_.Path()};
  // Optional so SetUp can build it from loaded data and TearDown can destroy it before revoking
  // the DOM class.
  std::optional<console::ConsoleServicesHost> console_;
  platform::ui::ScriptedFrontEnd ui_;
  // The demo's switches do not exist: an agent that knows none of them
  // answers the feature pages' reads at once.
  platform::snmp::ScopedTransport noSwitches_{std::make_shared<platform::snmp::MemoryAgent>()};
};

TEST_P(PlugInExecute, RunsItsTwoPageWizardAndStartsFreshEachTime) {
  const Deliverable& d = GetParam();
  // For example, a row with notOfferedEndsBlank expects the message followed by one space.
  const std::string notOffered = std::string(kNotOffered) + (d.notOfferedEndsBlank ? " " : "");

  // The script runs once the wizard opens inside the RunCommand call below; it has to be queued
  // first.
  ui_.ExpectModal([&](ModalDriver& run) {
    EXPECT_EQ(run.Title(), d.sheetCaption);
    EXPECT_EQ(run.PageCaption(), d.devicePageCaption);
    EXPECT_FALSE(run.Buttons().helpShown);
    EXPECT_TRUE(run.Buttons().nextEnabled);
    EXPECT_FALSE(run.Buttons().backEnabled);
    EXPECT_EQ(run.TreeSelection(kTree), "Building A");
    EXPECT_EQ(run.ListColumnTitles(kList),
              (std::vector<std::string>{"", "Device Name", "Device Type   ", "Device IP",
                                        "Read Community ", "Write Community", "Device ID"}));
    const auto rows = run.ListRows(kList);
    ASSERT_EQ(rows.size(), 3u) << "the printer has no SNMP";
    EXPECT_EQ(rows[0], (std::vector<std::string>{"", "core-1", "KVN4420-10", "127.0.0.11", kMask,
                                                 kMask, "11"}));
    EXPECT_EQ(run.ListChecks(kList), (Checks{true, false, false})) << "the console's device";

    // The module's own messages.
    ASSERT_TRUE(run.ClickListCheckBox(kList, 2));  // edge-1, KRT4220
    ui_.QueueAnswer(IDOK);
    EXPECT_TRUE(run.PressNext());
    // Unchecking core-1 leaves edge-1 alone, a type no module is offered, so Next gives the
    // not-offered message.
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ui_.QueueAnswer(IDOK);
    EXPECT_TRUE(run.PressNext());
    EXPECT_EQ(ui_.MessageTexts(),
              (std::vector<std::string>{"Please select the same device type!", notOffered}));
    // Unchecking edge-1 leaves no row checked.
    ASSERT_TRUE(run.ClickListCheckBox(kList, 2));
    ui_.QueueAnswer(IDOK);
    EXPECT_TRUE(run.PressNext());
    EXPECT_EQ(ui_.MessageTexts().back(), "Please select device!");
    // Each refused Next leaves the wizard on the device page.
    EXPECT_EQ(run.ActiveIndex(), 0);

    // core-1 checked again and core-2 added: two devices of the offered type.
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.ClickListCheckBox(kList, 1));
    EXPECT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), 1);
    EXPECT_EQ(run.PageCaption(), d.featurePageCaption);
    const auto buttons = run.Buttons();
    EXPECT_TRUE(buttons.backEnabled && buttons.finishShown && buttons.finishEnabled);
    EXPECT_FALSE(buttons.nextShown);

    EXPECT_TRUE(run.PressBack());
    EXPECT_EQ(run.ListRows(kList), rows);
    // Rows 0 and 1 are the two checked before Next; row 2, edge-1, stays unchecked.
    EXPECT_EQ(run.ListChecks(kList), (Checks{true, true, false})) << "Back keeps the checks";
    EXPECT_TRUE(run.PressNext());
    EXPECT_TRUE(run.PressFinish());
  });
  // The command reports E_NOTIMPL even though the wizard ran and finished.
  EXPECT_EQ(console::RunCommand(d.clsid, kBuildingA), E_NOTIMPL);

  // The second run opens as the first did: one check, the console's device, despite the first
  // run's changes.
  ui_.ExpectModal([&](ModalDriver& run) {
    EXPECT_EQ(run.ListRows(kList).size(), 3u);
    EXPECT_EQ(run.ListChecks(kList), (Checks{true, false, false})) << "nothing survives a run";
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(console::RunCommand(d.clsid, kBuildingA), E_NOTIMPL);

  EXPECT_EQ(ui_.ModalRunCount(), 2);
  // Both scripts were used and every queued message answer was consumed.
  EXPECT_EQ(ui_.PendingScripts(), 0u);
  EXPECT_EQ(ui_.PendingAnswers(), 0u);
  EXPECT_EQ(SavedDeviceListExists(), d.savesDeviceList);
  for (const std::string& error : ui_.Errors())
    ADD_FAILURE() << error;
}

// Instance names come from the module name of each row.
INSTANTIATE_TEST_SUITE_P(FeatureModules, PlugInExecute, ::testing::ValuesIn(kDeliverables),
                         [](const auto& param) { return std::string(param.param.module); });

}  // namespace
