// The profile list every page that lists profiles sets up: its columns'
// titles and widths, with and without the name column, and its styles; a
// second set-up replaces the first.
#include "acl/wizard/profile_list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace corvane::tests {
namespace {

using Columns = std::vector<std::pair<std::string, int>>;

Columns ColumnsOf(const CListCtrl& list) {
  Columns columns;
  for (int c = 0; c < list.GetColumns(); ++c)
    columns.emplace_back(list.GetColumnHeading(c), list.GetColumnWidth(c));
  return columns;
}

TEST(ProfileListSetup, TakesTheColumnsAndStylesOfTheProfileList) {
  CListCtrl list;
  SetupProfileList(list, /*named=*/true);
  EXPECT_EQ(ColumnsOf(list),
            (Columns{{"ProfileID", 80}, {"ProfileType", 90}, {"ProfileName", 90}, {"Owner", 60}}));
  SetupProfileList(list, /*named=*/false);
  EXPECT_EQ(ColumnsOf(list), (Columns{{"ProfileID", 80}, {"ProfileType", 110}, {"Owner", 110}}));
  EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_FLATSB);
}

}  // namespace
}  // namespace corvane::tests
