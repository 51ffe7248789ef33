// Halvex's registration switches, run as a child process against a fresh
// settings directory and unit directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/registry/string_value.h"
#include "radius/protocol/tests/peer_process.h"
#include "radius/service/app_registration.h"
#include "testing/radius/halvex_fixture.h"

namespace halvex {
namespace {

using ixtora::tests::PeerResult;
using ixtora::tests::RunPeer;
namespace fs = std::filesystem;

// Buffer room for each string value read back.
constexpr DWORD kRoom = 512;

class Registration : public ::testing::Test {
 protected:
  static PeerResult Halvex(const std::vector<std::string>& args) {
    // Each switch runs in a separate process, as a user would start it.
    return RunPeer(HALVEX_PROGRAM, args);
  }
  static std::optional<std::string> AppIdValue(const char* name) {
    // A null name reads the key's default value.
    return platform::registry::ReadStringValue(HKEY_CLASSES_ROOT, AppIdKeyPath(), name, kRoom);
  }
  static bool KeyExists(const std::string& path) {
    HKEY key = nullptr;
    // Opened only to test that the key exists, then closed at once.
    const bool exists =
        RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (exists)
      RegCloseKey(key);
    return exists;
  }
  std::string UnitPath() const { return env_.unit_dir() + "/OXRadius.service"; }

  testing_radius::HalvexEnvironment env_;
};

// A plain registration leaves out the LocalService value and writes no unit file.
TEST_F(Registration, RegServerWritesTheAppIdKeysWithoutAService) {
  const PeerResult result = Halvex({"/RegServer"});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(AppIdValue(nullptr), "Halvex");
  EXPECT_EQ(platform::registry::ReadStringValue(HKEY_CLASSES_ROOT, kExeKeyPath, "AppID", kRoom),
            "{8785F3B5-054C-4F9A-B43F-F62C2016713B}");
  EXPECT_EQ(AppIdValue(kLocalServiceValue), std::nullopt);
  EXPECT_TRUE(KeyExists("TypeLib\\{23210991-1D4D-4D44-AC38-E341066E5D73}\\1.0"));
  EXPECT_FALSE(fs::exists(UnitPath()));
}

TEST_F(Registration, ServiceInLowerCaseInstallsTheUnitAndRegServerRemovesIt) {
  PeerResult result = Halvex({"-service"});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(AppIdValue(kLocalServiceValue), "OXRadius");
  EXPECT_EQ(AppIdValue(kServiceParametersValue), "-Service");
  const std::string unit = testing_radius::ReadFile(UnitPath());
  // ExecStart holds the resolved program path, since ProgramPath reads the /proc/self/exe link.
  EXPECT_NE(unit.find("ExecStart=\"" + fs::canonical(HALVEX_PROGRAM).string() + "\"\n"),
            std::string::npos)
      << unit;
  // The service sees the registry and data of whoever installed it.
  EXPECT_NE(unit.find("Environment=\"ORVEX_SETTINGS_DIR=" + env_.settings_dir() + "\""),
            std::string::npos)
      << unit;
  // ServiceUnit writes this line only when ORVEX_RADIUS_DIR was set for the installing run.
  EXPECT_NE(unit.find("Environment=\"ORVEX_RADIUS_DIR=" + env_.data_dir() + "\""),
            std::string::npos)
      << unit;
  // The link in multi-user.target.wants is what makes the unit start automatically.
  EXPECT_TRUE(fs::is_symlink(env_.unit_dir() + "/multi-user.target.wants/OXRadius.service"));

  // RegisterServer always uninstalls first, so a plain registration removes the unit and its link.
  result = Halvex({"/RegServer"});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(AppIdValue(kLocalServiceValue), std::nullopt);
  EXPECT_EQ(AppIdValue(nullptr), "Halvex");
  EXPECT_FALSE(fs::exists(UnitPath()));
  EXPECT_FALSE(fs::is_symlink(env_.unit_dir() + "/multi-user.target.wants/OXRadius.service"));
}

TEST_F(Registration, UnregServerRemovesKeysAndUnitButKeepsTheAppIdKey) {
  ASSERT_EQ(Halvex({"-Service"}).exit_code, 0);
  const PeerResult result = Halvex({"-UnregServer"});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_FALSE(KeyExists(AppIdKeyPath()));
  EXPECT_FALSE(KeyExists(kExeKeyPath));
  // Only the program's own AppID subkey goes; the shared root stays.
  EXPECT_TRUE(KeyExists(kAppIdRoot));
  EXPECT_FALSE(KeyExists("TypeLib\\{23210991-1D4D-4D44-AC38-E341066E5D73}"));
  EXPECT_FALSE(fs::exists(UnitPath()));
}

TEST_F(Registration, ServiceThatCannotBeInstalledFailsTheRegistration) {
  testing_support::TempDir other;
  const std::string blocker = other.Write("file", "x");
  ::setenv("ORVEX_UNIT_DIR", blocker.c_str(), 1);
  const PeerResult result = Halvex({"-Service"});
  // Install's failure becomes ERROR_CANTWRITE, which gives a nonzero exit.
  EXPECT_NE(result.exit_code, 0) << result.output;
  EXPECT_NE(result.output.find("Couldn't create service"), std::string::npos) << result.output;
}

TEST_F(Registration, UnregisteredProgramExitsWithTheRegistryError) {
  const PeerResult result = Halvex({});
  // finished rules out a child that hung or was killed.
  ASSERT_TRUE(result.finished);
  // With nothing registered, the registry read fails with ERROR_FILE_NOT_FOUND (2). That fits in
  // an exit status, so it is the exit code itself.
  EXPECT_EQ(result.exit_code, ERROR_FILE_NOT_FOUND) << result.output;
  EXPECT_NE(result.output.find("not registered"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace halvex
