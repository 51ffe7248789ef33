// Reporting database failures once per cause: a table that refuses every
// request's statement must not write a line per request.
//
// Failures are grouped by what failed (a topic: connecting, a statement of
// the request's transaction, the AuthLog row, the UserCardAuth update). A
// line is passed on the first time its text occurs in its topic; it is said
// again only after an operation of that topic succeeded, which ends the
// episode. Not thread-safe: used by the thread that uses the directory.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace halvex {

enum class FailureTopic { kConnect, kTransaction, kAuthLog, kCardAuth };

class FailureReports {
 public:
  // report may be empty (nothing is said).
  explicit FailureReports(std::function<void(std::string_view)> report)
      : report_(std::move(report)) {}

  // Passes line on unless it was said in this topic's current episode.
  void Failed(FailureTopic topic, const std::string& line);
  // An operation of the topic worked: its next failure is said again.
  void Succeeded(FailureTopic topic);

 private:
  // Causes whose texts vary (a server quoting a value) could otherwise grow
  // an episode without end; past this many, the episode starts over.
  static constexpr std::size_t kMostCausesPerTopic = 16;

  std::function<void(std::string_view)> report_;
  std::array<std::vector<std::string>, 4> said_;
};

}  // namespace halvex
