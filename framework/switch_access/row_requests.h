// Building the SetRequests of a page: the OID of a column's instance, the
// request of one port row, bindings of cells that carry only what the rule
// of read_cells.h lets out, which chosen switches a request goes to, and
// the rows a page creates (created_rows.h) and deletes. Pure functions,
// usable on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "framework/conversions/oid_index.h"
#include "framework/switch_access/created_rows.h"
#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/switch_io.h"

namespace framework {

// `column`, ".", `index`: the OID of the column's instance in one row.
[[nodiscard]] std::string InstanceOid(std::string_view column, std::string_view index);

// The request of a port row: what `bindingsOf(index)` gives for the row's
// port as OID index (PortIndex). A port that is no port number gives the
// empty request, which is never sent and fails the switch.
template <class BindingsOf>
[[nodiscard]] SetRequest PortRowRequest(std::string_view port, BindingsOf bindingsOf) {
  const std::optional<std::string> index = PortIndex(port);
  if (!index)
    return {};
  return bindingsOf(*index);
}

// The request of a port row whose port is the cell `port`: nothing when the
// port was not read (the switch keeps the row as it is, and nothing fails)
// or when `bindingsOf(index)` has no binding (no cell of the row to send);
// else PortRowRequest.
template <class BindingsOf>
[[nodiscard]] std::optional<SetRequest> PortCellRequest(const Cell& port, BindingsOf bindingsOf) {
  if (!port.IsSendable())
    return std::nullopt;
  SetRequest request = PortRowRequest(port.text, bindingsOf);
  if (request.empty() && PortIndex(port.text))
    return std::nullopt;
  return request;
}

// PortCellRequest of every row of `rows`, in order, its port being the
// cell `row.*port` and its bindings `bindingsOf(row, index)`; the rows it
// gives nothing for are left out (the switch keeps them as they are).
template <class Row, class BindingsOf>
[[nodiscard]] std::vector<SetRequest> PortCellRequests(std::span<const Row> rows, Cell Row::*port,
                                                       BindingsOf bindingsOf) {
  std::vector<SetRequest> requests;
  for (const Row& row : rows) {
    std::optional<SetRequest> request = PortCellRequest(
        row.*port, [&](const std::string& index) { return bindingsOf(row, index); });
    if (request)
      requests.push_back(std::move(*request));
  }
  return requests;
}

// Bindings of one cell at `oid`; nothing for a cell the page does not send
// (IsSendable false):
// an INTEGER of its text;
[[nodiscard]] std::optional<SetBinding> IntegerCellBinding(std::string oid, const Cell& cell);
// an INTEGER of the value `names` gives its text; nothing also for a text
// no entry names;
[[nodiscard]] std::optional<SetBinding> NamedCellBinding(std::string oid, const Cell& cell,
                                                         std::span<const CellName> names);
// an OCTET STRING of its bytes (Cell::Octets: a read text as it came).
[[nodiscard]] std::optional<SetBinding> OctetsCellBinding(std::string oid, const Cell& cell);

// The bindings there are, in order; empty when there is none.
[[nodiscard]] SetRequest RequestOf(std::initializer_list<std::optional<SetBinding>> bindings);
// The same as a request to send on its own (a page's global settings):
// nothing when there is no binding.
[[nodiscard]] std::optional<SetRequest> RequestIfAny(
    std::initializer_list<std::optional<SetBinding>> bindings);

// What one Apply did on the chosen switches, by address, with a row the
// person added (one of a table whose rows a page creates).
struct RowCarried {
  // The row as the Apply sent it.
  CreatedRow row;
  // The switches that took a request of the row (its creation, or its
  // columns that differed), answered without an error: they hold it as the
  // page wrote it.
  std::set<std::string> took;
  // The switches that did not answer the row's SET: it may have reached
  // them.
  std::set<std::string> unanswered;
  // The switches found holding the row as the page lists it: nothing was
  // sent there.
  std::set<std::string> heldAlike;
  // The switches found holding the row otherwise than the page lists it
  // (lacking it, or with other values) that did not take the request of it
  // (refused, or not sent): they hold what they held.
  std::set<std::string> heldOtherwise;

  // Adds what the same Apply did on other switches.
  void Add(const RowCarried& others);

  friend bool operator==(const RowCarried&, const RowCarried&) = default;
};

// Where an Apply carried the rows the person added, under each row's place
// (RowToCreate::addedAt).
using CarriedRows = std::map<std::size_t, RowCarried>;

// The chosen switches, by address, that a row the person added has reached
// in the Applies since the page's reading. A switch joins when it takes a
// request of the row and stays until the next reading, whatever later
// Applies find (a later one that finds the row held alike sends nothing,
// and the switch stays).
struct CarriedTo {
  // The switches that took a request of the row: they hold it as the page
  // wrote it, and a deletion of the row goes to them.
  std::set<std::string> took;
  // The switches that did not answer the row's SET (which may still have
  // reached them), each with the row as that SET carried it, and that took
  // none since nor were found since without it.
  std::map<std::string, CreatedRow> unanswered;

