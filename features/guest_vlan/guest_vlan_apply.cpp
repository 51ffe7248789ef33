#include "features/guest_vlan/guest_vlan_apply.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "features/guest_vlan/guest_vlan_requests.h"
#include "framework/conversions/port_list_check.h"
#include "framework/feature_page/choice_cells.h"
#include "framework/switch_access/port_map_cells.h"
#include "platform/ui/ddx.h"

namespace solvane {
namespace {

// String ids of the status list's titles.
constexpr UINT kDeviceIpTitle = 117;
constexpr UINT kDeviceNameTitle = 115;
constexpr UINT kStatusTitle = 121;

constexpr int kCaptionGroups[] = {kStatusGroupId, kAddGroupId};
constexpr framework::FeaturePageLayout kLayout = {
    .statusGroup = kStatusGroupId,
    .statusList = kStatusListId,
    .statusColumnTitles = {kDeviceIpTitle, kDeviceNameTitle, kStatusTitle},
    .captionGroups = kCaptionGroups,
};

// True when `text` holds a character no port list has; a text without one
// that is refused names a port above the port count.
bool HasForeignCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return !(c >= '0' && c <= '9') && c != ',' && c != '-'; });
}

}  // namespace

IMPLEMENT_DYNAMIC(CTrafficApply, framework::CFeatureApplyPage)

BEGIN_MESSAGE_MAP(CTrafficApply, framework::CFeatureApplyPage)
ON_BN_CLICKED(kAllPortsButtonId, OnAllPorts)
ON_BN_CLICKED(framework::kUpdateButtonId, OnUpdate)
ON_EN_CHANGE(kPortEditId, OnChangePorts)
ON_NOTIFY(NM_CLICK, kStatusListId, OnDeviceListClick)
END_MESSAGE_MAP()

CTrafficApply::CTrafficApply(const framework::WizardContext& context,
                             const framework::CDeviceRecordStore& records)
    : framework::CFeatureApplyPage(kGuestVlanPageDialog, context, kLayout, records),
      m_guestVlanReader(
          *this, framework::ReadKind::kScalars,
          [this](const GuestVlanReading& reading) { ShowGuestVlan(reading); },
          [this](framework::ReadEnd) {
            ShowGuestPortsInEntry();
            ShowGuestNameInCombo();
          }),
      m_vlanNameReader(*this, m_vlanNames, [this](framework::ReadEnd) { ShowGuestNameInCombo(); }) {
}

CTrafficApply::~CTrafficApply() = default;

void CTrafficApply::DoDataExchange(CDataExchange* dx) {
  framework::CFeatureApplyPage::DoDataExchange(dx);
  DDX_Control(dx, kAddGroupId, m_addGroup);
  DDX_Control(dx, kVlanNameComboId, m_vlanNames);
  DDX_Control(dx, kPortEditId, m_portEdit);
  DDX_Control(dx, kAllPortsButtonId, m_allButton);
  DDX_Text(dx, kPortEditId, m_strPorts);
  DDX_Text(dx, kGuestPortsId, m_guestPorts.text);
  DDX_Text(dx, kGuestNameId, m_guestName.text);
}

void CTrafficApply::ClearReadValues() {
  m_guestName = {};
  m_guestPorts = {};
  m_vlanNames.ResetContent();
  // The entries show this reading's guest VLAN once it is read, or what the
  // person enters meanwhile; nothing of an earlier one.
  m_strPorts.clear();
  m_bPortsEntered = false;
  ClearAllPorts(m_bAllPorts, m_allButton);
  UpdateData(FALSE);
}

void CTrafficApply::SelectModelOids() {
  // The readers the model table names, whichever switch of the choice is
  // current: they all are of the first one's model, and a model without
  // OIDs has nothing to read.
  m_pModel = ModelOfCurrentSwitch(GuestVlanModels());
  if (!m_pModel)
    return;
  UseSaveRequest(m_pModel->save);
  m_nPortCount = m_pModel->portCount;
  StartReadThreads();
}

