// Current directory, relative and backslashed file names, file deletion.
#include <unistd.h>

#include "platform/ini/tests/ini_fixture.h"

namespace platform::ini::tests {
namespace {

using ::testing::ElementsAre;

// Runs a test inside the fixture's directory and goes back afterwards.
class InDirectoryTest : public IniTest {
 protected:
  // The current directory is moved through the library's own call, then restored in TearDown
  // before the fixture deletes the directory.
  void SetUp() override {
    IniTest::SetUp();
    previous_ = std::filesystem::current_path();
    ASSERT_EQ(SetCurrentDirectoryA(directory_.c_str()), TRUE);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    IniTest::TearDown();
  }
  std::filesystem::path previous_;
};

TEST_F(InDirectoryTest, CurrentDirectoryFollowsTheSizeRule) {
  // canonical resolves links in the temporary path, so the comparison is with the path the call
  // reports.
  const std::string expected = std::filesystem::canonical(directory_).string();
  const auto length = static_cast<DWORD>(expected.size());
  // Too small a buffer returns length + 1, the size needed with its zero, and leaves the buffer
  // untouched. A buffer that fits returns length without the zero.
  EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1);

  std::string small(length, '#');
  EXPECT_EQ(GetCurrentDirectoryA(length, small.data()), length + 1);
  EXPECT_EQ(small, std::string(length, '#'));

  std::string exact(length + 1, '#');
  EXPECT_EQ(GetCurrentDirectoryA(length + 1, exact.data()), length);
  EXPECT_EQ(exact, expected + '\0');
}

TEST_F(InDirectoryTest, RelativeAndBackslashedNamesMeanTheCurrentDirectory) {
  char cwd[256];
  ASSERT_GT(GetCurrentDirectoryA(sizeof(cwd), cwd), 0u);
  // NativePath turns the backslash into '/', so this names the same file as the relative
  // "bind.ini".
  const std::string backslashed = std::string(cwd) + "\\bind.ini";
  ASSERT_EQ(WritePrivateProfileStringA("Section1", "Item1", "0", backslashed.c_str()), TRUE);
  ASSERT_EQ(WritePrivateProfileStringA("Section1", "Item2", "1", "port.ini"), TRUE);
  EXPECT_THAT(DirectoryEntries(), ElementsAre("bind.ini", "port.ini"));
  EXPECT_EQ(GetPrivateProfileIntA("Section1", "Item1", 7, "bind.ini"), 0u);

  EXPECT_EQ(DeleteFileA(backslashed.c_str()), TRUE);
  // Fails because the first call already deleted the file.
  EXPECT_EQ(DeleteFileA("bind.ini"), FALSE);
  EXPECT_THAT(DirectoryEntries(), ElementsAre("port.ini"));
}

TEST_F(InDirectoryTest, DeleteFileRemovesOnlyFiles) {
  std::filesystem::create_directory(directory_ + "/folder");
  // A directory is not deleted, and a null name fails.
  EXPECT_EQ(DeleteFileA("folder"), FALSE);
  EXPECT_EQ(DeleteFileA(nullptr), FALSE);
  EXPECT_EQ(SetCurrentDirectoryA("no-such-folder"), FALSE);
  EXPECT_EQ(SetCurrentDirectoryA("folder"), TRUE);
  // The relative "folder" resolves against the fixture directory, and only that directory remains
  // in it.
  EXPECT_THAT(DirectoryEntries(), ElementsAre("folder"));
}

}  // namespace
}  // namespace platform::ini::tests
