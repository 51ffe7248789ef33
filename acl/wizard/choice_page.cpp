/*
 * Handles the choice pages' radio buttons. Each click goes to TakeChoice, which records the choice
 * only when the clicked button ends up checked, so m_nChoice follows the last checked radio.
 * ChooseFirst sets button 207 and choice 1 together for pages that start on the first option.
 */
#include "acl/wizard/choice_page.h"

#include "platform/ui/controls.h"
#include "platform/ui/message_map.h"

namespace corvane {

IMPLEMENT_DYNAMIC(CACLChoicePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CACLChoicePage, CPropertyPage)
ON_BN_CLICKED(kChoiceRadio1, OnChoice1)
ON_BN_CLICKED(kChoiceRadio2, OnChoice2)
ON_BN_CLICKED(kChoiceRadio3, OnChoice3)
END_MESSAGE_MAP()

CACLChoicePage::CACLChoicePage(UINT templateId, CACLWizard& sheet)
    : CPropertyPage(templateId), sheet_(sheet) {
  // The dialog template is loaded from the resources held in the sheet's context.
  SetTemplateInstance(sheet.Context().resources);
}

CACLChoicePage::~CACLChoicePage() = default;

void CACLChoicePage::OnChoice1() {
  TakeChoice(kChoiceRadio1, 1);
}

void CACLChoicePage::OnChoice2() {
  TakeChoice(kChoiceRadio2, 2);
}

void CACLChoicePage::OnChoice3() {
  TakeChoice(kChoiceRadio3, 3);
}

void CACLChoicePage::OnChoice4() {
  TakeChoice(kChoiceRadio4, 4);
}

void CACLChoicePage::ChooseFirst() {
  CheckDlgButton(kChoiceRadio1, BST_CHECKED);
  m_nChoice = 1;
}

void CACLChoicePage::TakeChoice(int radioId, int choice) {
  if (IsDlgButtonChecked(radioId) == BST_CHECKED)
    m_nChoice = choice;
}

}  // namespace corvane
