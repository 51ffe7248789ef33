// Rows a page creates on its switches (a DHCP offer filter, a MAC database
// entry) that a switch may hold already: a chosen switch configured like
// the one read, or any switch once an earlier Apply made the row there. A
// switch that keeps the row-status rules refuses createAndGo of a row it
// holds, and a lenient one would make a row it holds notInService active;
// so such a row goes to a switch only as what that switch holds of it says.
//
// The switch is asked first, in one GetRequest with its read community, for
// the row's status and the columns the page writes, at the row's index (a
// walk would not do: past a missing row it shows the next one). Then:
// - it lacks the row: noSuchName naming the status, the first binding; or a
//   status that is no state a row can be in, confirmed by the row's absence
//   from its column (below): the row goes whole, its columns and
//   createAndGo;
// - it holds the row (a status of active, notInService or notReady): it gets
//   the columns whose value differs from the page's, alone, in one request,
//   and nothing when none does; the row's status is never written, so a row
//   held notInService stays so;
// - its answer tells neither, or the page cannot write its value over the
//   one held (another error status, noSuchName naming a column of a row it
//   holds or no binding of the request, a value of another kind than the
//   column's, a port map too narrow for a port listed): the row is withheld
//   and the switch fails, for the page cannot know what it would change;
//   the other requests still go;
// - it did not answer (nothing came, or an answer naming other objects or
//   fewer): that is the switch's unanswered request.
//
// A status that is no state of a row says nothing on its own: an agent that
// answers a cell it lacks with a default gives one (the simulated switches
// answer 0), and so may one holding a row it cannot name the state of. The
// switch is then asked once more, with one GetNextRequest naming the status
// column's instance just before the row's (the row's index with its last
// number lowered by one, or without it where that number is 0). Every table
// asked has indexes of a fixed count of numbers, so no other row of the
// column lies between. An answer naming the row's own status says the switch
// holds the row in no state: unclear. One naming an object past it, or
// noSuchName of its binding (nothing past it), says the switch lacks the
// row. Any other answer is unclear; none is the switch's unanswered request.
//
// Pure data and functions, but for AskHeldRow and DeliverCreatedRow, which
// send; every one may be used on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/switch_access/switch_io.h"

namespace framework {

// How a column a page creates rows with is compared with what a switch holds.
enum class CreatedValue : std::uint8_t {
  // A port map (port 1 the first byte's high bit): compared as the ports it
  // names, whatever the widths; a differing map is written in the width the
  // switch answered (the page's own map over one answered with no byte), and
  // withheld when that width cannot hold a port of the page's.
  kPortMap,
  // A name: compared up to its first zero byte (a switch may pad it); a
  // differing name is written as the page's bytes.
  kName,
};

// One column of a created row: an OCTET STRING.
struct CreatedColumn {
  std::string oid;    // the column's instance in the row
  CreatedValue kind;  // how it is compared
  std::string bytes;  // what the page writes, as a new row's value

  friend bool operator==(const CreatedColumn&, const CreatedColumn&) = default;
};

// The column of an OCTET STRING binding the page makes the row with.
[[nodiscard]] CreatedColumn CreatedColumnOf(const SetBinding& binding, CreatedValue kind);

// What a switch is asked of a row: its status and the columns to read, each
// an instance at the row's index.
struct RowQuestion {
  std::string statusOid;
  std::vector<std::string> columnOids;

  friend bool operator==(const RowQuestion&, const RowQuestion&) = default;
};

// A row a page creates, at its index.
struct CreatedRow {
  std::string statusOid;               // the row's status instance
  std::vector<CreatedColumn> columns;  // what the page writes, in order

  friend bool operator==(const CreatedRow&, const CreatedRow&) = default;
};

// The row status value that creates a row and makes it active.
inline constexpr const char* kRowCreateAndGo = "4";

// The request that makes `row` on a switch that lacks it: each column, in
// order, then the status createAndGo.
[[nodiscard]] SetRequest WholeRowRequest(const CreatedRow& row);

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

// The question that tells what a switch holds of `row`: its status and
// every column the page writes.
[[nodiscard]] RowQuestion QuestionOf(const CreatedRow& row);

// Asks the switch at `agentIp` with `readCommunity` for the question's
// status and columns: one GetRequest, and one GetNextRequest more where the
// status is no state of a row; each waits the access options' time-out.
[[nodiscard]] HeldRowAnswer AskHeldRow(const std::string& agentIp, std::string_view readCommunity,
                                       const RowQuestion& question);

// Why a row is withheld from a switch.
enum class WithheldWhy : std::uint8_t {
  // The switch's answer did not say what it holds of the row: an unclear
  // answer, or a column's value of another kind than the column's.
  kUnclear,
  // The switch holds the row's port map in fewer bytes than a port listed
  // needs.
  kMapTooNarrow,
};
struct Withholding {
  WithheldWhy why = WithheldWhy::kUnclear;
  // kMapTooNarrow: the highest port the page lists and the width, in bytes,
  // of the map the switch holds.
  int port = 0;
  std::size_t mapBytes = 0;

  friend bool operator==(const Withholding&, const Withholding&) = default;
};

// What `row` is for a switch that answered `answer`.
enum class RowToSend : std::uint8_t {
  kRequest,   // `request` goes: the row whole, or the columns that differ
  kNothing,   // the switch holds the row as the page lists it
  kWithheld,  // the page cannot tell what to write: nothing goes, the switch fails
  kNoAnswer,  // the switch did not answer
};
struct RowForSwitch {
  RowToSend what = RowToSend::kNoAnswer;
  SetRequest request;
  Withholding withheld;  // kWithheld: why

  friend bool operator==(const RowForSwitch&, const RowForSwitch&) = default;
};
[[nodiscard]] RowForSwitch RowRequestFor(const CreatedRow& row, const HeldRowAnswer& answer);

// What became of a row delivered to one switch.
struct CreatedRowOutcome {
  SetOutcome outcome = SetOutcome::kNoAnswer;
  std::optional<Withholding> withheld;  // the row was withheld (outcome kNotSent): why
};

// Asks the writer's switch (AskHeldRow with `readCommunity`) and sends it
// what RowRequestFor gives: the outcome of the request sent, SetOutcome::
// kTaken when nothing needs sending, kNotSent (the switch fails) with the
// reason for a row withheld, kNoAnswer when the question went unanswered.
CreatedRowOutcome DeliverCreatedRow(SwitchWriter& writer, std::string_view readCommunity,
                                    const CreatedRow& row);

}  // namespace framework
