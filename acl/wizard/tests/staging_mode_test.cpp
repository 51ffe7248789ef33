// What is staged in one ACL mode is never applied in the other. A packet
// content profile of KVN4620 staged in the access mode (the chunk form, not
// applied) and the wizard taken back to the mode page: in the same mode the
// confirmation page still lists it; after a change to the CPU mode, whose
// packet content profiles have the offset form of the same file, it lists
// nothing and "Apply to Switch" sends the switch no profile.
#include <string>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/wizard/tests/rule_page_fixture.h"

namespace corvane::tests {
namespace {

constexpr const char* kSwitch = "10.0.5.1";
constexpr const char* kModel = "KVN4620";
constexpr int kChunkBox = 243;
constexpr int kAddButton = 307;
constexpr int kProfileList = 296;
constexpr int kDeviceStatusList = 367;
constexpr int kApplyButton = 350;
constexpr int kConfigureNextButton = 368;

class StagingMode : public RulePageTest {};

TEST_F(StagingMode, AProfileStagedInOneModeIsNeverAppliedInTheOther) {
  struct Case {
    int modeRadio;  // chosen on the way back
    AclMode mode;
    Rows listed;
    const char* status;  // the mode's text for a switch that took everything
  };
  const Case cases[] = {
      {kChoiceRadio1, AclMode::kAccess, {{"3", "Packet Content", "ACL"}}, "Succeed"},
      {kChoiceRadio2, AclMode::kCpu, {}, "Success"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modeRadio);
    ResetAgent();
    Load({{kSwitch, kModel, "write-51", "read-51"}});
    const auto save = SaveConfigurationOf(c.mode, kModel);
    ASSERT_TRUE(save);
    Run(kLab, [&](ModalDriver& run) {
      ChooseSwitch(run, kModel, kAccessProfileMode);
      SheetOf(run).State().m_strNewProfileId = "3";
      ASSERT_TRUE(SheetOf(run).SetActivePage(kPacketProfilePage));
      run.Pump();
      ASSERT_TRUE(run.ClickButton(kChunkBox));
      ASSERT_TRUE(run.ClickButton(kAddButton));
      ASSERT_TRUE(run.PressNext());
      ASSERT_EQ(run.ActiveIndex(), kProfileConfirmPage);
      ASSERT_EQ(run.ListRows(kProfileList), (Rows{{"3", "Packet Content", "ACL"}}));

      // Not applied: back to the device and mode pages.
      ASSERT_TRUE(run.ClickButton(kConfigureNextButton));
      ASSERT_TRUE(run.PressNext());
      ASSERT_TRUE(run.ClickButton(c.modeRadio));
      ASSERT_TRUE(run.PressNext());
      SheetOf(run).m_records[0].m_strDeviceType = kModel;
      ASSERT_TRUE(SheetOf(run).SetActivePage(kProfileConfirmPage));
      run.Pump();
      EXPECT_EQ(run.ListRows(kProfileList), c.listed);
      ASSERT_TRUE(run.ClickButton(kApplyButton));
      EXPECT_EQ(run.ListRows(kDeviceStatusList), (Rows{{kSwitch, kModel, c.status}}));
      EXPECT_TRUE(run.PressCancel());
    });
    std::vector<std::string> sent;
    for (const auto& set : agent_->Find(kSwitch)->SetLog())
      sent.push_back(platform::snmp::FormatOid(set.binding.oid));
    if (c.listed.empty()) {
      EXPECT_EQ(sent, std::vector<std::string>{std::string(save->oid)}) << "the save alone";
    } else {
      EXPECT_GT(sent.size(), 1u) << "the profile's row, then the save";
    }
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
