// Looking up a model row: exact names, table order, rows without OIDs.
#include "framework/feature_page/model_table.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>

namespace framework {
namespace {

struct Row {
  std::string_view deviceType;
  int oids;  // 0: none
  [[nodiscard]] constexpr bool HasOids() const { return oids != 0; }
};

// "KRT4210" appears twice (first with OIDs), so the tests show that the first duplicate wins.
// "KRT-4210" has no OIDs.
constexpr Row kRows[] = {{"KRT4210", 1}, {"KRT-4210", 0}, {"KRT4210", 2}};

TEST(ModelTable, TheFirstRowOfTheExactNameDecides) {
  const std::span<const Row> rows(kRows);
  // The first row whose name is exactly equal is returned (&kRows[0], not &kRows[2]); a different
  // case or a trailing space finds no row.
  EXPECT_EQ(FindModelRow(rows, "KRT4210"), &kRows[0]);
  EXPECT_EQ(FindModelRow(rows, "KRT-4210"), &kRows[1]) << "a row without OIDs is a row";
  EXPECT_EQ(FindModelRow(rows, "krt4210"), nullptr);
  EXPECT_EQ(FindModelRow(rows, "KRT4210 "), nullptr);
}

TEST(ModelTable, ARowWithoutOidsIsNoModelToWorkWith) {
  const std::span<const Row> rows(kRows);
  EXPECT_EQ(FindModelWithOids(rows, "KRT4210"), &kRows[0]);
  // The "KRT-4210" row exists but has no OIDs, so the result is null, just as it is for the
  // unknown "KVN4620".
  EXPECT_EQ(FindModelWithOids(rows, "KRT-4210"), nullptr);
  EXPECT_EQ(FindModelWithOids(rows, "KVN4620"), nullptr);
}

}  // namespace
}  // namespace framework
