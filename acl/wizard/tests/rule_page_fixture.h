// What the rule page tests share on top of the running wizard: typing a
// rule's fields and reading a staging file back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "acl/wizard/staging_files.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {

using Rows = std::vector<std::vector<std::string>>;
using Fields = std::vector<std::pair<int, std::string>>;

class RulePageTest : public AclWizardTest {
 protected:
  // Types each text into its edit, in order.
  static void Type(ModalDriver& run, const Fields& fields) {
    for (const auto& [id, text] : fields)
      ASSERT_TRUE(run.TypeText(id, text)) << id;
  }

  // The rows of the staging file of `kind`; none, and a failure, when it
  // cannot be read.
  static Rows Staged(StagingKind kind) {
    auto rows = ReadStagingFile(kind);
    EXPECT_TRUE(rows.ok());
    Rows result;
    if (rows) {
      for (const StagingRow& row : rows.value())
        result.push_back(row);
    }
    return result;
  }
};

}  // namespace corvane::tests
