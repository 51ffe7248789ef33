/*
 * These tests run orvex-reg as a child process with ORVEX_SETTINGS_DIR set to a temporary
 * directory. The test process points the library at that same directory, so it can prepare values
 * with Write and check the tool's effects with Read through the ordinary registry calls. Run
 * gathers each child's standard output and error into a file of its own and returns the exit code
 * with that text. The cases cover set, get and delete, the refusals with their exit codes and
 * messages, and a hive file that is not a hive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "testing/support/file_text.h"
#include "testing/support/spawned_process.h"
#include "testing/support/temp_dir.h"

namespace platform::registry {
namespace {

using ::testing::HasSubstr;

// Time limit handed to RunProcess for each child run.
constexpr auto kRunLimit = std::chrono::seconds(30);

struct CommandRun {
  int exitCode = -1;
  std::string output;  // standard output and error, in order
};

// orvex-reg runs as its own process with the settings directory in
// ORVEX_SETTINGS_DIR; the test reads and writes the same directory through
// the library.
class RegistryCommandTest : public ::testing::Test {
 protected:
  // The child learns the directory from its environment; this gives the test's own library calls
  // the same directory, so Read and Write see the child's hive files.
  void SetUp() override { SetSettingsDirectory(settings_.Path()); }
  void TearDown() override { SetSettingsDirectory(""); }

  CommandRun Run(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{ORVEX_REG_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment;
    // Any inherited ORVEX_SETTINGS_DIR is dropped so that exactly one entry, the one naming
    // settings_, reaches the child.
    for (const std::string& entry : testing_support::InheritedEnvironment()) {
      if (!entry.starts_with("ORVEX_SETTINGS_DIR="))
        environment.push_back(entry);
    }
    environment.push_back("ORVEX_SETTINGS_DIR=" + settings_.Path());
    // runs_ numbers the output files (run-0.out, run-1.out, ...), so one test's runs never share a
    // capture file.
    const std::string outputPath = output_.Path() + "/run-" + std::to_string(runs_++) + ".out";
    const testing_support::ProcessRun run =
        testing_support::RunProcess(argv, environment, outputPath, kRunLimit);
    // EXPECT rather than ASSERT, so a failed start is recorded while the captured output is still
    // returned for the caller's own checks.
    EXPECT_TRUE(run.started) << run.error;
    EXPECT_TRUE(run.finished);
    return {run.exitCode, testing_support::ReadFile(outputPath)};
  }

  // The value as the library reads it: its type and bytes.
  static std::pair<DWORD, std::string> Read(HKEY root, const char* path, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
      return {REG_NONE, "<no key>"};
    DWORD type = REG_NONE;
    // A 64-byte buffer holds every value these tests write; a larger value makes the query fail,
    // and it is then reported as "<no value>".
    std::string bytes(64, '\0');
    DWORD size = static_cast<DWORD>(bytes.size());
    const LONG result =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
      return {REG_NONE, "<no value>"};
    // The query sets size to the stored length, so the comparison covers exactly the stored bytes,
    // including a REG_SZ's terminating zero.
    bytes.resize(size);
    return {type, bytes};
  }

  static void Write(HKEY root, const char* path, const char* name, DWORD type,
                    const std::string& bytes) {
    HKEY key = nullptr;
    // A failed ASSERT here returns from Write only; the test itself carries on.
    ASSERT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  testing_support::TempDir settings_;
  testing_support::TempDir output_;
  int runs_ = 0;
};

// Each case names the arguments and the bytes the library must then hold. REG_SZ values are stored
// with their terminating zero ("Main map \"A\" 100%" is 17 characters and 18 bytes). An empty NAME
// is read back with a null name, and an empty text is a single zero byte. DWORDs are
// little-endian: 42 is 2a 00 00 00, and 4294967295, the largest accepted, is four ff bytes. A bare
// "HKCU" sets the value at the hive root.
TEST_F(RegistryCommandTest, SetWritesWhatTheLibraryReads) {
  struct Case {
    std::vector<std::string> arguments;
    HKEY root;
    const char* path;
    const char* name;
    DWORD type;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {{"set", R"(HKEY_LOCAL_MACHINE\SOFTWARE\Ambrel\OrvexNMS\CurrentVersion)", "Database", "sz",
        "aceess2000"},
       HKEY_LOCAL_MACHINE,
       R"(SOFTWARE\Ambrel\OrvexNMS\CurrentVersion)",
       "Database",
       REG_SZ,
       std::string("aceess2000", 11)},
      {{"set", R"(HKCU\Software\Ambrel)", "Title", "REG_SZ", "Main map \"A\" 100%"},
       HKEY_CURRENT_USER,
       R"(Software\Ambrel)",
       "Title",
       REG_SZ,
       std::string("Main map \"A\" 100%\0", 18)},
      {{"set", R"(HKCR\Kinds)", "", "sz", ""},
       HKEY_CLASSES_ROOT,
       "Kinds",
       nullptr,
       REG_SZ,
       std::string(1, '\0')},
      {{"set", R"(HKCU\Software\Ambrel)", "Count", "dword", "42"},
       HKEY_CURRENT_USER,
       R"(Software\Ambrel)",
       "Count",
       REG_DWORD,
       std::string("\x2a\0\0\0", 4)},
      {{"set", R"(HKCU\Software\Ambrel)", "Mask", "REG_DWORD", "0xFFFFFFFE"},
       HKEY_CURRENT_USER,
       R"(Software\Ambrel)",
       "Mask",
       REG_DWORD,
       std::string("\xfe\xff\xff\xff", 4)},
      {{"set", "HKCU", "AtTheRoot", "dword", "4294967295"},
       HKEY_CURRENT_USER,
       "",
       "AtTheRoot",
       REG_DWORD,
       std::string("\xff\xff\xff\xff", 4)},
  };
  for (const Case& c : cases) {
    // Key and value name identify the failing case in the test output.
    SCOPED_TRACE(c.arguments[1] + " " + c.arguments[2]);
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A successful set prints nothing on either stream.
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(Read(c.root, c.path, c.name), std::make_pair(c.type, c.bytes));
  }
  // The hives are files of the directory the environment named.
  EXPECT_TRUE(std::filesystem::exists(settings_.Path() + "/HKEY_LOCAL_MACHINE.hive"));
  EXPECT_TRUE(std::filesystem::exists(settings_.Path() + "/HKEY_CLASSES_ROOT.hive"));
}

TEST_F(RegistryCommandTest, SetReplacesAValueOfAnotherType) {
  // "161" is stored as a 4-byte REG_SZ; after the set the value must be a REG_DWORD holding 162
  // (a2 00 00 00).
  Write(HKEY_CURRENT_USER, "Software", "Port", REG_SZ, std::string("161", 4));
  EXPECT_EQ(Run({"set", R"(HKCU\Software)", "Port", "dword", "162"}).exitCode, 0);
  EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software", "Port"),
            std::make_pair(REG_DWORD, std::string("\xa2\0\0\0", 4)));
}

TEST_F(RegistryCommandTest, GetPrintsWhatTheLibraryWrote) {
  Write(HKEY_CURRENT_USER, R"(Software\Ambrel)", "Name", REG_SZ, std::string("Core one\0", 9));
  // A text the switch padded: it ends at its first zero byte.
  Write(HKEY_CURRENT_USER, R"(Software\Ambrel)", "Padded", REG_SZ, std::string("VLAN\0\0\0", 7));
  // Little-endian 01 01 00 00 is 1 + 256 = 257, the decimal line get must print.
  Write(HKEY_CURRENT_USER, R"(Software\Ambrel)", "Kind", REG_DWORD, std::string("\x01\x01\0\0", 4));
  // The empty name writes the key's default value, which get reaches with an empty NAME.
  Write(HKEY_CURRENT_USER, R"(Software\Ambrel)", "", REG_SZ, std::string("default\0", 8));
  EXPECT_EQ(Run({"get", R"(HKEY_CURRENT_USER\Software\Ambrel)", "Name"}).output, "Core one\n");
  EXPECT_EQ(Run({"get", R"(HKCU\Software\Ambrel)", "Padded"}).output, "VLAN\n");
  EXPECT_EQ(Run({"get", R"(HKCU\Software\Ambrel)", "Kind"}).output, "257\n");
  EXPECT_EQ(Run({"get", R"(HKCU\Software\Ambrel)", ""}).output, "default\n");
}

TEST_F(RegistryCommandTest, DeleteRemovesTheValueAlone) {
  // Two values side by side, so the test can show that delete leaves the neighbour as it was.
  Write(HKEY_LOCAL_MACHINE, "SOFTWARE", "Gone", REG_SZ, std::string("x", 2));
  Write(HKEY_LOCAL_MACHINE, "SOFTWARE", "Kept", REG_SZ, std::string("y", 2));
  const CommandRun run = Run({"delete", R"(HKLM\SOFTWARE)", "Gone"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, "SOFTWARE", "Gone").second, "<no value>");
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, "SOFTWARE", "Kept"),
            std::make_pair(REG_SZ, std::string("y", 2)));
}

TEST_F(RegistryCommandTest, RefusalsSayWhyAndChangeNothing) {
  // The only value under HKCU\Software; it is REG_BINARY so that get can be refused on its type.
  // The final count of one value proves that no refused command added anything.
  Write(HKEY_CURRENT_USER, "Software", "Blob", REG_BINARY, "\x01\x02");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
  };
  // Usage errors (exit 2) are found before the registry is touched. A doubled backslash, an empty
  // path step, passes that check and is refused by the registry (exit 1). The number cases mark
  // the accepted range: 4294967296, a sign, a bare 0x and an empty text are all rejected.
  const std::vector<Case> cases = {
      {{}, 2, "usage: orvex-reg set"},
      {{"get", "HKCU"}, 2, "usage:"},
      {{"rename", R"(HKCU\Software)", "Blob"}, 2, "usage:"},
      {{"set", R"(HKCU\Software)", "Text", "sz"}, 2, "usage:"},
      {{"set", R"(HKCU\Software)", "Text", "binary", "01"}, 2, "usage:"},
      {{"get", R"(HKEY_USERS\Software)", "Blob"},
       2,
       R"("HKEY_USERS\Software" does not start with HKEY_CLASSES_ROOT)"},
      {{"set", R"(HKCU\Software)", "Count", "dword", "12x"},
       2,
       R"("12x" is not a number from 0 to 4294967295)"},
      {{"set", R"(HKCU\Software)", "Count", "dword", "4294967296"}, 2, "is not a number"},
      {{"set", R"(HKCU\Software)", "Count", "dword", "-1"}, 2, "is not a number"},
      {{"set", R"(HKCU\Software)", "Count", "dword", "0x"}, 2, "is not a number"},
      {{"set", R"(HKCU\Software)", "Count", "dword", ""}, 2, "is not a number"},
      {{"set", R"(HKCU\\Software)", "Count", "dword", "1"},
       1,
       R"(orvex-reg: HKCU\\Software: not a key path)"},
      {{"get", R"(HKCU\Software\Nowhere)", "Name"},
       1,
       R"(orvex-reg: HKCU\Software\Nowhere: no such key)"},
      {{"get", R"(HKCU\Software)", "Missing"},
       1,
       R"(orvex-reg: HKCU\Software: no value "Missing")"},
      {{"get", R"(HKCU\Software)", "Blob"},
       1,
       R"(value "Blob" is of type 3; only REG_SZ and REG_DWORD values are shown)"},
      {{"delete", R"(HKCU\Software)", "Missing"}, 1, R"(no value "Missing")"},
  };
  for (const Case& c : cases) {
    // Prints the whole argument list, since several cases share a key and a name.
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_THAT(run.output, HasSubstr(c.message));
  }
  // After every refusal, Software must still have no subkeys and only Blob. This shows that the
  // failed get of Software\Nowhere created no key and that no refused set wrote a value.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD subKeys = 0;
  DWORD values = 0;
  EXPECT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(subKeys, 0U);
  EXPECT_EQ(values, 1U);
}

// A hive file with foreign text must make set fail with exit 1 and a message naming the file. The
// file must also keep its bytes rather than be replaced by a fresh hive.
TEST_F(RegistryCommandTest, AHiveFileThatCannotBeReadIsNamedAndKeptAsItIs) {
  const std::string hive = settings_.Write("HKEY_CURRENT_USER.hive", "not a hive\n");
  const CommandRun run = Run({"set", R"(HKCU\Software)", "Name", "sz", "x"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.output, HasSubstr("the registry cannot be read"));
  EXPECT_THAT(run.output, HasSubstr("HKEY_CURRENT_USER.hive"));
  EXPECT_EQ(testing_support::ReadFile(hive), "not a hive\n");
}

}  // namespace
}  // namespace platform::registry
