// What an Apply says of the rows a page creates on its switches
// (framework/switch_access/created_rows.h) that it did not write to a
// switch, once every switch has been written (framework/switch_access/
// request_delivery.h says why a row was not), in one message box:
// - the rows withheld: a switch whose answer does not tell what it holds of
//   a row, or whose map of the row cannot hold a port the page lists, is
//   not sent the row and fails, so it is not saved;
// - the deletions not sent: a row the person added and deleted is
//   destroyed only on the switches that took it from the page
//   (framework::CreatedRowDeletion); each other switch written is named,
//   either because the page wrote nothing of the row to it (the Apply
//   stopped before it, it withheld the row, it held the row alike so
//   nothing was sent, it did not answer the row's question, or it refused
//   the row, which a SET it left unanswered before had never reached), or
//   because it did not answer when the row was sent, so it may hold it.
// A switch that stopped answering in this Apply fails for that, and has no
// line in either part.
//
// The box: each part that has a row, the withheld rows first, laid out as
// rows_by_switch_text.h lays out every such box (the part's heading; per
// switch, in the order written, its line and its rows in the order sent);
// an empty line stands between the parts. Every text is the page's own (its
// string table).
//
// Pure functions; any thread.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "framework/switch_access/request_delivery.h"
#include "platform/base/types.h"

namespace framework {

// The string ids a page names the rows it did not write with. In each text
// "%s" and "%d" stand for the values given, in order.
struct UnwrittenRowTexts {
  UINT switchLine;  // "%s": the switch's address
  // The row's name: "%s" for each of the values the page names the row by
  // (RowToCreate::name, AddedRowDeletion::name), in order.
  UINT rowName;
  // The withheld rows' heading (their switches were not saved).
  UINT withheldHeading;
  // "%s": the row's name. The switch's answer did not say what it holds of
  // the row (an unclear answer, or a value of another kind).
  UINT unclear;
  // "%s": the row's name, "%d": the width in bytes of the switch's map of
  // the row, "%d": the port listed that it cannot hold. 0 for a page whose
  // rows hold no port map (none of its rows is ever withheld so).
  UINT mapTooNarrow;
  // The heading of the deletions not sent.
  UINT notDeletedHeading;
  // "%s": the row's name. The page wrote nothing of the row to the switch,
  // so no deletion was sent there.
  UINT nothingWritten;
  // "%s": the row's name. The switch did not answer when the row was sent,
  // so it may hold it, and no deletion was sent there.
  UINT unansweredWhenSent;
};

// The rows not written to one switch, each kind in the order sent.
struct SwitchUnwritten {
  std::string ip;
  std::vector<WithheldRow> withheld;
  std::vector<NotDeletedRow> notDeleted;

  friend bool operator==(const SwitchUnwritten&, const SwitchUnwritten&) = default;
};

// The box's text for `switches`, each string taken by id through `text`;
// empty when no switch has a row in it.
[[nodiscard]] std::string UnwrittenRowsText(std::span<const SwitchUnwritten> switches,
                                            const UnwrittenRowTexts& texts,
                                            const std::function<std::string(UINT)>& text);

}  // namespace framework
