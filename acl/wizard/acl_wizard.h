// CACLWizard: the ACL wizard's sheet. It is the feature wizards' sheet
// (caption, record room of 10, icon 206 as its large icon, Help hidden) and
// holds what the eighteen pages share: ACLWizardState, and the chosen
// devices as its record store.
//
// UI thread. Lives for one run of the command, with its pages; pages keep a
// reference to it and never outlive it.
#pragma once

#include <span>
#include <string>

#include "acl/wizard/page_index.h"
#include "acl/wizard/wizard_state.h"
#include "framework/device_page/device_record.h"
#include "framework/wizard/traffic_wizard.h"

namespace corvane {

class CACLWizard : public framework::CTrafficWizard {
  DECLARE_DYNAMIC(CACLWizard)
 public:
  // `context.constants` are Corvane's (caption "ACL", selection variant A).
  explicit CACLWizard(const framework::WizardContext& context);
  ~CACLWizard() override;

  [[nodiscard]] ACLWizardState& State() { return state_; }
  [[nodiscard]] const ACLWizardState& State() const { return state_; }

  // The chosen devices in the order of the device list (m_devices and
  // m_nDeviceCount of the shared state): the valid records of the store.
  [[nodiscard]] std::span<const framework::CDeviceRecord> Devices() const;

  // String `id` of the module's string table; empty when it has none.
  [[nodiscard]] std::string Text(UINT id) const;

  // The page at `index`; null before the pages are added.
  [[nodiscard]] CPropertyPage* PageAt(AclPage index) const { return GetPage(index); }

 private:
  ACLWizardState state_;
};

}  // namespace corvane
