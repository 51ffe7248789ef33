// Where the Apply progress bar stands.
#include "framework/feature_page/apply_progress.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(ApplyProgress, MovesWithEachRequestAndEndsAt100) {
  struct Case {
    int switchIndex, request, requests, switches, expected;
  };
  const Case cases[] = {
      {0, 1, 10, 3, 3},  // 100 x 1 / 30, rounded down
      {0, 10, 10, 3, 33},        {1, 5, 10, 3, 50}, {1, 10, 10, 3, 66},
      {2, 10, 10, 3, 100},       {0, 1, 1, 1, 100}, {0, 27, 28, 1, 96},
      {9, 28, 28, 10, 100},      {0, 0, 0, 3, 33},   // a switch without requests counts as done
      {2, 0, 0, 3, 100},         {0, 0, 5, 0, 100},  // no switch: nothing left to do
      {19, 1000, 1000, 20, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyProgress(c.switchIndex, c.request, c.requests, c.switches), c.expected)
        << c.switchIndex << " " << c.request << " " << c.requests << " " << c.switches;
  }
}

TEST(ApplyProgressRule, PerRequestMovesAfterEachRequestAndPerSwitchBeforeTheFirst) {
  struct Case {
    ApplyProgressRule rule;
    int switchIndex, sent, requests, switches;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {ProgressPerRequest, 0, 0, 10, 3, std::nullopt},  // nothing sent yet: the bar stays
      {ProgressPerRequest, 1, 5, 10, 3, 50},
      {ProgressPerRequest, 0, 0, 0, 3, 33},  // no requests: the switch counts as done
      {ProgressPerSwitch, 0, 0, 2, 3, 33},
      {ProgressPerSwitch, 1, 0, 2, 3, 66},
      {ProgressPerSwitch, 2, 0, 0, 3, 100},
      {ProgressPerSwitch, 0, 1, 2, 3, std::nullopt},      // requests leave it alone
      {ProgressPerPortRow(1), 0, 2, 5, 2, 25},            // 2 of 4 rows of the first switch
      {ProgressPerPortRow(1), 0, 4, 5, 2, 50},            // the last row
      {ProgressPerPortRow(1), 0, 5, 5, 2, std::nullopt},  // the global request after them
      {ProgressPerPortRow(1), 1, 0, 1, 2, 100},           // no rows: the switch counts as done
      // 4 port rows among 7 requests per switch, two switches.
      {ProgressOverPortRows(4), 0, 0, 7, 2, std::nullopt},
      {ProgressOverPortRows(4), 0, 1, 7, 2, 12},
      {ProgressOverPortRows(4), 0, 4, 7, 2, 50},
      {ProgressOverPortRows(4), 0, 5, 7, 2, std::nullopt},  // the requests after the rows
      {ProgressOverPortRows(4), 1, 2, 7, 2, 75},
      {ProgressOverPortRows(4), 1, 4, 7, 2, 100},
      {ProgressOverPortRows(4), 1, 7, 7, 2, std::nullopt},
      // Without port rows each switch moves it once, before its first request.
      {ProgressOverPortRows(0), 0, 0, 1, 3, 33},
      {ProgressOverPortRows(0), 0, 1, 1, 3, std::nullopt},
      {ProgressOverPortRows(0), 2, 0, 1, 3, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rule(c.switchIndex, c.sent, c.requests, c.switches), c.expected)
        << c.switchIndex << " " << c.sent << " " << c.requests << " " << c.switches;
  }
}

}  // namespace
}  // namespace framework
