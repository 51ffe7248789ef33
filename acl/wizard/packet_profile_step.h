// CACLStep_Packet: page 9 of the ACL wizard, "Packet content ACL". The user
// sets the masks of a packet content profile, as four chunks (chunk number
// and mask) on the models whose switches take chunks, in access mode, or as
// five offset windows of 16 bytes otherwise, and adds it as a pending
// profile under the profile ID (and name) chosen on the add-profile page.
// Next stages the pending profiles of the current form ("ACPacket.ini") and
// goes on to the confirmation page; Back returns to the add-profile page.
//
// The other definition pages pass through this page on their way to the
// confirmation page, so its activation runs then too: it resets the mask
// words to "00000000", unchecks the rows and lays out the form of the
// current model and mode. Each form keeps its own pending list until an
// apply; the list of the form not in use is neither shown nor staged.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include <array>
#include <string>

#include "acl/forms/packet_profile_form.h"
#include "acl/wizard/profile_definition_page.h"
#include "platform/ui/list_ctrl.h"

namespace corvane {

inline constexpr UINT kPacketProfilePageDialog = 228;

class CACLStep_Packet : public CProfileDefinitionPage {
  DECLARE_DYNAMIC(CACLStep_Packet)
 public:
  explicit CACLStep_Packet(CACLWizard& sheet);
  ~CACLStep_Packet() override;

  // How often the page was activated, also in passing.
  int m_nActivations = 0;

  // The mask words of the five rows and the four chunk numbers, as typed.
  std::array<std::array<std::string, 4>, kPacketFormRows> m_strMaskWords;
  std::array<std::string, kChunks> m_strChunkNumbers;

  CListCtrl m_lstOffsets;  // 210: 7 fields a row
  CListCtrl m_lstChunks;   // 294: 15 fields a row

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;

  void OnRowBox(UINT id);
  void OnAdd();
  void OnDelete();
  void OnProfileListClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] PacketForm Form() const;
  [[nodiscard]] CListCtrl& PendingList();
  void ResetForm();
  void ApplyFormLayout();
  // Checks or unchecks form row `row` and enables its edits to match.
  void SetRowCheck(std::size_t row, bool checked);
};

}  // namespace corvane
