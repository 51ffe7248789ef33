// A fresh settings directory per test, and small helpers over the Win32 calls.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace platform::registry::tests {

// Deleter for OwnedKey; unique_ptr never calls it for a null handle, and each close must succeed,
// so a handle closed elsewhere fails the test.
struct KeyCloser {
  void operator()(HKEY key) const { EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS); }
};
using OwnedKey = std::unique_ptr<RegistryKey, KeyCloser>;

// Each test gets its own new temporary directory as the settings directory, so the hive files of
// one test never reach another.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "registry-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the created directory's name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    SetSettingsDirectory(directory_);
  }

  void TearDown() override {
    // The settings directory is cleared before its files are removed.
    SetSettingsDirectory("");
    std::filesystem::remove_all(directory_);
  }

  // Opens or creates a key; the test fails when that does not work.
  static OwnedKey Create(HKEY parent, const char* path, REGSAM sam = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    // EXPECT rather than ASSERT lets the test go on; on failure key stays null, and a null
    // OwnedKey closes nothing.
    EXPECT_EQ(RegCreateKeyExA(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS)
        << path;
    return OwnedKey(key);
  }

  // Same failure behavior as Create, with read access by default.
  static OwnedKey Open(HKEY parent, const char* path, REGSAM sam = KEY_READ) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(parent, path, 0, sam, &key), ERROR_SUCCESS) << path;
    return OwnedKey(key);
  }

  static void SetString(HKEY key, const char* name, const std::string& text) {
    // The size counts the terminating zero, so "value" is stored as 6 bytes; ASSERT in a void
    // helper returns only from this helper, not from the test.
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
  }

  // The value's text, or nullopt with the failing status recorded.
  static std::optional<std::string> ReadString(HKEY key, const char* name) {
    // The 4096-byte buffer is zero-filled, and the type is not checked, so any value that fits is
    // read as text.
    std::vector<BYTE> buffer(4096, 0);
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD type = REG_NONE;
    if (RegQueryValueExA(key, name, nullptr, &type, buffer.data(), &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    // The text ends at the first zero byte.
    return std::string(reinterpret_cast<const char*>(buffer.data()));
  }

  // Subkey names in enumeration order.
  static std::vector<std::string> Subkeys(HKEY key) {
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
      // 256 bytes holds a 255-character name and its zero; the buffer is cleared for each index.
      char name[256] = {};
      DWORD size = sizeof(name);
      const LONG status =
          RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
      if (status != ERROR_SUCCESS) {
        // Any status other than end-of-list fails the test, but the names found so far are still
        // returned.
        EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
        return names;
      }
      // On success size is the name length without the zero.
      names.emplace_back(name, size);
    }
  }

  std::string HivePath(const char* hive = "HKEY_CURRENT_USER") const {
    return directory_ + "/" + hive + ".hive";
  }

  // Reads the hive file byte for byte for comparison or editing.
  std::string HiveText(const char* hive = "HKEY_CURRENT_USER") const {
    std::ifstream in(HivePath(hive), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void WriteHiveText(const std::string& text, const char* hive = "HKEY_CURRENT_USER") const {
    // Truncates the hive file and replaces its contents.
    std::ofstream(HivePath(hive), std::ios::binary) << text;
  }

  std::vector<std::string> DirectoryEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    // Sorted because directory_iterator gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string directory_;
};

// Runs body in a forked child and returns its exit status (body's result).
inline pid_t StartChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    // _exit ends the child without running exit handlers, and only the low 8 bits of body's result
    // reach the parent.
    _exit(body());
  }
  return pid;
}

inline int WaitChild(pid_t pid) {
  int status = 0;
  // -1 covers a failed wait and a child that did not exit normally, such as one ended by a signal.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

inline int RunChild(const std::function<int()>& body) {
  return WaitChild(StartChild(body));
}

}  // namespace platform::registry::tests
