// CACLStep2: page 3 of the ACL wizard, "Add profile". It lists the profiles
// a chosen switch already holds (read in the background by the model's
// profile reader of the page's mode), shows a profile's details when its row
// is clicked, and takes a free profile ID, the profile type with its
// sub-choice and, for KRT4220 in the access mode, a profile name. Next
// stores them in ACLWizardState and opens the type's definition page.
//
// Each activation (also in passing) rebuilds the device box, loads the
// model's OIDs for the mode and starts the reader; a change of device reads
// the other switch into emptied lists. The profile-ID box offers no ID while
// a read goes on: once the read has reached the end of every table, it
// offers the mode's range less every ID seen in use since the activation
// (also on a switch chosen before a device change). A read cut short says so
// once and leaves the box empty until the next activation (Back, then Next),
// so that Next asks for an ID (message 147) rather than overwrite a profile
// the page never saw.
//
// UI thread. The sheet must outlive the page; the page's readers are
// superseded when it goes (nothing of them reaches it; it waits for none).
#pragma once

#include <set>
#include <string>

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
  void OnDropDownProfileId();

  DECLARE_MESSAGE_MAP()

 private:
  void SetGroupTitles();
  void LoadTables();
  // The box empty and nothing seen in use; `max`, the mode's highest ID.
  void BeginProfileIds(int max);
  [[nodiscard]] ProfileListReader::Handlers ReadHandlers();
  void AddRow(const ProfileRow& row);
  void OfferFreeIds();
  void OnReadCutShort();
  void StoreProfileSubType();

  // The mode's highest ID, and what the reads since the activation saw.
  int idRange_ = 0;
  std::set<int> idsInUse_;
  bool readCutShort_ = false;
  ProfileListReader accessReader_;
  ProfileListReader cpuReader_;
};

}  // namespace corvane
