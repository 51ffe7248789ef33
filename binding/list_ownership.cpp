#include "binding/list_ownership.h"

namespace tessmar {

ListOnShow ListOwnership::OnShowing(const ChosenSwitch& shown) const {
  if (shown == switch_)
    return ListOnShow::kSameSwitch;
  return readFromSwitch_ ? ListOnShow::kReadAgain : ListOnShow::kCarry;
}

bool ListOwnership::ReadDropsRestoredRows(const ChosenSwitch& from) const {
  return holdsRestoredRows_ && from != switch_;
}

void ListOwnership::Read(const ChosenSwitch& from) {
  switch_ = from;
  readFromSwitch_ = true;
  holdsRestoredRows_ = false;
  portsUnchecked_ = false;
}

void ListOwnership::Restored() {
  readFromSwitch_ = false;
  holdsRestoredRows_ = true;
  // Restore took only rows valid on the switch shown.
  portsUnchecked_ = false;
}

void ListOwnership::Joined() {
  readFromSwitch_ = true;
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
