// The device box with which a page that reads one chosen switch at a time
// picks it (the add-profile, rule profile selection and both modify pages),
// and what the two modify pages share besides: their profile tables and
// destroying listed rows on that switch.
//
// A destroy goes in a SetRequest of its own and the page then pauses (100
// ms, through the switch access options' pause) to give the switch time
// before the next request. A row leaves its list only when the switch took its destroy; a
// refused or unanswered one keeps its row, so the list never shows a switch
// without an object it still holds. A switch that does not answer a destroy
// ends Delete All there: it keeps that row and the rest, rather than the
// page waiting out a time-out for every row, and says how many rows were not
// deleted and why.
//
// UI thread.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "acl/models/acl_oid_table.h"
#include "acl/models/profile_tables.h"
#include "acl/wizard/acl_wizard.h"
#include "framework/device_page/device_record.h"
#include "framework/switch_access/switch_io.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"

namespace corvane {

// Fills `box` with the chosen devices' addresses, in order, and selects the
// first; the first device, or nothing when none was chosen.
std::optional<framework::CDeviceRecord> FillDeviceBox(
    CComboBox& box, std::span<const framework::CDeviceRecord> devices);

// The device picked in `box`; nothing when none is picked.
[[nodiscard]] std::optional<framework::CDeviceRecord> PickedDevice(
    const CComboBox& box, std::span<const framework::CDeviceRecord> devices);

// Loads a modify page's profile OIDs (`page`'s loader for the mode) and sets
// up its profile list's columns: in the CPU mode three for every type; in
// the access mode four for the model whose profiles carry names, three for
// the other models, none for a type without tables.
void LoadProfileTables(CListCtrl& profiles, AclOidPage page, AclMode mode, std::string_view model,
                       AclOidTable& oids);

inline constexpr std::chrono::milliseconds kDestroyPause{100};

// The switch a page destroys rows on.
struct DestroyTarget {
  std::string ip;
  std::string writeCommunity;
};

// Sends `request` to the target's switch, then pauses, and tells how it
// went. Nothing is sent (nor paused) without a request: kNoRequest.
enum class DestroyOutcome { kTaken, kRefused, kNoAnswer, kNoRequest };
DestroyOutcome SendDestroy(const DestroyTarget& target,
                           const std::optional<framework::SetRequest>& request);

// The destroy request of row `row` of a list; nothing when the row addresses
// no object the switch can hold.
using RowRequest = std::function<std::optional<framework::SetRequest>(int row)>;

// Delete: destroys the row of `list` selected now (nothing without a
// selection); on success drops the row and empties `details`.
void DeleteSelectedRow(CListCtrl& list, CListCtrl& details, const DestroyTarget& target,
                       const RowRequest& requestOf);

// " row(s) were not deleted and stay listed: the switch did not answer, and
// Delete All stopped there.", after the number of rows left.
inline constexpr UINT kDeleteAllStoppedMessage = 919;
// " of them the switch refused before that.", after the number refused.
inline constexpr UINT kDeleteAllRefusedMessage = 920;
// " of them address no object of their own, so no delete was sent for them.",
// after the number of such rows.
inline constexpr UINT kDeleteAllUnsentMessage = 921;

// Delete All: destroys every row of `list`, first to last, each in a request
// of its own, until a destroy goes unanswered; drops the rows the switch
// took and empties `details`. When a destroy went unanswered it says, in
// the sheet's texts, how many rows stay, how many of them the switch refused
// and for how many no request could be made.
void DeleteEveryRow(const CACLWizard& sheet, CListCtrl& list, CListCtrl& details,
                    const DestroyTarget& target, const RowRequest& requestOf);

// "The list of profiles could not be read to its end: the switch may hold
// more than it shows."
inline constexpr UINT kProfileListCutShortMessage = 922;
// "The list of rules could not be read to its end: ..."
inline constexpr UINT kRuleListCutShortMessage = 923;
// "The list of profiles of %s could not be read to its end, so no profile
// ID can be offered as free. ...", %s the switch's address.
inline constexpr UINT kNoFreeProfileIdsMessage = 924;

// A read of `page`'s lists that could not read a table to its end: says
// `message` while `page` is the page shown (a page left meanwhile says
// nothing; its next visit reads again). The rows read before the cut stay
// listed.
void SayListCutShort(const CACLWizard& sheet, const CPropertyPage& page, UINT message);
// The same for a message that names the switch (its "%s"): `switchName`.
void SayListCutShort(const CACLWizard& sheet, const CPropertyPage& page, UINT message,
                     std::string_view switchName);

// The index each row of a list had in the switch's table, kept by the row's
// item data, which the list's sort keeps with the row.
class ListedIndexes {
 public:
  // Gives row `row` of `list` item data of its own and records `index` for it.
  void Tag(CListCtrl& list, int row, std::string index);
  // The index recorded for row `row` of `list`; empty when none was.
  [[nodiscard]] std::string Of(const CListCtrl& list, int row) const;
  // Forgets every index (the list was emptied).
  void Clear() { indexes_.clear(); }

 private:
  DWORD_PTR next_ = 0;
  std::map<DWORD_PTR, std::string> indexes_;
};

}  // namespace corvane
