// Hive files: what other processes see, concurrent writers, damaged files,
// and where the settings directory is.
#include <sys/stat.h>

#include <thread>

#include "platform/registry/tests/registry_fixture.h"

namespace platform::registry::tests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST_F(RegistryTest, AnotherProcessSeesWritesAtOnce) {
  // The child's result is 0 when both calls succeeded, 1 or 2 telling which one failed.
  const int childWrote = RunChild([] {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Ambrel\\OrvexNMS\\Settings", 0, nullptr, 0,
                        KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
      return 1;
    }
    // sizeof counts the terminating zero: eight letters plus one make 9 bytes, as REG_SZ data
    // need.
    const BYTE text[] = "Main map";
    return RegSetValueExA(key, "RootName", 0, REG_SZ, text, sizeof(text)) == ERROR_SUCCESS ? 0 : 2;
  });
  ASSERT_EQ(childWrote, 0);
  OwnedKey settings = Open(HKEY_CURRENT_USER, "Software\\Ambrel\\OrvexNMS\\Settings");
  EXPECT_EQ(ReadString(settings.get(), "RootName"), "Main map");

  // A handle opened before another process deletes the key notices.
  ASSERT_EQ(RunChild([] { return RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ambrel"); }), 0);
  EXPECT_EQ(RegQueryValueExA(settings.get(), "RootName", nullptr, nullptr, nullptr, nullptr),
            ERROR_KEY_DELETED);
}

// Every writer adds its own values to one key; a lost update would drop some.
void AddValues(const std::string& prefix, int count) {
  HKEY key = nullptr;
  // An ASSERT failure here returns from this helper only; the children check HasFailure to turn it
  // into their exit status.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  for (int i = 0; i < count; ++i) {
    const DWORD number = static_cast<DWORD>(i);
    // Names are prefix plus index, so each writer adds 40 distinct names and 80 values are
    // expected when no update is lost.
    ASSERT_EQ(RegSetValueExA(key, (prefix + std::to_string(i)).c_str(), 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&number), sizeof(number)),
              ERROR_SUCCESS);
  }
  RegCloseKey(key);
}

DWORD ValueCount(HKEY key) {
  DWORD values = 0;
  EXPECT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  return values;
}

constexpr int kValuesPerWriter = 40;

TEST_F(RegistryTest, ConcurrentProcessesLoseNoWrite) {
  // Both children run at the same time; each RegSetValueExA rereads and rewrites the hive under
  // the lock file's flock, which is what keeps the other writer's values.
  const pid_t first = StartChild([] {
    AddValues("first", kValuesPerWriter);
    return ::testing::Test::HasFailure() ? 1 : 0;
  });
  const pid_t second = StartChild([] {
    AddValues("second", kValuesPerWriter);
    return ::testing::Test::HasFailure() ? 1 : 0;
  });
  ASSERT_EQ(WaitChild(first), 0);
  ASSERT_EQ(WaitChild(second), 0);
  EXPECT_EQ(ValueCount(Open(HKEY_CURRENT_USER, "Software\\Shared").get()), 2u * kValuesPerWriter);
  // Only the hive and its lock remain: the rewrites leave no temporary file behind.
  EXPECT_THAT(DirectoryEntries(),
              ElementsAre("HKEY_CURRENT_USER.hive", "HKEY_CURRENT_USER.hive.lock"));
}

TEST_F(RegistryTest, ConcurrentThreadsLoseNoWrite) {
  // Within one process the session mutex serialises the two threads' calls.
  std::thread first([] { AddValues("first", kValuesPerWriter); });
  std::thread second([] { AddValues("second", kValuesPerWriter); });
  first.join();
  second.join();
  EXPECT_EQ(ValueCount(Open(HKEY_CURRENT_USER, "Software\\Shared").get()), 2u * kValuesPerWriter);
}

TEST_F(RegistryTest, HiveFilesAreOwnerOnlyAndLeaveNoTemporaryFiles) {
  OwnedKey key = Create(HKEY_CURRENT_USER, "Software");
  // Each round stores a different text, so every round rewrites the file.
  for (int i = 0; i < 5; ++i) {
    SetString(key.get(), "Round", std::to_string(i));
  }
  EXPECT_THAT(DirectoryEntries(),
              ElementsAre("HKEY_CURRENT_USER.hive", "HKEY_CURRENT_USER.hive.lock"));
  struct stat info {};
  ASSERT_EQ(stat(HivePath().c_str(), &info), 0);
  // Masking with 0777 drops the file-type and special bits, leaving the permission bits to compare
  // with owner read and write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A hive written by hand: comments, no ids, the root with a value.
constexpr const char* kGoodHive =
    "orvex-registry 1\n"               // 1
    "# written by hand\n"              // 2
    "[]\n"                             // 3
    "\"AtRoot\" = dword 0x00000001\n"  // 4
    "[Software]\n"                     // 5
    "\"Name\" = sz \"value\"\n"        // 6
    "[Software\\Ambrel]\n"             // 7
    "\"Count\" = dword 0x0000002a\n"   // 8
    "@ = hex(3) 01 02\n";              // 9

// line counts from 1, as in the comments of kGoodHive; every line is put back with a trailing LF.
std::string ReplaceLine(const std::string& text, int line, const std::string& replacement) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string l; std::getline(in, l);) {
    lines.push_back(l);
  }
  lines.at(static_cast<std::size_t>(line - 1)) = replacement;
  std::string out;
  for (const std::string& l : lines) {
    out += l + "\n";
  }
  return out;
}

