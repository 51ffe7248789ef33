// Test helpers: a scratch directory that is also the current directory, the
// document class registered for the test's duration, documents from text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/xml/dom.h"

namespace framework::tests {

// Registers the document class and moves into a fresh scratch directory;
// undoes both afterwards.
class DocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "documents-" + std::to_string(::getpid()) + "-" + test->name();
    for (char& c : name)
      c = c == '/' ? '_' : c;
    scratch_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(scratch_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(scratch_);
    (void)platform::xml::RevokeDomClass();
  }

  static platform::com::ComPtr<IXMLDOMDocument> Parse(const std::string& xml) {
    platform::com::ComPtr<IXMLDOMDocument> document;
    EXPECT_EQ(platform::xml::CreateDocument(document.Put()), S_OK);
    BOOL ok = FALSE;
    EXPECT_EQ(document->loadXML(xml, &ok), S_OK) << xml;
    return document;
  }

  const std::filesystem::path& Scratch() const { return scratch_; }

 private:
  std::filesystem::path scratch_;
  std::filesystem::path previous_;
};

}  // namespace framework::tests
