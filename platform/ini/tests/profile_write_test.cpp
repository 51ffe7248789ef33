// Writing: where keys and sections go, what is kept, deletions, refusals.
#include <sys/stat.h>

#include "platform/ini/tests/ini_fixture.h"

namespace platform::ini::tests {
namespace {

using ::testing::ElementsAre;

struct WriteCase {
  const char* name;
  const char* before;  // null: no file
  const char* section;
  const char* key;
  const char* value;
  const char* after;  // null: still no file
};

// Worked examples: "replaced in place" rewrites "  Key = old ; note" as "Key=new", keeping the
// file's key spelling and dropping the old text after '='. "unchanged value" finds "1" equal to
// the written value, so nothing is written and the mixed line ends stay.
const WriteCase kWriteCases[] = {
    {"new file, LF", nullptr, "Section1", "Item1", "2", "[Section1]\nItem1=2\n"},
    {"new key after the section's last entry", "[A]\nx=1\n\n; about B\n[B]\ny=2\n", "a", "z", "3",
     "[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\n"},
    {"new key into an empty section", "[A]\n[B]\n", "B", "k", "v", "[A]\n[B]\nk=v\n"},
    {"new section at the end", "; top\n[A]\nx=1\n", "C", "k", "v", "; top\n[A]\nx=1\n[C]\nk=v\n"},
    {"replaced in place, spelled as in the file", "[A]\n  Key = old ; note\nother=1\n", "a", "KEY",
     "new", "[A]\nKey=new\nother=1\n"},
    {"value written as given", "[A]\n", "A", "k", " \"quoted\" ", "[A]\nk= \"quoted\" \n"},
    {"section and key trimmed", "[A]\n", " A ", " k ", "v", "[A]\nk=v\n"},
    {"first of duplicate sections", "[A]\nx=1\n[a]\nx=2\n", "A", "x", "9", "[A]\nx=9\n[a]\nx=2\n"},
    {"key removed", "[A]\nx=1\n; keep\ny=2\n", "A", "X", nullptr, "[A]\n; keep\ny=2\n"},
    {"section removed with its lines", "[A]\nx=1\n; about A\n[B]\ny=2\n[C]\n", "b", nullptr,
     nullptr, "[A]\nx=1\n; about A\n[C]\n"},
    {"CRLF kept", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
    {"last line gets its line end", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
    {"unchanged value leaves the file alone", "[A]\r\nx = 1\n", "A", "x", "1", "[A]\r\nx = 1\n"},
    {"removing a missing key changes nothing", "[A]\nx=1", "A", "y", nullptr, "[A]\nx=1"},
    {"removing from a missing file creates none", nullptr, "A", nullptr, nullptr, nullptr},
};

TEST_F(IniTest, WriteCases) {
  for (const WriteCase& c : kWriteCases) {
    // The cases share one path, so each one starts from no file.
    std::filesystem::remove(file_);
    if (c.before != nullptr) {
      WriteFile(c.before);
    }
    // Every case expects TRUE, including those that change nothing.
    EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, c.value, file_.c_str()), TRUE) << c.name;
    EXPECT_EQ(std::filesystem::exists(file_), c.after != nullptr) << c.name;
    if (c.after != nullptr) {
      EXPECT_EQ(ReadFile(), c.after) << c.name;
    }
  }
}

struct RefusedCase {
  const char* section;
  const char* key;
  const char* value;
};

TEST_F(IniTest, WritesThatWouldBreakTheFileAreRefused) {
  const char* before = "[A]\nx=1\n";
  WriteFile(before);
  // Covers a null section, an empty or blank key, a key with '=', a section with ']', and line
  // breaks in section, key or value; the file must stay byte for byte as before.
  const RefusedCase cases[] = {
      {nullptr, "x", "1"}, {"A", "", "1"},    {"A", " ", "1"},   {"A", "a=b", "1"},
      {"A]", "x", "1"},    {"A\n", "x", "1"}, {"A", "x\r", "1"}, {"A", "x", "1\nevil=2"},
  };
  for (const RefusedCase& c : cases) {
    EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, c.value, file_.c_str()), FALSE)
        << (c.section ? c.section : "null") << "/" << c.key;
  }
  EXPECT_EQ(WritePrivateProfileStringA("A", "x", "1", nullptr), FALSE);
  EXPECT_EQ(ReadFile(), before);
}

TEST_F(IniTest, WritesReplaceTheFileWholeAndLeaveNoTemporaryFiles) {
  WriteFile("[Section1]\nItem1=0\n");
  // A mode set beforehand, checked at the end, shows it carries over to the replacement file.
  ASSERT_EQ(chmod(file_.c_str(), 0640), 0);
  // Held open, the old file keeps its inode: a replacement cannot be given
  // the same number once the old one is gone.
  std::ifstream held(file_);
  struct stat before {};
  ASSERT_EQ(stat(file_.c_str(), &before), 0);
  // Each write adds a new section named after the row, and each one replaces the whole file.
  for (int row = 0; row < 3; ++row) {
    const std::string n = std::to_string(row);
    ASSERT_EQ(
        WritePrivateProfileStringA(n.c_str(), n.c_str(), "1,Enabled,Disabled,", file_.c_str()),
        TRUE);
  }
  struct stat after {};
  ASSERT_EQ(stat(file_.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // renamed into place, not rewritten in place
  std::string old_text;
  // The held stream still reads the old content, so the old file was not modified.
  std::getline(held, old_text);
  EXPECT_EQ(old_text, "[Section1]");
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  // Only port.ini remains, so no temporary file is left behind.
  EXPECT_THAT(DirectoryEntries(), ElementsAre("port.ini"));
  char row[80];
  // 19 is the length of "1,Enabled,Disabled,".
  EXPECT_EQ(GetPrivateProfileStringA("2", "2", "", row, sizeof(row), file_.c_str()), 19u);
  EXPECT_STREQ(row, "1,Enabled,Disabled,");
}

TEST_F(IniTest, AMissingDirectoryIsNotCreated) {
  const std::string nested = directory_ + "/missing/port.ini";
  // The write fails, and nothing appears under the fixture directory.
  EXPECT_EQ(WritePrivateProfileStringA("A", "k", "v", nested.c_str()), FALSE);
  EXPECT_TRUE(DirectoryEntries().empty());
}

}  // namespace
}  // namespace platform::ini::tests
