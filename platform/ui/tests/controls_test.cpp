// The simple controls' rules and the state they keep.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/ui/model.h"
#include "platform/ui/tests/controls_fixture.h"

namespace platform::ui::tests {
namespace {

class ControlsTest : public ControlsDialogTest {
 protected:
  template <class T>
  T& Item(int id) {
    auto* control = dynamic_cast<T*>(dialog_.GetDlgItem(id));
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }
  // A user's click in the middle of a control.
  bool Click(int id) {
    CWnd* control = dialog_.GetDlgItem(id);
    CRect rect;
    control->GetClientRect(&rect);
    return PressMouse(*control, rect.CenterPoint());
  }
};

TEST_F(ControlsTest, TemplateBuildsControlsAndMembersTakeThemOver) {
  EXPECT_EQ(dialog_.GetWindowText(), "Controls");
  EXPECT_EQ(dialog_.GetDlgItem(kEdit), &dialog_.m_edit);
  EXPECT_EQ(dialog_.GetDlgItem(kList), &dialog_.m_list);
  EXPECT_EQ(dialog_.m_edit.GetWindowText(), "from member");  // DDX ran in OnInitDialog
  EXPECT_EQ(dialog_.m_edit.GetParent(), &dialog_);
  EXPECT_EQ(CWnd::FromHandle(dialog_.m_edit.m_hWnd), &dialog_.m_edit);
  EXPECT_EQ(dialog_.m_combo.GetCount(), 3);  // ITEM lines
  EXPECT_FALSE(dialog_.GetDlgItem(kProgress)->IsWindowVisible());
  EXPECT_TRUE(dialog_.GetDlgItem(kReadOnlyEdit)->GetStyle() & ES_READONLY);
  EXPECT_EQ(dialog_.GetDlgItem(kList)->UiKind(), WindowKind::kListCtrl);
  EXPECT_EQ(dialog_.GetDlgItem(kRadio1)->UiKind(), WindowKind::kRadio);
  EXPECT_EQ(dialog_.GetDlgItem(kCheck)->UiKind(), WindowKind::kCheckBox);
  CRect rect;
  dialog_.GetDlgItem(kEdit)->GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(7, 8, 127, 27));  // 5,5,80,12 dialog units
  ASSERT_TRUE(FontOf(dialog_).has_value());
  EXPECT_STREQ(FontOf(dialog_)->lfFaceName, "Arial");
  EXPECT_TRUE(ui_.Errors().empty());
}

TEST_F(ControlsTest, SettingAnEditsTextSendsItsChangeNotification) {
  dialog_.m_edit.SetWindowText("by code");
  dialog_.SetDlgItemText(kEdit, "by id");
  EXPECT_TRUE(dialog_.m_edit.Type("typed"));
  EXPECT_EQ(dialog_.events, (std::vector<std::string>{"edit change by code", "edit change by id",
                                                      "edit change typed"}));
}

TEST_F(ControlsTest, TypingRespectsReadOnlyNumberStyleAndLimit) {
  auto& number = Item<CEdit>(kNumberEdit);
  EXPECT_FALSE(number.Type("12a"));
  EXPECT_EQ(number.GetWindowText(), "");
  EXPECT_TRUE(number.Type("123"));
  auto& fixed = Item<CEdit>(kReadOnlyEdit);
  EXPECT_FALSE(fixed.Type("changed"));
  EXPECT_EQ(fixed.GetWindowText(), "fixed");
  dialog_.m_edit.SetLimitText(3);
  EXPECT_TRUE(dialog_.m_edit.Type("abcdef"));
  EXPECT_EQ(dialog_.m_edit.GetWindowText(), "abc");
  dialog_.m_edit.SetWindowText("longer by code");  // the limit is for typing only
  EXPECT_EQ(dialog_.m_edit.GetWindowText(), "longer by code");
}

TEST_F(ControlsTest, ComboSearchIgnoresCase) {
  CComboBox& combo = dialog_.m_combo;
  std::vector<std::string> entries;
  for (int i = 0; i < combo.GetCount(); ++i) {
    std::string text;
    combo.GetLBText(i, text);
    entries.push_back(text);
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"KRT4110", "kvn4520", "Kvn4620"}));  // sorted

  const struct {
    const char* what;
    int found;
    int expected;
  } cases[] = {
      {"prefix, other case", combo.FindString(-1, "KVN"), 1},
      {"prefix after a start", combo.FindString(1, "kvn"), 2},
      {"prefix wraps round", combo.FindString(2, "KVN"), 1},
      {"exact, other case", combo.FindStringExact(-1, "KVN4520"), 1},
      {"exact needs the whole entry", combo.FindStringExact(-1, "KVN45"), CB_ERR},
      {"nothing", combo.FindString(-1, "zzz"), CB_ERR},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.found, c.expected) << c.what;

  EXPECT_EQ(combo.SelectString(-1, "krt"), 0);
  EXPECT_EQ(combo.GetWindowText(), "KRT4110");
  EXPECT_EQ(combo.SelectString(-1, "zzz"), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), 0);      // kept
  EXPECT_TRUE(dialog_.events.empty());  // selection by code notifies nothing
  EXPECT_TRUE(combo.Pick(2));
  EXPECT_EQ(dialog_.events, (std::vector<std::string>{"combo Kvn4620"}));
  EXPECT_EQ(combo.DeleteString(0), 2);
  EXPECT_EQ(combo.GetCurSel(), 1);        // the same entry stays selected
  EXPECT_FALSE(combo.Type("free text"));  // a drop-down list has no edit field
  auto& dropDown = Item<CComboBox>(kDropDown);
  EXPECT_TRUE(dropDown.Type("free text"));
  EXPECT_EQ(dropDown.GetWindowText(), "free text");
}

