// Whether a switch holds a row of a table, asked of the switch itself: the
// one question every plug-in asks before it makes or writes over a row it
// may not know (the rows a feature page creates, created_rows.h; the
// binding wizard's row asked again; the ACL profile ID and rule in use).
// A walk would not do: past a missing row it shows the next one.
//
// The rule, stated here once (the callers point here):
// - the switch is asked with its read community, in one GetRequest, for the
//   row's status first and then the columns the caller names, each at the
//   row's index (GetValues: the one place a GetRequest's answer is read);
// - noSuchName naming the status, the first binding: it lacks the row;
// - a status of active, notInService or notReady: it holds the row, and the
//   columns' values come with the answer (one of another kind than an
//   OCTET STRING is not read);
// - a status that is no state a row can be in says nothing on its own: an
//   agent that answers a cell it lacks with a default gives one (the
//   simulated switches answer 0), and so may one holding a row it cannot
//   name the state of. The switch is then asked once more, with one
//   GetNextRequest naming the status column's instance just before the
//   row's (the row's index with its last number lowered by one, or without
//   it where that number is 0). Every table asked has indexes of a fixed
//   count of numbers, so no other row of the column lies between. An answer
//   naming an object past the row's status, or noSuchName of its binding
//   (nothing past it), says it lacks the row; one naming the row's own
//   status says it holds the row in no state, which is unclear, as is any
//   other answer;
// - any other answer tells neither (unclear): another error status,
//   noSuchName naming a column or no binding, a status of another kind than
//   an INTEGER, or a question the library cannot send (an index it cannot
//   write asks nothing, and tells nothing);
// - no answer within the time-out (nothing came, or an answer naming other
//   objects or fewer), to either request: no answer, which each caller
//   counts as the switch's silence.
//
// Any thread: AskHeldRow sends its requests and waits for each answer up to
// the switch access options' time-out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/switch_access/switch_io.h"

namespace framework {

// What a switch is asked of a row: its status and the columns to read, each
// an instance at the row's index.
struct RowQuestion {
  std::string statusOid;
  std::vector<std::string> columnOids;

  friend bool operator==(const RowQuestion&, const RowQuestion&) = default;
};

enum class HeldRowState : std::uint8_t {
  kLacks,
  kHolds,
  kUnclear,   // the switch answered, but neither that it holds the row nor that it lacks it
  kNoAnswer,  // no usable answer within the time-out
};

// What a switch answered of a row.
struct HeldRowAnswer {
  HeldRowState state = HeldRowState::kNoAnswer;
  // kHolds: the columns' values in the order of RowQuestion::columnOids; one
  // of another kind than an OCTET STRING is not read (WalkRow::IsRead).
  WalkRow values;
};

// Asks the switch at `agentIp` with `readCommunity` the question, by the
// rule above: one GetRequest, and one GetNextRequest more where the status
// is no state of a row; each waits the access options' time-out.
[[nodiscard]] HeldRowAnswer AskHeldRow(const std::string& agentIp, std::string_view readCommunity,
                                       const RowQuestion& question);

}  // namespace framework
