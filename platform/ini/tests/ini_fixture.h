// A fresh directory per test with one INI file in it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ini/ini.h"

namespace platform::ini::tests {

// Each test gets its own directory from mkdtemp, and TearDown deletes it with everything in it.
class IniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "ini-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created directory's name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    // The file is not created here; tests that need it call WriteFile.
    file_ = directory_ + "/port.ini";
  }

  void TearDown() override { std::filesystem::remove_all(directory_); }

  // Binary mode writes "\r\n" exactly as given.
  void WriteFile(const std::string& text) const { std::ofstream(file_, std::ios::binary) << text; }

  std::string ReadFile() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::vector<std::string> DirectoryEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    // Sorting makes ElementsAre independent of the order the directory is listed in.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string directory_;
  std::string file_;
};

}  // namespace platform::ini::tests
