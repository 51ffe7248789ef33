// The port page's readings of a switch's rows and the rows of "port.ini".
#include "binding/port_readers.h"

#include <gtest/gtest.h>

#include "binding/port_ini.h"
#include "binding/port_models.h"
#include "framework/feature_page/model_table.h"

namespace tessmar {
namespace {

// Looks up the port-binding row for a model type; a type with no row is reported as a failure
// naming that type.
const PortBindingModel& Model(const char* type) {
  const PortBindingModel* model = framework::FindModelRow(PortBindingModels(), type);
  EXPECT_NE(model, nullptr) << type;
  return *model;
}

// The two KVN-44x0 types carry no OIDs at all, while KVN4520 gives only the two state columns
// because it has no zero-IP column.
TEST(PortModels, EveryModelGivesItsColumnsOrNone) {
  for (const char* type : {"KVN-4420", "KVN-4410"})
    EXPECT_FALSE(Model(type).HasOids()) << type;
  EXPECT_EQ(
      PortStateOids(Model("KVN4520")),
      (std::vector<std::string>{"1.3.6.1.4.1.171.12.23.3.2.1.1", "1.3.6.1.4.1.171.12.23.3.2.1.2"}))
      << "no zero-IP column";
  EXPECT_EQ(PortStateOids(Model("KRT4210")).back(), "1.3.6.1.4.1.171.11.64.1.2.7.1.1.3");
  EXPECT_EQ(PortSecurityOids(Model("KRT4220")),
            (std::vector<std::string>{"1.3.6.1.4.1.171.11.105.1.2.7.1.1.1",
                                      "1.3.6.1.4.1.171.11.105.1.2.7.1.1.4"}));
  // Lookup compares types exactly, so the lower-case spelling finds no row.
  EXPECT_EQ(framework::FindModelRow(PortBindingModels(), "kvn4520"), nullptr) << "case matters";
}

TEST(PortSettingOf, ReadsStatesAndZeroIpAsTheModelDoes) {
  struct Case {
    const char* type;
    framework::WalkRow values;
    PortTessmarSetting row;
  };
  // Values are port, state code, then zero-IP code, and each model maps the codes its own way:
  // zero-IP 1 is Enabled on KVN4420-10 but Disabled on KRT4210, and KVN4520's two values leave
  // zero-IP empty.
  const Case cases[] = {
      {"KVN4420-10", {"1", "2", "1"}, {"1", "Enabled(Strict)", "Enabled"}},
      {"KVN4420-10", {"2", "3", "2"}, {"2", "Disabled", "Disabled"}},
      {"KVN4420-10", {"3", "4", "2"}, {"3", "Enabled(Loose)", "Disabled"}},
      {"KVN4420-10", {"4", "5", "1"}, {"4", "Other", "Enabled"}},
      {"KVN4620", {"5", "2", "1"}, {"5", "Enabled", "Enabled"}},
      {"KVN4520", {"6", "2"}, {"6", "Enabled", ""}},
      {"KRT4210", {"7", "2", "2"}, {"7", "Enabled(Strict)", "Enabled"}},
      {"KRT4210", {"8", "2", "1"}, {"8", "Enabled(Strict)", "Disabled"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortSettingOf(c.values, Model(c.type)), c.row) << c.type << " " << c.values[0];

  // Security state 2 reads Enabled and 3 Disabled; 1 reads as lower-case "other".
  EXPECT_EQ(PortSecurityOf({"4", "2"}), (PortSecurityState{"4", "Enabled"}));
  EXPECT_EQ(PortSecurityOf({"5", "3"}), (PortSecurityState{"5", "Disabled"}));
  EXPECT_EQ(PortSecurityOf({"6", "1"}), (PortSecurityState{"6", "other"}));
}

TEST(PortIniRows, EachFieldEndsWithAComma) {
  // Every field, even an empty one, ends with a comma, so a row with an empty zero-IP field ends
  // in ",,".
  EXPECT_EQ(PortIniRows({{"1", "Enabled(Strict)", "Disabled"}, {"2", "Enabled", ""}}),
            (std::vector<std::string>{"1,Enabled(Strict),Disabled,", "2,Enabled,,"}));
}

}  // namespace
}  // namespace tessmar
