// The moves the pages decide by their own choice or by the shared state.
#include "acl/wizard/page_flow.h"

#include <gtest/gtest.h>

#include <string>

#include "acl/wizard/wizard_state.h"

namespace corvane {
namespace {

// Each case pairs the move a page computes from a choice number, a profile type text or a staged
// type with the move it must equal. A number or type outside the mapped ones gives kStayMove.
// Profile type text must match exactly, so "ipv4" stays. On rule confirmation, Back with nothing
// staged (0) jumps to the rule profile page instead of staying.
TEST(PageFlow, ChoicesAndStagedTypesJumpToTheirPages) {
  const struct {
    // Streamed after a failing check so the message names the case.
    const char* what;
    Move move;
    Move expected;
  } cases[] = {
      {"operation 1", OperationNext(1), JumpTo(kAddProfilePage)},
      {"operation 2", OperationNext(2), JumpTo(kRuleProfilePage)},
      {"operation 3", OperationNext(3), JumpTo(kModifyProfilePage)},
      {"operation 4", OperationNext(4), JumpTo(kModifyRulePage)},
      {"operation 0", OperationNext(0), kStayMove},
      {"profile type 1", AddProfileNext(1), JumpTo(kEthernetProfilePage)},
      {"profile type 2", AddProfileNext(2), JumpTo(kIpv4ProfilePage)},
      {"profile type 3", AddProfileNext(3), JumpTo(kIpv6ProfilePage)},
      {"profile type 4", AddProfileNext(4), JumpTo(kPacketProfilePage)},
      {"profile type 5", AddProfileNext(5), kStayMove},
      {"Ethernet profile", RuleProfileNext("Ethernet"), JumpTo(kEthernetRulePage)},
      {"IPv4 profile", RuleProfileNext("IPv4"), JumpTo(kIpv4RulePage)},
      {"IPv6 profile", RuleProfileNext("IPv6"), JumpTo(kIpv6RulePage)},
      {"packet profile", RuleProfileNext("Packet Content"), JumpTo(kPacketRulePage)},
      {"no profile", RuleProfileNext(""), kStayMove},
      {"type text in another case", RuleProfileNext("ipv4"), kStayMove},
      {"staged Ethernet profiles", ProfileConfirmationBack(kEthernetProfileType),
       JumpTo(kEthernetProfilePage)},
      {"staged IPv4 profiles", ProfileConfirmationBack(kIpv4ProfileType), JumpTo(kIpv4ProfilePage)},
      {"staged IPv6 profiles", ProfileConfirmationBack(kIpv6ProfileType), JumpTo(kIpv6ProfilePage)},
      {"staged packet profiles", ProfileConfirmationBack(kPacketProfileType),
       JumpTo(kPacketProfilePage)},
      {"profile type 4 staged", ProfileConfirmationBack(4), kStayMove},
      {"staged Ethernet rules", RuleConfirmationBack(kEthernetRuleType), JumpTo(kEthernetRulePage)},
      {"staged IPv4 rules", RuleConfirmationBack(kIpv4RuleType), JumpTo(kIpv4RulePage)},
      {"staged IPv6 rules", RuleConfirmationBack(kIpv6RuleType), JumpTo(kIpv6RulePage)},
      {"staged packet rules", RuleConfirmationBack(kPacketRuleType), JumpTo(kPacketRulePage)},
      {"no rules staged", RuleConfirmationBack(0), JumpTo(kRuleProfilePage)},
  };
  // EXPECT_EQ rather than ASSERT lets the remaining cases run after one fails, and each failure
  // carries its label.
  for (const auto& c : cases)
    EXPECT_EQ(c.move, c.expected) << c.what;
}

}  // namespace
}  // namespace corvane
