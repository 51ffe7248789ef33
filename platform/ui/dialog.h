// Dialogs built from the templates of a module's resources
// (platform/resources: DIALOG ... END).
//
// The template module is the resource handle current when the dialog object
// is constructed (AfxSetResourceHandle / platform::ui::ResourceScope), unless
// SetTemplateInstance names another. Creating the window builds one control
// per template line (ids, texts, styles, positions converted from dialog units
// to pixels), then runs OnInitDialog, whose base runs UpdateData(FALSE) (and
// so DoDataExchange, where DDX_Control binds member controls). A template
// that does not exist is an error: creation fails, the error is reported to
// the front end, DoModal returns -1.
//
// DoModal runs the dialog through the process's front end
// (platform/ui/front_end.h), which pumps the UI thread's queue until
// EndDialog, then destroys the window and returns the EndDialog result.
#pragma once

#include "platform/ui/front_end.h"
#include "platform/ui/wnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  // Modeless creation as a child or top-level window of `parent`.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  using CWnd::Create;
  // Ends a modal run with `result` (the run ends when control returns to the loop).
  void EndDialog(int result);

  virtual BOOL OnInitDialog();
  // IDOK: UpdateData(TRUE), then EndDialog(IDOK) when it succeeded.
  virtual void OnOK();
  // IDCANCEL: EndDialog(IDCANCEL).
  virtual void OnCancel();

  UINT TemplateId() const { return templateId_; }
  HINSTANCE TemplateInstance() const { return templateInstance_; }
  void SetTemplateInstance(HINSTANCE instance) { templateInstance_ = instance; }
  // The caption the template gave.
  std::string TemplateCaption() const;

  platform::ui::WindowKind UiKind() const override;

 protected:
  static const platform::ui::MessageMap* GetThisMessageMap();
  const platform::ui::MessageMap* GetMessageMap() const override;
  // Escape cancels and Enter presses the default button.
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Builds the window (with `style`) and its controls from the template as a
  // child of `parent` (null: top-level); FALSE with a reported error when the
  // template is missing. Runs OnInitDialog.
  BOOL CreateFromTemplate(CWnd* parent, DWORD style);

  CWnd* m_pParentWnd = nullptr;

 private:
  friend class platform::ui::WindowAccess;
  void OnIdOk();
  void OnIdCancel();
  UINT templateId_;
  HINSTANCE templateInstance_;
  platform::ui::ModalState modal_;
};
