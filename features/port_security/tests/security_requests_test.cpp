// The requests "Apply to Switch" sends for the port security page.
#include "features/port_security/security_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/port_security/security_values.h"
#include "framework/feature_page/model_table.h"

namespace velloc {
namespace {

using framework::IntegerBinding;
using framework::SetRequest;

TEST(SecurityRequests, EveryRowAsThreeIntegersThenTheTrapLogState) {
  const SecurityOids oids = OidsOf(*framework::FindModelRow(SecurityModels(), "KRT4210"));
  const std::vector<PortSecurityRow> rows = {
      {"1", "Enabled", "12", "Permanent"},
      {"2", "other", "0", "DeleteOnReset"},
      {"3.1", "Disabled", "1", "other"},
  };
  const std::string table = "1.3.6.1.4.1.171.11.64.1.2.14.1.1.";
  EXPECT_EQ(SecurityRequests(oids, rows, kTrapLogDisabled),
            (std::vector<SetRequest>{
                {IntegerBinding(table + "4.1", "2"), IntegerBinding(table + "2.1", "12"),
                 IntegerBinding(table + "3.1", "2")},
                {IntegerBinding(table + "4.2", "1"), IntegerBinding(table + "2.2", "0"),
                 IntegerBinding(table + "3.2", "4")},
                {},  // "3.1" is no port number: not sent, and the switch fails
                {IntegerBinding("1.3.6.1.4.1.171.11.64.1.2.14.2.0", "3")},
            }));
  // A state neither read nor chosen is written as 1.
  EXPECT_EQ(SecurityRequests(oids, {}, kTrapLogUnknown),
            (std::vector<SetRequest>{{IntegerBinding("1.3.6.1.4.1.171.11.64.1.2.14.2.0", "1")}}));
}

}  // namespace
}  // namespace velloc
