#include "binding/list_ownership.h"

namespace tessmar {

ListOnShow ListOwnership::OnShowing(const ChosenSwitch& shown) const {
  if (shown == switch_)
    return ListOnShow::kSameSwitch;
  return rows_ == Rows::kRestored ? ListOnShow::kCarry : ListOnShow::kReadAgain;
}

bool ListOwnership::ReadDropsRestoredRows(const ChosenSwitch& from) const {
  return rows_ != Rows::kRead && from != switch_;
}

void ListOwnership::Read(const ChosenSwitch& from) {
  switch_ = from;
  rows_ = Rows::kRead;
  portsUnchecked_ = false;
}

void ListOwnership::Restored() {
  rows_ = Rows::kRestored;
  // Restore took only rows valid on the switch shown.
  portsUnchecked_ = false;
}

void ListOwnership::Joined() {
  if (rows_ == Rows::kRestored)
    rows_ = Rows::kRestoredAndRead;
}

void ListOwnership::Carried(const ChosenSwitch& to) {
  switch_ = to;
  portsUnchecked_ = true;
}

void ListOwnership::PortsChecked() {
  portsUnchecked_ = false;
}

std::vector<std::size_t> RowsNotValidOn(std::span<const BindingEntry> rows, int portCount) {
  std::vector<std::size_t> invalid;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (!IsValidBindingEntry(rows[row], portCount))
      invalid.push_back(row);
  }
  return invalid;
}

}  // namespace tessmar
