// Whose rows the binding table page's binding list holds, and what it holds
// for the switch shown: the rule that decides what becomes of the list when
// the page is shown for a switch.
//
// - Read: a survey lists a switch's binding table; the list is that
//   switch's. A read that empties a list holding rows restored from a file
//   drops them, whichever switch it reads: the page says so, once (Read).
// - Restored: Restore lists a file's rows (those that are binding entries
//   on some switch); the list is the person's. They meet the port count of
//   the switch shown as a carried list's rows do (below): at once when the
//   count is known, else once it has been read, Next waiting until then.
// - Joined: rows read from the switch shown join a restored list (the
//   switch's table rows a read adds after the Restore: a read still running
//   at Restore, Refresh after a failed read; scanned entries ">>" copies);
//   the list is that switch's again, also once the person has deleted them.
// - Carried: the person's list, shown for another switch, stays and goes
//   to it; only the scanned entries and the port count are read from it.
//   Its rows have not met that switch's port count yet: once the count is
//   read, the rows that are no binding entries there (RowsNotValidOn) are
//   held back; until then Next keeps the list on the page.
// - Held back: rows of the person's list (carried or restored) that the
//   switch shown cannot hold. They are not shown for it (so neither
//   "bind.ini" nor Apply has them), but they stay with the person's list:
//   Backup writes them at their places, and whenever the list is carried
//   again they rejoin it, each after the row it followed when it was held
//   back (first, if it was first; after the last row when that row is
//   gone), before the next switch's count checks every row. A row the
//   person puts in the list at a held-back row's address (Add, ">>")
//   replaces that row for good. A Restore replaces them with the file's
//   rows (those the switch shown cannot hold held back in their turn); a
//   read drops them with the restored rows.
// - Read again: a switch's list, shown for another switch, is read from
//   the one shown, so that Next never saves one switch's bindings for
//   another.
// - Applied: Apply to Switch writes the list Next last saved, and ends its
//   carrying: shown for another switch after that Apply, whatever page the
//   person went through since, the list is read again from it. A read
//   after that Apply drops restored rows the Apply wrote without a word:
//   only the rows it did not write (those held back, and those its message
//   named as not written: the switch stopped it, or a row it cannot
//   write), or rows restored after the Apply, are said to be dropped. One read after each Apply
//   reads the switch back (ReadSince): a list restored or edited after it stays when the page is
//   shown again, and a file restored then is carried.
//
// UI thread; plain state, no controls.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// What a read drops of a list that held rows restored from a file, as the
// person is told it.
struct DroppedRows {
  enum class Told {
    kNothing,       // nothing restored dropped, or only rows an Apply wrote
    kRestoredRows,  // the restored rows, which no Apply got
    kNotWritten,    // the rows the last Apply did not write, after it wrote the others
  };
  Told told = Told::kNothing;
  // The switch the list was shown for before the read.
  ChosenSwitch listsSwitch;
  // kNotWritten: the rows held back there and those the Apply did not
  // write, in the order of the person's list.
  std::vector<BindingEntry> notWritten;
};

// A held-back row going back into the list: inserted at row `at` of the
// list as the insertions before it have left it.
struct RejoiningRow {
  std::size_t at = 0;
  BindingEntry entry;

  friend bool operator==(const RejoiningRow&, const RejoiningRow&) = default;
};

class ListOwnership {
 public:
  // What becomes of the list shown for `shown`, `applyRuns` Apply to Switch
  // runs into the wizard.
  [[nodiscard]] ListOnShow OnShowing(const ChosenSwitch& shown, int applyRuns) const;
  // True while the list carried to the switch shown, or restored on it, has
  // not met its port count.
  [[nodiscard]] bool PortsUnchecked() const { return portsUnchecked_; }
  // The rows held back on the switch shown, in list order.
  [[nodiscard]] std::vector<BindingEntry> HeldBack() const;
  // True when a survey has read a switch since Apply to Switch last ran,
  // `applyRuns` runs into the wizard (or none has run).
  [[nodiscard]] bool ReadSince(int applyRuns) const { return readAtRuns_ == applyRuns; }
  // The person's list: `shown` (the list as the page shows it) with the
  // held-back rows at their places; the list Backup writes.
  [[nodiscard]] std::vector<BindingEntry> PersonsList(std::span<const BindingEntry> shown) const;

  // A survey of `from` lists its binding table (the list emptied first),
  // `applyRuns` Apply to Switch runs into the wizard, the last of which did
  // not write the binding entries at `notWritten` (EntriesNotWritten): what
  // it drops.
  DroppedRows Read(const ChosenSwitch& from, int applyRuns,
                   std::span<const std::string> notWritten);
  // Restore replaced the list with a file's rows, `applyRuns` Apply to
  // Switch runs into the wizard: they replace the rows held back, and have
  // not met the port count of the switch shown yet (PortsChecked, which the
  // page runs at once when the count is known).
  void Restored(int applyRuns);
  // Rows read from the switch shown joined the list.
  void Joined();
  // The person put a row at `ip` in the list (Add, ">>"): a row held back
  // at that address is replaced for good.
  void Listed(std::string_view ip);
  // The person's list, `shown` as the page shows it, went to `to`: the
  // held-back rows rejoin it, in the order given (none is held back after).
  [[nodiscard]] std::vector<RejoiningRow> Carried(const ChosenSwitch& to,
                                                  std::span<const BindingEntry> shown);
  // The carried or restored list, `shown` as the page shows it, met the
  // port count of the switch shown (> 0): the positions of its rows that are
  // no binding entries there, in order, held back from now on.
  [[nodiscard]] std::vector<std::size_t> PortsChecked(std::span<const BindingEntry> shown,
                                                      int portCount);
  // Next saved `shown`, the list shown ("bind.ini"), `applyRuns` Apply to
  // Switch runs into the wizard: a later Apply writes it.
  void Saved(int applyRuns, std::span<const BindingEntry> shown);

 private:
  // Whose rows the list holds.
  enum class Rows {
    kRead,             // read from `switch_`, none restored since
    kRestored,         // restored from a file, nothing read joined: the person's
    kRestoredAndRead,  // restored rows and rows read from `switch_`: its list
  };
  // A row held back, and the address of the row it followed (none: it was
  // first).
  struct HeldRow {
    BindingEntry entry;
    std::optional<std::string> after;
  };

  // Where the held-back rows go back into `shown`, in order.
  [[nodiscard]] std::vector<RejoiningRow> Rejoining(std::span<const BindingEntry> shown) const;

  // The switch the list was last read for or carried to (none before the
  // first survey, which counts as another switch's list).
  ChosenSwitch switch_;
  Rows rows_ = Rows::kRead;
  bool portsUnchecked_ = false;
  std::vector<HeldRow> held_;
  // The restored rows as listed (`saved_`) went to "bind.ini" at the last
  // Next, when Apply to Switch had run `savedAtRuns` times.
  bool restoredSaved_ = false;
  std::vector<BindingEntry> saved_;
  int savedAtRuns_ = 0;
  // Apply to Switch runs at the last Restore: one more ends the carrying.
  int restoredAtRuns_ = 0;
  // Apply to Switch runs at the last read.
  int readAtRuns_ = 0;
};

// The positions of `rows` that are no binding entries on a switch of
// `portCount` ports (> 0) (IsValidBindingEntry).
[[nodiscard]] std::vector<std::size_t> RowsNotValidOn(std::span<const BindingEntry> rows,
                                                      int portCount);

}  // namespace tessmar
