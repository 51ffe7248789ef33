// The wizard navigation rules the pages are written against.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/model.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "platform/ui/tests/ui_test_module.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui::tests {
namespace {

using Log = std::vector<std::string>;

// A page that logs what the sheet does to it and behaves as a test arranges.
class LoggingPage : public CPropertyPage {
 public:
  // The page's dialog comes from kPageIds[index], so index must be 0 to 4; each log entry is the
  // event name followed by that index, for example "next0".
  LoggingPage(int index, Log& log) : CPropertyPage(kPageIds[index]), index_(index), log_(log) {}

  // When set, the handler's result replaces the default move. In the cases below, -1 stays on the
  // page, a page's dialog id jumps to that page, and 0 makes the default move from whichever page
  // is active by then.
  std::function<LRESULT(CPropertySheet&)> next;
  std::function<LRESULT(CPropertySheet&)> back;
  std::function<void(CPropertySheet&)> onActivate;
  // FALSE keeps the sheet open on Finish. The three answers below refuse Cancel, deactivation and
  // activation in the same way.
  BOOL finishAnswer = TRUE;
  BOOL queryCancelAnswer = TRUE;
  BOOL killAnswer = TRUE;
  BOOL setActiveAnswer = TRUE;

  BOOL OnInitDialog() override {
    Add("init");
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    Add("set");
    // The hook runs after "set" is logged, so any navigation it starts is logged after this page's
    // activation.
    if (onActivate)
      onActivate(*GetParentSheet());
    // A refused activation makes the sheet bring the previous page back, as the "refused
    // activation" case expects.
    return CPropertyPage::OnSetActive() && setActiveAnswer;
  }
  BOOL OnKillActive() override {
    Add("kill");
    return CPropertyPage::OnKillActive() && killAnswer;
  }
  LRESULT OnWizardNext() override {
    Add("next");
    return next ? next(*GetParentSheet()) : CPropertyPage::OnWizardNext();
  }
  LRESULT OnWizardBack() override {
    Add("back");
    return back ? back(*GetParentSheet()) : CPropertyPage::OnWizardBack();
  }
  BOOL OnWizardFinish() override {
    Add("finish");
    return finishAnswer;
  }
  BOOL OnQueryCancel() override {
    Add("query");
    return queryCancelAnswer;
  }
  // Only logs. The Cancel test checks which created pages get this call.
  void OnCancel() override { Add("cancel"); }

 private:
  // log_ refers to the fixture's log, so all pages write into one shared sequence that the cases
  // compare.
  void Add(const std::string& event) { log_.push_back(event + std::to_string(index_)); }
  int index_;
  Log& log_;
};

class WizardTest : public ::testing::Test {
 protected:
  // The members are built in declaration order: ui_, scope_, log_, sheet_, pages_. The module
  // scope is in place before the sheet and pages load their dialogs, and log_ exists before the
  // pages keep a reference to it.
  WizardTest() : scope_(TestModule()), sheet_("Wizard") {
    for (int i = 0; i < kPages; ++i) {
      pages_.push_back(std::make_unique<LoggingPage>(i, log_));
      sheet_.AddPage(pages_.back().get());
    }
    sheet_.SetWizardMode();
  }

  LoggingPage& Page(int index) { return *pages_[static_cast<std::size_t>(index)]; }

  // Runs the sheet; `script` sees it after the start page is shown, with the log cleared.
  INT_PTR Run(const std::function<void(ModalDriver&)>& script) {
    // The front end runs the script once DoModal shows the sheet. Clearing the log drops the start
    // page's "init" and "set" entries. Pressing Cancel afterwards ensures DoModal returns.
    ui_.ExpectModal([&](ModalDriver& run) {
      log_.clear();
      script(run);
      if (run.IsOpen())
        run.PressCancel();
    });
    // The result is ID_WIZFINISH or IDCANCEL, depending on how the script ended the run.
    return sheet_.DoModal();
  }

