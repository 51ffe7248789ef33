/*
 * Implements the ACL wizard sheet: its constructor, a view of its device record store, and string
 * lookup in the context's resource module.
 */
#include "acl/wizard/acl_wizard.h"

#include <cstddef>

#include "platform/resources/resources.h"

namespace corvane {

IMPLEMENT_DYNAMIC(CACLWizard, framework::CTrafficWizard)

CACLWizard::CACLWizard(const framework::WizardContext& context)
    : framework::CTrafficWizard(context) {}

CACLWizard::~CACLWizard() = default;

std::span<const framework::CDeviceRecord> CACLWizard::Devices() const {
  // Only the first m_nRecordCount records of the store count as chosen.
  return {m_records.data(), static_cast<std::size_t>(m_nRecordCount)};
}

std::string CACLWizard::Text(UINT id) const {
  return platform::resources::FindString(Context().resources, id).value_or(std::string());
}

}  // namespace corvane
