// Saving: owner-only files replaced all at once, old file kept on failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/xml/dom.h"

namespace {

namespace fs = std::filesystem;
using platform::com::ComPtr;

// Reads the whole file as text; a missing file gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

class SaveTest : public testing::Test {
 protected:
  void SetUp() override {
    // One directory per process; it is emptied first so files left by an earlier run with the same
    // process id cannot skew Entries.
    directory_ = fs::temp_directory_path() / ("xml-save-" + std::to_string(::getpid()));
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    ASSERT_EQ(platform::xml::CreateDocument(document_.Put()), S_OK);
    BOOL ok = FALSE;
    // The SETCOMM text ends in non-ASCII UTF-8 bytes, so saving and loading back must keep the
    // encoding.
    ASSERT_EQ(document_->loadXML("<DEVICELIST><DEVICEINFO><SETCOMM>private \xE2\x82\xAC</SETCOMM>"
                                 "</DEVICEINFO></DEVICELIST>",
                                 &ok),
              S_OK);
  }
  void TearDown() override {
    ::chdir("/");
    fs::remove_all(directory_);
  }

  // Names in the directory, so that a left-over temporary file shows.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path directory_;
  ComPtr<IXMLDOMDocument> document_;
};

TEST_F(SaveTest, CreatesOwnerOnlyFileThatLoadsBack) {
  // With no umask bits to clear any, only the save's own choice of permissions can produce 0600.
  const mode_t previous = ::umask(0);  // even the most permissive umask
  const auto path = directory_ / "list.xml";
  const HRESULT hr = document_->save(path.string());
  ::umask(previous);
  ASSERT_EQ(hr, S_OK);

  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The 07777 mask keeps the permission and special bits and drops the file-type bits.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  // A lone entry shows that no temporary file was left behind.
  EXPECT_EQ(Entries(), std::vector<std::string>{"list.xml"});

  ComPtr<IXMLDOMDocument> copy;
  ASSERT_EQ(platform::xml::CreateDocument(copy.Put()), S_OK);
  BOOL ok = FALSE;
  ASSERT_EQ(copy->load(path.string(), &ok), S_OK);
  std::string text;
  ASSERT_EQ(copy->get_text(&text), S_OK);
  EXPECT_EQ(text, "private \xE2\x82\xAC");
}

TEST_F(SaveTest, ReplacesAnEarlierFileByRenameNotInPlace) {
  const auto path = directory_ / "list.xml";
  std::ofstream(path) << "old";
  // The old file is readable by group and others; the new one must still be 0600.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  // A second name for the old file: writing in place would change it too.
  const auto otherName = directory_ / "other-name";
  fs::create_hard_link(path, otherName);

  ASSERT_EQ(document_->save(path.string()), S_OK);

  // The second name still reads "old", so the new content went into a new file put in place by
  // rename.
  EXPECT_EQ(ReadFile(otherName), "old");
  EXPECT_NE(ReadFile(path).find("<SETCOMM>"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"list.xml", "other-name"}));
}

TEST_F(SaveTest, SavesRelativeToTheCurrentDirectory) {
  ASSERT_EQ(::chdir(directory_.c_str()), 0);
  ASSERT_EQ(document_->save("relative.xml"), S_OK);
  EXPECT_EQ(Entries(), std::vector<std::string>{"relative.xml"});
}

TEST_F(SaveTest, FailuresLeaveNoTraceAndTheOldFileAlone) {
  const auto occupied = directory_ / "occupied";
  fs::create_directories(occupied / "inside");
  const auto existing = directory_ / "existing.xml";
  std::ofstream(existing) << "old";

  struct Case {
    std::string path;
    HRESULT expected;
  };
  // A missing directory reports path not found, a directory as target access denied, a path below
  // a regular file path not found, and an empty path E_INVALIDARG.
  const Case cases[] = {
      {(directory_ / "missing" / "list.xml").string(), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
      {occupied.string(), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
      {(existing / "below-a-file.xml").string(), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
      {"", E_INVALIDARG},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(document_->save(c.path), c.expected) << c.path;
  }
  // Nothing was created by any failed save, and the existing file and directory are untouched.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"existing.xml", "occupied"}));
  EXPECT_EQ(ReadFile(existing), "old");
  EXPECT_TRUE(fs::is_directory(occupied / "inside"));
}

TEST_F(SaveTest, CurrentDirectoryThatNoLongerExistsFails) {
  const auto gone = directory_ / "gone";
  fs::create_directories(gone);
  ASSERT_EQ(::chdir(gone.c_str()), 0);
  fs::remove(gone);
  // Only failure is required here, not which error code.
  EXPECT_TRUE(FAILED(document_->save("list.xml")));
}

}  // namespace
