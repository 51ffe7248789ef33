// The columns the storm reader walks and the rows it makes of them.
#include "features/storm_control/storm_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/feature_page/model_table.h"

namespace ondrel {
namespace {

using framework::WalkRow;

constexpr const char* kEntry = "1.3.6.1.4.1.171.12.25.3.1.1";

std::string Column(int column) {
  return std::string(kEntry) + "." + std::to_string(column);
}

const StormModel& Model(const char* deviceType) {
  return *framework::FindModelRow(StormModels(), deviceType);
}

TEST(StormReadColumns, FollowTheModelsThresholdAndShutdownForeverColumns) {
  const std::vector<std::string> common = {Column(1), Column(3), Column(4), Column(5), Column(6)};
  std::vector<std::string> krt4110 = common;
  krt4110.insert(krt4110.end(), {Column(2), Column(7), Column(8)});
  EXPECT_EQ(StormReadColumns(Model("KRT4110")), krt4110);

  std::vector<std::string> krt4310 = common;
  krt4310.insert(krt4310.end(), {Column(10), Column(7), Column(8), Column(9)});
  EXPECT_EQ(StormReadColumns(Model("KRT4310")), krt4310);
}

// What a row shows, and the state of its six cells that may be written:
// 'r' read, 'u' unnamed (never written), 'n' not read.
struct RowSeen {
  std::vector<std::string> shown;
  std::string states;

  friend bool operator==(const RowSeen&, const RowSeen&) = default;
};

RowSeen Seen(const StormRow& row) {
  RowSeen seen;
  for (const framework::Cell* cell :
       {&row.port, &row.type, &row.action, &row.threshold, &row.countDown, &row.interval}) {
    seen.shown.push_back(cell->text);
    seen.states += cell->IsRead() ? 'r' : cell->state == framework::CellState::kUnnamed ? 'u' : 'n';
  }
  seen.shown.push_back(row.shutdownForever);
  return seen;
}

TEST(StormRows, ShowTheSwitchsValues) {
  struct Case {
    WalkRow values;  // port, broadcast, multicast, unknown unicast, action, threshold,
                     // count down, interval[, shutdown forever]
    RowSeen seen;
  };
  const Case cases[] = {
      {{"1", "1", "1", "1", "1", "512", "0", "5", "1"},
       {{"1", "None", "Shutdown", "512", "0", "5", "yes"}, "rrrrrr"}},
      {{"2", "2", "1", "1", "2", "64", "5", "30", "2"},
       {{"2", "Broadcast", "Drop", "64", "5", "30", "no"}, "rrrrrr"}},
      // An action the page cannot name shows "Other": no action of the
      // page's.
      {{"3", "1", "2", "1", "3", "0", "30", "6", "0"},
       {{"3", "Multicast", "Other", "0", "30", "6", "no"}, "rrurrr"}},
      {{"4", "1", "1", "2", "0", "1", "7", "8", "1"},
       {{"4", "Unknown unicast", "Other", "1", "7", "8", "yes"}, "rrurrr"}},
      {{"5", "2", "2", "1", "1", "9", "0", "5", "2"},
       {{"5", "Broadcast+Multicast", "Shutdown", "9", "0", "5", "no"}, "rrrrrr"}},
      {{"6", "2", "1", "2", "1", "9", "0", "5", "2"},
       {{"6", "Broadcast+Unknown unicast", "Shutdown", "9", "0", "5", "no"}, "rrrrrr"}},
      {{"7", "1", "2", "2", "1", "9", "0", "5", "2"},
       {{"7", "Multicast+Unknown unicast", "Shutdown", "9", "0", "5", "no"}, "rrrrrr"}},
      {{"8", "2", "2", "2", "1", "9", "0", "5", "2"},
       {{"8", "Broadcast+Multicast+Unknown unicast", "Shutdown", "9", "0", "5", "no"}, "rrrrrr"}},
      // Flags that name no type show "Other", as an action does: no type of
      // the page's, never guessed.
      {{"9", "3", "1", "1", "2", "9", "0", "5", "2"},
       {{"9", "Other", "Drop", "9", "0", "5", "no"}, "rurrrr"}},
      {{"10", "2", "0", "1", "2", "9", "0", "5", "2"},
       {{"10", "Other", "Drop", "9", "0", "5", "no"}, "rurrrr"}},
      // Without the shutdown-forever column (KRT4110) its cell stays empty.
      {{"11", "2", "1", "1", "2", "9", "0", "5"},
       {{"11", "Broadcast", "Drop", "9", "0", "5", ""}, "rrrrrr"}},
      // Values the row lacks are not read: nothing made up for them.
      {{"12"}, {{"12", "", "", "", "", "", ""}, "rnnnnn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.front());
    EXPECT_EQ(Seen(StormRowOf(c.values)), c.seen);
  }
}

TEST(StormRows, AValueOfAnotherKindIsNotRead) {
  // Each value in turn comes of another kind: its cell (a flag's: the type)
  // shows empty and is not written; the rest of the row is as read.
  const std::vector<std::string> honest = {"1", "2", "1", "1", "1", "512", "0", "5", "1"};
  const std::pair<std::size_t, RowSeen> cases[] = {
      {0, {{"", "Broadcast", "Shutdown", "512", "0", "5", "yes"}, "nrrrrr"}},
      {2, {{"1", "", "Shutdown", "512", "0", "5", "yes"}, "rnrrrr"}},
      {4, {{"1", "Broadcast", "", "512", "0", "5", "yes"}, "rrnrrr"}},
      {7, {{"1", "Broadcast", "Shutdown", "512", "0", "", "yes"}, "rrrrrn"}},
      {8, {{"1", "Broadcast", "Shutdown", "512", "0", "5", ""}, "rrrrrr"}},
  };
  for (const auto& [index, seen] : cases) {
    SCOPED_TRACE(index);
    WalkRow values(honest.begin(), honest.end());
    values.MarkNotRead(index);
    EXPECT_EQ(Seen(StormRowOf(values)), seen);
  }
}

TEST(TrapSetting, AValueReadSelectsItsEntryAndAnotherNone) {
  const std::pair<const char*, const char*> named[] = {
      {"1", "None"}, {"2", "StormOccurred"}, {"3", "StormCleared"}, {"4", "Both"}};
  for (const auto& [value, text] : named) {
    EXPECT_EQ(TrapSettingOf({value}),
              (framework::Cell{.text = text, .state = framework::CellState::kRead}))
        << value;
  }
  for (const char* value : {"0", "5", "01"}) {
    EXPECT_EQ(TrapSettingOf({value}), (framework::Cell{.state = framework::CellState::kUnnamed}))
        << value;
  }
  EXPECT_EQ(TrapSettingOf({}), framework::Cell{}) << "nothing read";
}

}  // namespace
}  // namespace ondrel
