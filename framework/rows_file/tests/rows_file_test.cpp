// Rows files written and read back, and what they refuse.
#include "framework/rows_file/rows_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/support/file_text.h"
#include "testing/support/temp_dir.h"

namespace framework {
namespace {

using Rows = std::vector<std::string>;

// Each test gets its own temporary directory; Path names a file in it, rows.ini unless told
// otherwise.
class RowsFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name = "rows.ini") const { return dir_.Path() + "/" + name; }
  testing_support::TempDir dir_;
};

TEST_F(RowsFileTest, WritesTheLayoutAndReadsItBack) {
  const std::string fields[] = {"10.0.0.1", "", "1,3-5"};
  const Rows rows = {JoinRowFields(fields, "?"), "", "2?x?"};
  EXPECT_EQ(rows[0], "10.0.0.1??1,3-5?");
  ASSERT_TRUE(WriteRowsFile(Path(), rows, RowsFileWrite::kReplaceFile).ok());
  // The exact text pins the layout: the count section first, then each row n as key n of section
  // n, with an empty row written as "1=".
  EXPECT_EQ(testing_support::ReadFile(Path()),
            "[Section1]\nItem1=3\n[0]\n0=10.0.0.1??1,3-5?\n[1]\n1=\n[2]\n2=2?x?\n");
  const auto read = ReadRowsFile(Path());
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, rows);
}

TEST_F(RowsFileTest, RowsOfAnyLengthComeBackWhole) {
  // A 500-character row and a shorter one both come back whole.
  const Rows rows = {std::string(500, 'a') + "?", std::string(79, 'b') + "?"};
  ASSERT_TRUE(WriteRowsFile(Path(), rows, RowsFileWrite::kReplaceFile).ok());
  EXPECT_EQ(ReadRowsFile(Path()).value(), rows);
}

// Five rows, then two: a replaced file holds two row sections, a kept one
// still has the three older ones (and whatever else stood in it), which no
// reader reads.
TEST_F(RowsFileTest, AReplacedFileForgetsOlderRowsAKeptOneKeepsThem) {
  const Rows five = {"a,", "b,", "c,", "d,", "e,"};
  const Rows two = {"x,", "y,"};
  for (const auto how : {RowsFileWrite::kReplaceFile, RowsFileWrite::kKeepOtherSections}) {
    const bool keep = how == RowsFileWrite::kKeepOtherSections;
    SCOPED_TRACE(keep ? "kept" : "replaced");
    // Each mode starts from a file holding a hand-written section, so the kept write is seen to
    // preserve it and the replacing one to drop it.
    dir_.Write("rows.ini", "[Note]\nby=hand\n");
    ASSERT_TRUE(WriteRowsFile(Path(), five, how).ok());
    ASSERT_TRUE(WriteRowsFile(Path(), two, how).ok());
    const std::string text = testing_support::ReadFile(Path());
    // After five rows then two, section [4] survives only in the kept file, yet the reader returns
    // two rows because the count says 2.
    EXPECT_EQ(text.find("[4]\n4=e,") != std::string::npos, keep) << text;
    EXPECT_EQ(text.find("[Note]\nby=hand") != std::string::npos, keep) << text;
    EXPECT_EQ(ReadRowsFile(Path()).value(), two);
  }
}

// A tag is one more key in its row's section; a row without one, or a file
// written without tags, reads with an empty tag.
TEST_F(RowsFileTest, ATagGoesBesideItsRowAndAnUntaggedRowReadsWithoutOne) {
  const std::vector<TaggedRow> rows = {{"a?", "1"}, {"b?", ""}, {"c?", "2"}};
  ASSERT_TRUE(WriteTaggedRowsFile(Path(), rows, "Mode").ok());
  // Row 1's empty tag writes no Mode key, and each tag follows its row's key in the same section.
  EXPECT_EQ(testing_support::ReadFile(Path()),
            "[Section1]\nItem1=3\n[0]\n0=a?\nMode=1\n[1]\n1=b?\n[2]\n2=c?\nMode=2\n");
  EXPECT_EQ(ReadTaggedRowsFile(Path(), "Mode").value(), rows);
  EXPECT_EQ(ReadRowsFile(Path()).value(), (Rows{"a?", "b?", "c?"})) << "tags are not rows";
  EXPECT_EQ(ReadTaggedRowsFile(Path(), "mode").value(), rows) << "keys of any letter case";

  ASSERT_TRUE(WriteRowsFile(Path(), Rows{"x?"}, RowsFileWrite::kReplaceFile).ok());
  EXPECT_EQ(ReadTaggedRowsFile(Path(), "Mode").value(), (std::vector<TaggedRow>{{"x?", ""}}));

  const std::vector<TaggedRow> broken = {{"y?", "1\n[0]"}};
  // A tag holding a line break would start new lines in the file, so the write is refused before
  // the file is touched.
  EXPECT_FALSE(WriteTaggedRowsFile(Path(), broken, "Mode").ok());
  EXPECT_EQ(ReadRowsFile(Path()).value(), (Rows{"x?"})) << "the file is as it was";
}

