// CACLChoicePage: a page whose radio buttons choose one of up to four
// options: the mode page (access profile ACL or CPU ACL), the operation page
// and the profile confirmation page. The choice member and the handlers of
// the radio buttons 207, 208 and 209 are the same for all of them; the
// operation page adds 301.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include "acl/wizard/acl_wizard.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

// The radio buttons of the choices, in choice order.
inline constexpr int kChoiceRadio1 = 207;
inline constexpr int kChoiceRadio2 = 208;
inline constexpr int kChoiceRadio3 = 209;
inline constexpr int kChoiceRadio4 = 301;

class CACLChoicePage : public CPropertyPage {
  DECLARE_DYNAMIC(CACLChoicePage)
 public:
  CACLChoicePage(UINT templateId, CACLWizard& sheet);
  ~CACLChoicePage() override;

  // The radio button chosen last: 1 for 207, 2 for 208, 3 for 209, 4 for 301.
  int m_nChoice = 1;

 protected:
  // A click on radio button 207 (208, 209, 301): when it is checked, it is
  // the choice.
  void OnChoice1();
  void OnChoice2();
  void OnChoice3();
  void OnChoice4();

  // Checks radio button 207 and makes it the choice (dialog initialisation).
  void ChooseFirst();

  [[nodiscard]] CACLWizard& Sheet() const { return sheet_; }
  [[nodiscard]] ACLWizardState& State() const { return sheet_.State(); }

  DECLARE_MESSAGE_MAP()

 private:
  void TakeChoice(int radioId, int choice);

  CACLWizard& sheet_;
};

}  // namespace corvane
