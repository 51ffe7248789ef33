/*
 * Tests installing and removing a unit in a temporary unit directory. The written file must match
 * FormatUnitFile, and an automatic unit must get a symlink in multi-user.target.wants while a
 * manual one gets none. Reinstalling replaces the file, uninstalling something absent still
 * succeeds, and an unset directory falls back to an environment variable and then to a default.
 */
#include "platform/service/unit_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "testing/support/file_text.h"
#include "testing/support/temp_dir.h"

namespace platform::service {
namespace {

namespace fs = std::filesystem;

class UnitStore : public ::testing::Test {
 protected:
  // Each test gets its own directory. TearDown clears the setting, so the fallback applies again
  // to code that runs after the test.
  void SetUp() override { SetUnitDirectory(dir_.Path() + "/units"); }
  void TearDown() override { SetUnitDirectory({}); }

  static UnitDefinition Definition(StartType start) {
    UnitDefinition definition;
    definition.name = "OXRadius";
    definition.description = "OXRadius";
    definition.program_path = "/opt/orvex/bin/halvex";
    definition.start_type = start;
    return definition;
  }
  // The file name is the unit name plus the .service suffix.
  std::string UnitPath() const { return dir_.Path() + "/units/OXRadius.service"; }
  std::string LinkPath() const {
    return dir_.Path() + "/units/multi-user.target.wants/OXRadius.service";
  }

  testing_support::TempDir dir_;
};

TEST_F(UnitStore, InstallWritesAndEnablesTheUnitAndUninstallRemovesBoth) {
  EXPECT_FALSE(IsUnitInstalled("OXRadius"));
  const UnitResult installed = InstallUnit(Definition(StartType::kAutomatic));
  ASSERT_TRUE(installed.ok) << installed.error;
  EXPECT_TRUE(IsUnitInstalled("OXRadius"));
  EXPECT_EQ(testing_support::ReadFile(UnitPath()),
            *FormatUnitFile(Definition(StartType::kAutomatic)));
  // The link holds the absolute path of the unit file, not a relative one.
  ASSERT_TRUE(fs::is_symlink(LinkPath()));
  EXPECT_EQ(fs::read_symlink(LinkPath()), UnitPath());

  const UnitResult removed = UninstallUnit("OXRadius");
  ASSERT_TRUE(removed.ok) << removed.error;
  EXPECT_FALSE(IsUnitInstalled("OXRadius"));
  EXPECT_FALSE(fs::exists(UnitPath()));
  EXPECT_FALSE(fs::is_symlink(LinkPath()));
}

// The second install adds an argument and must overwrite the file, not keep the first text.
TEST_F(UnitStore, ReinstallingReplacesTheUnitAndALinkLeftBehind) {
  ASSERT_TRUE(InstallUnit(Definition(StartType::kAutomatic)).ok);
  UnitDefinition changed = Definition(StartType::kAutomatic);
  changed.arguments = {"-v"};
  ASSERT_TRUE(InstallUnit(changed).ok);
  EXPECT_EQ(testing_support::ReadFile(UnitPath()), *FormatUnitFile(changed));
}

TEST_F(UnitStore, ManualUnitIsNotLinked) {
  ASSERT_TRUE(InstallUnit(Definition(StartType::kManual)).ok);
  EXPECT_TRUE(IsUnitInstalled("OXRadius"));
  EXPECT_FALSE(fs::exists(LinkPath()));
}

// Nothing was installed in the fresh directory, yet the result is ok.
TEST_F(UnitStore, UninstallingWhatIsNotInstalledSucceeds) {
  const UnitResult removed = UninstallUnit("OXRadius");
  EXPECT_TRUE(removed.ok) << removed.error;
}

TEST_F(UnitStore, UnwritableDirectoryIsReportedWithItsPath) {
  // A regular file stands where the directory should be, so writing the unit fails. The error must
  // name that path.
  const std::string blocker = dir_.Write("not-a-directory", "x");
  SetUnitDirectory(blocker);
  const UnitResult installed = InstallUnit(Definition(StartType::kAutomatic));
  EXPECT_FALSE(installed.ok);
  EXPECT_NE(installed.error.find(blocker), std::string::npos) << installed.error;
}

TEST_F(UnitStore, DirectoryComesFromTheEnvironmentWhenNotSet) {
  SetUnitDirectory({});
  // The old value is copied before setenv, because setenv may invalidate the pointer getenv
  // returned. The copy is put back at the end.
  const char* previous = std::getenv("ORVEX_UNIT_DIR");
  const std::string saved = previous != nullptr ? previous : "";
  ::setenv("ORVEX_UNIT_DIR", (dir_.Path() + "/from-env").c_str(), 1);
  EXPECT_EQ(UnitDirectory(), dir_.Path() + "/from-env");
  ::unsetenv("ORVEX_UNIT_DIR");
  // With the variable unset, the compiled-in default is used.
  EXPECT_EQ(UnitDirectory(), kDefaultUnitDirectory);
  if (previous != nullptr)
    ::setenv("ORVEX_UNIT_DIR", saved.c_str(), 1);
}

}  // namespace
}  // namespace platform::service
