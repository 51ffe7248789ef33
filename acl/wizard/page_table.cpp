/*
 * Describes the wizard's eighteen pages in one constant table, where row i holds page i's index,
 * class name, dialog template, the buttons its activation posts and a factory. AclPages exposes
 * the table read-only. AclPageSet runs each row's factory with the sheet, in row order, keeping
 * ownership in pages_ and plain pointers in pointers_ for the sheet. Rows must follow the AclPage
 * order because every move names its target by position.
 */
#include "acl/wizard/page_table.h"

#include <array>

#include "acl/wizard/add_profile_step.h"
#include "acl/wizard/corvane_constants.h"
#include "acl/wizard/device_step.h"
#include "acl/wizard/ethernet_profile_step.h"
#include "acl/wizard/ethernet_rule_step.h"
#include "acl/wizard/ipv4_profile_step.h"
#include "acl/wizard/ipv4_rule_step.h"
#include "acl/wizard/ipv6_profile_step.h"
#include "acl/wizard/ipv6_rule_step.h"
#include "acl/wizard/mode_step.h"
#include "acl/wizard/modify_profile_step.h"
#include "acl/wizard/modify_rule_step.h"
#include "acl/wizard/operation_step.h"
#include "acl/wizard/packet_profile_step.h"
#include "acl/wizard/packet_rule_step.h"
#include "acl/wizard/profile_confirm_step.h"
#include "acl/wizard/profile_id_step.h"
#include "acl/wizard/rule_confirm_step.h"
#include "acl/wizard/rule_profile_step.h"

namespace corvane {
namespace {

// A factory with the PageMaker signature: each page type listed must be constructible from a
// CACLWizard&.
template <class Page>
std::unique_ptr<CPropertyPage> Make(CACLWizard& sheet) {
  return std::make_unique<Page>(sheet);
}

constexpr DWORD kBackNext = PSWIZB_BACK | PSWIZB_NEXT;
constexpr DWORD kBackFinish = PSWIZB_BACK | PSWIZB_FINISH;

// Row i must carry index i. Reordering rows without renumbering AclPage would send every jump and
// pass-through to the wrong page.
constexpr std::array<AclPageRow, kAclPageCount> kPages = {{
    {kDevicePage, "CACLStep0", kDevicePageDialog, PSWIZB_NEXT, &Make<CACLStep0>},
    {kModePage, "CACLStep1", kModePageDialog, kBackNext, &Make<CACLStep1>},
    // Posts no buttons: every road into it leaves Back and Next.
    {kOperationPage, "CACLselect", kOperationPageDialog, 0, &Make<CACLselect>},
    {kAddProfilePage, "CACLStep2", kAddProfilePageDialog, kBackNext, &Make<CACLStep2>},
    {kProfileIdPage, "CACLStep3", kProfileIdPageDialog, kBackNext, &Make<CACLStep3>},
    {kRuleProfilePage, "CACLStep4", kRuleProfilePageDialog, kBackNext, &Make<CACLStep4>},
    {kIpv4ProfilePage, "CACLStep5", kIpv4ProfilePageDialog, kBackNext, &Make<CACLStep5>},
    {kEthernetProfilePage, "CACLSTEP_ETH", kEthernetProfilePageDialog, kBackNext,
     &Make<CACLSTEP_ETH>},
    {kIpv6ProfilePage, "CACLStep_IPV6", kIpv6ProfilePageDialog, kBackNext, &Make<CACLStep_IPV6>},
    {kPacketProfilePage, "CACLStep_Packet", kPacketProfilePageDialog, kBackNext,
     &Make<CACLStep_Packet>},
    {kProfileConfirmPage, "CACLApply", kProfileConfirmPageDialog, kBackFinish, &Make<CACLApply>},
    {kEthernetRulePage, "CACLAddrule", kEthernetRulePageDialog, kBackNext, &Make<CACLAddrule>},
    {kModifyProfilePage, "CACLModifyProfile", kModifyProfilePageDialog, kBackFinish,
     &Make<CACLModifyProfile>},
    {kModifyRulePage, "CACLModifyRule", kModifyRulePageDialog, kBackFinish, &Make<CACLModifyRule>},
    {kIpv4RulePage, "CACLAddIPv4Rule", kIpv4RulePageDialog, kBackNext, &Make<CACLAddIPv4Rule>},
    {kIpv6RulePage, "CACLAddIPv6Rule", kIpv6RulePageDialog, kBackNext, &Make<CACLAddIPv6Rule>},
    {kRuleConfirmPage, "CACLRuleApply", kRuleConfirmPageDialog, kBackFinish, &Make<CACLRuleApply>},
    {kPacketRulePage, "CACLAddPacketRule", kPacketRulePageDialog, kBackNext,
     &Make<CACLAddPacketRule>},
}};

}  // namespace

// Views the static table, so the span stays valid for the whole program.
std::span<const AclPageRow> AclPages() {
  return kPages;
}

// pointers_ is filled in step with pages_, so Pages()[i] is the page made from row i. The pointers
// stay valid because each unique_ptr's object does not move when the vector grows.
AclPageSet::AclPageSet(CACLWizard& sheet) {
  pages_.reserve(kPages.size());
  for (const AclPageRow& row : kPages) {
    // If a factory throws, the pages already made are released by pages_'s destructor.
    pages_.push_back(row.make(sheet));
    pointers_.push_back(pages_.back().get());
  }
}

// Popping explicitly fixes the last-to-first order, which the vector's own destruction does not
// specify.
AclPageSet::~AclPageSet() {
  // The pages go from the last to the first, as the sheet's pages do.
  while (!pages_.empty())
    pages_.pop_back();
}

}  // namespace corvane