void CTrafficApply::StartReadThreads() {
  m_guestVlanReader.Start(
      CurrentSwitchTarget({ScalarInstance(m_pModel->nameOid), ScalarInstance(m_pModel->portsOid)}),
      &ReadGuestPortsThread);
  m_vlanNameReader.Start(CurrentSwitchTarget({framework::kVlanStaticNameColumn}),
                         &framework::ReadVlanNamesThread);
}

void CTrafficApply::ShowGuestVlan(const GuestVlanReading& reading) {
  PutReadGlobal(m_guestName, reading.name);
  PutReadGlobal(m_guestPorts, reading.ports);
  UpdateData(FALSE);
}

void CTrafficApply::ShowGuestPortsInEntry() {
  // The ports need no names: they show as soon as they are read.
  if (!m_bPortsEntered) {
    m_strPorts = framework::ShownText(m_guestPorts);
    UpdateData(FALSE);
  }
}

void CTrafficApply::ShowGuestNameInCombo() {
  // The guest VLAN and the names it is chosen among arrive in either order.
  if (m_guestVlanReader.IsReading() || m_vlanNameReader.IsReading())
    return;
  framework::ShowArrivedEntries(m_vlanNames, m_guestName);
}

int CTrafficApply::HighestWritablePort() const {
  if (!m_pModel)
    return framework::kNoHighestPort;
  return framework::HighestWritablePort(m_guestPorts, m_pModel->bitmapBytes);
}

void CTrafficApply::OnChangePorts() {
  const std::string before = m_strPorts;
  CheckTypedPorts(
      m_portEdit, m_strPorts,
      [](const std::string& refused) {
        return HasForeignCharacter(refused) ? kInputPortErrorMessage : kPortRangeErrorMessage;
      },
      HighestWritablePort());
  // The page's own text changes nothing here; what the person typed does.
  if (m_strPorts != before)
    m_bPortsEntered = true;
}

void CTrafficApply::OnUpdate() {
  // The guest VLAN is the read's, or the person's once read; the names may
  // still come (without an entry chosen, the name stays).
  if (WaitsForReading(m_guestVlanReader))
    return;
  UpdateData(TRUE);
  // The current ports left as they stand need no check: they stay as they
  // are, a port above the port count that the switch holds included.
  if (m_strPorts != framework::ShownText(m_guestPorts)) {
    if (!framework::IsValidPortList(m_strPorts, m_nPortCount)) {
      ShowMessage(kInputPortErrorMessage);
      return;
    }
    if (RefusePortsBeyondMap(m_strPorts, HighestWritablePort()))
      return;
  }
  // An entry chosen is the name, as read while it shows the current one
  // (every byte kept); no entry leaves the name as it is. The ports keep the
  // width they were read in, and the current ones stay as read.
  if (const std::optional<std::string> chosen = framework::ChosenEntry(m_vlanNames))
    m_guestName = framework::TakenCell(m_guestName, *chosen);
  m_guestPorts = framework::TakenCell(m_guestPorts, m_strPorts);
  UpdateData(FALSE);
}

void CTrafficApply::OnAllPorts() {
  const bool before = m_bAllPorts;
  ToggleAllPorts(m_bAllPorts, m_allButton, m_portEdit, m_strPorts, HighestWritablePort());
  // ALL and None alike enter ports (every port, or none); a refused press
  // enters nothing.
  if (m_bAllPorts != before)
    m_bPortsEntered = true;
}

void CTrafficApply::ApplySettings() {
  UpdateData(TRUE);
  std::vector<framework::SetRequest> requests;
  if (m_pModel)
    requests = GuestVlanRequests(*m_pModel, m_guestName, m_guestPorts);
  ApplyToEverySwitch(requests, m_pModel != nullptr, framework::ProgressPerSwitch);
}

}  // namespace solvane
