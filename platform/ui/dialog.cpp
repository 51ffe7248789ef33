/*
 * Builds dialogs from resource templates and runs them. The constructor captures the current
 * resource handle as the template module. CreateFromTemplate looks the template up, builds the
 * window and its controls through BuildFromTemplate, and then calls OnInitDialog, which pushes
 * member values into the controls. DoModal creates the window, hands it to the front end through
 * ModalState::Run, destroys it and returns the recorded result. Escape, Enter and WM_CLOSE are
 * turned into IDOK or IDCANCEL commands, so the message map routes them to OnOK or OnCancel and
 * overrides of those see every path.
 */
#include "platform/ui/dialog.h"

#include "platform/resources/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/front_end.h"
#include "platform/ui/model.h"
#include "platform/ui/resource_handle.h"
#include "platform/ui/window_state.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnIdOk)
ON_COMMAND(IDCANCEL, OnIdCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_pParentWnd(parent), templateId_(templateId), templateInstance_(AfxGetResourceHandle()) {}

// A dialog whose window still exists is destroyed here, for example a modeless dialog that was
// never closed.
CDialog::~CDialog() {
  if (m_hWnd)
    CWnd::DestroyWindow();
}

std::string CDialog::TemplateCaption() const {
  const auto* found = platform::resources::FindDialogTemplate(templateInstance_, templateId_);
  return found ? found->caption : std::string();
}

namespace platform::ui {

std::optional<TemplateFrame> FrameOfTemplate(const CDialog& dialog) {
  const auto* found = resources::FindDialogTemplate(dialog.TemplateInstance(), dialog.TemplateId());
  if (!found)
    return std::nullopt;
  return TemplateFrame{DialogUnitsToPixelsX(found->width), DialogUnitsToPixelsY(found->height),
                       TemplateFont(*found)};
}

}  // namespace platform::ui

BOOL CDialog::CreateFromTemplate(CWnd* parent, DWORD style) {
  // A dialog whose window already exists is not rebuilt, and creation fails.
  if (m_hWnd)
    return FALSE;
  const auto* found = platform::resources::FindDialogTemplate(templateInstance_, templateId_);
  if (!found) {
    const std::string module = platform::resources::ModuleName(templateInstance_);
    // The report names the template id and the module, so a wrong resource handle can be told
    // apart from a missing id.
    platform::ui::ReportUiError("dialog template " + std::to_string(templateId_) +
                                " not found in the resources of " +
                                (module.empty() ? std::string("an unknown module") : module));
    return FALSE;
  }
  platform::ui::BuildFromTemplate(*this, *found, parent, style);
  // OnInitDialog runs only after every control exists, so DDX_Control and UpdateData(FALSE) can
  // find them. Its return value is ignored.
  OnInitDialog();
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  // Clears the ended flag left by a previous run, so the same object can run again. Without it,
  // Run would return at once with the old result.
  modal_.Reset();
  if (!CreateFromTemplate(m_pParentWnd, WS_VISIBLE))
    return -1;
  modal_.Run(*this, "dialog " + std::to_string(templateId_));
  // The result is read from modal_, which outlives the window destroyed here.
  DestroyWindow();
  return modal_.Result();
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  templateId_ = templateId;
  m_pParentWnd = parent;
  // With a parent the dialog becomes a visible child of it; without one it is a visible top-level
  // window.
  return CreateFromTemplate(parent, parent ? WS_CHILD | WS_VISIBLE : WS_VISIBLE);
}

void CDialog::EndDialog(int result) {
  // Only records the result. The front end notices it the next time it checks run.IsDone().
  modal_.End(result);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // When validation fails, the exchange has already shown its message and the dialog stays open.
  if (UpdateData(TRUE))
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

void CDialog::OnIdOk() {
  OnOK();
}

void CDialog::OnIdCancel() {
  OnCancel();
}

platform::ui::WindowKind CDialog::UiKind() const {
  return platform::ui::WindowKind::kDialog;
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN)
    return FALSE;
  if (msg->wParam == VK_ESCAPE) {
    // Sending the command, rather than calling OnCancel, goes through the message map, so a
    // derived map that handles IDCANCEL gets it.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
  }
  if (msg->wParam != VK_RETURN)
    return FALSE;
  // Enter goes to a multi-line edit; elsewhere it presses the default button.
  if (platform::ui::FocusTakesEnter())
    return FALSE;
  // False means there is no default button, so Enter falls back to an IDOK command. Either way the
  // key is consumed.
  if (!platform::ui::PressDefaultButton(*this))
    SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return TRUE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The window's close box is treated as Cancel. Returning 0 skips the default handling, so
  // OnCancel decides whether and how the dialog ends.
  if (message == WM_CLOSE) {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
