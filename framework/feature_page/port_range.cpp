/*
 * Helpers that tie a port list to its From and To combos. SelectRangeOfRows turns the list's
 * selection into combo choices, and ToFollowsFrom and FromFollowsTo keep From's index no greater
 * than To's. FillPortNumbers fills both combos with the same numbers. RowsOfRange maps the combos'
 * texts back to rows by each row's own port text, and SetCellsOfRange takes the editor's texts
 * into those rows through ListCells::Take.
 */
#include "framework/feature_page/port_range.h"

#include <optional>

#include "platform/base/decimal_text.h"

namespace framework {
namespace {

// SetCurSel with -1 leaves a combo without selection.
constexpr int kNoSelection = -1;
// FindString with -1 searches from the first entry.
constexpr int kFromTop = -1;

// Rows come top to bottom, so {3, 4, 5} is consecutive and {3, 5} is not; zero or one row counts
// as consecutive.
bool Consecutive(const std::vector<int>& rows) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i] != rows[i - 1] + 1)
      return false;
  }
  return true;
}

}  // namespace

std::vector<int> SelectedRows(const CListCtrl& list) {
  std::vector<int> rows;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
       row = list.GetNextItem(row, LVNI_SELECTED)) {
    rows.push_back(row);
  }
  return rows;
}

std::vector<int> SelectRangeOfRows(const CListCtrl& ports, CComboBox& from, CComboBox& to) {
  std::vector<int> rows = SelectedRows(ports);
  if (rows.empty())
    return rows;
  const std::string first = ports.GetItemText(rows.front(), kPortColumnPort);
  if (rows.size() == 1) {
    // From's index is used for To too. When no entry matches, FindString gives -1 and both combos
    // lose their selection.
    const int at = from.FindString(kFromTop, first);
    from.SetCurSel(at);
    to.SetCurSel(at);
  } else if (Consecutive(rows)) {
    const std::string last = ports.GetItemText(rows.back(), kPortColumnPort);
    from.SetCurSel(from.FindString(kFromTop, first));
    to.SetCurSel(to.FindString(kFromTop, last));
  } else {
    from.SetCurSel(kNoSelection);
    to.SetCurSel(kNoSelection);
  }
  return rows;
}

void ToFollowsFrom(const CComboBox& from, CComboBox& to) {
  const int at = from.GetCurSel();
  // A From without selection moves nothing. A To without selection (-1) stands before any From, so
  // it moves to From.
  if (at >= 0 && to.GetCurSel() < at)
    to.SetCurSel(at);
}

void FromFollowsTo(CComboBox& from, const CComboBox& to) {
  const int at = to.GetCurSel();
  if (at >= 0 && from.GetCurSel() > at)
    from.SetCurSel(at);
}

void FillPortNumbers(CComboBox& from, CComboBox& to, int count) {
  from.ResetContent();
  to.ResetContent();
  for (int port = 1; port <= count; ++port) {
    from.AddString(std::to_string(port));
    to.AddString(std::to_string(port));
  }
}

std::vector<int> RowsOfRange(const CListCtrl& ports, const CComboBox& from, const CComboBox& to) {
  const int first = platform::DecimalPrefixValue(from.GetWindowText());
  const int last = platform::DecimalPrefixValue(to.GetWindowText());
  std::vector<int> rows;
  // Rows are matched by their own port number, so a range costs one pass.
  for (int row = 0; row < ports.GetItemCount(); ++row) {
    const std::string port = ports.GetItemText(row, kPortColumnPort);
    const std::optional<int> value = platform::DigitsValue(port);
    // The text comparison rejects a port such as "07": its digits give 7, which lies in a range 5
    // to 8, but "07" is not "7".
    if (value && *value >= first && *value <= last && port == std::to_string(*value))
      rows.push_back(row);
  }
  return rows;
}

void ClearPortRange(CListCtrl& ports, CComboBox& from, CComboBox& to) {
  // The ListCells records of the deleted rows stay; a caller clears them itself, as
  // CPortRangePage::ForgetPortRead does.
  ports.DeleteAllItems();
  from.ResetContent();
  to.ResetContent();
}

std::vector<int> SetCellsOfRange(CListCtrl& ports, ListCells& kept, const CComboBox& from,
                                 const CComboBox& to, std::span<const RangeCell> cells) {
  std::vector<int> rows = RowsOfRange(ports, from, to);
  for (const int row : rows) {
    for (const RangeCell& cell : cells) {
      // A cell without text leaves that column of every row as it is.
      if (cell.text)
        kept.Take(row, cell.column, *cell.text);
    }
  }
  return rows;
}

}  // namespace framework
