#include "acl/wizard/acl_wizard.h"

#include <cstddef>

namespace corvane {

IMPLEMENT_DYNAMIC(CACLWizard, framework::CTrafficWizard)

CACLWizard::CACLWizard(const framework::WizardContext& context)
    : framework::CTrafficWizard(context) {}

CACLWizard::~CACLWizard() = default;

std::span<const framework::CDeviceRecord> CACLWizard::Devices() const {
  return {m_records.data(), static_cast<std::size_t>(m_nRecordCount)};
}

}  // namespace corvane
