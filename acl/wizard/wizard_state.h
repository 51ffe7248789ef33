// ACLWizardState: what the ACL wizard's pages share, held by the sheet
// (CACLWizard::State()). The chosen devices are not in it: they are the
// sheet's record store (framework::CDeviceRecordStore, m_records and
// m_nRecordCount, at most kMaxAclDevices), which the device page fills and
// every later page reads; the first record's device type is the model for
// every per-model choice.
//
// UI thread only: reader threads never touch it.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "acl/models/profile_tables.h"
#include "acl/switch/free_profile_ids.h"

namespace corvane {

// ACLWizardState::m_nAclMode.
inline constexpr int kAccessProfileMode = 1;  // the access profile ACL
inline constexpr int kCpuProfileMode = 2;     // the CPU access profile ACL

// The AclMode of an ACLWizardState::m_nAclMode value.
[[nodiscard]] constexpr AclMode AclModeOf(int aclMode) {
  return aclMode == kAccessProfileMode ? AclMode::kAccess : AclMode::kCpu;
}

// ACLWizardState::m_nProfileType: the definition page last left by Next.
enum ProfileTypeCode : int {
  kEthernetProfileType = 1,
  kIpv4ProfileType = 2,
  kIpv6ProfileType = 3,
  kPacketProfileType = 5,
};

// ACLWizardState::m_nRuleType: the rule page last left by Next.
enum RuleTypeCode : int {
  kEthernetRuleType = 1,
  kIpv4RuleType = 2,
  kIpv6RuleType = 3,
  kPacketRuleType = 4,
};

// The most switches one run works on.
inline constexpr std::size_t kMaxAclDevices = 10;

struct ACLWizardState {
  // The profile being created: its ID, sub-type code and name (add-profile
  // page's Next; read by the definition pages when they add a profile).
  std::string m_strNewProfileId;
  int m_nProfileSubType = 0;
  // kAccessProfileMode or kCpuProfileMode (mode page's Next).
  int m_nAclMode = kAccessProfileMode;
  // ProfileTypeCode of the definition page, RuleTypeCode of the rule page
  // last left by Next; Back of the confirmation pages returns there.
  int m_nProfileType = 0;
  int m_nRuleType = 0;
  // Profile IDs present on the switch, 0 for none (add-profile page).
  std::array<int, kUsedProfileIdRoom> m_nUsedProfileIds{};
  std::string m_strNewProfileName;
  // Fields of the profile chosen for new rules (rule profile selection page).
  std::array<std::string, 5> m_strEthProfile;
  std::array<std::string, 11> m_strIpv4Profile;
  std::array<std::string, 4> m_strIpv6Profile;
  std::string m_strPacketProfileId;

  // The staged profiles / rules have been written to the switches. Set by
  // every apply (MarkProfilesApplied, MarkRulesApplied), cleared by every
  // activation of the operation page.
  bool m_bProfilesApplied = false;
  bool m_bRulesApplied = false;
  // How many applies there have been in each mode (ModeIndex): a page
  // empties its pending list of a mode once per apply in that mode
  // (PendingListReset), not on every activation while a flag is set, so
  // that rows added after an apply survive a Back and a Next, and the other
  // mode's rows survive it whole.
  std::array<unsigned, 2> m_nProfileApplies{};
  std::array<unsigned, 2> m_nRuleApplies{};

  // Index 0 for the access mode, 1 for the CPU mode.
  [[nodiscard]] static std::size_t ModeIndex(int aclMode) {
    return aclMode == kCpuProfileMode ? 1 : 0;
  }
  // An apply in `aclMode` (the mode of the confirmation page that applied).
  void MarkProfilesApplied(int aclMode) {
    m_bProfilesApplied = true;
    ++m_nProfileApplies[ModeIndex(aclMode)];
  }
  void MarkRulesApplied(int aclMode) {
    m_bRulesApplied = true;
    ++m_nRuleApplies[ModeIndex(aclMode)];
  }
};

// A definition or rule page's memory of the applies its pending lists have
// answered, per mode. On activation the page asks TakeProfileApply
// (definition pages) or TakeRuleApply (rule pages) for the mode it shows and
// empties that mode's lists when it says so.
class PendingListReset {
 public:
  // True when the flag is set and an apply in `aclMode` happened since this
  // page last emptied its lists of that mode; the page then counts that
  // apply as answered.
  [[nodiscard]] bool TakeProfileApply(const ACLWizardState& state, int aclMode) {
    const std::size_t mode = ACLWizardState::ModeIndex(aclMode);
    return Take(state.m_bProfilesApplied, state.m_nProfileApplies[mode], answered_[mode]);
  }
  [[nodiscard]] bool TakeRuleApply(const ACLWizardState& state, int aclMode) {
    const std::size_t mode = ACLWizardState::ModeIndex(aclMode);
    return Take(state.m_bRulesApplied, state.m_nRuleApplies[mode], answered_[mode]);
  }
  // What TakeProfileApply would say, the apply left unanswered.
  [[nodiscard]] bool HasProfileApply(const ACLWizardState& state, int aclMode) const {
    const std::size_t mode = ACLWizardState::ModeIndex(aclMode);
    return state.m_bProfilesApplied && state.m_nProfileApplies[mode] != answered_[mode];
  }

 private:
  static bool Take(bool applied, unsigned applies, unsigned& answered) {
    if (!applied || applies == answered)
      return false;
    answered = applies;
    return true;
  }
  std::array<unsigned, 2> answered_{};
};

}  // namespace corvane
