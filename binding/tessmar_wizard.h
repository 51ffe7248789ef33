// CTessmarWIZARD: the binding wizard's sheet. It carries what the pages hand
// one another (the survey range, whether Apply to Switch ran and what its
// last run did not write) and reaches the module-wide state; the chosen
// switch itself stays on the device page.
//
// UI thread. Lives for one run of the command, with its pages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "binding/shared_state.h"
#include "platform/ui/property_sheet.h"

namespace tessmar {

// Fixed: the sheet's caption and large icon.
inline constexpr const char* kSheetCaption = "Tessmar";
inline constexpr UINT kWizardIcon = 206;

class CTessmarWIZARD : public CPropertySheet {
  DECLARE_DYNAMIC(CTessmarWIZARD)
 public:
  // Caption "Tessmar", no parent, first page 0; the creator switches it to
  // wizard mode.
  explicit CTessmarWIZARD(const TessmarContext& context);
  ~CTessmarWIZARD() override;

  // The IP range of the last Scan Mode Next of the survey mode page (dotted
  // texts; empty until then).
  std::string m_strFromIp;
  std::string m_strToIp;
  // Apply to Switch wrote the switch since the global parameter page was
  // last shown.
  bool m_bApplied = false;

  // Apply to Switch ran: m_bApplied set, the run counted, and the
  // addresses of the binding entries it did not write kept (EntriesNotWritten).
  void NoteApplied(std::vector<std::string> notWritten = {}) {
    m_bApplied = true;
    ++applyRuns_;
    notWritten_ = std::move(notWritten);
  }
  // How many times Apply to Switch has run in this wizard.
  [[nodiscard]] int ApplyRuns() const { return applyRuns_; }
  // The addresses of the binding entries the last run did not write.
  [[nodiscard]] const std::vector<std::string>& NotWritten() const { return notWritten_; }

  // The module-wide state of the run's module.
  [[nodiscard]] TessmarModuleState& Shared() const { return *context_.state; }
  [[nodiscard]] const TessmarContext& Context() const { return context_; }

  // The base initialisation, then the wizard icon as the sheet's large icon
  // and the Help button hidden.
  BOOL OnInitDialog() override;

 private:
  TessmarContext context_;
  int applyRuns_ = 0;
  std::vector<std::string> notWritten_;
};

}  // namespace tessmar
