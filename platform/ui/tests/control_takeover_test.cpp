// Which member object may take over which control of a template
// (SubclassDlgItem), and the check states the window base reads and sets
// through its children.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/afx.h"
#include "platform/ui/testing/scripted_front_end.h"

namespace platform::ui::tests {
namespace {

constexpr int kControlId = 700;

// A window class of its own that is no control.
class OwnWindow : public CWnd {
  DECLARE_DYNAMIC(OwnWindow)
};
IMPLEMENT_DYNAMIC(OwnWindow, CWnd)

// A page's own list class, as the plug-ins derive them.
class DerivedList : public CListCtrl {};

using MakeWindow = std::unique_ptr<CWnd> (*)();

template <class T>
std::unique_ptr<CWnd> Make() {
  return std::make_unique<T>();
}

struct MemberClass {
  const char* name;
  MakeWindow make;
};

template <class T>
MemberClass Member(const char* name) {
  return {name, &Make<T>};
}

const std::vector<MemberClass>& MemberClasses() {
  static const std::vector<MemberClass> classes = {
      Member<CWnd>("CWnd"),
      Member<OwnWindow>("OwnWindow"),
      Member<CStatic>("CStatic"),
      Member<CButton>("CButton"),
      Member<CEdit>("CEdit"),
      Member<CComboBox>("CComboBox"),
      Member<CListCtrl>("CListCtrl"),
      Member<DerivedList>("DerivedList"),
      Member<CTreeCtrl>("CTreeCtrl"),
      Member<CProgressCtrl>("CProgressCtrl"),
      Member<CIPAddressCtrl>("CIPAddressCtrl"),
      Member<CHeaderCtrl>("CHeaderCtrl"),
  };
  return classes;
}

// One template control: how it is made, and the member classes that may take
// it over (every other one is refused with an error report).
struct TemplateControl {
  const char* what;
  MakeWindow make;
  DWORD style;
  std::vector<std::string> takenBy;
};

class ControlTakeoverTest : public ::testing::Test {
 protected:
  ControlTakeoverTest() { parent_.Create(WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 1); }

  ScriptedFrontEnd ui_;
  CWnd parent_;
};

TEST_F(ControlTakeoverTest, AMemberTakesOverTheControlsOfItsOwnKind) {
  const std::vector<std::string> statics = {"CWnd", "CStatic"};
  const std::vector<std::string> buttons = {"CWnd", "CButton"};
  const TemplateControl templates[] = {
      {"static text", &Make<CStatic>, 0, statics},
      {"icon", &Make<CStatic>, SS_ICON, statics},
      {"group box", &Make<CButton>, BS_GROUPBOX, {"CWnd", "CStatic", "CButton"}},
      {"push button", &Make<CButton>, BS_PUSHBUTTON, buttons},
      {"check box", &Make<CButton>, BS_AUTOCHECKBOX, buttons},
      {"radio", &Make<CButton>, BS_AUTORADIOBUTTON, buttons},
      {"edit", &Make<CEdit>, 0, {"CWnd", "CEdit"}},
      {"combo box", &Make<CComboBox>, CBS_DROPDOWNLIST, {"CWnd", "CComboBox"}},
      {"list", &Make<CListCtrl>, LVS_REPORT, {"CWnd", "CListCtrl", "DerivedList"}},
      {"tree", &Make<CTreeCtrl>, 0, {"CWnd", "CTreeCtrl"}},
      {"progress bar", &Make<CProgressCtrl>, 0, {"CWnd", "CProgressCtrl"}},
      {"address box", &Make<CIPAddressCtrl>, 0, {"CWnd", "CIPAddressCtrl"}},
      {"header", &Make<CHeaderCtrl>, 0, {"CWnd"}},
      {"plain window", &Make<CWnd>, 0, {"CWnd"}},
  };
  for (const TemplateControl& control : templates) {
    for (const MemberClass& memberClass : MemberClasses()) {
      SCOPED_TRACE(std::string(control.what) + " taken by " + memberClass.name);
      std::unique_ptr<CWnd> made = control.make();
      ASSERT_TRUE(
          made->Create(WS_VISIBLE | control.style, CRect(0, 0, 50, 10), &parent_, kControlId));
      std::unique_ptr<CWnd> member = memberClass.make();
      const bool expected = std::find(control.takenBy.begin(), control.takenBy.end(),
                                      memberClass.name) != control.takenBy.end();
      const std::size_t errors = ui_.Errors().size();
      EXPECT_EQ(member->SubclassDlgItem(kControlId, &parent_) == TRUE, expected);
      EXPECT_EQ(parent_.GetDlgItem(kControlId), expected ? member.get() : made.get());
      EXPECT_EQ(ui_.Errors().size(), errors + (expected ? 0 : 1));
      if (expected) {
        EXPECT_EQ(made->m_hWnd, nullptr);  // the template's window is released
        EXPECT_EQ(member->GetStyle(), WS_VISIBLE | control.style);
      }
      member->DestroyWindow();
      made->DestroyWindow();
    }
  }
}

TEST_F(ControlTakeoverTest, CheckStatesReachButtonsAloneAndReadZeroElsewhere) {
  CButton first, second, third;
  CEdit edit;
  CWnd plain;
  ASSERT_TRUE(first.Create(BS_AUTORADIOBUTTON | WS_GROUP, CRect(), &parent_, 11));
  ASSERT_TRUE(edit.Create(0, CRect(), &parent_, 12));
  ASSERT_TRUE(second.Create(BS_AUTORADIOBUTTON, CRect(), &parent_, 13));
  ASSERT_TRUE(plain.Create(0, CRect(), &parent_, 14));
  ASSERT_TRUE(third.Create(BS_AUTOCHECKBOX, CRect(), &parent_, 15));

  parent_.CheckDlgButton(15, BST_INDETERMINATE);
  parent_.CheckDlgButton(12, BST_CHECKED);  // an edit keeps no check state
  parent_.CheckDlgButton(99, BST_CHECKED);  // no such child
  EXPECT_EQ(third.GetCheck(), BST_INDETERMINATE);
  EXPECT_EQ(parent_.IsDlgButtonChecked(15), static_cast<UINT>(BST_INDETERMINATE));
  EXPECT_EQ(parent_.IsDlgButtonChecked(12), 0u);
  EXPECT_EQ(parent_.IsDlgButtonChecked(14), 0u);
  EXPECT_EQ(parent_.IsDlgButtonChecked(99), 0u);

  parent_.CheckRadioButton(11, 14, 13);
  EXPECT_EQ(first.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(second.GetCheck(), BST_CHECKED);
  EXPECT_EQ(third.GetCheck(), BST_INDETERMINATE);  // outside the range
  EXPECT_EQ(parent_.GetCheckedRadioButton(11, 14), 13);
  parent_.CheckRadioButton(11, 14, 12);  // the edit: no button is left checked
  EXPECT_EQ(second.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(parent_.GetCheckedRadioButton(11, 15), 0);
  parent_.CheckRadioButton(11, 15, 11);
  EXPECT_EQ(parent_.GetCheckedRadioButton(11, 15), 11);
  EXPECT_EQ(third.GetCheck(), BST_UNCHECKED);  // a check box in the range is a button too
  EXPECT_TRUE(ui_.Errors().empty());
}

}  // namespace
}  // namespace platform::ui::tests
