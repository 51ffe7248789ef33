// The Function Customization dialog over a registry of the test's own.
#include "binding/customization_dialog.h"

#include <gtest/gtest.h>

#include "binding/customization_registry.h"
#include "binding/tessmar_commands.h"
#include "binding/tests/tessmar_fixture.h"
#include "platform/registry/registry.h"
#include "platform/registry/string_value.h"

namespace tessmar::tests {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

// Device-type subkeys here hold one value per function naming its template: the tests read
// TessmarExe for Tessmar and VELLOCExe for Port Security, while kDeviceTypes holds the device
// types offered, grouped under category subkeys.
constexpr const char* kFeatures = "Software\\Ambrel\\Function\\DeviceType";
constexpr const char* kDeviceTypes = "Software\\Ambrel\\DeviceType";

// Creates the key when it is absent and writes a REG_SZ value; a failed ASSERT returns only from
// this helper, so the calling test goes on with the failure recorded.
void SetText(const std::string& key, const char* name, const std::string& value) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &opened, nullptr),
            ERROR_SUCCESS);
  // The size counts the terminating NUL so the stored text reads back whole.
  ASSERT_EQ(RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(opened);
}

// An absent key or value yields no text, which the tests check with EXPECT_FALSE; an emptied value
// yields "".
std::optional<std::string> TextOf(const std::string& key, const char* name) {
  return platform::registry::ReadStringValue(HKEY_CURRENT_USER, key, name, 1024);
}

class CustomizationDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings directory is set before any value is written and set back to an empty path in
    // TearDown.
    platform::registry::SetSettingsDirectory(settings_.Path());
    ASSERT_TRUE(TessmarResources());
    const std::string features = kFeatures;
    // A template is a subkey whose value equals its own name, so the Tessmar templates here are
    // KRT4220 and KVN4420-10, and Port Security has only KRT4220.
    SetText(features + "\\KRT4220", "TessmarExe", "KRT4220");  // a template
    SetText(features + "\\KRT4220", "VELLOCExe", "KRT4220");
    SetText(features + "\\KVN4420-10", "TessmarExe", "KVN4420-10");
    SetText(features + "\\KVN4420-10X", "TessmarExe", "KVN4420-10");      // customised
    // Sixty bytes are more than the dialog reads, so this row shows an empty Tessmar template, yet
    // its VELLOCExe value still shows under Port Security.
    SetText(features + "\\KVN4620", "TessmarExe", std::string(60, 'K'));  // too long to read
    SetText(features + "\\KVN4620", "VELLOCExe", "KRT4220");
    const std::string types = kDeviceTypes;
    // The Supported Devices combo lists these TypeNames in order; D has no TypeName and gives an
    // empty entry, and the GenDevice category is not listed.
    SetText(types + "\\Switches\\A", "TypeName", "KRT4220");
    SetText(types + "\\Switches\\B", "TypeName", "KVN4420-10X");
    SetText(types + "\\Switches\\C", "TypeName", "KRT4110");
    SetText(types + "\\Switches\\D", "Other", "none");  // no TypeName: an empty entry
    SetText(types + "\\GenDevice\\E", "TypeName", "Printer");
  }
  void TearDown() override { platform::registry::SetSettingsDirectory(""); }

  // Every error the scripted front end gathered while the dialog ran becomes a test failure after
  // the dialog returns.
  void Run(platform::ui::ScriptedFrontEnd::Script script) {
    ui_.ExpectModal(std::move(script));
    RunFunctionCustomization(TessmarResources());
    for (const std::string& error : ui_.Errors())
      ADD_FAILURE() << error;
  }

  testing_support::TempDir settings_;
  platform::ui::ScriptedFrontEnd ui_;
};

