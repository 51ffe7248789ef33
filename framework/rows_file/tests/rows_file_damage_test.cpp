// A good rows file, written by WriteRowsFile, damaged in one place at a
// time: what the reader keeps of it. The count decides how many rows are
// read: one that lies high adds empty rows, one that lies low drops the rows
// beyond it, one that is missing or not a positive number gives none, and
// one beyond kMaxRowsFileRows refuses the file. Row n is key n of section n
// and nothing else: damage to it changes or empties that row alone, never
// shifts the others or takes a row from another section; of a section or
// key that comes twice, the first counts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/rows_file/rows_file.h"
#include "testing/support/file_text.h"
#include "testing/support/temp_dir.h"
#include "testing/support/text_damage.h"

namespace framework {
namespace {

using namespace testing_support::damage;  // the edits the tables name
using Rows = std::vector<std::string>;

const Rows kGoodRows = {"1,Enabled,", "2,Disabled,", "3,Enabled,"};
constexpr char kGoodText[] =
    "[Section1]\nItem1=3\n[0]\n0=1,Enabled,\n[1]\n1=2,Disabled,\n[2]\n2=3,Enabled,\n";

const std::string kLongRow = std::string(100000, 'x') + ",";

struct Damage {
  const char* what;
  TextDamage damage;
  std::optional<Rows> kept;  // nothing: the file is refused
};

const Damage kDamages[] = {
    {"none", Undamaged(), kGoodRows},
    // The row count.
    {"the count key is missing", DropLine("Item1=3"), Rows{}},
    {"the count section's header is missing", DropLine("[Section1]"), Rows{}},
    {"the count claims more rows", ReplaceFirst("Item1=3", "Item1=5"),
     Rows{"1,Enabled,", "2,Disabled,", "3,Enabled,", "", ""}},
    {"the count claims fewer rows", ReplaceFirst("Item1=3", "Item1=2"),
     Rows{"1,Enabled,", "2,Disabled,"}},
    {"the count is zero", ReplaceFirst("Item1=3", "Item1=0"), Rows{}},
    {"the count is negative", ReplaceFirst("Item1=3", "Item1=-3"), Rows{}},
    {"the count is no number", ReplaceFirst("Item1=3", "Item1=three"), Rows{}},
    {"the count is a number and text", ReplaceFirst("Item1=3", "Item1=3 rows"), kGoodRows},
    {"the count is one beyond the bound",
     ReplaceFirst("Item1=3", "Item1=" + std::to_string(kMaxRowsFileRows + 1)), std::nullopt},
    {"the count is wider than an int", ReplaceFirst("Item1=3", "Item1=99999999999999999999"),
     std::nullopt},
    {"the count section comes twice", Append("[Section1]\nItem1=1\n"), kGoodRows},
    // One row.
    {"a row's key is missing", DropLine("1=2,Disabled,"), Rows{"1,Enabled,", "", "3,Enabled,"}},
    {"a row's section header is missing", DropLine("[1]"), Rows{"1,Enabled,", "", "3,Enabled,"}},
    {"a row's key names another row", ReplaceFirst("1=2,", "2=2,"),
     Rows{"1,Enabled,", "", "3,Enabled,"}},
    {"a row's section is no number", ReplaceFirst("[1]", "[1x]"),
     Rows{"1,Enabled,", "", "3,Enabled,"}},
    {"a row's value is empty", ReplaceFirst("1=2,Disabled,", "1="),
     Rows{"1,Enabled,", "", "3,Enabled,"}},
    {"a row's value is non-digit text", ReplaceFirst("1=2,Disabled,", "1=\x01\xfe\xff"),
     Rows{"1,Enabled,", "\x01\xfe\xff", "3,Enabled,"}},
    {"a row's value is over-long", ReplaceFirst("1=2,Disabled,", "1=" + kLongRow),
     Rows{"1,Enabled,", kLongRow, "3,Enabled,"}},
    {"a row's value has blanks around it", ReplaceFirst("1=2,Disabled,", "1= \t2,Disabled, "),
     kGoodRows},
    {"a row's value is quoted", ReplaceFirst("1=2,Disabled,", "1=\"2,Disabled,\""), kGoodRows},
    {"a row's section comes again after it", Append("[1]\n1=9,Enabled,\n"), kGoodRows},
    {"a row's section comes again before it", ReplaceFirst("[0]", "[1]\n1=9,Enabled,\n[0]"),
     Rows{"1,Enabled,", "9,Enabled,", "3,Enabled,"}},
    {"a row's key comes twice", ReplaceFirst("1=2,Disabled,", "1=2,Disabled,\n1=9,Enabled,"),
     kGoodRows},
    {"a row beyond the count is added", Append("[3]\n3=4,Enabled,\n"), kGoodRows},
    // The file's end and lines.
    // The reader cannot tell a cut row from a short one: it keeps what is
    // left (a file is replaced whole, so only damage from outside cuts it).
    {"the last line is cut inside its value", CutLast(5),
     Rows{"1,Enabled,", "2,Disabled,", "3,Enab"}},
    {"the last line is cut inside its key", CutLast(12), Rows{"1,Enabled,", "2,Disabled,", ""}},
    {"the last line ends without a line break", CutLast(1), kGoodRows},
    {"the file is cut inside the count", [](const std::string& text) { return text.substr(0, 16); },
     Rows{}},
    {"the file is empty", [](const std::string&) { return std::string(); }, Rows{}},
    {"lines end with CR LF", WithCrlf(), kGoodRows},
    {"one line ends with CR LF", ReplaceFirst("1=2,Disabled,\n", "1=2,Disabled,\r\n"), kGoodRows},
    {"a comment line is added", ReplaceFirst("[1]\n", "[1]\n;1=9,Enabled,\n"), kGoodRows},
    {"a line of other text is added", ReplaceFirst("[1]\n", "[1]\n\x01garbage\n"), kGoodRows},
    {"names change case", ReplaceFirst("[Section1]\nItem1", "[SECTION1]\nitem1"), kGoodRows},
};

TEST(RowsFileDamageTest, TheReaderKeepsWhatEachDamageLeaves) {
  testing_support::TempDir dir;
  const std::string path = dir.Path() + "/rows.ini";
  ASSERT_TRUE(WriteRowsFile(path, kGoodRows, RowsFileWrite::kReplaceFile).ok());
  const std::string good = testing_support::ReadFile(path);
  ASSERT_EQ(good, kGoodText) << "the damages below are edits of this text";

  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    dir.Write("rows.ini", d.damage(good));
    const platform::Result<Rows> read = ReadRowsFile(path);
    if (!d.kept) {
      EXPECT_FALSE(read.ok()) << "the file is refused, not read as that many rows";
      continue;
    }
    ASSERT_TRUE(read.ok()) << read.error().text;
    EXPECT_EQ(*read, *d.kept);
  }
}

}  // namespace
}  // namespace framework