  // No switch took the row or may hold it from the page.
  [[nodiscard]] bool None() const { return took.empty() && unanswered.empty(); }
  // Adds what a later Apply did with the row (`later`): a switch that took
  // it joins those that took it; one that left its SET unanswered may hold
  // the row as that SET carried it. A switch whose SET went unanswered and
  // that a later Apply finds holding the row alike, the row being as that
  // SET carried it, has taken it: the SET reached it; one found holding the
  // row otherwise, the row being as that SET carried it, holds nothing of
  // the page's: the SET never reached it. After an edit of the row, one
  // found holding it alike or otherwise stays as it was: its own row may
  // equal the new values while that SET never reached it, and it may hold
  // the row as that SET carried it.
  void Add(const RowCarried& later);

  friend bool operator==(const CarriedTo&, const CarriedTo&) = default;
};

// Which of the chosen switches a request of "Apply to Switch" goes to. The
// rows a page lists were read from one switch, the switch read (the page's
// current switch).
enum class Recipients : std::uint8_t {
  kEverySwitch,
  kSwitchRead,     // the switch the rows were read from, alone
  kOtherSwitches,  // every chosen switch but that one
};

// A request sent as it is to the switches `to` names.
struct RequestToSwitches {
  SetRequest request;
  Recipients to = Recipients::kEverySwitch;

  friend bool operator==(const RequestToSwitches&, const RequestToSwitches&) = default;
};

// A row the page creates (created_rows.h): each switch it goes to gets it
// as what that switch holds of it says (DeliverCreatedRow), asked when its
// turn comes.
struct RowToCreate {
  CreatedRow row;
  // Where the row comes from. A row read (none) is on the switch read
  // already, and goes to every other switch. A row the person added goes to
  // every switch, and this is its place among the rows the page built its
  // requests from, under which the Apply tells which switches took it
  // (CarriedRows).
  std::optional<std::size_t> addedAt;
  // The values the page names the row by, in its words' order, should a
  // switch have it withheld.
  std::vector<std::string> name;

  friend bool operator==(const RowToCreate&, const RowToCreate&) = default;
};

// The deletion of a row the person added: `destroy` (its row status set to
// destroy) goes to the switches `carriedTo` says took the row, alone. Each
// other switch the Apply writes is told of it in the box after the Apply,
// the row named by `name`.
struct AddedRowDeletion {
  SetRequest destroy;
  CarriedTo carriedTo;
  std::vector<std::string> name;

  friend bool operator==(const AddedRowDeletion&, const AddedRowDeletion&) = default;
};

// One request of "Apply to Switch", with the switches it goes to.
using AddressedRequest = std::variant<RequestToSwitches, RowToCreate, AddedRowDeletion>;

// `requests`, each to every switch, in order.
[[nodiscard]] std::vector<AddressedRequest> ToEverySwitch(std::vector<SetRequest> requests);

// A row the person added: its place among the rows the page builds its
// requests from (RowToCreate::addedAt).
struct RowAdded {
  std::size_t position = 0;

  friend bool operator==(const RowAdded&, const RowAdded&) = default;
};
// A row read from the switch read: what the person changed of it, as one
// request to that switch alone; none when the person changed nothing.
struct RowRead {
  std::optional<SetRequest> changes;

  friend bool operator==(const RowRead&, const RowRead&) = default;
};

// Where a row a page lists comes from, by what the page keeps beside it:
// a row read (`readRow`) is the switch read's, and
// gets there `changes` alone (RowRead), unless an Apply sent its destroy
// since the reading (`destroySent`): it may then be gone from every chosen
// switch, the switch read included, and goes to every switch as a row
// added does, at `position`, made again wherever it is lacking. Its index
// and its deletion stay a row read's (CreatedRowDeletion: every switch). A
// row the person added goes at `position`.
[[nodiscard]] std::variant<RowAdded, RowRead> ListedRowFrom(bool readRow, bool destroySent,
                                                            std::size_t position,
                                                            std::optional<SetRequest> changes);

// One row of a table whose rows a page creates on its switches (a DHCP
// offer filter, a MAC database entry), as the page lists it.
struct ListedRow {
  CreatedRow row;  // the row whole, as a switch that lacks it gets it
  std::variant<RowAdded, RowRead> from;
  // The values the page names the row by (RowToCreate::name).
  std::vector<std::string> name;
};

// The requests of `listed`, by where the row came from:
// - a row the person added goes to every switch as its row, each switch
//   getting it as what it holds of it says (created_rows.h: whole where it
//   lacks it, the columns that differ where it holds it, so that an Apply
//   repeated, or a switch that holds it already, changes nothing), under
//   its place (RowToCreate::addedAt);
// - a row read is on the switch read already: that switch gets only what
//   the person changed of the row (nothing when nothing; never createAndGo,
//   which a switch keeping the row-status rules refuses for a row it holds,
//   and which would make a row held notInService active, or bring back one
//   deleted since the read); every other switch gets the row as what it
//   holds of it says.
[[nodiscard]] std::vector<AddressedRequest> CreatedRowRequests(ListedRow listed);

// The deletion of a row of such a table, `destroy` (its row status set to
// destroy), by where the row came from:
// - a row read (`readRow`) goes to every chosen switch: the switch read
//   holds it, and any other may hold it alike;
// - a row the person added goes to the switches `carried` says took it,
//   alone (AddedRowDeletion): any other may hold a row of its own under
//   that index, which the person never saw.
[[nodiscard]] AddressedRequest CreatedRowDeletion(bool readRow, SetRequest destroy,
                                                  CarriedTo carried,
                                                  std::vector<std::string> rowName);

}  // namespace framework