TEST_F(RegistryTest, AHandWrittenHiveReads) {
  WriteHiveText(kGoodHive);
  // The lower-case path and value name find Software\Ambrel and Count, which were written with
  // capitals.
  OwnedKey ambrel = Open(HKEY_CURRENT_USER, "software\\ambrel", KEY_ALL_ACCESS);
  DWORD count = 0;
  DWORD size = sizeof(count);
  ASSERT_EQ(RegQueryValueExA(ambrel.get(), "count", nullptr, nullptr,
                             reinterpret_cast<BYTE*>(&count), &size),
            ERROR_SUCCESS);
  // 0x0000002a in the file is 42.
  EXPECT_EQ(count, 42u);
  EXPECT_EQ(ReadString(Open(HKEY_CURRENT_USER, "Software").get(), "Name"), "value");
  // Writing keeps a hand-written key's identity: the handle stays usable.
  SetString(ambrel.get(), "Added", "yes");
  EXPECT_EQ(ReadString(ambrel.get(), "Added"), "yes");
}

// One line of kGoodHive replaced; an empty reason marks a replacement that still parses.
struct Damage {
  int line;
  const char* replacement;
  const char* reason;  // part of the reported text
};

TEST_F(RegistryTest, ADamagedHiveIsReportedWithFileAndLineAndNeverWritten) {
  // Each entry breaks a different rule: the version line, text after a closing bracket, an unknown
  // type, an unclosed key name, a parent not listed before, a bare '%' or an unterminated quoted
  // text, a key listed twice, a dword too large or not in 0x form, single hex digits and an
  // unquoted value name.
  const Damage damages[] = {
      {1, "orvex-registry 2", "first line"},
      {3, "[]]", "unexpected text"},
      {4, "\"AtRoot\" = qword 1", "expected sz, dword or hex"},
      {5, "[Software", "closing ']'"},
      {5, "[Elsewhere\\Software]", "not listed before"},
      {6, "\"Name\" = sz \"50%\"", "sz needs a quoted text"},
      {6, "\"Name\" = sz \"value", "sz needs a quoted text"},
      {6, "\"Count\" = sz \"again\"", ""},  // valid on its own: Count is not in this key
      {7, "[Software] id=3", "key listed twice"},
      {8, "\"Count\" = dword 0x1ffffffff", "dword needs"},
      {8, "\"Count\" = dword 42", "dword needs"},
      {9, "@ = hex(3) 1 2", "two hex digits"},
      {9, "Name = sz \"x\"", "unrecognised line"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.replacement);
    const std::string damaged = ReplaceLine(kGoodHive, d.line, d.replacement);
    WriteHiveText(damaged);
    HKEY key = nullptr;
    if (std::string(d.reason).empty()) {
      EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
      RegCloseKey(key);
      continue;
    }
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_BADDB);
    // The report starts with the hive path and the damaged line, for the unclosed "[Software" that
    // is "<hive path>:5: ".
    EXPECT_THAT(LastError(), StartsWith(HivePath() + ":" + std::to_string(d.line) + ": "));
    EXPECT_THAT(LastError(), HasSubstr(d.reason));

    const BYTE data[] = "x";
    DWORD disposition = 0;
    // Writes are refused as well, whether they set a value, create a key or clear the root, and
    // the file keeps the damaged bytes exactly.
    EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "New", 0, REG_SZ, data, sizeof(data)), ERROR_BADDB);
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Fresh", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, &disposition),
              ERROR_BADDB);
    EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, nullptr), ERROR_BADDB);
    EXPECT_EQ(HiveText(), damaged);
  }
  // No refused write leaves a temporary file.
  EXPECT_THAT(DirectoryEntries(),
              ElementsAre("HKEY_CURRENT_USER.hive", "HKEY_CURRENT_USER.hive.lock"));
}

