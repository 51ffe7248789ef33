// Whose rows the binding table page's binding list holds: the rule that
// decides what becomes of the list when the page is shown for a switch.
//
// - Read: a survey lists a switch's binding table; the list is that
//   switch's. A read for another switch than the list's, while the list
//   holds rows restored from a file, drops them: the page says so, once.
// - Restored: Restore lists a file's rows, checked against the port count
//   of the switch shown; the list is the person's.
// - Joined: rows read from the switch shown join a restored list (the
//   switch's table rows a read adds after the Restore: a read still running
//   at Restore, Refresh after a failed read; scanned entries ">>" copies);
//   the list is that switch's again, also once the person has deleted them.
// - Carried: the person's list, shown for another switch, stays and goes
//   to it; only the scanned entries and the port count are read from it.
//   Its rows have not met that switch's port count yet: once the count is
//   read, the rows that are no binding entries there (RowsNotValidOn, the
//   check Restore makes) leave the list; until then Next keeps the list on
//   the page.
// - Read again: a switch's list, shown for another switch, is read from
//   the one shown, so that Next never saves one switch's bindings for
//   another.
//
// UI thread; plain state, no controls.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "binding/binding_files.h"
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
  // True when a read of `from`'s table drops rows restored from a file
  // that the list holds for another switch.
  [[nodiscard]] bool ReadDropsRestoredRows(const ChosenSwitch& from) const;
  // The switch the list was last read for or carried to (none before the
  // first survey, which counts as another switch's list).
  [[nodiscard]] const ChosenSwitch& Switch() const { return switch_; }
  // True while the list carried to the switch shown has not met its port
  // count.
  [[nodiscard]] bool PortsUnchecked() const { return portsUnchecked_; }

  // A survey of `from` lists its binding table (the list emptied first).
  void Read(const ChosenSwitch& from);
  // Restore replaced the list with a file's rows.
  void Restored();
  // Rows read from the switch shown joined the list.
  void Joined();
  // The person's list went to `to`.
  void Carried(const ChosenSwitch& to);
  // The carried list met the port count of the switch shown.
  void PortsChecked();

 private:
  // Whose rows the list holds.
  enum class Rows {
    kRead,             // read from `switch_`, none restored since
    kRestored,         // restored from a file, nothing read joined: the person's
    kRestoredAndRead,  // restored rows and rows read from `switch_`: its list
  };

  ChosenSwitch switch_;
  Rows rows_ = Rows::kRead;
  bool portsUnchecked_ = false;
};

// The positions of `rows` that are no binding entries on a switch of
// `portCount` ports (> 0): the check Restore makes (IsValidBindingEntry).
[[nodiscard]] std::vector<std::size_t> RowsNotValidOn(std::span<const BindingEntry> rows,
                                                      int portCount);

}  // namespace tessmar
