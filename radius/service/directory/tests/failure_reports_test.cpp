// Database failures are said once per cause and episode.
#include "radius/service/directory/failure_reports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace halvex {
namespace {

using ::testing::ElementsAre;

TEST(FailureReports, EachCauseOncePerEpisodeOfItsTopic) {
  std::vector<std::string> said;
  FailureReports reports([&](std::string_view line) { said.emplace_back(line); });
  reports.Failed(FailureTopic::kAuthLog, "log: refused");
  reports.Failed(FailureTopic::kAuthLog, "log: refused");
  reports.Failed(FailureTopic::kAuthLog, "log: disk full");
  reports.Failed(FailureTopic::kAuthLog, "log: refused");
  reports.Failed(FailureTopic::kCardAuth, "log: refused");  // another topic, its own episode
  reports.Succeeded(FailureTopic::kCardAuth);               // ends only its own
  reports.Failed(FailureTopic::kAuthLog, "log: refused");
  reports.Succeeded(FailureTopic::kAuthLog);
  reports.Failed(FailureTopic::kAuthLog, "log: refused");  // a new episode
  EXPECT_THAT(said, ElementsAre("log: refused", "log: disk full", "log: refused", "log: refused"));

  FailureReports silent({});
  silent.Failed(FailureTopic::kConnect, "nobody listens");  // no reporter: nothing happens
}

}  // namespace
}  // namespace halvex
