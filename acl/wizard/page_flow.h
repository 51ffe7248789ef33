// How the ACL wizard's pages move among themselves. A page's Next or Back
// handler decides a Move (by the page's own choice and the shared state,
// with the functions below) and ends with `return Go(sheet, move);`:
//
// - kDefault: the sheet's own move, from the page current when the handler
//   returns: Next to its index + 1, Back to its index - 1;
// - kStay: no move;
// - kJump: the handler activates the target itself and the sheet stays there;
// - kPassThrough: the handler activates the target (created on its first
//   activation, its activation run in full, buttons, reads and all) and the
//   sheet then makes its default move from there; the target is never
//   shown. Passing through the current page activates it again.
//
// UI thread.
#pragma once

#include <string_view>

#include "acl/wizard/page_index.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

enum class MoveKind { kDefault, kStay, kJump, kPassThrough };

struct Move {
  MoveKind kind = MoveKind::kDefault;
  AclPage page = kDevicePage;  // the target of kJump and kPassThrough

  friend bool operator==(const Move&, const Move&) = default;
};

inline constexpr Move kDefaultMove{MoveKind::kDefault};
inline constexpr Move kStayMove{MoveKind::kStay};
constexpr Move JumpTo(AclPage page) {
  return {MoveKind::kJump, page};
}
constexpr Move PassThrough(AclPage page) {
  return {MoveKind::kPassThrough, page};
}

// Operation page, Next, by its choice (1 Create Profile, 2 Create Rule,
// 3 Modify Profile, 4 Modify Rule).
[[nodiscard]] Move OperationNext(int operation);
// Add-profile page, Next, by the profile type chosen there (1 Ethernet,
// 2 IPv4, 3 IPv6, 4 Packet Content): its definition page; stay otherwise.
[[nodiscard]] Move AddProfileNext(int typeChoice);
// Rule profile selection page, Next, by the chosen profile's type text
// ("Ethernet", "IPv4", "IPv6", "Packet Content", exactly): its rule page;
// stay for any other text (no profile chosen).
[[nodiscard]] Move RuleProfileNext(std::string_view profileType);
// Profile confirmation page, Back, by ACLWizardState::m_nProfileType: the
// definition page that staged last; stay for a value without one.
[[nodiscard]] Move ProfileConfirmationBack(int profileType);
// Rule confirmation page, Back, by ACLWizardState::m_nRuleType: the rule page
// that staged last; the rule profile selection page for any other value.
[[nodiscard]] Move RuleConfirmationBack(int ruleType);

// Definition pages (6 to 9), Next after staging: through the packet content
// definition page to the profile confirmation page.
inline constexpr Move kDefinitionNext = PassThrough(kPacketProfilePage);
// Definition pages, Back: through the profile-ID page to the add-profile page.
inline constexpr Move kDefinitionBack = PassThrough(kProfileIdPage);
// Rule pages (11, 14, 15, 17), Next after staging, and Back.
inline constexpr Move kRuleEntryNext = JumpTo(kRuleConfirmPage);
inline constexpr Move kRuleEntryBack = JumpTo(kRuleProfilePage);
// Rule profile selection and modify pages, Back: through the add-profile
// page to the operation page.
inline constexpr Move kBackToOperation = PassThrough(kAddProfilePage);
// "Configure Next Device" of the confirmation pages.
inline constexpr Move kConfigureNextDevice = JumpTo(kDevicePage);

// Carries out `move` on `sheet` and gives what the handler returns to the
// sheet (0 for its default move, -1 for none).
[[nodiscard]] LRESULT Go(CPropertySheet& sheet, Move move);

}  // namespace corvane
