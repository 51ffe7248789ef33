// The one rule of what a page sends: a value is either read from the switch
// (present, and of the kind its place holds) or set by the person on the
// page; any other value is not sent, and the switch keeps what it holds.
//
// A Cell is one value of a page (a cell of a list row, a global setting)
// with where it comes from. Readers make cells of the values they read
// (ReadCell and its sisters), the page keeps them beside what it shows
// (framework/feature_page/list_cells.h for list rows, members for globals),
// takes what the person changed (SetCell, TakenCell), and its request
// builders send only cells that IsSendable() (row_requests.h: CellBinding
// and its sisters).
//
// Pure functions and values; usable on any thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/switch_access/switch_io.h"

namespace framework {

enum class CellState : std::uint8_t {
  kNotRead,  // the switch did not give it, or gave a value of another kind:
             // shown empty, never sent
  kUnnamed,  // read, but a state the page has no name for: shown as the
             // page's "Other", never sent
  kRead,     // read as the switch holds it: sent as read
  kSet,      // set by the person on this page: sent as set
};

struct Cell {
  std::string text;  // what the page shows
  CellState state = CellState::kNotRead;
  // The bytes as read, kept where the text is not all of them (a name the
  // switch pads with zero bytes, a port map whose width the text does not
  // tell); a read cell sends them as they came. A cell the person changed
  // keeps them beside its text (TakenCell), which then goes out in their
  // width where the value has one (port_map_cells.h).
  std::optional<std::string> asRead;

  [[nodiscard]] bool IsSendable() const {
    return state == CellState::kRead || state == CellState::kSet;
  }
  [[nodiscard]] bool IsRead() const { return state == CellState::kRead; }
  // The bytes an OCTET STRING of this cell carries: the bytes as read for a
  // read cell that kept them, else its text.
  [[nodiscard]] const std::string& Octets() const {
    return state == CellState::kRead && asRead ? *asRead : text;
  }

  friend bool operator==(const Cell&, const Cell&) = default;
};

// One state of the switch the page names: the value the switch holds
// (decimal text) and the page's name for it.
struct CellName {
  std::string_view value;
  std::string_view text;
};

// Value `index` of `values` as it came: an INTEGER's decimal text, an
// IpAddress's dotted text, an OCTET STRING's bytes; empty and kNotRead when
// the row lacks it or it is of another kind (WalkRow::IsRead).
[[nodiscard]] Cell ReadCell(const WalkRow& values, std::size_t index);

// A text of the switch (a name): shown up to its first zero byte (TextAt),
// and, read, sent as it came, every byte kept ("staff" padded to 8 bytes
// goes back as those 8 bytes).
[[nodiscard]] Cell ReadTextCell(const WalkRow& values, std::size_t index);

// A value shown as `show(bytes)` makes it (a bitmap as its port list): read
// or not as ReadCell says; a value not read shows empty and `show` is not
// asked.
template <class Show>
[[nodiscard]] Cell ReadShownCell(const WalkRow& values, std::size_t index, Show show) {
  Cell cell = ReadCell(values, index);
  if (cell.IsRead())
    cell.text = show(cell.text);
  return cell;
}

// What a list shows for a state of the switch its page has no name for: no
// name of a state the switch does not hold.
inline constexpr std::string_view kUnnamedStateText = "Other";

// A state of the switch shown by its name in `names`: kRead with the name
// of the value read; kUnnamed with `unnamedText` (kUnnamedStateText in a
// list, empty for a choice) for a value no entry names; kNotRead with an
// empty text for a value not read.
[[nodiscard]] Cell NamedCell(const WalkRow& values, std::size_t index,
                             std::span<const CellName> names, std::string_view unnamedText);

// The value `names` gives the name `text`; nothing for a text no entry
// names.
[[nodiscard]] std::optional<std::string_view> ValueOfName(std::span<const CellName> names,
                                                          std::string_view text);

// The person set `text`.
[[nodiscard]] Cell SetCell(std::string text);

// What a control shows of `cell`: its text when it can be sent; nothing (no
// entry, an empty text) for a value not read or one the page cannot name.
[[nodiscard]] std::string_view ShownText(const Cell& cell);

// The cell a control holds now, `shown` being what it shows (empty: no
// entry): `before` while it shows what ShownText(before) is, else the
// person's (SetCell, keeping the bytes `before` was read as). So a global
// shown with no entry because it was not read stays unsent until the person
// chooses one, and a read one the person changed goes out as changed.
[[nodiscard]] Cell TakenCell(const Cell& before, std::string shown);

// True when every cell of a row the page creates on the switch (a filter,
// a MAC entry) was read or set: a row is never created from values not read.
[[nodiscard]] inline bool AllSendable(std::initializer_list<const Cell*> cells) {
  return std::ranges::all_of(cells, [](const Cell* cell) { return cell->IsSendable(); });
}

}  // namespace framework