TEST_F(RegistryTest, AHandleOpenedBeforeTheDamageReportsIt) {
  WriteHiveText(kGoodHive);
  OwnedKey software = Open(HKEY_CURRENT_USER, "Software", KEY_ALL_ACCESS);
  // The damage lies on a line below Software's own, yet the whole hive is refused.
  WriteHiveText(ReplaceLine(kGoodHive, 8, "garbage"));
  EXPECT_EQ(RegQueryValueExA(software.get(), "Name", nullptr, nullptr, nullptr, nullptr),
            ERROR_BADDB);
  // Mended by hand, the hive works again.
  WriteHiveText(kGoodHive);
  // The same handle, not a new one, reads the value again.
  EXPECT_EQ(ReadString(software.get(), "Name"), "value");
}

// A link at the lock file would make the lock create or lock a file
// elsewhere; a directory others may write in lets them plant a hive.
TEST_F(RegistryTest, ALinkAtTheLockFileIsRefusedAndItsTargetNeverMade) {
  // The link's target does not exist, so any open that followed the link would leave a file there,
  // which the last checks rule out.
  const std::string lock = HivePath() + ".lock";
  const std::string target = directory_ + "/elsewhere";
  std::filesystem::create_symlink(target, lock);
  const BYTE data[] = "x";
  EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "Name", 0, REG_SZ, data, sizeof(data)),
            ERROR_ACCESS_DENIED);
  EXPECT_THAT(LastError(), HasSubstr(lock));
  EXPECT_THAT(LastError(), HasSubstr("symbolic link"));
  EXPECT_FALSE(std::filesystem::exists(target));
  // The refusal comes before the hive file is made.
  EXPECT_FALSE(std::filesystem::exists(HivePath()));
}

TEST_F(RegistryTest, ASettingsDirectoryOthersMayChangeIsRefused) {
  OwnedKey key = Create(HKEY_CURRENT_USER, "Software");
  SetString(key.get(), "Name", "before");
  const std::string before = HiveText();
  // 0770 lets the group write, 0702 others, 0777 and 01777 both; the sticky bit of 01777 does not
  // make the directory acceptable.
  for (const mode_t mode : {0777, 0770, 0702, 01777}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(directory_.c_str(), mode), 0);
    HKEY opened = nullptr;
    // Reading is refused too, not only writing.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &opened),
              ERROR_ACCESS_DENIED);
    EXPECT_THAT(LastError(), HasSubstr(directory_));
    const BYTE data[] = "after";
    EXPECT_EQ(RegSetValueExA(key.get(), "Name", 0, REG_SZ, data, sizeof(data)),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(HiveText(), before);
  }
  // Back to owner-only, the untouched value reads again through the handle opened before.
  ASSERT_EQ(::chmod(directory_.c_str(), 0700), 0);
  EXPECT_EQ(ReadString(key.get(), "Name"), "before");

  // Someone else's directory, however closed, is theirs to change.
  if (::geteuid() == 0) {
    constexpr uid_t kSomeoneElse = 12345;
    ASSERT_EQ(::chown(directory_.c_str(), kSomeoneElse, static_cast<gid_t>(-1)), 0);
    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &opened),
              ERROR_ACCESS_DENIED);
    EXPECT_THAT(LastError(), HasSubstr("another user"));
    ASSERT_EQ(::chown(directory_.c_str(), 0, static_cast<gid_t>(-1)), 0);
  }
}

struct DirectoryCase {
  const char* settingsDir;
  const char* configHome;
  const char* home;
  const char* expected;
};

TEST(SettingsDirectory, ComesFromTheEnvironmentUnlessSet) {
  // Rows in order: ORVEX_SETTINGS_DIR wins over everything; without it an absolute XDG_CONFIG_HOME
  // gives "<it>/orvex"; an empty ORVEX_SETTINGS_DIR and a relative XDG_CONFIG_HOME are both passed
  // over for HOME; with neither set HOME decides.
  const DirectoryCase cases[] = {
      {"/srv/orvex", "/cfg", "/home/u", "/srv/orvex"},
      {nullptr, "/cfg", "/home/u", "/cfg/orvex"},
      {"", "relative", "/home/u", "/home/u/.config/orvex"},
      {nullptr, nullptr, "/home/u", "/home/u/.config/orvex"},
  };
  const auto put = [](const char* name, const char* value) {
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  };
  for (const DirectoryCase& c : cases) {
    put("ORVEX_SETTINGS_DIR", c.settingsDir);
    put("XDG_CONFIG_HOME", c.configHome);
    put("HOME", c.home);
    // An empty text returns to the environment, so each row is resolved afresh; "/chosen" then
    // overrides whatever the environment says.
    SetSettingsDirectory("");
    EXPECT_EQ(SettingsDirectory(), c.expected);
    SetSettingsDirectory("/chosen");
    EXPECT_EQ(SettingsDirectory(), "/chosen");
  }
  // Later tests get the environment default back; the variables themselves stay as the last row
  // set them.
  SetSettingsDirectory("");
}

}  // namespace
}  // namespace platform::registry::tests
