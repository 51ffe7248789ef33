// A list's columns inserted from a table of column layouts.
#include "platform/ui/list_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/tests/ui_test_module.h"

namespace platform::ui::tests {
namespace {

// A layout holds either literal heading text or a string id resolved in the module; id 9999 yields
// an empty heading, and the format defaults to LVCFMT_LEFT.
TEST(ListColumns, InsertsEveryColumnInOrderWithItsHeadingWidthAndAlignment) {
  constexpr UINT kMissingString = 9999;
  constexpr ColumnLayout kColumns[] = {
      {"Port", 80},
      StringColumn(kStringCaption, 130, LVCFMT_CENTER),
      {"", 10},
      StringColumn(kMissingString, 40, LVCFMT_RIGHT),
  };
  struct Expected {
    std::string heading;
    int width;
    int format;
  };
  const Expected expected[] = {{"Port", 80, LVCFMT_LEFT},
                               {"Caption from the string table", 130, LVCFMT_CENTER},
                               {"", 10, LVCFMT_LEFT},
                               {"", 40, LVCFMT_RIGHT}};
  CListCtrl list;
  InsertColumns(list, kColumns, TestModule());
  ASSERT_EQ(list.GetColumns(), 4);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(list.GetColumnHeading(c), expected[c].heading) << c;
    EXPECT_EQ(list.GetColumnWidth(c), expected[c].width) << c;
    EXPECT_EQ(list.GetColumnFormat(c), expected[c].format) << c;
  }

  // Columns inserted after the first keep those before them.
  constexpr ColumnLayout kMore[] = {{"Status", 270}};
  // kMore has no string ids, so no module is needed; index 1 places the new column there and
  // shifts the later ones right.
  InsertColumns(list, kMore, nullptr, 1);
  ASSERT_EQ(list.GetColumns(), 5);
  EXPECT_EQ(list.GetColumnHeading(0), "Port");
  EXPECT_EQ(list.GetColumnHeading(1), "Status");
  EXPECT_EQ(list.GetColumnWidth(1), 270);
  EXPECT_EQ(list.GetColumnHeading(2), "Caption from the string table");
}

}  // namespace
}  // namespace platform::ui::tests