TEST_F(RowsFileTest, CountsAndMissingRowsReadAsTheLayoutSays) {
  const struct {
    const char* text;
    Rows rows;
  } cases[] = {
      {"", {}},
      {"[Section1]\nItem1=2\n[0]\n0=a?\n", {"a?", ""}},  // a missing row is empty
      {"[section1]\nitem1=1x\n[0]\n0= b? \n", {"b?"}},   // names ignore case; leading number
      {"[Section1]\nItem1=-3\n", {}},
      {"[Section1]\nItem1=none\n[0]\n0=a?\n", {}},
      // The first section and the first key of a name count, as the profile
      // functions take them.
      {"1=x?\n[Section1]\nItem1=2\n[0]\n0=first?\n0=second?\n[1]\n[0]\n1=y?\n", {"first?", ""}},
  };
  // In the last case, "1=x?" before any section belongs to no row, and the repeated "0=" key is
  // ignored. The later [0] holds key 1, which is no row, so row 0 is "first?" and row 1 is empty.
  for (const auto& c : cases) {
    dir_.Write("rows.ini", c.text);
    EXPECT_EQ(ReadRowsFile(Path()).value(), c.rows) << c.text;
  }
  EXPECT_EQ(ReadRowsFile(Path("missing.ini")).value(), Rows()) << "a missing file has no rows";
}

TEST_F(RowsFileTest, RefusesWhatWouldDamageTheFileOrTheReader) {
  dir_.Write("rows.ini", "[Section1]\nItem1=1\n[0]\n0=old?\n");
  // A lone LF and a lone CR are each refused, and each time the earlier one-row file stays in
  // place.
  for (const char* broken : {"a\nb?", "a\rb?"}) {
    const auto written = WriteRowsFile(Path(), Rows{"fine?", broken}, RowsFileWrite::kReplaceFile);
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(ReadRowsFile(Path()).value(), Rows{"old?"}) << "the file is left as it was";
  }

  // Two billion rows is above kMaxRowsFileRows and is refused; a count equal to the bound is read,
  // giving that many empty rows.
  dir_.Write("huge.ini", "[Section1]\nItem1=2000000000\n");
  EXPECT_FALSE(ReadRowsFile(Path("huge.ini")).ok());
  dir_.Write("most.ini", "[Section1]\nItem1=" + std::to_string(kMaxRowsFileRows) + "\n");
  EXPECT_EQ(ReadRowsFile(Path("most.ini")).value().size(), kMaxRowsFileRows);

  // A directory path fails as unreadable rather than reading as a missing file with no rows.
  EXPECT_FALSE(ReadRowsFile(dir_.Path()).ok()) << "a directory cannot be read";
  // Writing into a directory that does not exist fails even with no rows to write.
  EXPECT_FALSE(
      WriteRowsFile(dir_.Path() + "/no/such/dir/rows.ini", Rows{}, RowsFileWrite::kReplaceFile)
          .ok());
}

TEST_F(RowsFileTest, CurrentDirectoryFileNamesAFileThere) {
  // The file written through CurrentDirectoryFile is read back through the temp directory's own
  // path, so the two must name one file.
  testing_support::CurrentDirectory here(dir_.Path());
  const auto path = CurrentDirectoryFile("port.ini");
  ASSERT_TRUE(path.ok());
  ASSERT_TRUE(WriteRowsFile(*path, Rows{"1,Disabled,,"}, RowsFileWrite::kReplaceFile).ok());
  EXPECT_EQ(ReadRowsFile(Path("port.ini")).value(), Rows{"1,Disabled,,"});
}

}  // namespace
}  // namespace framework
