// The ACL wizard's eighteen pages by their fixed place in the sheet's page
// array: every move between pages names its target by this index.
#pragma once

namespace corvane {

enum AclPage : int {
  kDevicePage = 0,           // CACLStep0: the switches to work on
  kModePage = 1,             // CACLStep1: access profile ACL or CPU ACL
  kOperationPage = 2,        // CACLselect: create or modify, profile or rule
  kAddProfilePage = 3,       // CACLStep2: profile ID and type of a new profile
  kProfileIdPage = 4,        // CACLStep3: only ever passed through
  kRuleProfilePage = 5,      // CACLStep4: the profile new rules belong to
  kIpv4ProfilePage = 6,      // CACLStep5
  kEthernetProfilePage = 7,  // CACLSTEP_ETH
  kIpv6ProfilePage = 8,      // CACLStep_IPV6
  kPacketProfilePage = 9,    // CACLStep_Packet
  kProfileConfirmPage = 10,  // CACLApply: writes the staged profiles
  kEthernetRulePage = 11,    // CACLAddrule
  kModifyProfilePage = 12,   // CACLModifyProfile
  kModifyRulePage = 13,      // CACLModifyRule
  kIpv4RulePage = 14,        // CACLAddIPv4Rule
  kIpv6RulePage = 15,        // CACLAddIPv6Rule
  kRuleConfirmPage = 16,     // CACLRuleApply: writes the staged rules
  kPacketRulePage = 17,      // CACLAddPacketRule
  kAclPageCount = 18,
};

}  // namespace corvane
