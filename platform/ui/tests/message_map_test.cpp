// Routing through per-class message maps and their base classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/afx.h"

namespace platform::ui::tests {
namespace {

// Records each handler call in `calls`, so a test can check both which handlers ran and in what
// order. Its own map binds only BN_CLICKED from ids 1 and 2.
class BaseWindow : public CWnd {
 public:
  std::vector<std::string> calls;
  void OnShared() { calls.push_back("base shared"); }
  void OnOverridden() { calls.push_back("base overridden"); }
  DECLARE_MESSAGE_MAP()
};

// Chaining to CWnd lets ids this table lacks fall through to the base class's map. Each entry
// matches on both the control id and the notification code.
BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
ON_BN_CLICKED(1, OnShared)
ON_BN_CLICKED(2, OnOverridden)
END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
  DECLARE_DYNAMIC(DerivedWindow)
 public:
  void OnOverriddenHere() { calls.push_back("derived overridden"); }
  // The range entry passes the command id through, so a click on 11 is recorded as "range 11".
  void OnRange(UINT id) { calls.push_back("range " + std::to_string(id)); }
  // The value stored in `*result` becomes what SendMessage returns for WM_NOTIFY, which is why the
  // matching send expects 77.
  void OnNotifyHere(NMHDR* header, LRESULT* result) {
    calls.push_back("notify " + std::to_string(header->idFrom));
    *result = 77;
  }
  // Returns wParam + lParam: (2, 3) gives 5 and (1, 1) gives 2 in the notification test.
  LRESULT OnPrivateMessage(WPARAM wParam, LPARAM lParam) {
    calls.push_back("message");
    return static_cast<LRESULT>(wParam) + lParam;
  }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(DerivedWindow, BaseWindow)

BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
ON_BN_CLICKED(2, OnOverriddenHere)
ON_BN_CLICKED(3, OnShared)  // a base class's handler bound in the derived table
ON_COMMAND_RANGE(10, 12, OnRange)
ON_NOTIFY(NM_CLICK, 20, OnNotifyHere)
ON_MESSAGE(WM_APP + 5, OnPrivateMessage)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
 protected:
  // Create must succeed, so that every test starts with a live window whose m_hWnd can receive
  // sent and posted messages.
  MessageMapTest() { EXPECT_TRUE(window_.Create(WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0)); }
  void Command(int id, UINT code = BN_CLICKED) {
    // MAKEWPARAM puts the id in the low word and the notification code in the high word; lParam 0
    // carries no control handle.
    window_.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), 0);
  }
  DerivedWindow window_;
};

// Traced: 1 is only in the base map, giving "base shared". 2 is in both maps and the derived entry
// wins. 3 is the derived table calling a base handler. 11 lies in 10..12. 13 matches nothing. Id 1
// with EN_CHANGE fails because every entry expects BN_CLICKED.
TEST_F(MessageMapTest, TheMostDerivedEntryWinsAndBasesFillIn) {
  Command(1);
  Command(2);
  Command(3);
  Command(11);
  Command(13);            // no entry
  Command(1, EN_CHANGE);  // same id, another code: no entry
  EXPECT_EQ(window_.calls, (std::vector<std::string>{"base shared", "derived overridden",
                                                     "base shared", "range 11"}));
}

// NM_RCLICK matches no entry, so the send returns 0 and records nothing. The raw ::SendMessage on
// m_hWnd reaches the same map as the member call.
TEST_F(MessageMapTest, NotificationsAndMessagesReturnTheHandlersAnswer) {
  NMHDR header;
  header.idFrom = 20;
  header.code = NM_CLICK;
  EXPECT_EQ(window_.SendMessage(WM_NOTIFY, 20, reinterpret_cast<LPARAM>(&header)), 77);
  header.code = NM_RCLICK;
  EXPECT_EQ(window_.SendMessage(WM_NOTIFY, 20, reinterpret_cast<LPARAM>(&header)), 0);
  EXPECT_EQ(window_.SendMessage(WM_APP + 5, 2, 3), 5);
  EXPECT_EQ(::SendMessage(window_.m_hWnd, WM_APP + 5, 1, 1), 2);
  EXPECT_EQ(window_.calls, (std::vector<std::string>{"notify 20", "message", "message"}));
}

TEST_F(MessageMapTest, RunTimeClassInformation) {
  EXPECT_TRUE(window_.IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_TRUE(window_.IsKindOf(RUNTIME_CLASS(DerivedWindow)));
  EXPECT_STREQ(window_.GetRuntimeClass()->m_lpszClassName, "DerivedWindow");
  CStatic label;
  EXPECT_FALSE(label.IsKindOf(RUNTIME_CLASS(CButton)));
  EXPECT_EQ(RUNTIME_CLASS(CPropertyPage)->m_pBaseClass, RUNTIME_CLASS(CDialog));
}

// The first PumpPending drains tasks left from earlier tests, so the later counts of 1 cover only
// this test's posts.
TEST_F(MessageMapTest, PostedMessagesArriveWhenPumpedAndAreDroppedForDestroyedWindows) {
  PumpPending();
  EXPECT_TRUE(window_.PostMessage(WM_APP + 5, 1, 2));
  EXPECT_TRUE(window_.calls.empty());
  EXPECT_EQ(PumpPending(), 1);
  EXPECT_EQ(window_.calls, (std::vector<std::string>{"message"}));

  // The handle is kept so that it can still be posted to after the window is destroyed.
  const HWND handle = window_.m_hWnd;
  EXPECT_TRUE(::PostMessage(handle, WM_APP + 5, 1, 2));
  window_.DestroyWindow();
  EXPECT_EQ(PumpPending(), 1);          // the task ran ...
  EXPECT_EQ(window_.calls.size(), 1u);  // ... and dropped the message
  EXPECT_FALSE(::PostMessage(handle, WM_APP + 5, 1, 2));
  EXPECT_FALSE(window_.PostMessage(WM_APP + 5, 1, 2));
  // A new window never gets an old handle.
  DerivedWindow other;
  ASSERT_TRUE(other.Create(0, CRect(), nullptr, 0));
  EXPECT_NE(other.m_hWnd, handle);
}

}  // namespace
}  // namespace platform::ui::tests
