// Whose rows the binding table page's binding list holds: the rule that
// decides what becomes of the list when the page is shown for a switch.
//
// - Read: a survey lists a switch's binding table; the list is that
//   switch's.
// - Restored: Restore lists a file's rows; the list is the person's.
// - Joined: rows read from the switch shown join a restored list (the
//   switch's table rows a read adds after the Restore: a read still running
//   at Restore, Refresh after a failed read; scanned entries ">>" copies);
//   the list is that switch's again.
// - Carried: the person's list, shown for another switch, stays and goes
//   to it; only the scanned entries and the port count are read from it.
// - Read again: a switch's list, shown for another switch, is read from
//   the one shown, so that Next never saves one switch's bindings for
//   another.
//
// UI thread; plain state, no controls.
#pragma once

#include "binding/shared_state.h"

namespace tessmar {

// What showing the page for a switch does to the list.
enum class ListOnShow {
  kSameSwitch,  // shown for the switch the list was read for: it stays
  kCarry,       // the person's list goes to the switch shown
  kReadAgain,   // another switch's list: the one shown is surveyed
};

class ListOwnership {
 public:
  // What becomes of the list shown for `shown`.
  [[nodiscard]] ListOnShow OnShowing(const ChosenSwitch& shown) const;

  // A survey of `from` lists its binding table (the list emptied first).
  void Read(const ChosenSwitch& from);
  // Restore replaced the list with a file's rows.
  void Restored();
  // Rows read from the switch shown joined the list.
  void Joined();
  // The person's list went to `to`.
  void Carried(const ChosenSwitch& to);

 private:
  // The switch the list was last read for or carried to; none before the
  // first survey, which counts as another switch's list.
  ChosenSwitch switch_;
  bool readFromSwitch_ = true;
};

}  // namespace tessmar
