/*
 * Keeps whose rows the binding list holds in one object that the page calls at set moments.
 * OnShowing decides what showing the page does. Read, Restored, Joined, Carried and Saved record
 * what happened, and PortsChecked and Listed add or remove held-back rows. Held-back rows live
 * only in held_, each with the address it followed, and Rejoining turns them into insert positions
 * against whatever list is shown, so PersonsList, Carried and Read all place them the same way.
 * The caller passes in Apply counts, which are compared with the counts stored at Restore, Next
 * and read time.
 */
#include "binding/list_ownership.h"

#include <algorithm>
#include <iterator>

namespace tessmar {

// Only a list still purely restored, with no Apply since its Restore, is carried; a restored list
// that rows from a switch have joined (kRestoredAndRead), or a read list, is read again.
ListOnShow ListOwnership::OnShowing(const ChosenSwitch& shown, int applyRuns) const {
  if (shown == switch_)
    return ListOnShow::kSameSwitch;
  return rows_ == Rows::kRestored && applyRuns == restoredAtRuns_ ? ListOnShow::kCarry
                                                                  : ListOnShow::kReadAgain;
}

std::vector<BindingEntry> ListOwnership::HeldBack() const {
  std::vector<BindingEntry> rows;
  for (const HeldRow& row : held_)
    rows.push_back(row.entry);
  return rows;
}

// A row the list shows at a held-back row's address stands: that row does
// not come back beside it.
std::vector<RejoiningRow> ListOwnership::Rejoining(std::span<const BindingEntry> shown) const {
  // Held rows are placed in order against a running copy of the shown addresses, so a held row
  // that followed another held row finds it. Example: shown A, C; B held after A, D after B: B
  // goes at 1 (A, B, C), then D at 2 (A, B, D, C).
  std::vector<std::string> addresses;
  for (const BindingEntry& row : shown)
    addresses.push_back(row.ip);
  std::vector<RejoiningRow> rejoining;
  for (const HeldRow& row : held_) {
    // A shown row at the same address replaced this one, so it is not placed.
    if (std::ranges::find(addresses, row.entry.ip) != addresses.end())
      continue;
    // No predecessor means first; a predecessor no longer present sends the row to the end.
    std::size_t at = 0;
    if (row.after) {
      const auto followed = std::ranges::find(addresses, *row.after);
      at = followed == addresses.end()
               ? addresses.size()
               : static_cast<std::size_t>(std::distance(addresses.begin(), followed)) + 1;
    }
    addresses.insert(addresses.begin() + static_cast<std::ptrdiff_t>(at), row.entry.ip);
    rejoining.push_back({at, row.entry});
  }
  return rejoining;
}

std::vector<BindingEntry> ListOwnership::PersonsList(std::span<const BindingEntry> shown) const {
  std::vector<BindingEntry> rows(shown.begin(), shown.end());
  // Each position already counts the rows inserted before it, so inserting in the returned order
  // rebuilds the list as Rejoining placed it.
  for (RejoiningRow& row : Rejoining(shown))
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(row.at), std::move(row.entry));
  return rows;
}

DroppedRows ListOwnership::Read(const ChosenSwitch& from, int applyRuns,
                                std::span<const std::string> notWritten) {
  DroppedRows dropped{
      .told = DroppedRows::Told::kNothing, .listsSwitch = switch_, .notWritten = {}};
  // The report is worked out first because it reads held_ and saved_, which are cleared below.
  if (rows_ != Rows::kRead) {
    // An Apply since the last Next wrote the restored rows that Next saved
    // but those its message named as not written; the rows held back there
    // it did not get.
    if (!restoredSaved_ || applyRuns == savedAtRuns_) {
      dropped.told = DroppedRows::Told::kRestoredRows;
    } else {
      const auto unwritten = [&](const BindingEntry& row) {
        return std::ranges::find(notWritten, row.ip) != notWritten.end() ||
               std::ranges::any_of(held_,
                                   [&](const HeldRow& held) { return held.entry.ip == row.ip; });
      };
      std::ranges::copy_if(PersonsList(saved_), std::back_inserter(dropped.notWritten), unwritten);
      if (!dropped.notWritten.empty())
        dropped.told = DroppedRows::Told::kNotWritten;
    }
  }
  // After any read the list is that switch's own, and nothing held or saved is kept.
  switch_ = from;
  readAtRuns_ = applyRuns;
  rows_ = Rows::kRead;
  portsUnchecked_ = false;
  held_.clear();
  restoredSaved_ = false;
  saved_.clear();
  return dropped;
}

void ListOwnership::Restored(int applyRuns) {
  rows_ = Rows::kRestored;
  restoredAtRuns_ = applyRuns;
  held_.clear();
  restoredSaved_ = false;
  // Restore takes the file's rows whatever the port count of the switch
  // shown: what it cannot hold is held back there, never left out.
  portsUnchecked_ = true;
}

void ListOwnership::Joined() {
  // A read list stays kRead; only a purely restored list becomes the switch's again.
  if (rows_ == Rows::kRestored)
    rows_ = Rows::kRestoredAndRead;
}

void ListOwnership::Listed(std::string_view ip) {
  // Removes every held row at that address, so none of them can rejoin.
  std::erase_if(held_, [ip](const HeldRow& row) { return row.entry.ip == ip; });
}

std::vector<RejoiningRow> ListOwnership::Carried(const ChosenSwitch& to,
                                                 std::span<const BindingEntry> shown) {
  // Positions are computed before held_ is cleared; the page must insert them in the returned
  // order.
  std::vector<RejoiningRow> rejoining = Rejoining(shown);
  held_.clear();
  switch_ = to;
  portsUnchecked_ = true;
  // No Apply has written the list to this switch.
  restoredSaved_ = false;
  return rejoining;
}

std::vector<std::size_t> ListOwnership::PortsChecked(std::span<const BindingEntry> shown,
                                                     int portCount) {
  portsUnchecked_ = false;
  const std::vector<std::size_t> invalid = RowsNotValidOn(shown, portCount);
  // Example: rows 1 and 2 invalid; row 1 is held after row 0's address and row 2 after row 1's,
  // which Rejoining later finds because it places row 1 first.
  for (const std::size_t row : invalid) {
    held_.push_back(
        {.entry = shown[row], .after = row == 0 ? std::nullopt : std::optional(shown[row - 1].ip)});
  }
  return invalid;
}

void ListOwnership::Saved(int applyRuns, std::span<const BindingEntry> shown) {
  // True for kRestored and kRestoredAndRead, so Read later knows restored rows went to the file.
  restoredSaved_ = rows_ != Rows::kRead;
  saved_.assign(shown.begin(), shown.end());
  savedAtRuns_ = applyRuns;
}

std::vector<std::size_t> RowsNotValidOn(std::span<const BindingEntry> rows, int portCount) {
  std::vector<std::size_t> invalid;
  // Each row is checked on its own; positions come out ascending, and an empty list gives none.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (!IsValidBindingEntry(rows[row], portCount))
      invalid.push_back(row);
  }
  return invalid;
}

}  // namespace tessmar
