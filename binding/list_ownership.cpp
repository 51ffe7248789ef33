#include "binding/list_ownership.h"

namespace tessmar {

ListOnShow ListOwnership::OnShowing(const ChosenSwitch& shown) const {
  if (shown == switch_)
    return ListOnShow::kSameSwitch;
  return readFromSwitch_ ? ListOnShow::kReadAgain : ListOnShow::kCarry;
}

void ListOwnership::Read(const ChosenSwitch& from) {
  switch_ = from;
  readFromSwitch_ = true;
}

void ListOwnership::Restored() {
  readFromSwitch_ = false;
}

void ListOwnership::Joined() {
  readFromSwitch_ = true;
}

void ListOwnership::Carried(const ChosenSwitch& to) {
  switch_ = to;
}

}  // namespace tessmar