TEST_F(ControlsTest, ComboSearchMatchingCase) {
  CComboBox& combo = dialog_.m_combo;
  ASSERT_EQ(combo.AddString("KVN4520"), 2);  // after "kvn4520", its equal ignoring case
  const struct {
    const char* what;
    int found;
    int expected;
  } cases[] = {
      {"its own case", combo.FindStringMatchingCase(-1, "KVN4520"), 2},
      {"the entry of the other case", combo.FindStringMatchingCase(-1, "kvn4520"), 1},
      {"after a start, wrapping round", combo.FindStringMatchingCase(2, "kvn4520"), 1},
      {"only in another case", combo.FindStringMatchingCase(-1, "KVN4620"), CB_ERR},
      {"the whole entry", combo.FindStringMatchingCase(-1, "kvn45"), CB_ERR},
      {"an empty text", combo.FindStringMatchingCase(-1, ""), CB_ERR},
      {"ignoring case finds the first", combo.FindStringExact(-1, "KVN4520"), 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.found, c.expected) << c.what;
}

TEST_F(ControlsTest, ButtonsChecksAndRadioGroups) {
  EXPECT_EQ(Item<CButton>(kRadio2).GetCheck(), BST_CHECKED);  // DDX_Radio put choice 1
  Item<CButton>(520).SetCheck(BST_CHECKED);
  ASSERT_TRUE(Click(kRadio3));
  EXPECT_EQ(Item<CButton>(kRadio3).GetCheck(), BST_CHECKED);
  EXPECT_EQ(Item<CButton>(kRadio2).GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(Item<CButton>(520).GetCheck(), BST_CHECKED);  // another group
  ASSERT_TRUE(Click(kCheck));
  ASSERT_TRUE(Click(kButton));
  EXPECT_EQ(dialog_.events, (std::vector<std::string>{"radio 509", "apply"}));
  EXPECT_EQ(dialog_.IsDlgButtonChecked(kCheck), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(dialog_.GetCheckedRadioButton(kRadio1, kRadio3), kRadio3);

  ASSERT_TRUE(dialog_.UpdateData(TRUE));
  EXPECT_EQ(dialog_.m_choice, 2);
  EXPECT_EQ(dialog_.m_option, BST_CHECKED);

  dialog_.CheckRadioButton(kRadio1, kRadio3, kRadio1);
  EXPECT_EQ(dialog_.GetCheckedRadioButton(kRadio1, kRadio3), kRadio1);
  EXPECT_FALSE(Click(kHiddenButton));
  dialog_.GetDlgItem(kButton)->EnableWindow(FALSE);
  EXPECT_FALSE(Click(kButton));
  EXPECT_EQ(dialog_.events.size(), 2u);
}

// What a person types into an address box, key by key, is what the box
// holds; a field above 255 becomes 255 with the platform control's message.
TEST_F(ControlsTest, AnAddressBoxTakesWhatIsTypedFieldByField) {
  auto& address = Item<CIPAddressCtrl>(kAddress);
  EXPECT_TRUE(address.IsBlank());
  EXPECT_EQ(address.GetWindowText(), "") << "a blank box reads as blank, not as four dots";
  struct Case {
    const char* typed;
    const char* text;  // the window text afterwards
    int filled;        // GetAddress's count of fields
    const char* message;
  };
  const Case cases[] = {
      {"10.1.2.3", "10.1.2.3", 4, nullptr},
      {"192.168.1.1", "192.168.1.1", 4, nullptr},  // a full field moves on; its "." does not
      {"10..0.1", "10..0.1", 3, nullptr},          // a "." on an empty field moves on
      {"192168.1.1", "192.168.1.1", 4, nullptr},   // three digits complete the field
      {"10.0.0.300", "10.0.0.255", 4,
       "300 is not a valid entry. Please specify a value between 0 and 255."},
      {"300.1.1.1", "255.1.1.1", 4,
       "300 is not a valid entry. Please specify a value between 0 and 255."},
      {"192.168", "192.168..", 2, nullptr},
      {"", "", 0, nullptr},
      {"...", "", 0, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.typed);
    ui_.ClearMessageBoxes();
    dialog_.events.clear();
    EXPECT_TRUE(address.Type(test.typed));
    EXPECT_EQ(address.GetWindowText(), test.text);
    DWORD value = 0;
    EXPECT_EQ(address.GetAddress(value), test.filled);
    EXPECT_EQ(address.IsBlank() != FALSE, test.filled == 0);
    EXPECT_EQ(ui_.MessageTexts(),
              test.message ? std::vector<std::string>{test.message} : std::vector<std::string>{});
    EXPECT_EQ(CWnd::GetFocus(), &address);
  }
  EXPECT_FALSE(address.Type("1.2.3.4.5")) << "a fifth field";
  EXPECT_FALSE(address.Type("10.0.0.x"));
  EXPECT_EQ(address.GetWindowText(), "") << "a refused text changes nothing";
}

// A front end with a widget per field hands over each field's text; the
// caret field is the one the widgets must give the keyboard.
TEST_F(ControlsTest, AnAddressBoxMovesTheCaretAsThePlatformControlDoes) {
  auto& address = Item<CIPAddressCtrl>(kAddress);
  address.SetAddress(0, 0, 0, 0);
  EXPECT_EQ(address.GetWindowText(), "0.0.0.0");
  address.SetFieldFocus(0);
  EXPECT_EQ(CWnd::GetFocus(), &address);
  EXPECT_EQ(address.CaretField(), 0);
  EXPECT_TRUE(address.TypeInField(0, "1"));
  EXPECT_TRUE(address.TypeInField(0, "10"));
  EXPECT_EQ(address.CaretField(), 0) << "two digits: the field may go on";
  address.TypeSeparator(0);
  EXPECT_EQ(address.CaretField(), 1);
  EXPECT_TRUE(address.TypeInField(1, "172"));
  EXPECT_EQ(address.CaretField(), 2) << "the third digit completes the field";
  address.TypeSeparator(2);
  EXPECT_EQ(address.CaretField(), 2) << "the habitual \".\" after a full field";
  address.TypeSeparator(2);
  EXPECT_EQ(address.CaretField(), 3);
  address.TypeSeparator(3);
  EXPECT_EQ(address.CaretField(), 3) << "no field after the last";
  EXPECT_FALSE(address.TypeInField(3, "1a"));
  EXPECT_FALSE(address.TypeInField(3, "1234"));
  EXPECT_TRUE(address.TypeInField(3, "256"));
  EXPECT_EQ(address.FieldText(3), "255");
  EXPECT_EQ(address.CaretField(), 3) << "the field to correct keeps the caret";
  EXPECT_TRUE(address.TypeInField(1, ""));
  EXPECT_EQ(address.GetWindowText(), "10..0.255");
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{"256 is not a valid entry. Please specify a value between 0 "
                                      "and 255."}));
  EXPECT_EQ(ui_.MessageBoxes()[0].caption, "Error");

  address.SetFieldFocus(9);
  EXPECT_EQ(address.CaretField(), 1) << "beyond the fields: the first blank one";
  address.SetAddress(1, 2, 3, 4);
  address.SetFieldFocus(9);
  EXPECT_EQ(address.CaretField(), 0) << "none blank: the first";
  address.SetWindowText("10.300.1");
  EXPECT_EQ(address.GetWindowText(), "10..1.") << "code's text: a field out of range is blank";
}

// What each field of the box shows, "|" between them.
std::string ShownFields(const CIPAddressCtrl& box) {
  std::string shown;
  for (int field = 0; field < CIPAddressCtrl::kFieldCount; ++field)
    shown += (field ? "|" : "") + box.FieldText(field);
  return shown;
}

// A person's keys on an address box, from the first field of a blank box:
// digits and "." typed at the caret, "<" Left, ">" Right, "-" Backspace. A
// field shows what was typed in it until the caret leaves it, then its
// number; the arrows and Backspace move between fields at a field's edge.
TEST_F(ControlsTest, AnAddressBoxTakesKeysAsThePlatformControlDoes) {
  auto& address = Item<CIPAddressCtrl>(kAddress);
  struct Case {
    const char* keys;
    const char* text;   // the window text afterwards
    const char* shown;  // what the fields show
    int caretField;
    int caretOffset;
  };
  const Case cases[] = {
      {"03", "3...", "03|||", 0, 2},                 // typed form while the caret is there
      {"030", "30...", "30|||", 1, 0},               // a full field moves on: its number
      {"03.", "3...", "3|||", 1, 0},                 // "." moves on: its number
      {"19<5", "159...", "159|||", 1, 0},            // typed at the caret, then full
      {"12>", "12...", "12|||", 1, 0},               // Right at the end: the next field's start
      {"12<>", "12...", "12|||", 0, 2},              // Right inside the field
      {"1.2<<", "1.2..", "1|2||", 0, 1},             // Left at the start: the end of the one before
      {"1.2<<3", "13.2..", "13|2||", 0, 2},          // and typing goes on there
      {"192.168-", "192.168..", "192|168||", 1, 3},  // Backspace in an empty field goes back
      {"192.168--", "192.16..", "192|16||", 1, 2},   // then deletes
      {"1.2<-", "1.2..", "1|2||", 0, 1},             // Backspace at a field's start goes back
      {"1.2.3.4>", "1.2.3.4", "1|2|3|4", 3, 1},      // nothing after the last field
      {"-<", "", "|||", 0, 0},                       // nothing before the first
      {"300<", "255...", "255|||", 0, 0},            // the corrected field, selected: its start
      {"300-", "", "|||", 0, 0},                     // selected: Backspace empties it
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.keys);
    address.ClearAddress();
    address.SetFieldFocus(0);
    for (const char key : std::string_view(test.keys)) {
      const UINT virtualKey = key == '<'   ? VK_LEFT
                              : key == '>' ? VK_RIGHT
                              : key == '-' ? VK_BACK
                                           : 0;
      if (virtualKey)
        EXPECT_TRUE(PressKey(address, virtualKey));
      else
        address.SendMessage(WM_CHAR, static_cast<WPARAM>(key));
    }
    EXPECT_EQ(address.GetWindowText(), test.text);
    EXPECT_EQ(ShownFields(address), test.shown);
    EXPECT_EQ(address.CaretField(), test.caretField);
    EXPECT_EQ(address.CaretOffset(), test.caretOffset);
  }
  ui_.ClearMessageBoxes();

  // The typed form shows only while the user is in the box.
  address.ClearAddress();
  address.SetFieldFocus(0);
  address.SendMessage(WM_CHAR, '0');
  address.SendMessage(WM_CHAR, '7');
  EXPECT_EQ(ShownFields(address), "07|||");
  dialog_.m_edit.SetFocus();
  EXPECT_EQ(ShownFields(address), "7|||") << "the focus left the box";
}