  static constexpr int kPages = 5;
  ScriptedFrontEnd ui_;
  ResourceScope scope_;
  Log log_;
  CPropertySheet sheet_;
  std::vector<std::unique_ptr<LoggingPage>> pages_;
};

enum class Press { kNext, kBack };

// One navigation scenario: the start page, hooks to install, the presses, and the active index and
// log expected afterwards.
struct NavigationCase {
  const char* name;
  int start;
  std::function<void(WizardTest&, std::vector<std::unique_ptr<LoggingPage>>&)> arrange;
  std::vector<Press> presses;
  int expectedIndex;
  Log expectedLog;
};

TEST_F(WizardTest, NavigationRules) {
  using Pages = std::vector<std::unique_ptr<LoggingPage>>;
  // Turns a page index into the dialog id that a next handler returns to jump there.
  const auto pageId = [](int index) { return static_cast<LRESULT>(kPageIds[index]); };
  const NavigationCase cases[] = {
      {"default next",
       0,
       [](WizardTest&, Pages&) {},
       {Press::kNext},
       1,
       {"next0", "kill0", "init1", "set1"}},
      {"default back",
       2,
       [](WizardTest&, Pages&) {},
       {Press::kBack},
       1,
       {"back2", "kill2", "init1", "set1"}},
      {"stay",
       0,
       [](WizardTest&, Pages& p) { p[0]->next = [](CPropertySheet&) -> LRESULT { return -1; }; },
       {Press::kNext},
       0,
       {"next0"}},
      {"jump by dialog id",
       0,
       [&](WizardTest&, Pages& p) { p[0]->next = [&](CPropertySheet&) { return pageId(3); }; },
       {Press::kNext},
       3,
       {"next0", "kill0", "init3", "set3"}},
      {"pass through with SetActivePage, then the default move",
       0,
       [](WizardTest&, Pages& p) {
         // Page 2 is activated inside the handler. The 0 result then moves on from page 2 to page
         // 3.
         p[0]->next = [](CPropertySheet& s) -> LRESULT {
           s.SetActivePage(2);
           return 0;
         };
       },
       {Press::kNext},
       3,
       {"next0", "kill0", "init2", "set2", "kill2", "init3", "set3"}},
      {"SetActivePage inside the handler, then stay",
       0,
       [](WizardTest&, Pages& p) {
         // -1 keeps the page that SetActivePage chose, so the run ends on page 4.
         p[0]->next = [](CPropertySheet& s) -> LRESULT {
           s.SetActivePage(4);
           return -1;
         };
       },
       {Press::kNext},
       4,
       {"next0", "kill0", "init4", "set4"}},
      {"back passes through",
       3,
       [](WizardTest&, Pages& p) {
         p[3]->back = [](CPropertySheet& s) -> LRESULT {
           s.SetActivePage(2);
           return 0;
         };
       },
       {Press::kBack},
       1,
       {"back3", "kill3", "init2", "set2", "kill2", "init1", "set1"}},
      {"re-activating the current page reruns its activation",
       0,
       [](WizardTest&, Pages& p) {
         // Page 0 is already created, so re-activating it logs "set0" without "init0".
         p[0]->next = [](CPropertySheet& s) -> LRESULT {
           s.SetActivePage(0);
           return 0;
         };
       },
       {Press::kNext},
       1,
       {"next0", "kill0", "set0", "kill0", "init1", "set1"}},
      {"a page created once is not created again",
       0,
       [](WizardTest&, Pages&) {},
       {Press::kNext, Press::kBack, Press::kNext},
       1,
       {"next0", "kill0", "init1", "set1", "back1", "kill1", "set0", "next0", "kill0", "set1"}},
      {"no page after the last", 4, [](WizardTest&, Pages&) {}, {Press::kNext}, 4, {"next4"}},
      {"no page before the first", 0, [](WizardTest&, Pages&) {}, {Press::kBack}, 0, {"back0"}},
      {"a refused deactivation keeps the page",
       0,
       [](WizardTest&, Pages& p) { p[0]->killAnswer = FALSE; },
       {Press::kNext},
       0,
       {"next0", "kill0"}},
      {"a refused activation brings the previous page back",
       0,
       [](WizardTest&, Pages& p) { p[1]->setActiveAnswer = FALSE; },
       {Press::kNext},
       0,
       {"next0", "kill0", "init1", "set1", "set0"}},
      {"an activation that moves on wins",
       0,
       [](WizardTest&, Pages& p) {
         // Jumping from page 1's activation leaves page 3 current, even though page 1 accepted its
         // own activation.
         p[1]->onActivate = [](CPropertySheet& s) { s.SetActivePage(3); };
       },
       {Press::kNext},
       3,
       {"next0", "kill0", "init1", "set1", "kill1", "init3", "set3"}},
  };
  // All cases share one fixture, sheet and set of pages, so the loop below resets the hooks and
  // answers that the cases arrange.
  for (const NavigationCase& c : cases) {
    SCOPED_TRACE(c.name);
    WizardTest& fixture = *this;
    for (auto& page : pages_) {
      page->next = nullptr;
      page->back = nullptr;
      page->onActivate = nullptr;
      page->killAnswer = TRUE;
      page->setActiveAnswer = TRUE;
    }
    c.arrange(fixture, pages_);
    // Chooses the start page before DoModal runs.
    sheet_.SetActivePage(c.start);
    int index = -1;
    Log seen;
    Run([&](ModalDriver& run) {
      for (Press press : c.presses) {
        // The default buttons (Back and Next) stay enabled: the pages post none.
        EXPECT_TRUE(press == Press::kNext ? run.PressNext() : run.PressBack());
      }
      // Read inside the script, because the sheet is closed once Run returns.
      index = run.ActiveIndex();
      seen = log_;
    });
    EXPECT_EQ(index, c.expectedIndex);
    EXPECT_EQ(seen, c.expectedLog);
  }
  // No case may make the front end report an error.
  EXPECT_EQ(ui_.Errors(), std::vector<std::string>());
}

TEST_F(WizardTest, JumpToAnUnknownDialogIdStaysAndReportsIt) {
  // 12345 is not the dialog id of any page.
  Page(0).next = [](CPropertySheet&) -> LRESULT { return 12345; };
  int index = -1;
  Run([&](ModalDriver& run) {
    run.PressNext();
    index = run.ActiveIndex();
  });
  EXPECT_EQ(index, 0);
  ASSERT_EQ(ui_.Errors().size(), 1u);
  EXPECT_NE(ui_.Errors()[0].find("12345"), std::string::npos);
}

TEST_F(WizardTest, PostedButtonsChangeWhenPumpedAndTheLastRequestWins) {
  // Both requests are queued, and only the last (Next alone) takes effect, so Back starts
  // disabled.
  Page(0).onActivate = [](CPropertySheet& s) {
    s.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    s.SetWizardButtons(PSWIZB_NEXT);
  };
  Page(1).onActivate = [](CPropertySheet& s) {
    s.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    // Not applied yet: the request waits in the queue.
    EXPECT_EQ(s.WizardButtons(), static_cast<DWORD>(PSWIZB_NEXT));
  };
  Run([&](ModalDriver& run) {
    WizardButtonState buttons = run.Buttons();
    EXPECT_FALSE(buttons.backEnabled);
    EXPECT_TRUE(buttons.nextShown);
    EXPECT_TRUE(buttons.nextEnabled);
    EXPECT_FALSE(buttons.finishShown);
    EXPECT_FALSE(run.PressBack());  // a user cannot press a disabled button

    ASSERT_TRUE(run.PressNext());
    buttons = run.Buttons();
    EXPECT_TRUE(buttons.backEnabled);
    EXPECT_FALSE(buttons.nextShown);  // Finish takes Next's place
    EXPECT_TRUE(buttons.finishShown);
    EXPECT_TRUE(buttons.finishEnabled);
    EXPECT_FALSE(run.PressNext());
  });
  // The two refused presses are Back on page 0 and Next on page 1, where Next is hidden.
  ASSERT_EQ(ui_.Errors().size(), 2u);  // the two refused presses
}

TEST_F(WizardTest, FinishClosesOnlyWhenThePageAgrees) {
  Page(0).onActivate = [](CPropertySheet& s) { s.SetWizardButtons(PSWIZB_FINISH); };
  Page(0).finishAnswer = FALSE;
  Log seen;
  const INT_PTR result = Run([&](ModalDriver& run) {
    EXPECT_TRUE(run.PressFinish());
    EXPECT_TRUE(run.IsOpen());
    Page(0).finishAnswer = TRUE;
    EXPECT_TRUE(run.PressFinish());
    EXPECT_FALSE(run.IsOpen());
    seen = log_;
  });
  EXPECT_EQ(result, ID_WIZFINISH);
  // Finish reaches the page both times, but only the second answer closes the sheet.
  EXPECT_EQ(seen, (Log{"finish0", "finish0"}));
  EXPECT_FALSE(Page(0).IsCreated());  // the run destroyed the page windows
}

TEST_F(WizardTest, CancelAsksTheCurrentPageThenCancelsEveryCreatedPage) {
  Log seen;
  const INT_PTR result = Run([&](ModalDriver& run) {
    run.PressNext();
    run.PressNext();
    // A refused query keeps the sheet open.
    Page(2).queryCancelAnswer = FALSE;
    EXPECT_TRUE(run.PressCancel());
    EXPECT_TRUE(run.IsOpen());
    Page(2).queryCancelAnswer = TRUE;
    // Cleared so that only the second Cancel's entries are compared.
    log_.clear();
    EXPECT_TRUE(run.PressCancel());
    seen = log_;
  });
  EXPECT_EQ(result, IDCANCEL);
  // Only the current page is asked. Pages 3 and 4 were never created and get no cancel.
  EXPECT_EQ(seen, (Log{"query2", "cancel0", "cancel1", "cancel2"}));
}

// Enter presses the button that is the default at that moment: Next; none
// while Next shows disabled; Finish where Next is not shown; a push button
// that has the focus. Escape is Cancel.
TEST_F(WizardTest, EnterPressesTheDefaultButtonOfTheMomentAndEscapeCancels) {
  // Pumps so that the queued button request is applied before the next key is sent.
  const auto buttons = [this](DWORD flags) {
    sheet_.SetWizardButtons(flags);
    (void)PumpPending();
  };
  Run([&](ModalDriver& run) {
    EXPECT_EQ(DefaultButton(sheet_), sheet_.GetDlgItem(ID_WIZNEXT));
    EXPECT_TRUE(run.PressKey(kPageEdit, VK_RETURN));
    EXPECT_EQ(run.ActiveIndex(), 1) << "Next";

    buttons(PSWIZB_BACK);
    EXPECT_TRUE(run.PressKey(kPageEdit, VK_RETURN));
    EXPECT_EQ(run.ActiveIndex(), 1) << "Next shows, disabled: Enter does nothing";

    // Enter on the focused Back button moves from page 1 back to page 0.
    EXPECT_TRUE(PressKey(*sheet_.GetDlgItem(ID_WIZBACK), VK_RETURN));
    EXPECT_EQ(run.ActiveIndex(), 0) << "the focused Back button";

    buttons(PSWIZB_BACK | PSWIZB_FINISH);
    EXPECT_TRUE(run.PressKey(kPageEdit, VK_RETURN));
    EXPECT_FALSE(run.IsOpen()) << "Finish, where Next is not shown";
  });
  // The log survives the run, because Run clears it only when the script starts.
  EXPECT_EQ(log_, (Log{"next0", "kill0", "init1", "set1", "back1", "kill1", "set0", "finish0"}));

  EXPECT_EQ(Run([&](ModalDriver& run) {
              EXPECT_TRUE(run.PressKey(kPageEdit, VK_ESCAPE));
              EXPECT_FALSE(run.IsOpen());
            }),
            IDCANCEL);
}

// The page that becomes current takes the focus on its first tab stop, away
// from the button that moved there; a disabled one is passed by.
TEST_F(WizardTest, ThePageThatBecomesCurrentFocusesItsFirstTabStop) {
  Run([&](ModalDriver& run) {
    EXPECT_EQ(CWnd::GetFocus(), run.Control(kPageEdit)) << "the start page";
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(CWnd::GetFocus(), run.Control(kPageEdit)) << "after Next";
    // Installed after the first move, so it acts only when page 0 is reached again through Back.
    Page(0).onActivate = [](CPropertySheet& sheet) {
      sheet.GetPage(0)->GetDlgItem(kPageEdit)->EnableWindow(FALSE);
    };
    ASSERT_TRUE(run.PressBack());
    EXPECT_NE(CWnd::GetFocus(), run.Control(kPageEdit)) << "disabled: passed by";
  });
}

TEST_F(WizardTest, ASecondRunStartsWithFreshPageWindows) {
  Run([&](ModalDriver& run) {
    run.PressNext();
    run.Control(kPageEdit)->SetWindowText("typed");
  });
  // The first run ended on page 1, so the start page is set back to 0.
  sheet_.SetActivePage(0);
  Log seen;
  Run([&](ModalDriver& run) {
    run.PressNext();
    seen = log_;
    // Page 1's edit is empty, because the text typed in the first run belonged to a window that no
    // longer exists.
    EXPECT_EQ(run.Text(kPageEdit), "");
  });
  // Page one is created again and initialised again in the new run.
  EXPECT_EQ(seen, (Log{"next0", "kill0", "init1", "set1"}));
}

TEST_F(WizardTest, CaptionsHelpButtonAndPageAccess) {
  Run([&](ModalDriver& run) {
    EXPECT_EQ(run.Title(), "Wizard");
    EXPECT_EQ(run.PageCaption(), "Page one");
    EXPECT_TRUE(run.Buttons().helpShown);
    // Buttons() follows the Help button's current visibility.
    run.Window().GetDlgItem(IDHELP)->ShowWindow(SW_HIDE);
    EXPECT_FALSE(run.Buttons().helpShown);
    EXPECT_EQ(sheet_.GetPageCount(), kPages);
    EXPECT_EQ(sheet_.GetActivePage(), &Page(0));
    EXPECT_EQ(Page(0).GetParent(), &sheet_);
    EXPECT_EQ(sheet_.GetPageIndex(&Page(3)), 3);
    // An index one past the last page gives null.
    EXPECT_EQ(sheet_.GetPage(kPages), nullptr);
  });
}

TEST_F(WizardTest, PressButtonIsPosted) {
  // The press is requested while page 0 activates, and it has taken effect by the time the script
  // sees the sheet.
  Page(0).onActivate = [](CPropertySheet& s) { s.PressButton(PSBTN_NEXT); };
  Run([&](ModalDriver& run) { EXPECT_EQ(run.ActiveIndex(), 1); });
}

TEST_F(WizardTest, RemovingThePageInFrontActivatesItsNeighbour) {
  Run([&](ModalDriver& run) {
    run.PressNext();
    // Removes the active page, page 1, so its neighbour (Page(2), captioned "Page three") becomes
    // active.
    sheet_.RemovePage(1);
    EXPECT_EQ(sheet_.GetPageCount(), kPages - 1);
    EXPECT_EQ(sheet_.GetActivePage(), &Page(2));
    EXPECT_EQ(run.PageCaption(), "Page three");
  });
}

// Runs without a sheet window: the page and sheet take their captions from the string table entry
// kStringCaption.
TEST(WizardStandalone, PageCaptionFromTheStringTable) {
  ResourceScope scope(TestModule());
  CPropertyPage page(kPageIds[0], kStringCaption);
  EXPECT_EQ(page.GetCaption(), "Caption from the string table");
  CPropertySheet sheet(kStringCaption);
  EXPECT_EQ(sheet.GetWindowText(), "Caption from the string table");
}

}  // namespace
}  // namespace platform::ui::tests
