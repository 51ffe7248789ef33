// Keys: names, paths, enumeration, rights, deletion and handles.
#include <functional>

#include "platform/registry/tests/registry_fixture.h"

namespace platform::registry::tests {
namespace {

using ::testing::ElementsAre;

// Names match without regard to case but keep the spelling they were first created with: the later
// "software\\AMBREL" finds the existing key and does not rename it.
TEST_F(RegistryTest, KeyNamesIgnoreCaseAndKeepTheCaseOfCreation) {
  Create(HKEY_CURRENT_USER, "Software\\Ambrel\\Function");
  OwnedKey opened = Open(HKEY_CURRENT_USER, "SOFTWARE\\ambrel\\FUNCTION");
  ASSERT_NE(opened, nullptr);

  HKEY again = nullptr;
  DWORD disposition = 0;
  // Calls RegCreateKeyExA directly because Create passes no disposition pointer, and the
  // disposition is what shows an existing key was opened.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "software\\AMBREL", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &again, &disposition),
            ERROR_SUCCESS);
  OwnedKey owned(again);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  EXPECT_THAT(Subkeys(HKEY_CURRENT_USER), ElementsAre("Software"));
  // The temporary OwnedKey lives until the end of the full expression, so the handle stays open
  // while Subkeys enumerates it.
  EXPECT_THAT(Subkeys(Open(HKEY_CURRENT_USER, "software").get()), ElementsAre("Ambrel"));
}

TEST_F(RegistryTest, SubkeysEnumerateSortedByUpperCaseName) {
  OwnedKey types = Create(HKEY_CURRENT_USER, "Software\\Ambrel\\Function\\DeviceType");
  // Upper-case order puts '_' (0x5f) after the letters; lower-case order
  // would put it before them.
  for (const char* name : {"_x", "b", "Zeta", "A_B", "AB", "a", "C"}) {
    Create(types.get(), name);
  }
  // Traced in upper case: "A" comes before "AB" as its prefix, and "AB" comes before "A_B" because
  // 'B' (0x42) < '_'; "ZETA" comes before "_X" because 'Z' (0x5a) < '_'.
  EXPECT_THAT(Subkeys(types.get()), ElementsAre("a", "AB", "A_B", "b", "C", "Zeta", "_x"));

  DWORD count = 0;
  DWORD longest = 0;
  ASSERT_EQ(RegQueryInfoKeyA(types.get(), nullptr, nullptr, nullptr, &count, &longest, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(count, 7u);
  // The longest name is "Zeta", counted as 4 characters without the terminating zero.
  EXPECT_EQ(longest, 4u);
}

// "Eleven-char" needs 12 bytes with its zero, so an 11-byte buffer is one byte short.
TEST_F(RegistryTest, EnumeratingWithAShortBufferWritesNothing) {
  OwnedKey key = Create(HKEY_CURRENT_USER, "Software");
  Create(key.get(), "Eleven-char");
  char name[11];
  // The '#' fill makes any partial write visible in the check below.
  std::fill(std::begin(name), std::end(name), '#');
  DWORD size = sizeof(name);  // no room for the terminating zero
  EXPECT_EQ(RegEnumKeyExA(key.get(), 0, name, &size, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  // On ERROR_MORE_DATA the size stays at what the caller passed.
  EXPECT_EQ(size, sizeof(name));
  EXPECT_EQ(std::string(name, sizeof(name)), std::string(sizeof(name), '#'));
  size = sizeof(name);
  // Index 1 is past the only subkey.
  EXPECT_EQ(RegEnumKeyExA(key.get(), 1, name, &size, nullptr, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
}

struct PathCase {
  const char* path;
  LONG expected;
};

TEST_F(RegistryTest, PathRules) {
  Create(HKEY_CURRENT_USER, "A\\B");
  // 255 characters is an acceptable name that was never created, so it is not found; 256 is
  // rejected as invalid before any lookup.
  const std::string longest(255, 'n');
  const std::string tooLong(256, 'n');
  const PathCase cases[] = {
      {"A\\B", ERROR_SUCCESS},
      {"a\\b\\", ERROR_SUCCESS},  // one trailing backslash is ignored
      {"", ERROR_SUCCESS},        // the parent again
      {"\\A\\B", ERROR_INVALID_PARAMETER},
      {"A\\\\B", ERROR_INVALID_PARAMETER},
      {"A\\B\\\\", ERROR_INVALID_PARAMETER},
      {"\\", ERROR_INVALID_PARAMETER},
      {"A\\C", ERROR_FILE_NOT_FOUND},
      {longest.c_str(), ERROR_FILE_NOT_FOUND},
      {tooLong.c_str(), ERROR_INVALID_PARAMETER},
  };
  for (const PathCase& c : cases) {
    HKEY key = nullptr;
    // Streaming the path names the failing case in the test output.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, c.path, 0, KEY_READ, &key), c.expected) << c.path;
    // Only a successful open fills key, and it is closed so the next case starts with no open
    // handle.
    if (key != nullptr) {
      RegCloseKey(key);
    }
  }
}

// A label, the access mask used to open "Software", and a call that needs a right that mask lacks.
struct RightsCase {
  const char* operation;
  REGSAM sam;
  std::function<LONG(HKEY)> call;
};

TEST_F(RegistryTest, HandlesHaveOnlyTheRightsTheyWereOpenedWith) {
  {
    // The handle is closed at the end of this block, before the hive file is read as the baseline.
    OwnedKey key = Create(HKEY_CURRENT_USER, "Software\\Existing");
    SetString(key.get(), "Name", "value");
  }
  const std::string before = HiveText();
  const BYTE data[] = "x";
  // Captured by reference by the enumeration case only.
  char name[64];
  DWORD nameSize = sizeof(name);
  // KEY_READ lacks the write rights, and KEY_WRITE lacks KEY_QUERY_VALUE and
  // KEY_ENUMERATE_SUB_KEYS; adding KEY_QUERY_VALUE to the last case shows that the query right
  // does not also grant enumeration.
  const RightsCase cases[] = {
      {"set value", KEY_READ,
       [&](HKEY k) { return RegSetValueExA(k, "Name", 0, REG_SZ, data, sizeof(data)); }},
      {"delete value", KEY_READ, [](HKEY k) { return RegDeleteValueA(k, "Name"); }},
      {"create subkey", KEY_READ,
       [](HKEY k) {
         // On the expected refusal no handle is returned, so there is nothing to close.
         HKEY created = nullptr;
         return RegCreateKeyExA(k, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created,
                                nullptr);
       }},
      {"empty the key", KEY_READ, [](HKEY k) { return RegDeleteTreeA(k, nullptr); }},
      {"query value", KEY_WRITE,
       [](HKEY k) { return RegQueryValueExA(k, "Name", nullptr, nullptr, nullptr, nullptr); }},
      {"enumerate subkeys", KEY_WRITE | KEY_QUERY_VALUE,
       [&](HKEY k) {
         return RegEnumKeyExA(k, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
       }},
  };
  for (const RightsCase& c : cases) {
    // Each case gets a fresh handle with its own mask, closed at the end of the iteration.
    OwnedKey key = Open(HKEY_CURRENT_USER, "Software", c.sam);
    EXPECT_EQ(c.call(key.get()), ERROR_ACCESS_DENIED) << c.operation;
  }
  // The hive file is byte-identical, so no refused call wrote anything.
  EXPECT_EQ(HiveText(), before);
}

TEST_F(RegistryTest, DeleteKeyRefusesChildrenAndDeleteTreeTakesEverything) {
  OwnedKey software = Create(HKEY_CURRENT_USER, "Software");
  {
    OwnedKey leaf = Create(software.get(), "Ambrel\\Function\\DeviceType");
    SetString(leaf.get(), "TRAFFICExe", "t");
  }
  Create(software.get(), "Other");

  EXPECT_EQ(RegDeleteKeyA(software.get(), "Ambrel"), ERROR_KEY_HAS_CHILDREN);
  // A multi-level path is accepted, and only the leaf and its value are removed.
  EXPECT_EQ(RegDeleteKeyA(software.get(), "Ambrel\\Function\\DeviceType"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(software.get(), "Ambrel\\Function\\DeviceType"), ERROR_FILE_NOT_FOUND);
  // Unlike RegDeleteTreeA, a null subkey is refused here.
  EXPECT_EQ(RegDeleteKeyA(software.get(), nullptr), ERROR_INVALID_PARAMETER);

  Create(software.get(), "Ambrel\\Function\\DeviceType");
  // Matches without regard to case and removes Ambrel with everything under it.
  EXPECT_EQ(RegDeleteTreeA(software.get(), "AMBREL"), ERROR_SUCCESS);
  EXPECT_THAT(Subkeys(software.get()), ElementsAre("Other"));
  EXPECT_EQ(RegDeleteTreeA(software.get(), "Ambrel"), ERROR_FILE_NOT_FOUND);

  // The value shows that a tree delete with a null subkey also empties the values of the key
  // itself.
  SetString(software.get(), "Kept?", "no");
  EXPECT_EQ(RegDeleteTreeA(software.get(), nullptr), ERROR_SUCCESS);
  EXPECT_THAT(Subkeys(software.get()), ElementsAre());
  EXPECT_EQ(ReadString(software.get(), "Kept?"), std::nullopt);
  // Software itself remains; only its contents went.
  EXPECT_THAT(Subkeys(HKEY_CURRENT_USER), ElementsAre("Software"));
}

TEST_F(RegistryTest, AHandleToADeletedKeyStaysDeletedWhenTheNameComesBack) {
  OwnedKey parent = Create(HKEY_CURRENT_USER, "Software\\Ambrel");
  OwnedKey doomed = Create(HKEY_CURRENT_USER, "Software\\Ambrel\\Settings");
  SetString(doomed.get(), "RootName", "old");

  ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ambrel\\Settings"), ERROR_SUCCESS);
  // A handle stays tied to the key it opened, so after deletion it reports ERROR_KEY_DELETED.
  EXPECT_EQ(RegQueryValueExA(doomed.get(), "RootName", nullptr, nullptr, nullptr, nullptr),
            ERROR_KEY_DELETED);

  // Re-creating the same path makes a new key; the old handle does not follow the name.
  OwnedKey reborn = Create(HKEY_CURRENT_USER, "Software\\Ambrel\\Settings");
  SetString(reborn.get(), "RootName", "new");
  const BYTE data[] = "stale";
  // A write through the stale handle is refused and does not reach the new key, as the read of
  // "new" below confirms.
  EXPECT_EQ(RegSetValueExA(doomed.get(), "RootName", 0, REG_SZ, data, sizeof(data)),
            ERROR_KEY_DELETED);
  EXPECT_EQ(ReadString(reborn.get(), "RootName"), "new");
  // The parent was never deleted, so its handle still works.
  EXPECT_THAT(Subkeys(parent.get()), ElementsAre("Settings"));
}

TEST_F(RegistryTest, ClosedAndForeignHandlesAreRefused) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A second close of the same handle is refused.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExA(key, "x", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
  // Closing a predefined root key reports success.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  // Registry calls still succeed after the refused ones.
  EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "Software"), ERROR_SUCCESS);
}

// Each root has its own hive file and lock file, created when that root is first written.
TEST_F(RegistryTest, HivesAreSeparateFiles) {
  Create(HKEY_CLASSES_ROOT, "CLSID");
  Create(HKEY_LOCAL_MACHINE, "Software");
  HKEY key = nullptr;
  // A key created under HKEY_CLASSES_ROOT is not visible under HKEY_CURRENT_USER.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "CLSID", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // HKEY_CURRENT_USER has no files because nothing was written to it; DirectoryEntries sorts the
  // names.
  EXPECT_THAT(DirectoryEntries(),
              ElementsAre("HKEY_CLASSES_ROOT.hive", "HKEY_CLASSES_ROOT.hive.lock",
                          "HKEY_LOCAL_MACHINE.hive", "HKEY_LOCAL_MACHINE.hive.lock"));
}

}  // namespace
}  // namespace platform::registry::tests
