/*
 * Runs the wizard page where the user picks an operation. It titles the two radio groups once and
 * relabels the four radios for the current ACL mode on each activation. Next is routed by
 * OperationNext of the recorded choice. Activation also clears both applied flags in the shared
 * wizard state before the base page's activation runs.
 */
#include "acl/wizard/operation_step.h"

#include <array>

#include "acl/wizard/page_flow.h"
#include "acl/wizard/title_font.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kCreateGroup = 232;
constexpr int kModifyGroup = 233;

struct OperationText {
  int radio;
  const char* accessMode;
  const char* cpuMode;
};

// Each entry gives a radio and its caption in access-profile mode and in CPU mode. OnSetActive
// walks all four, so the captions follow a mode changed on an earlier page.
constexpr std::array<OperationText, 4> kOperationTexts = {{
    {kChoiceRadio1, "Create Profile", "Create CPU Profile"},
    {kChoiceRadio2, "Create Rule", "Create CPU Rule"},
    {kChoiceRadio3, "Modify Profile", "Modify CPU Profile"},
    {kChoiceRadio4, "Modify Rule", "Modify CPU Rule"},
}};

}  // namespace

IMPLEMENT_DYNAMIC(CACLselect, CACLChoicePage)

BEGIN_MESSAGE_MAP(CACLselect, CACLChoicePage)
ON_BN_CLICKED(kChoiceRadio4, OnChoice4)
END_MESSAGE_MAP()

CACLselect::CACLselect(CACLWizard& sheet) : CACLChoicePage(kOperationPageDialog, sheet) {}

CACLselect::~CACLselect() = default;

BOOL CACLselect::OnInitDialog() {
  CACLChoicePage::OnInitDialog();
  ChooseFirst();
  SetTitleFont();
  return TRUE;
}

BOOL CACLselect::OnSetActive() {
  ACLWizardState& state = State();
  state.m_bProfilesApplied = false;
  state.m_bRulesApplied = false;
  const bool accessMode = state.m_nAclMode == kAccessProfileMode;
  for (const OperationText& text : kOperationTexts)
    SetDlgItemText(text.radio, accessMode ? text.accessMode : text.cpuMode);
  return CACLChoicePage::OnSetActive();
}

LRESULT CACLselect::OnWizardNext() {
  return Go(Sheet(), OperationNext(m_nChoice));
}

LRESULT CACLselect::OnWizardBack() {
  return Go(Sheet(), kDefaultMove);
}

void CACLselect::SetTitleFont() {
  CFont& font = PageTitleFont<CACLselect>();
  SetTitle(*this, kCreateGroup, "Create", font);
  SetTitle(*this, kModifyGroup, "Modify", font);
}

}  // namespace corvane
