// The binding table page's single-entry editor: the IP, MAC, Mode and Port
// boxes with All Ports, over the binding list.
//
// - Add puts the entry the boxes hold at the top of the list; an address
//   the list holds already is left out without a word.
// - A click on a list row fills the boxes with its entry and makes it the
//   edit row; Update changes that entry, wherever it has moved since and
//   whatever row is selected now (the arrow keys, a right click or a
//   Control-click move the selection without filling the boxes). Outside
//   Manually Update changes its Mode alone; in Manually also its MAC and
//   ports.
// - The edit row follows its entry: every row the page lists goes in
//   through InsertRow or AppendRow, which give it an item data of its own,
//   and Update finds the entry by it, through insertions and sorts.
//   Emptying or replacing the list, or Delete, leaves no edit row: Update
//   then asks for a row.
// - The Mode combo shows the mode a clicked row names, and no entry for a
//   row that names none the combo has (an empty Mode cell: the switch's
//   mode not read, or a row ">>" copied or restored without one). Update
//   with no entry chosen leaves the Mode cell as it is, in every survey
//   mode: such a row keeps the mode the switch holds. A mode the person
//   chooses is written into the cell.
// - On a model without a binding mode (the switch reads and writes none)
//   the Mode combo is not offered and shows no entry, and
//   neither Add nor Update writes the Mode cell: the list never shows a
//   mode the switch lacks.
// - The checks, in the order Add makes them: the MAC (12 hexadecimal
//   digits), the address (Ipv4Index), the ports (a port list of the
//   switch's ports, or "1-<count>" with All Ports ticked; a one-digit port
//   is never compared with the count, and while the count is not known a
//   port above 9 is refused for that reason). The first that fails says
//   why (string table, OK button) and puts the focus on its box. Update
//   does not check again the ports of an entry the person left as listed.
//
// UI thread. The controls belong to the page and must outlive the editor;
// `text` gives a message's text from its string id.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "binding/binding_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"

namespace tessmar {

// Messages of the string table.
inline constexpr UINT kPortInputError = 129;
inline constexpr UINT kInvalidMacMessage = 131;
inline constexpr UINT kInvalidIpAddressMessage = 137;
inline constexpr UINT kInputPortMessage = 138;
inline constexpr UINT kSelectRowMessage = 155;
inline constexpr UINT kPortCountNotKnownMessage = 194;

// Columns of the binding list.
enum BindingColumn : int { kBindingIp, kBindingMac, kBindingPort, kBindingStatus, kBindingMode };

// The editor's controls and the list it edits.
struct EntryEditorControls {
  CIPAddressCtrl& ip;
  CEdit& mac;
  CComboBox& mode;
  CEdit& port;
  CButton& allPorts;
  CListCtrl& bindingList;
};

class SingleEntryEditor {
 public:
  SingleEntryEditor(const EntryEditorControls& controls, std::function<std::string(UINT)> text);

  // The boxes for a new survey: IP, MAC and Port usable in Manually alone
  // (the MAC then takes 12 characters at most), All Ports offered again;
  // all emptied and unticked.
  void Offer(bool manual);

  // Whether the switch's model has a binding mode (true until told): the
  // Mode combo is offered only when it has, and shows no entry when not.
  void SetModelHasMode(bool hasMode);

  // Lists `entry` at row `at`, as an entry of its own.
  void InsertRow(int at, const BindingEntry& entry);
  void AppendRow(const BindingEntry& entry);
  // Empties the list: no row is edited.
  void ClearRows();
  // Lists `entries` alone, in their order: no row is edited.
  void ReplaceRows(std::span<const BindingEntry> entries);
  // The list as it stands, top to bottom.
  [[nodiscard]] std::vector<BindingEntry> Rows() const;
  // The addresses of the list.
  [[nodiscard]] std::unordered_set<std::string> ListedIps() const;

  // The Add button on a switch of `portCount` ports (0 while not known):
  // the entry listed, if any.
  std::optional<BindingEntry> Add(int portCount);
  // The Update button; `manual` in the Manually survey mode.
  void Update(int portCount, bool manual);
  // The Delete button: the selected row goes.
  void DeleteSelected();
  // A click on the list: the selected row is edited.
  void EditSelectedRow();
  // The All Ports box clicked: ticked, the Port box is not usable. With
  // the port count not known yet, the person is told to enter ports, and
  // the box is unticked and not offered until the next survey.
  void AllPortsClicked(int portCount);

 private:
  // The port text the boxes stand for; false after telling the person why
  // it is not a port list (a port above 9 while the count is not known: that
  // the count is not known). `listed`: the edited entry's ports, which pass
  // unchecked when the Port box still holds them.
  [[nodiscard]] bool EditorPorts(int portCount, std::string& ports, const std::string* listed);
  [[nodiscard]] bool MacValid();
  // The Mode `row` is left with by Update: the entry chosen, or, with none
  // chosen (or on a model without a mode), the cell as it is.
  [[nodiscard]] std::string ModeLeft(int row) const;
  // The row of the entry the boxes were filled from; -1 when there is none.
  [[nodiscard]] int EditRow() const;

  EntryEditorControls controls_;
  std::function<std::string(UINT)> text_;
  // Every listed entry's item data, from 1 on; the edited entry's (0: none).
  DWORD_PTR lastEntry_ = 0;
  DWORD_PTR editEntry_ = 0;
  bool modelHasMode_ = true;
};

}  // namespace tessmar
