// CTrafficApply: the guest VLAN page, the second page of the Solvane wizard.
// It shows the guest VLAN of the current switch (its name and member ports)
// and the switch's VLAN names, lets the user pick a name and type the member
// ports, takes them as the guest VLAN with Update, and writes the guest
// VLAN to each chosen switch, then saves the switches that took it. What it
// writes is what it read or the user set with Update: a name or ports not
// read show empty and are not written. The member ports are shown whole and
// written in the width they were read in; a port that width cannot hold is
// refused where it is entered.
//
// As soon as the guest VLAN reader has ended, the port entry shows the
// current ports (empty where not read), and once both readers have ended,
// in either order, the VLAN name combo shows the current guest VLAN's name
// (no entry where the names lack it or it was not read), unless the person
// entered ports (typed, ALL or None) or chose a name since the reading
// began; so Update with no edit leaves the guest VLAN as read. Update waits
// for the guest VLAN reader (framework::CFeatureApplyPage::WaitsForReading);
// while only the names are still read it takes the entry as it stands and,
// with no name chosen, leaves the name.
//
// UI thread. The record store (the sheet) must outlive the page. Each reader
// has its slot (framework::PageReader).
#pragma once

#include <string>

#include "features/guest_vlan/guest_vlan_models.h"
#include "features/guest_vlan/guest_vlan_readers.h"
#include "framework/feature_page/feature_apply_page.h"
#include "framework/feature_page/page_reader.h"
#include "framework/feature_page/vlan_names.h"

namespace solvane {

// Dialog and control ids of the page.
inline constexpr UINT kGuestVlanPageDialog = 204;
inline constexpr int kPortEditId = 201;
inline constexpr int kGuestPortsId = 205;
inline constexpr int kGuestNameId = 206;
inline constexpr int kStatusGroupId = 208;
inline constexpr int kVlanNameComboId = 210;
inline constexpr int kAllPortsButtonId = 214;
inline constexpr int kAddGroupId = 233;
inline constexpr int kStatusListId = 235;

// Messages of the string table.
inline constexpr UINT kInputPortErrorMessage = 108;  // "Input port error"
inline constexpr UINT kPortRangeErrorMessage = 122;  // "Port range error!"

using GuestVlanSlot = framework::PageReader<framework::ReadTarget, GuestVlanReading>;

class CTrafficApply : public framework::CFeatureApplyPage {
  DECLARE_DYNAMIC(CTrafficApply)
 public:
  CTrafficApply(const framework::WizardContext& context,
                const framework::CDeviceRecordStore& records);
  ~CTrafficApply() override;

  // The model of the first chosen switch; null when the table gives it no
  // OIDs (nothing is then read or written).
  const GuestVlanModel* m_pModel = nullptr;
  // ALL/None: set while the ALL button has put every port into the entry.
  bool m_bAllPorts = false;

  CButton m_addGroup;
  CComboBox m_vlanNames;
  CEdit m_portEdit;
  CButton m_allButton;
  // The port entry (port-list text): the current guest VLAN's ports once
  // read, or what the person entered.
  std::string m_strPorts;
  // The guest VLAN as the last reader or Update left it: what Apply writes
  // (a cell not read is not written). Their texts are the current guest
  // VLAN fields.
  framework::Cell m_guestPorts;
  framework::Cell m_guestName;

  // The highest port the member-port bitmap can hold: in the width it was
  // read in, or the model's; framework::kNoHighestPort without a model.
  [[nodiscard]] int HighestWritablePort() const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void SelectModelOids() override;
  void ClearReadValues() override;

  // Starts the guest VLAN reader of the current switch, then the VLAN name
  // reader.
  void StartReadThreads();

  void OnChangePorts();
  // The combo's chosen entry becomes the name (one showing the current name
  // leaves it as read); without one the name stays as it is. The port entry
  // becomes the ports once checked; the current ports left as they stand
  // stay as read, unchecked.
  void OnUpdate();
  void OnAllPorts();
  void ApplySettings() override;

  DECLARE_MESSAGE_MAP()

 private:
  void ShowGuestVlan(const GuestVlanReading& reading);
  // The guest VLAN reader has ended: the port entry shows the current
  // ports, unless the person entered ports meanwhile.
  void ShowGuestPortsInEntry();
  // A reader has ended; once both have, the combo shows the current guest
  // VLAN's name, unless the person chose an entry meanwhile.
  void ShowGuestNameInCombo();

  // Set while the person has entered ports in this reading (typed, ALL,
  // None).
  bool m_bPortsEntered = false;

  // Last: superseded before the members their handlers touch go.
  GuestVlanSlot m_guestVlanReader;
  framework::VlanNameReader m_vlanNameReader;
};

}  // namespace solvane