TEST_F(CustomizationDialogTest, OpensOnTheTessmarValueAndFollowsTheFunctionChosen) {
  Run([&](ModalDriver& run) {
    EXPECT_EQ(run.Title(), "Function Customization");
    EXPECT_EQ(run.Text(kFunctionId), "") << "no function chosen yet";
    // The titles are compared exactly as the dialog shows them, trailing spaces and spelling
    // included.
    EXPECT_EQ(run.ListColumnTitles(kTemplateListId),
              (Texts{"Device Type      ", "Function Templete"}));
    const Rows tessmar = {{"KRT4220", "KRT4220"},
                          {"KVN4420-10", "KVN4420-10"},
                          {"KVN4420-10X", "KVN4420-10"},
                          {"KVN4620", ""}};  // 60 bytes do not fit: empty
    EXPECT_EQ(run.ListRows(kTemplateListId), tessmar);
    EXPECT_EQ(run.ComboEntries(kTemplatesId), (Texts{"KRT4220", "KVN4420-10"}));
    EXPECT_EQ(run.ComboEntries(kSupportedDevicesId),
              (Texts{"KRT4220", "KVN4420-10X", "KRT4110", ""}))
        << "GenDevice left out";

    // Switching the function rereads every row from that function's value name; switching back
    // restores the first listing.
    ASSERT_TRUE(run.PickCombo(kFunctionId, "Port Security"));
    EXPECT_EQ(run.ListRows(kTemplateListId), (Rows{{"KRT4220", "KRT4220"},
                                                   {"KVN4420-10", ""},
                                                   {"KVN4420-10X", ""},
                                                   {"KVN4620", "KRT4220"}}));
    EXPECT_EQ(run.ComboEntries(kTemplatesId), Texts{"KRT4220"});
    ASSERT_TRUE(run.PickCombo(kFunctionId, "Tessmar"));
    EXPECT_EQ(run.ListRows(kTemplateListId), tessmar);

    // A click shows the row's mapping in the combos; choosing a device shows its template.
    ASSERT_TRUE(run.ClickListCell(kTemplateListId, 2, 0));
    EXPECT_EQ(run.Text(kSupportedDevicesId), "KVN4420-10X");
    EXPECT_EQ(run.Text(kTemplatesId), "KVN4420-10");
    ASSERT_TRUE(run.PickCombo(kSupportedDevicesId, "KRT4110"));
    EXPECT_EQ(run.Text(kTemplatesId), "") << "no subkey: no template";
    EXPECT_TRUE(run.ClickButton(IDCANCEL));
  });
  // FunctionValueName(9) gives SWFILEExe.
  EXPECT_EQ(FunctionValueName(9), "SWFILEExe");
}

TEST_F(CustomizationDialogTest, ApplyMapsAndDeleteUnmapsButNeverATemplatesOwnMapping) {
  const std::string features = kFeatures;
  Run([&](ModalDriver& run) {
    // A device type without a subkey: Apply creates it.
    ASSERT_TRUE(run.PickCombo(kSupportedDevicesId, "KRT4110"));
    ASSERT_TRUE(run.PickCombo(kTemplatesId, "KRT4220"));
    ASSERT_TRUE(run.ClickButton(kApplyMappingId));
    EXPECT_EQ(TextOf(features + "\\KRT4110", "TessmarExe"), "KRT4220");
    EXPECT_EQ(run.ListRows(kTemplateListId)[0], (Texts{"KRT4110", "KRT4220"}));

    // A typed device type is not a chosen one.
    ASSERT_TRUE(run.TypeText(kSupportedDevicesId, "KVN9999"));
    ASSERT_TRUE(run.ClickButton(kApplyMappingId));
    EXPECT_FALSE(TextOf(features + "\\KVN9999", "TessmarExe"));

    // A template's own mapping stays.
    ASSERT_TRUE(run.PickCombo(kSupportedDevicesId, "KRT4220"));
    ASSERT_TRUE(run.PickCombo(kTemplatesId, "KRT4220"));
    // The answer is queued for the message box that a delete on a template raises; only one box is
    // shown in this test, as the final message check counts.
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.ClickButton(kDeleteMappingId));
    EXPECT_EQ(TextOf(features + "\\KRT4220", "TessmarExe"), "KRT4220");

    // Any other mapping is emptied, whichever template is chosen.
    ASSERT_TRUE(run.PickCombo(kSupportedDevicesId, "KVN4420-10X"));
    ASSERT_TRUE(run.PickCombo(kTemplatesId, "KRT4220"));
    // Deleting a non-template mapping raises no box and empties the value rather than removing it,
    // so the read gives "" and the template combo clears.
    ASSERT_TRUE(run.ClickButton(kDeleteMappingId));
    EXPECT_EQ(TextOf(features + "\\KVN4420-10X", "TessmarExe"), "");
    EXPECT_EQ(run.Text(kTemplatesId), "");

    // Refresh reloads the mappings and leaves no device chosen.
    ASSERT_TRUE(run.ClickButton(kRefreshMappingsId));
    EXPECT_EQ(run.Text(kSupportedDevicesId), "");
    EXPECT_TRUE(run.ClickButton(IDCANCEL));
  });
  EXPECT_EQ(ui_.MessageTexts(), Texts{"Can't delete the developed templete !"});
}

