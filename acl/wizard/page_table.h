// The ACL wizard's pages as one table, in index order: what each place
// holds and how the command makes it.
//
// UI thread.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/page_index.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

using PageMaker = std::unique_ptr<CPropertyPage> (*)(CACLWizard& sheet);

struct AclPageRow {
  AclPage index;
  std::string_view className;
  UINT dialog;    // the page's template
  DWORD buttons;  // the wizard buttons its activation posts; 0: none
  PageMaker make;
};

// Every place, in index order (row i is page i).
[[nodiscard]] std::span<const AclPageRow> AclPages();

// The eighteen pages of one run, made in index order from AclPages();
// destroyed in reverse order. `sheet` must outlive them.
class AclPageSet {
 public:
  explicit AclPageSet(CACLWizard& sheet);
  ~AclPageSet();
  AclPageSet(const AclPageSet&) = delete;
  AclPageSet& operator=(const AclPageSet&) = delete;

  // The pages in index order, for the sheet.
  [[nodiscard]] std::span<CPropertyPage* const> Pages() const { return pointers_; }

 private:
  std::vector<std::unique_ptr<CPropertyPage>> pages_;
  std::vector<CPropertyPage*> pointers_;
};

}  // namespace corvane
