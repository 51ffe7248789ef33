/*
 * Keeps the process's one installed front end, falling back to a built-in headless one. The
 * headless front end cancels every modal run and answers every message box with its default
 * button, reporting each to standard error. DefaultAnswer maps a box type and its default-button
 * bits to a result. ModalState::Run wraps a dialog's ended flag into a ModalRun for the front end
 * and makes sure every run has ended when it returns.
 */
#include "platform/ui/front_end.h"

#include <cstdio>

#include "platform/ui/dialog_ids.h"
#include "platform/ui/window_state.h"

namespace platform::ui {
namespace {

struct AnswerRow {
  UINT type;
  int buttons[3];  // 0 after the last button
};

// Buttons are listed in the order that MB_DEFBUTTON1 to MB_DEFBUTTON3 select.
constexpr AnswerRow kAnswers[] = {
    {MB_OK, {IDOK, 0, 0}},
    {MB_OKCANCEL, {IDOK, IDCANCEL, 0}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO, 0}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL, 0}},
};

// Without a front end nothing can be shown: runs are cancelled, boxes get
// their default answer, and both are reported.
class HeadlessFrontEnd : public FrontEnd {
 public:
  void RunModal(const ModalRun& run) override {
    // The caption as the window keeps it (CWnd::GetWindowText).
    const std::string& caption = WindowAccess::State(run.Window()).text;
    ReportError("no front end to show \"" + caption + "\"; it is cancelled");
    // Close ends the run through ModalState::End, so the dialog's DoModal returns IDCANCEL.
    run.Close(IDCANCEL);
  }
  int ShowMessageBox(const MessageBoxRequest& box) override {
    ReportError("message box without a front end: " + box.text);
    return DefaultAnswer(box.type);
  }
};

HeadlessFrontEnd& Headless() {
  // Created on first use, so it exists even when no front end is ever installed.
  static HeadlessFrontEnd headless;
  return headless;
}

FrontEnd*& Installed() {
  static FrontEnd* installed = nullptr;
  return installed;
}

}  // namespace

int DefaultAnswer(UINT type) {
  constexpr UINT kDefaultShift = 8;
  // The default-button bits shifted down give a zero-based index: MB_YESNO | MB_DEFBUTTON2 gives
  // index 1, which is IDNO.
  const auto index = static_cast<std::size_t>((type & MB_DEFMASK) >> kDefaultShift);
  for (const AnswerRow& row : kAnswers) {
    if (row.type != (type & MB_TYPEMASK))
      continue;
    // An index past the row, or onto an empty slot, falls back to the first button: MB_OK |
    // MB_DEFBUTTON3 gives IDOK.
    return index < std::size(row.buttons) && row.buttons[index] ? row.buttons[index]
                                                                : row.buttons[0];
  }
  // A type not in the table is answered with IDOK.
  return IDOK;
}

void FrontEnd::ReportError(const std::string& text) {
  std::fprintf(stderr, "window layer: %s\n", text.c_str());
}

FrontEnd* SetFrontEnd(FrontEnd* frontEnd) {
  FrontEnd* previous = Installed();
  Installed() = frontEnd;
  return previous;
}

FrontEnd& CurrentFrontEnd() {
  // The headless front end is used whenever none is installed, including after
  // SetFrontEnd(nullptr).
  return Installed() ? *Installed() : Headless();
}

void ReportUiError(const std::string& text) {
  CurrentFrontEnd().ReportError(text);
}

void NoteDrawnChange() {
  CurrentFrontEnd().DrawnStateChanged();
}

void ModalState::Run(CWnd& window, const std::string& what) {
  // A run that ended before Run, for example through EndDialog in OnInitDialog, never reaches the
  // front end.
  if (!ended_) {
    const ModalRun run(
        window, [this] { return ended_; }, [this](int result) { End(result); });
    CurrentFrontEnd().RunModal(run);
  }
  // After this, ended_ is always true, so the Result read by DoModal is always the result of this
  // run.
  if (!ended_) {
    ReportUiError("the front end left " + what + " open");
    End(IDCANCEL);
  }
}

}  // namespace platform::ui
