// The one loop of both applies (profile_apply.h, rule_apply.h): every
// chosen switch in turn, written through one framework::SwitchWriter; on
// each, the model's writers in their order over their lists, the bar set
// before each row; then the save request of each switch that took every
// row.
//
// A row goes to a switch in three steps. Its request is built: a row that
// cannot be addressed is neither asked about nor sent, and fails the
// switch. The switch is asked, with its read community, whether it may
// take the row (the question is the apply's own): a row it may not take is
// not sent and fails the switch, and the apply tells its report why. Then
// the request is sent; a refusal or no answer fails the switch, and its
// later rows still go.
//
// A switch that leaves a question unanswered fails, and nothing more is
// asked of it or sent to it in that apply (the bar still passes its rows):
// a switch that is off costs one time-out, not one per row.
//
// Runs on the calling thread (the UI thread: each request blocks up to the
// switch access options' time-out); keeps nothing between calls, so the
// next apply asks every switch again.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/switch/apply_report.h"
#include "framework/switch_access/switch_io.h"

namespace corvane {

// What a switch said when asked whether it may take a row.
enum class RowAnswer {
  kMayTake,   // the row goes
  kWithheld,  // it does not (the switch holds what the row would make, or
              // its answer does not say): the switch fails
  kNoAnswer,  // the question went unanswered: the switch fails, and is
              // asked and sent nothing more in the apply
};

// One writer of the model, as the loop runs it.
struct PlannedWriter {
  std::size_t rows = 0;  // of the writer's list
  // Its rows add to the rows done, from which the bar of every later
  // writer counts, on the later switches too (the CPU bar, which never goes
  // back). Where no writer adds, each writer's bar counts from 0.
  bool barRunsOn = false;
};

// What an apply gives the loop: its writers and, by a writer's place in
// `writers` and a row's place in that writer's list, how a row is built
// and asked about.
struct ApplyPlan {
  std::vector<PlannedWriter> writers;  // in the order they run
  // The request of a row; nothing for a row that cannot be addressed.
  std::function<std::optional<framework::SetRequest>(std::size_t writer, std::size_t row)> request;
  // Asks switch `device` (its place among the devices `place`) whether it
  // may take a row whose request was built; tells the report of a row
  // withheld.
  std::function<RowAnswer(const ApplyTarget& device, std::size_t place, std::size_t writer,
                          std::size_t row)>
      ask;
  int barTotal = 0;  // the rows the bar counts on one switch
  // A pending list that no writer of the model writes holds rows: those
  // are never sent, so no switch is saved or shows success.
  bool unwrittenRows = false;
  SaveConfigurationSet save;
  std::string_view savedStatus;           // a switch that took the save
  std::string_view unansweredSaveStatus;  // one that did not answer it
  // (a switch that refused it, or was not asked it, shows kStatusFail)
};

// Runs `plan` over `devices`: the status text of each, in order, each also
// given to `report` as soon as that switch is done. `report.onProgress`
// gets, before row r of a writer's list on switch number d (from 1) of D:
// (rows done + r + 1) x d x 100 / barTotal / D, in integer arithmetic.
[[nodiscard]] std::vector<std::string> ApplyToSwitches(const ApplyPlan& plan,
                                                       std::span<const ApplyTarget> devices,
                                                       const ApplyReport& report);

// kStatusFail for each of `count` switches, each given to `report`: an
// apply that cannot write the model sends nothing, not even the save.
[[nodiscard]] std::vector<std::string> FailEverySwitch(std::size_t count,
                                                       const ApplyReport& report);

}  // namespace corvane
