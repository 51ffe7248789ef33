// Whole-file reads, new files and atomic replaces: modes, links, failures
// that leave the old file, and no temporary files left behind.
#include "platform/base/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "testing/support/temp_dir.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Files : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return dir_.Path() + "/" + name; }

  // Sorted names in the test directory, so a test can assert that no hidden temporary file
  // remains.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static unsigned ModeOf(const std::string& path) {
    struct stat info {};
    // lstat rather than stat, so a symbolic link is inspected itself and not its target.
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  }

  static std::string Content(const std::string& path) {
    auto read = ReadWholeFile(path);
    // gtest evaluates the streamed message only on failure, so error() is never called on a
    // successful read, which would abort.
    EXPECT_TRUE(read) << read.error().text;
    return read ? *read : std::string();
  }

  testing_support::TempDir dir_;
};

TEST_F(Files, ReadsEverythingAndTellsAMissingFileApart) {
  // 200 KiB takes several 64 KiB reads, and the zero byte shows the content is kept whole rather
  // than cut at a terminator.
  std::string big(200 * 1024, 'x');
  big[123456] = '\0';
  const std::string path = dir_.Write("big", big);
  EXPECT_EQ(Content(path), big);

  const auto missing = ReadWholeFile(PathOf("none"));
  ASSERT_FALSE(missing);
  // A missing file keeps open's ENOENT, and the error text names the path.
  EXPECT_EQ(missing.error().system_error, ENOENT);
  EXPECT_THAT(missing.error().text, HasSubstr(PathOf("none")));
}

TEST_F(Files, ReplacesWithTheModeAskedFor) {
  struct Case {
    const char* name;
    std::optional<unsigned> before;  // nullopt: no file yet
    FileAccess access;
    unsigned after;
  };
  // The umask is fixed at 022, so the new kKeepExisting file gets 0666 less 022, which is 0644;
  // the old mask is restored afterwards.
  const mode_t umask = ::umask(022);
  const Case cases[] = {
      {"new-owner-only", std::nullopt, FileAccess::kOwnerOnly, 0600},
      {"open-made-owner-only", 0644, FileAccess::kOwnerOnly, 0600},
      {"kept", 0640, FileAccess::kKeepExisting, 0640},
      {"new-kept", std::nullopt, FileAccess::kKeepExisting, 0644},
  };
  for (const Case& c : cases) {
    const std::string path = PathOf(c.name);
    if (c.before) {
      dir_.Write(c.name, "old");
      ASSERT_EQ(::chmod(path.c_str(), *c.before), 0);
    }
    const auto replaced = ReplaceFileAtomically(path, "new content", c.access);
    ASSERT_TRUE(replaced) << c.name << ": " << replaced.error().text;
    EXPECT_EQ(Content(path), "new content") << c.name;
    EXPECT_EQ(ModeOf(path), c.after) << c.name;
  }
  ::umask(umask);
  // Only the four targets remain, so every temporary file was renamed away.
  EXPECT_THAT(Entries(), ElementsAre("kept", "new-kept", "new-owner-only", "open-made-owner-only"));
}

TEST_F(Files, ReplacesALinkItselfAndLeavesItsTargetAlone) {
  const std::string target = dir_.Write("target", "precious");
  const std::string link = PathOf("link");
  std::filesystem::create_symlink(target, link);
  // The temporary file is renamed over the link's name, so the link itself is replaced and its
  // target keeps its content.
  ASSERT_TRUE(ReplaceFileAtomically(link, "mine", FileAccess::kOwnerOnly));
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Content(link), "mine");
  EXPECT_EQ(Content(target), "precious");
}

TEST_F(Files, AFailedReplaceLeavesTheOldFileAndNoTemporary) {
  // A directory in the way: the rename cannot put a file there.
  std::filesystem::create_directory(PathOf("taken"));
  const auto refused = ReplaceFileAtomically(PathOf("taken"), "x", FileAccess::kOwnerOnly);
  ASSERT_FALSE(refused);
  // Renaming a file over a directory fails with EISDIR, and the directory stays as it was.
  EXPECT_EQ(refused.error().system_error, EISDIR);
  EXPECT_THAT(refused.error().text, HasSubstr(PathOf("taken")));
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("taken")));

  const auto nowhere =
      ReplaceFileAtomically(PathOf("missing-dir/file"), "x", FileAccess::kKeepExisting);
  ASSERT_FALSE(nowhere);
  // Without the parent directory, creating the temporary file fails with ENOENT, and nothing is
  // left behind.
  EXPECT_EQ(nowhere.error().system_error, ENOENT);
  EXPECT_THAT(Entries(), ElementsAre("taken"));
}

TEST_F(Files, ANewFileIsOwnerOnlyAndNeverAnExistingOne) {
  const std::string path = PathOf("fresh");
  ASSERT_TRUE(CreateNewFile(path));
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(Content(path), "");

  const auto again = CreateNewFile(path);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().system_error, EEXIST);

  // A dangling link would otherwise create its target.
  std::filesystem::create_symlink(PathOf("elsewhere"), PathOf("dangling"));
  // O_CREAT with O_EXCL fails on any link, even a dangling one, so the link's missing target is
  // never created.
  EXPECT_FALSE(CreateNewFile(PathOf("dangling")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("elsewhere")));
}

}  // namespace
}  // namespace platform
