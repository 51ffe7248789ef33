// CTrafficApply: the MAC-based access control page, the second page of the
// MAC wizard. It reads from the current switch the MAC-based access control
// state of each port, the local MAC database, the global admin state and
// authentication method, and the switch's VLAN names; the user edits them,
// and "Apply to Switch" writes them to every chosen switch, then saves the
// switches that took them all. What it writes is what it read or the user
// set: a value not read shows empty (a global as no choice) and is not
// written, a state it cannot name ("Other") is not written, and a MAC entry
// is made again only when all of it was read or set. A MAC entry read is the
// switch's row under the index it was read under: changed and deleted by
// that index, never sent again to that switch unless the person changed
// it, and not listed at all when its MAC disagrees with its index. Every
// other switch (and every switch, for an entry the person added) gets an
// entry as what it holds of it says: whole where it lacks it, its VLAN name
// alone where that differs, nothing where it holds it alike. An entry read
// whose destroy an Apply sent, set back to "Create", keeps its index and is
// made again where it is lacking, the switch read included, which may no
// longer hold it; set to "Delete" again, its destroy goes to every switch
// (framework::ListCells::DestroySent).
//
// Update waits for the port read; the MAC entry's Update for the database
// read, and for a new entry the VLAN names too: a new entry is added only
// with a VLAN name the combo shows (framework::CFeatureApplyPage::
// WaitsForReading). A global chosen before it was read stays.
//
// UI thread. The record store (the sheet) must outlive the page. Four reader
// slots, one per reader (framework::PageReader).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/mac_access_control/mac_models.h"
#include "features/mac_access_control/mac_readers.h"
#include "framework/feature_page/list_cells.h"
#include "framework/feature_page/page_reader.h"
#include "framework/feature_page/port_range_page.h"
#include "framework/feature_page/row_editor.h"
#include "framework/feature_page/vlan_names.h"

namespace macauth {

// Dialog and control ids of the page.
inline constexpr UINT kMacPageDialog = 204;
inline constexpr int kAdminEnabledRadioId = 202;
inline constexpr int kAdminDisabledRadioId = 203;
inline constexpr int kPortStateComboId = 204;
inline constexpr int kRowActionComboId = 205;
inline constexpr int kRadiusRadioId = 206;
using framework::kFromPortId;
using framework::kToPortId;
inline constexpr int kGlobalGroupId = 209;
inline constexpr int kPortGroupId = 210;
inline constexpr int kLocalRadioId = 213;
inline constexpr int kMacDatabaseGroupId = 214;
inline constexpr int kMacEditId = 215;
inline constexpr int kStatusGroupId = 216;
inline constexpr int kStatusListId = 217;
inline constexpr int kMacListId = 218;
inline constexpr int kVlanNameComboId = 219;
inline constexpr int kUpdateMacButtonId = 231;

// Port list and MAC list columns.
inline constexpr int kPortColumnState = 1;
inline constexpr int kMacColumnMac = 0;
inline constexpr int kMacColumnVlan = 1;
inline constexpr int kMacColumnAction = 2;

// The MAC entry takes 12 hex digits.
inline constexpr UINT kMacEntryLimit = 12;
inline constexpr const char* kInvalidMacMessage = "Invalid MAC Address !";
// A new entry with no VLAN name shown once the names are read (the switch
// has none): it is not added.
inline constexpr UINT kChooseVlanNameMessage = 151;
// The entries an Apply did not write to a switch (framework/feature_page/
// unwritten_rows_box.h): a switch's line ("%s" its address), an entry's name
// ("%s" its MAC); the heading of the entries withheld and why one was ("%s"
// its name); the heading of the deletions not sent and why one was not
// ("%s" its name): nothing of the entry was written there, or the switch
// did not answer when it was sent.
inline constexpr UINT kWithheldHeadingText = 134;
inline constexpr UINT kUnwrittenSwitchText = 135;
inline constexpr UINT kUnwrittenEntryNameText = 136;
inline constexpr UINT kWithheldUnclearText = 137;
inline constexpr UINT kNotDeletedHeadingText = 138;
inline constexpr UINT kNotDeletedNothingWrittenText = 139;
inline constexpr UINT kNotDeletedUnansweredText = 140;

using PortStateReader = framework::PageReader<ReadInputs, PortStateRow>;
using MacTableReader = framework::PageReader<ReadInputs, MacEntryRow>;
using GlobalStateReader = framework::PageReader<ReadInputs, GlobalState>;

class CTrafficApply : public framework::CPortRangePage {
  DECLARE_DYNAMIC(CTrafficApply)
 public:
  CTrafficApply(const framework::WizardContext& context,
                const framework::CDeviceRecordStore& records);
  ~CTrafficApply() override;

  // The model of the first chosen switch; null when the table gives it no
  // objects (nothing of the model is then read, and nothing written).
  const MacModel* m_pModel = nullptr;
  // The global settings as the switch reported them or the radios last
  // gave them (a setting not read, and not chosen since, is not written).
  GlobalState m_globals;

  CListCtrl m_macList;
  CComboBox m_portState;
  CComboBox m_rowAction;
  // The MAC entry's text.
  std::string m_strMac;
  CButton m_globalGroup;
  CButton m_portGroup;
  CButton m_macDatabaseGroup;
  CComboBox m_vlanName;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void SelectModelOids() override;
  void ClearReadValues() override;

  // Starts the readers of the current switch: port states, MAC database and
  // globals (with a model: their objects are the model's), and the VLAN
  // names (the bridge MIB's, which every model has).
  void StartReadThreads();
  // Checks the radios that show `m_globals` (none of a group for a setting
  // not read); the MAC database controls are enabled exactly when the
  // method shown is local.
  void ShowGlobalState();

  void OnRadius();
  void OnLocal();
  void OnUpdate();
  void OnUpdateMacEntry();
  void ApplySettings() override;
  void OnMacListClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  // What a reader of the current switch reads: the model's objects `oids`;
  // nothing without a model.
  [[nodiscard]] std::optional<ReadInputs> ModelTarget(
      std::initializer_list<std::string_view MacOids::*> oids) const;
  void EnableMacDatabase(bool enable);
  void ClearMacList();
  void AddPortRow(const PortStateRow& row);
  void AddMacRow(const MacEntryRow& row);
  void TakeGlobalState(const GlobalState& state);
  // The method radios were clicked: the method as they show it now.
  void TakeMethod();
  // The VLAN names are in: the VLAN combo shows the VLAN name of the MAC row
  // the editor shows (no entry where the names lack it), the first name
  // with no row shown, and an entry the person chose stays.
  void FinishVlanNames();
  // The row of the MAC list for `mac` (compared upper-cased); -1 when none.
  [[nodiscard]] int FindMacRow(const std::string& mac) const;
  [[nodiscard]] std::vector<PortStateRow> PortRows() const;
  [[nodiscard]] std::vector<MacEntryRow> MacRows() const;

  // The cells of the MAC list's rows: where each comes from.
  framework::ListCells m_macCells;
  // The MAC list's row editor: the MAC entry, VLAN name and row action.
  framework::RowEditor m_macEditor;
  // Last: superseded before the members their handlers touch go.
  PortStateReader m_portReader;
  MacTableReader m_macReader;
  GlobalStateReader m_globalReader;
  framework::VlanNameReader m_vlanReader;
};

}  // namespace macauth
