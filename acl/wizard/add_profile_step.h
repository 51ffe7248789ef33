// CACLStep2: page 3 of the ACL wizard, "Add profile". It lists the profiles
// the switch of its device box already holds, shows a profile's details when
// its row is clicked, and takes a free profile ID, the profile type with its
// sub-choice and, for KRT4220 in the access mode, a profile name. Next
// stores them in ACLWizardState and opens the type's definition page.
//
// The profile is created on every chosen switch, so every chosen switch is
// read, one after another in one background run of the model's profile
// reader of the page's mode (the device box's switch first), every profile
// table of the mode (the CPU IPv6 table also on the models that offer no CPU
// IPv6 profile: its rows hold their IDs, and are not listed). Each
// activation (also in passing) rebuilds the device box, loads the model's
// OIDs for the mode and starts the read; a change of device starts it
// again, the other switch's rows in the emptied lists. The profile-ID box
// offers no ID while a read goes on: once every table of every chosen
// switch has been read to its end, it offers the mode's range less every ID
// in use on any of them and every ID pending in a definition page's list of
// the mode. A switch whose list is cut short is named at once (message
// 924), once a visit unless a read of it ends whole meanwhile, and leaves
// the box empty until a new read, so that Next asks for an ID (message 147)
// rather than overwrite a profile the page never saw. When the device box's
// switch has been read, the IDs its list shows go to the sheet's used IDs
// (for the profile-ID page).
//
// UI thread. The sheet must outlive the page; the page's readers are
// superseded when it goes (nothing of them reaches it; it waits for none).
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "acl/models/acl_oid_table.h"
#include "acl/switch/profile_list_reader.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/profile_list_page.h"
#include "platform/ui/controls.h"

namespace corvane {

inline constexpr UINT kAddProfilePageDialog = 205;

class CACLStep2 : public CProfileListPage {
  DECLARE_DYNAMIC(CACLStep2)
 public:
  explicit CACLStep2(CACLWizard& sheet);
  ~CACLStep2() override;

  // 1 Ethernet, 2 IPv4, 3 IPv6, 4 Packet Content.
  int m_nTypeChoice = 1;
  std::string m_strChosenProfileId;
  int m_nMaxProfileId = 0;
  int m_nMaxCpuProfileId = 0;
  std::string m_strProfileName;

  CComboBox m_profileIds;  // 217
  CComboBox m_tagModes;    // 218: "Tagged", "UnTagged"
  CComboBox m_protocols;   // 219: "ICMP", ..., "ProtocolID"

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  // Starts the mode's reader into emptied lists.
  void ReadChosenSwitch() override;
  void OnProfileClicked() override;

  void OnEthernetType();
  void OnIpv4Type();
  void OnIpv6Type();
  void OnPacketType();

  DECLARE_MESSAGE_MAP()

 private:
  void SetGroupTitles();
  void LoadTables();
  // The box empty and nothing seen in use; `max`, the mode's highest ID.
  void BeginProfileIds(int max);
  [[nodiscard]] ProfileListReader::Handlers ReadHandlers();
  // The chosen switches to read: the device box's first, then the others
  // in their order.
  [[nodiscard]] std::vector<ProfileReadTarget> ChosenSwitchTargets();
  void AddRow(std::size_t target, const ProfileRow& row);
  void OfferFreeIds();
  void OnReadCutShort(std::size_t target);
  void OnTargetRead(std::size_t target, bool whole);
  // The IDs the profile list shows, into the sheet's used IDs for the
  // profile-ID page.
  void RecordUsedIds();
  void StoreProfileSubType();

  // The mode's highest ID, the switches the running read reads and what it
  // saw of them.
  int idRange_ = 0;
  std::vector<ProfileReadTarget> readTargets_;
  std::set<int> idsInUse_;
  bool readCutShort_ = false;
  // The switches whose list cut short this visit has named (message 924).
  std::set<std::string> cutShortNamed_;
  ProfileListReader accessReader_;
  ProfileListReader cpuReader_;
};

}  // namespace corvane