TEST_F(ControlsTest, ProgressAndStatic) {
  auto& progress = Item<CProgressCtrl>(kProgress);
  progress.SetRange(0, 100);
  progress.SetStep(30);
  EXPECT_EQ(progress.SetPos(150), 0);
  EXPECT_EQ(progress.GetPos(), 100);
  progress.SetPos(90);
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 0);  // past the end it starts over

  EXPECT_EQ(dialog_.GetDlgItemInt(kAddress), 0u);
  dialog_.SetDlgItemInt(kNumberEdit, 42);
  BOOL translated = FALSE;
  EXPECT_EQ(dialog_.GetDlgItemInt(kNumberEdit, &translated), 42u);
  EXPECT_TRUE(translated);
}

TEST_F(ControlsTest, DestroyingTheDialogDetachesMemberControls) {
  const HWND listHandle = dialog_.m_list.m_hWnd;
  dialog_.m_list.InsertItem(0, "kept");
  ASSERT_TRUE(dialog_.DestroyWindow());
  EXPECT_EQ(dialog_.m_list.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(listHandle), nullptr);
  EXPECT_EQ(dialog_.m_list.GetItemText(0, 0), "kept");  // the object keeps its state
  EXPECT_EQ(dialog_.GetDlgItem(kLabel), nullptr);
}

}  // namespace
}  // namespace platform::ui::tests
