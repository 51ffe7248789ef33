// A dialog with one control of each kind that records the notifications its
// message map receives and the input its PreTranslateMessage sees.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/afx.h"
#include "platform/ui/tests/ui_test_module.h"

namespace platform::ui::tests {

class ControlsDialog : public CDialog {
 public:
  ControlsDialog() : CDialog(kControlsDialog) {}

  CEdit m_edit;
  CComboBox m_combo;
  CListCtrl m_list;
  CTreeCtrl m_tree;
  std::string m_text = "from member";
  int m_choice = 1;
  int m_option = 0;

  std::vector<std::string> events;
  std::vector<MSG> pretranslated;
  bool consumeInput = false;
  // What the last list click and tree click notifications carried.
  NMITEMACTIVATE lastListClick;
  NMLISTVIEW lastColumnClick;
  WORD lastKey = 0;
  int selectedAtKey = -1;  // the list's selected row when its key arrived
  std::vector<NMLISTVIEW> itemChanges;
  std::string treeSelectionAtClick;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnEditChange();
  void OnComboChange();
  void OnApply();
  void OnRadio(UINT id);
  void OnListClick(NMHDR* header, LRESULT* result);
  void OnListRightClick(NMHDR* header, LRESULT* result);
  void OnListDoubleClick(NMHDR* header, LRESULT* result);
  void OnColumnClick(NMHDR* header, LRESULT* result);
  void OnListKey(NMHDR* header, LRESULT* result);
  void OnItemChanged(NMHDR* header, LRESULT* result);
  void OnTreeClick(NMHDR* header, LRESULT* result);
  void OnTreeSelChanged(NMHDR* header, LRESULT* result);
  LRESULT OnAppMessage(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};

}  // namespace platform::ui::tests
