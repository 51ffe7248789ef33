#include "acl/wizard/mode_step.h"

#include "acl/wizard/page_flow.h"
#include "acl/wizard/title_font.h"

namespace corvane {
namespace {

constexpr int kTitleGroup = 232;
constexpr const char* kTitle = "ACL";

}  // namespace

IMPLEMENT_DYNAMIC(CACLStep1, CACLChoicePage)

CACLStep1::CACLStep1(CACLWizard& sheet) : CACLChoicePage(kModePageDialog, sheet) {}

CACLStep1::~CACLStep1() = default;

BOOL CACLStep1::OnInitDialog() {
  CACLChoicePage::OnInitDialog();
  ChooseFirst();
  return TRUE;
}

BOOL CACLStep1::OnSetActive() {
  Sheet().SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  SetTitleFont();
  return CACLChoicePage::OnSetActive();
}

LRESULT CACLStep1::OnWizardNext() {
  // What each mode staged stays with it: the pages and the staging files
  // keep the rows of each mode apart.
  State().m_nAclMode = m_nChoice;
  return Go(Sheet(), kDefaultMove);
}

LRESULT CACLStep1::OnWizardBack() {
  return Go(Sheet(), kDefaultMove);
}

void CACLStep1::SetTitleFont() {
  SetTitle(*this, kTitleGroup, kTitle, PageTitleFont<CACLStep1>());
}

}  // namespace corvane
