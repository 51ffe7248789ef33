// Reading: lookups, trimming, quotes, defaults, lists and truncation.
#include <string_view>

#include "platform/ini/tests/ini_fixture.h"

namespace platform::ini::tests {
namespace {

using namespace std::string_view_literals;

// Each line exercises one rule: a key before any section, quoting variants, a commented key, a
// section header padded with blanks, keys differing only in case, and a later "[section1]" that
// lookups never reach.
constexpr std::string_view kFile =
    "; port table\n"
    "orphan=never read\n"
    "[Section1]\n"
    "Item1 = 5 \n"
    "Quoted=\"  padded  \"\n"
    "Single='x'\n"
    "Mismatch=\"x'\n"
    "Inner=a \"b\" c\n"
    "Empty=\n"
    "; Commented=1\n"
    "[ Second ]\n"
    "a=1\n"
    "A=2\n"
    "b = two words \t\n"
    "[section1]\n"
    "Late=never read\n";

// Bytes the call does not write keep this value, so the expected buffers show them as '#'.
constexpr char kUntouched = '#';

struct ReadCase {
  const char* name;
  const char* section;  // null: list sections
  const char* key;      // null: list keys
  const char* defaultValue;
  DWORD size;
  std::string_view expected;  // all size bytes of the buffer afterwards
  // The count the call returns, which excludes the trailing zeros.
  DWORD returned;
};

// Worked examples: "sections cut" with size 10 cannot fit the 16-byte list, so 8 bytes are copied,
// then two zeros, and 8 is returned. "keys listed once" skips "A" as a repeat of "a", giving
// "a\0b\0\0" and 4.
const ReadCase kReadCases[] = {
    {"trimmed", "Section1", "Item1", "d", 4, "5\0##"sv, 1},
    {"names ignore case", "SECTION1", "item1", "d", 4, "5\0##"sv, 1},
    {"section name trimmed", "second", "b", "d", 12, "two words\0##"sv, 9},
    {"double quotes removed", "Section1", "Quoted", "", 12, "  padded  \0#"sv, 10},
    {"single quotes removed", "Section1", "Single", "", 3, "x\0#"sv, 1},
    {"mismatched quotes kept", "Section1", "Mismatch", "", 5, "\"x'\0#"sv, 3},
    {"inner quotes kept", "Section1", "Inner", "", 10, "a \"b\" c\0##"sv, 7},
    {"empty value, not the default", "Section1", "Empty", "d", 3, "\0##"sv, 0},
    {"first of two keys", "Second", "A", "", 3, "1\0#"sv, 1},
    {"comment is no key", "Section1", "; Commented", "none", 6, "none\0#"sv, 4},
    {"key before any section", "", "orphan", "none", 6, "none\0#"sv, 4},
    {"later duplicate section unread", "Section1", "Late", "none", 6, "none\0#"sv, 4},
    {"default trimmed at the end", "Section1", "Missing", " dflt \t", 8, " dflt\0##"sv, 5},
    {"null default", "Nowhere", "Item1", nullptr, 3, "\0##"sv, 0},
    {"value cut", "Second", "b", "", 4, "two\0"sv, 3},
    {"default cut", "Second", "c", "default", 4, "def\0"sv, 3},
    {"sections", nullptr, nullptr, "d", 20, "Section1\0Second\0\0###"sv, 16},
    {"sections cut", nullptr, nullptr, "d", 10, "Section1\0\0"sv, 8},
    {"sections cut mid-name", nullptr, nullptr, "d", 13, "Section1\0Se\0\0"sv, 11},
    {"keys", "section1", nullptr, "d", 48,
     "Item1\0Quoted\0Single\0Mismatch\0Inner\0Empty\0\0######"sv, 41},
    {"keys listed once", "Second", nullptr, "d", 8, "a\0b\0\0###"sv, 4},
    {"keys of a missing section", "Nowhere", nullptr, "d", 4, "\0\0##"sv, 0},
};

TEST_F(IniTest, ReadCases) {
  WriteFile(std::string(kFile));
  for (const ReadCase& c : kReadCases) {
    // Four guard bytes past size catch any write beyond the stated buffer.
    std::string buffer(c.size + 4, kUntouched);
    const DWORD returned = GetPrivateProfileStringA(c.section, c.key, c.defaultValue, buffer.data(),
                                                    c.size, file_.c_str());
    EXPECT_EQ(returned, c.returned) << c.name;
    EXPECT_EQ(std::string_view(buffer).substr(0, c.size), c.expected) << c.name;
    EXPECT_EQ(buffer.substr(c.size), std::string(4, kUntouched)) << c.name << ": past the end";
  }
}

TEST_F(IniTest, CrlfFilesReadLikeLfFiles) {
  std::string crlf;
  // kFile is a string_view with no trailing zero, so exactly the file's characters are converted.
  for (char c : kFile) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  WriteFile(crlf);
  for (const ReadCase& c : kReadCases) {
    std::string buffer(c.size + 4, kUntouched);
    EXPECT_EQ(GetPrivateProfileStringA(c.section, c.key, c.defaultValue, buffer.data(), c.size,
                                       file_.c_str()),
              c.returned)
        << c.name;
    EXPECT_EQ(std::string_view(buffer).substr(0, c.size), c.expected) << c.name;
  }
}

TEST_F(IniTest, AMissingFileGivesDefaultsAndEmptyLists) {
  char buffer[8];
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "dflt", buffer, sizeof(buffer), file_.c_str()), 4u);
  EXPECT_STREQ(buffer, "dflt");
  // An empty section list is still two zeros.
  EXPECT_EQ(GetPrivateProfileSectionNamesA(buffer, sizeof(buffer), file_.c_str()), 0u);
  EXPECT_EQ(std::string_view(buffer, 2), "\0\0"sv);
  // A size of 0 returns 0 without writing.
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "dflt", buffer, 0, file_.c_str()), 0u);
  // Reads never create the file.
  EXPECT_TRUE(DirectoryEntries().empty());
}

struct IntCase {
  const char* value;  // null: key missing
  UINT expected;
};

TEST_F(IniTest, IntegersTakeTheLeadingDecimalNumber) {
  const IntCase cases[] = {
      {"42", 42}, {" 42 ", 42},    {"\"7\"", 7}, {"12abc", 12}, {"abc", 0},
      {"", 0},    {"-3", 0u - 3u}, {"+8", 8},    {"0x10", 0},   {nullptr, 99},
  };
  for (const IntCase& c : cases) {
    WriteFile(c.value == nullptr ? "[Section1]\n"
                                 : std::string("[Section1]\nItem1=") + c.value + "\n");
    // The names differ in case from the file's on purpose.
    EXPECT_EQ(GetPrivateProfileIntA("section1", "ITEM1", 99, file_.c_str()), c.expected)
        << (c.value == nullptr ? "missing" : c.value);
  }
}

}  // namespace
}  // namespace platform::ini::tests
