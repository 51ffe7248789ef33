#include "acl/wizard/placeholder_page.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "acl/wizard/page_flow.h"

namespace corvane {
namespace {

struct StagedType {
  AclPage page;
  int type;
};

// The type each staging page records on Next.
constexpr StagedType kProfileTypes[] = {{kIpv4ProfilePage, kIpv4ProfileType},
                                        {kEthernetProfilePage, kEthernetProfileType},
                                        {kIpv6ProfilePage, kIpv6ProfileType},
                                        {kPacketProfilePage, kPacketProfileType}};
constexpr StagedType kRuleTypes[] = {{kEthernetRulePage, kEthernetRuleType},
                                     {kIpv4RulePage, kIpv4RuleType},
                                     {kIpv6RulePage, kIpv6RuleType},
                                     {kPacketRulePage, kPacketRuleType}};

template <std::size_t N>
const StagedType* Find(const StagedType (&types)[N], AclPage page) {
  const auto found = std::find_if(std::begin(types), std::end(types),
                                  [page](const StagedType& t) { return t.page == page; });
  return found == std::end(types) ? nullptr : found;
}

// The rule profile selection page's type texts, by the codes of m_nChoice.
constexpr std::string_view kProfileTypeTexts[] = {"", "Ethernet", "IPv4", "IPv6", "Packet Content"};

std::string_view ProfileTypeText(int choice) {
  return choice > 0 && choice < static_cast<int>(std::size(kProfileTypeTexts))
             ? kProfileTypeTexts[choice]
             : std::string_view();
}

}  // namespace

IMPLEMENT_DYNAMIC(CACLPlaceholderPage, CPropertyPage)

CACLPlaceholderPage::CACLPlaceholderPage(CACLWizard& sheet, const AclPageRow& row)
    : CPropertyPage(row.dialog), sheet_(sheet), row_(row) {
  SetTemplateInstance(sheet.Context().resources);
}

CACLPlaceholderPage::~CACLPlaceholderPage() = default;

BOOL CACLPlaceholderPage::OnSetActive() {
  ++m_nActivations;
  if (row_.buttons != 0)
    sheet_.SetWizardButtons(row_.buttons);
  return CPropertyPage::OnSetActive();
}

LRESULT CACLPlaceholderPage::OnWizardNext() {
  return Go(sheet_, NextMove());
}

LRESULT CACLPlaceholderPage::OnWizardBack() {
  return Go(sheet_, BackMove());
}

Move CACLPlaceholderPage::NextMove() {
  ACLWizardState& state = sheet_.State();
  if (const StagedType* staged = Find(kProfileTypes, row_.index)) {
    state.m_nProfileType = staged->type;
    return kDefinitionNext;
  }
  if (const StagedType* staged = Find(kRuleTypes, row_.index)) {
    state.m_nRuleType = staged->type;
    return kRuleEntryNext;
  }
  switch (row_.index) {
    case kAddProfilePage:
      return AddProfileNext(m_nChoice);
    case kRuleProfilePage:
      return RuleProfileNext(ProfileTypeText(m_nChoice));
    default:
      return kDefaultMove;
  }
}

Move CACLPlaceholderPage::BackMove() const {
  if (Find(kProfileTypes, row_.index))
    return kDefinitionBack;
  if (Find(kRuleTypes, row_.index))
    return kRuleEntryBack;
  switch (row_.index) {
    case kRuleProfilePage:
    case kModifyProfilePage:
    case kModifyRulePage:
      return kBackToOperation;
    case kProfileConfirmPage:
      return ProfileConfirmationBack(sheet_.State().m_nProfileType);
    case kRuleConfirmPage:
      return RuleConfirmationBack(sheet_.State().m_nRuleType);
    default:
      return kDefaultMove;
  }
}

}  // namespace corvane
