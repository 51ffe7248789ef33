// The root caption and the feature registry, read from a scratch settings
// directory.
#include "framework/documents/console_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/registry/registry.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

// Sample key paths under HKEY_CURRENT_USER, passed to the readers as parameters.
constexpr const char* kSettingsKey = "Software\\Ambrel\\OrvexNMS\\Settings";
constexpr const char* kFeatureKey = "Software\\Ambrel\\Function\\DeviceType";

class ConsoleSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // Named by process id and test name, so concurrent runs and separate tests use separate keys.
    directory_ =
        fs::temp_directory_path() / ("settings-" + std::to_string(::getpid()) + "-" + test->name());
    // Clears whatever an interrupted earlier run left, so the test starts without keys.
    fs::remove_all(directory_);
    platform::registry::SetSettingsDirectory(directory_.string());
  }
  void TearDown() override {
    // Clears the redirection so later code does not read the removed directory.
    platform::registry::SetSettingsDirectory("");
    fs::remove_all(directory_);
  }

  static void SetText(const std::string& keyPath, const char* name, const std::string& text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // The stored size counts the terminating zero, as the readers' room does.
    EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  static void CreateKey(const std::string& keyPath) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  static void SetFeature(const std::string& deviceType, const char* feature,
                         const std::string& text) {
    SetText(std::string(kFeatureKey) + "\\" + deviceType, feature, text);
  }

 private:
  fs::path directory_;
};

// Each case overwrites the same value. Texts of 60 and 200 characters both read as no caption.
TEST_F(ConsoleSettingsTest, RootCaptionFitsInSixtyBytesWithItsTerminator) {
  struct Case {
    std::string stored;
    std::string caption;
  };
  // 59 characters plus the terminating zero exactly fill the 60 bytes of room.
  const std::string fits(59, 'r');
  for (const auto& c : {Case{"Main map", "Main map"}, Case{" ", " "}, Case{"", ""},
                        Case{fits, fits}, Case{fits + "x", ""}, Case{std::string(200, 'r'), ""}}) {
    SetText(kSettingsKey, "RootName", c.stored);
    EXPECT_EQ(ReadRootCaption(kSettingsKey), c.caption) << c.stored.size() << " bytes";
  }
}

TEST_F(ConsoleSettingsTest, RootCaptionAbsent) {
  EXPECT_EQ(ReadRootCaption(kSettingsKey), "");  // no key
  SetText(kSettingsKey, "OtherValue", "x");
  EXPECT_EQ(ReadRootCaption(kSettingsKey), "");  // no value
  SetText(kSettingsKey, "RootName", "Main map");
  EXPECT_EQ(ReadRootCaption("Software\\Ambrel\\Elsewhere"), "");  // the caller's key counts

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_WRITE, &key), ERROR_SUCCESS);
  const DWORD number = 42;
  // A number stored under the caption's name is not a text and yields no caption.
  ASSERT_EQ(RegSetValueExA(key, "RootName", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                           sizeof number),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(ReadRootCaption(kSettingsKey), "");  // not a text
}

// Types are left out when their value is empty, too long, missing, or set only for another
// feature. A single blank still counts as offered.
TEST_F(ConsoleSettingsTest, OffersTypesWithNonEmptyFittingValueInEnumerationOrder) {
  // Created out of order; the registry enumerates subkeys by name, ignoring case.
  SetFeature("kvn3100", "TRAFFICExe", "KVN3100");
  SetFeature("Blank", "TRAFFICExe", " ");
  SetFeature("KVN4520", "TRAFFICExe", "KVN4520");
  SetFeature("Empty", "TRAFFICExe", "");
  SetFeature("OtherFeatureOnly", "SolvaneExe", "OtherFeatureOnly");
  // The text need not match the type's name; only its being non-empty counts.
  SetFeature("Customised", "TRAFFICExe", "KVN4520");
  // 59 characters fit the room of 60; 60 characters do not.
  SetFeature("FitsExactly", "TRAFFICExe", std::string(59, 't'));
  SetFeature("TooLong", "TRAFFICExe", std::string(60, 't'));
  CreateKey(std::string(kFeatureKey) + "\\NoValues");

  EXPECT_EQ(ReadOfferedDeviceTypes(kFeatureKey, "TRAFFICExe"),
            (std::vector<std::string>{"Blank", "Customised", "FitsExactly", "kvn3100", "KVN4520"}));
  EXPECT_EQ(ReadOfferedDeviceTypes(kFeatureKey, "SolvaneExe"),
            std::vector<std::string>{"OtherFeatureOnly"});
  // No type has a value for this feature.
  EXPECT_TRUE(ReadOfferedDeviceTypes(kFeatureKey, "MBAExe").empty());
  // A feature key that does not exist offers nothing.
  EXPECT_TRUE(ReadOfferedDeviceTypes("Software\\Ambrel\\Missing", "TRAFFICExe").empty());
}

// The 100-character name is read and the 101-character one is skipped. Enumeration then goes on to
// the next name.
TEST_F(ConsoleSettingsTest, DeviceTypeNamesUpToOneHundredCharacters) {
  const std::string longest(100, 'n');
  const std::string tooLong(101, 'o');
  SetFeature(longest, "VELLOCExe", "x");
  SetFeature(tooLong, "VELLOCExe", "x");
  SetFeature("p", "VELLOCExe", "x");
  EXPECT_EQ(ReadOfferedDeviceTypes(kFeatureKey, "VELLOCExe"),
            (std::vector<std::string>{longest, "p"}));
}

}  // namespace
}  // namespace framework