// A device type that cannot name one subkey is written nowhere.
TEST_F(CustomizationDialogTest, ADeviceTypeThatIsNoKeyNameIsNeverWritten) {
  // A name with a backslash would reach a nested subkey, and an empty name the feature key itself;
  // the loop tries Apply and Delete with both.
  SetText(std::string(kDeviceTypes) + "\\Switches\\F", "TypeName", "KRT4220\\Sub");
  Run([&](ModalDriver& run) {
    for (const char* device : {"", "KRT4220\\Sub"}) {
      ASSERT_TRUE(run.PickCombo(kSupportedDevicesId, device));
      ASSERT_TRUE(run.PickCombo(kTemplatesId, "KVN4420-10"));
      ASSERT_TRUE(run.ClickButton(kApplyMappingId));
      ASSERT_TRUE(run.ClickButton(kDeleteMappingId));
    }
    EXPECT_TRUE(run.ClickButton(IDCANCEL));
  });
  EXPECT_EQ(TextOf(std::string(kFeatures) + "\\KRT4220", "TessmarExe"), "KRT4220");
  EXPECT_FALSE(TextOf(std::string(kFeatures) + "\\KRT4220\\Sub", "TessmarExe"));
  EXPECT_FALSE(TextOf(kFeatures, "TessmarExe")) << "not on the feature registry key itself";
  // Neither name raised a message box, so Delete's template refusal was never reached for them.
  EXPECT_TRUE(ui_.MessageBoxes().empty());
}

TEST(SetRegistryValue, WritesTextsAndNumbersToAnExistingKeyOnly) {
  testing_support::TempDir settings;
  platform::registry::SetSettingsDirectory(settings.Path());
  // The seed creates the key first, because SetRegistryValue writes only to a key that already
  // exists.
  SetText("Software\\Test", "Seed", "x");
  EXPECT_EQ(SetRegistryValue(HKEY_CURRENT_USER, "Software\\Test", REG_SZ, "Name", "KRT4220"), 1);
  EXPECT_EQ(TextOf("Software\\Test", "Name"), "KRT4220");
  // The text is read as a number from its leading digits: "42x" is stored as the DWORD 42.
  EXPECT_EQ(SetRegistryValue(HKEY_CURRENT_USER, "Software\\Test", REG_DWORD, "Count", "42x"), 1);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD count = 0, size = sizeof count, type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&count), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(count, 42u);
  // A missing key and an unhandled value type such as REG_BINARY both return 0, while each
  // successful write returns 1.
  EXPECT_EQ(SetRegistryValue(HKEY_CURRENT_USER, "Software\\Missing", REG_SZ, "Name", "x"), 0);
  EXPECT_EQ(SetRegistryValue(HKEY_CURRENT_USER, "Software\\Test", REG_BINARY, "Name", "x"), 0);
  platform::registry::SetSettingsDirectory("");
}

}  // namespace
}  // namespace tessmar::tests
