// What an Apply says of the rows it withheld: a row a page creates on its
// switches (framework/switch_access/held_rows.h) is withheld from a switch
// whose answer does not tell what it holds of the row, or whose map of the
// row cannot hold a port the page lists; that switch fails and is not
// saved. Once the Apply has run, one message box names every switch that
// withheld a row and each row withheld there, with why, in the page's own
// words (its string table); a switch that stopped answering fails for that
// and has no line.
//
// The box, line by line: the page's heading; then, per switch in the order
// written, the switch's line and one indented line per row withheld there,
// in the order sent.
//
// Pure functions; any thread.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "framework/switch_access/held_rows.h"
#include "platform/base/types.h"

namespace framework {

// The string ids a page names its withheld rows with. In each text "%s" and
// "%d" stand for the values given, in order.
struct WithheldRowTexts {
  UINT heading;     // the box's first line
  UINT switchLine;  // "%s": the switch's address
  // The row's name: "%s" for each of the values the page names the row by
  // (AddressedRequest::rowName), in order.
  UINT rowName;
  // "%s": the row's name. The switch's answer did not say what it holds of
  // the row (an unclear answer, or a value of another kind).
  UINT unclear;
  // "%s": the row's name, "%d": the width in bytes of the switch's map of
  // the row, "%d": the port listed that it cannot hold. 0 for a page whose
  // rows hold no port map (none of its rows is ever withheld so).
  UINT mapTooNarrow = 0;
};

// One row withheld from a switch.
struct WithheldRow {
  std::vector<std::string> name;  // the values the page names it by
  Withholding why;

  friend bool operator==(const WithheldRow&, const WithheldRow&) = default;
};

// The rows withheld from one switch, in the order sent.
struct SwitchWithheld {
  std::string ip;
  std::vector<WithheldRow> rows;

  friend bool operator==(const SwitchWithheld&, const SwitchWithheld&) = default;
};

// `text` with each "%s" or "%d" replaced by the next of `values`, in order;
// a mark with no value left stays as it is.
[[nodiscard]] std::string FillMarks(std::string text, std::initializer_list<std::string> values);
[[nodiscard]] std::string FillMarks(std::string text, std::span<const std::string> values);

// The box's text for `switches` (those with a row withheld), each string
// taken by id through `text`.
[[nodiscard]] std::string WithheldRowsText(std::span<const SwitchWithheld> switches,
                                           const WithheldRowTexts& texts,
                                           const std::function<std::string(UINT)>& text);

}  // namespace framework
