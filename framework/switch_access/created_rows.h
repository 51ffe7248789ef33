// Rows a page creates on its switches (a DHCP offer filter, a MAC database
// entry) that a switch may hold already: a chosen switch configured like
// the one read, or any switch once an earlier Apply made the row there. A
// switch that keeps the row-status rules refuses createAndGo of a row it
// holds, and a lenient one would make a row it holds notInService active;
// so such a row goes to a switch only as what that switch holds of it says,
// asked just before (held_rows.h: the row's status and the columns the page
// writes). Then:
// - it lacks the row: the row goes whole, its columns and createAndGo;
// - it holds the row: it gets the columns whose value differs from the
//   page's, alone, in one request, and nothing when none does; the row's
//   status is never written, so a row held notInService stays so;
// - its answer tells neither, or the page cannot write its value over the
//   one held (an unclear answer, a value of another kind than the
//   column's, a port map too narrow for a port listed): the row is withheld
//   and the switch fails, for the page cannot know what it would change;
//   the other requests still go;
// - it did not answer: that is the switch's unanswered request.
//
// Pure data and functions, but for DeliverCreatedRow, which sends; every one
// may be used on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/switch_access/held_rows.h"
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

// The question that tells what a switch holds of `row`: its status and
// every column the page writes.
[[nodiscard]] RowQuestion QuestionOf(const CreatedRow& row);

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
  // What the switch's answer made of the row: kRequest (a request went, and
  // `outcome` tells how it was answered), kNothing (the switch holds the row
  // alike: nothing was sent), kWithheld or kNoAnswer (the question went
  // unanswered).
  RowToSend what = RowToSend::kNoAnswer;
  SetOutcome outcome = SetOutcome::kNoAnswer;
  std::optional<Withholding> withheld;  // kWithheld: why

  // The switch took a request of the row: it holds the row as the page
  // wrote it.
  [[nodiscard]] bool Taken() const {
    return what == RowToSend::kRequest && outcome == SetOutcome::kTaken;
  }
  // A request of the row went and no answer came: it may have reached the
  // switch.
  [[nodiscard]] bool SentUnanswered() const {
    return what == RowToSend::kRequest && outcome == SetOutcome::kNoAnswer;
  }
};

// Asks the writer's switch (AskHeldRow with `readCommunity`) and sends it
// what RowRequestFor gives. `outcome`: that of the request sent, kTaken when
// nothing needs sending, kNotSent (the switch fails) with the reason for a
// row withheld, kNoAnswer when the question went unanswered.
CreatedRowOutcome DeliverCreatedRow(SwitchWriter& writer, std::string_view readCommunity,
                                    const CreatedRow& row);

}  // namespace framework
