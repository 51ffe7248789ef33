/*
 * Turns a page's choice, or the type staged last, into a Move by looking it up in small constant
 * tables, and turns a Move into the value a wizard handler returns to the property sheet. Each
 * table pairs a key with a target page. JumpBy scans a table and yields a jump to the matching
 * page, or the caller's fallback. Go is where pages get activated: a jump activates its target and
 * holds the sheet there, while a pass-through activates its target and lets the sheet step on from
 * it.
 */
#include "acl/wizard/page_flow.h"

#include <algorithm>
#include <iterator>

#include "acl/wizard/wizard_state.h"

namespace corvane {
namespace {

// A wizard handler's answers to the sheet.
constexpr LRESULT kSheetMoves = 0;
// 0 lets the sheet take its own Next or Back step; -1 keeps it from stepping.
constexpr LRESULT kSheetStays = -1;

template <class Key>
struct Branch {
  Key key;
  AclPage page;
};

// The jump of the branch whose key equals `key`; `otherwise` when none does.
template <class Key, std::size_t N>
Move JumpBy(const Branch<Key> (&branches)[N], const Key& key, Move otherwise) {
  // Linear scan where the first equal key wins. For example, JumpBy(kOperations, 3, kStayMove)
  // finds {3, kModifyProfilePage} and gives a kJump to page 12, while operation 5 matches nothing
  // and gives kStayMove.
  const auto found = std::find_if(std::begin(branches), std::end(branches),
                                  [&](const Branch<Key>& branch) { return branch.key == key; });
  return found == std::end(branches) ? otherwise : JumpTo(found->page);
}

constexpr Branch<int> kOperations[] = {
    {1, kAddProfilePage}, {2, kRuleProfilePage}, {3, kModifyProfilePage}, {4, kModifyRulePage}};
constexpr Branch<int> kProfileTypeChoices[] = {{1, kEthernetProfilePage},
                                               {2, kIpv4ProfilePage},
                                               {3, kIpv6ProfilePage},
                                               {4, kPacketProfilePage}};
// Keys compare as exact, case-sensitive text, so "ipv4" or an empty string matches no row and the
// page stays.
constexpr Branch<std::string_view> kRuleProfileTypes[] = {{"Ethernet", kEthernetRulePage},
                                                          {"IPv4", kIpv4RulePage},
                                                          {"IPv6", kIpv6RulePage},
                                                          {"Packet Content", kPacketRulePage}};
constexpr Branch<int> kStagedProfileTypes[] = {{kEthernetProfileType, kEthernetProfilePage},
                                               {kIpv4ProfileType, kIpv4ProfilePage},
                                               {kIpv6ProfileType, kIpv6ProfilePage},
                                               {kPacketProfileType, kPacketProfilePage}};
constexpr Branch<int> kStagedRuleTypes[] = {{kEthernetRuleType, kEthernetRulePage},
                                            {kIpv4RuleType, kIpv4RulePage},
                                            {kIpv6RuleType, kIpv6RulePage},
                                            {kPacketRuleType, kPacketRulePage}};

}  // namespace

Move OperationNext(int operation) {
  return JumpBy(kOperations, operation, kStayMove);
}

Move AddProfileNext(int typeChoice) {
  return JumpBy(kProfileTypeChoices, typeChoice, kStayMove);
}

Move RuleProfileNext(std::string_view profileType) {
  return JumpBy(kRuleProfileTypes, profileType, kStayMove);
}

Move ProfileConfirmationBack(int profileType) {
  return JumpBy(kStagedProfileTypes, profileType, kStayMove);
}

Move RuleConfirmationBack(int ruleType) {
  // This is the only lookup whose fallback is a jump rather than a stay: an unknown rule type
  // still leaves the confirmation page.
  return JumpBy(kStagedRuleTypes, ruleType, JumpTo(kRuleProfilePage));
}

LRESULT Go(CPropertySheet& sheet, Move move) {
  switch (move.kind) {
    case MoveKind::kDefault:
      return kSheetMoves;
    case MoveKind::kStay:
      return kSheetStays;
    case MoveKind::kJump:
      (void)sheet.SetActivePage(move.page);
      return kSheetStays;
    case MoveKind::kPassThrough:
      // A page that refuses to be left keeps the sheet where it is: the
      // default move must start from the page passed through, not from it.
      return sheet.SetActivePage(move.page) ? kSheetMoves : kSheetStays;
  }
  // Reached only for a kind outside the four enumerators, which keeps the sheet where it is.
  return kSheetStays;
}

}  // namespace corvane
