// What is staged in one ACL mode is never applied in the other, and a
// change of mode drops nothing staged: through the pages a person uses, on a
// KVN4520 of the in-memory agent (access profile IDs 1 to 4 and CPU IDs 1
// to 3 in use), checked by what the confirmation pages list and by the
// switch's SET log.
#include <algorithm>
#include <string>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/models/rule_tables.h"
#include "acl/wizard/add_profile_step.h"
#include "acl/wizard/tests/confirm_page_run.h"
#include "acl/wizard/tests/rule_page_fixture.h"
#include "framework/switch_access/switch_io.h"

namespace corvane::tests {
namespace {

constexpr const char* kSwitch = "10.0.5.1";
constexpr const char* kModel = "KVN4620";
constexpr int kChunkBox = 243;
constexpr int kAddButton = 307;
constexpr int kProfileList = 296;
constexpr int kConfigureNextButton = 368;

class StagingMode : public RulePageTest {};

// A KVN4520 at the first Lab switch's address, with its model's tables.
constexpr SwitchOfModel kKvn4520 = {kSwitch, "KVN4520", "write-51", "read-51"};
constexpr int kIdBox = 217;
constexpr int kEthernetRadio = 238;
constexpr int kIpv4Radio = 239;
constexpr int kProtocolBox = 219;
constexpr int kDefinitionAdd = 205;  // Add of the Ethernet and IPv4 definition pages
constexpr int kRuleList = 324;
constexpr int kRuleProfileList = 210;
constexpr int kEthernetRuleAdd = 328;
constexpr int kRuleAccessId = 246;
constexpr int kRulePorts = 248;

enum class Kind { kEthernet, kIpv4Tcp };

class ModeChange : public RulePageTest {
 protected:
  void SetUp() override {
    RulePageTest::SetUp();
    Load({kKvn4520});
  }

  // From the device page, or from a confirmation page by "Configure Next
  // Device": the switch, `modeRadio` and `operationRadio`.
  static void ChooseMode(ModalDriver& run, int modeRadio, int operationRadio) {
    if (run.ActiveIndex() == kDevicePage) {
      ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    } else {
      ASSERT_TRUE(run.ClickButton(kConfigureNextButton));
    }
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(modeRadio));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(operationRadio));
    ASSERT_TRUE(run.PressNext());
  }

  // Back to the mode page, `modeRadio` and `operationRadio`.
  static void BackToMode(ModalDriver& run, int modeRadio, int operationRadio) {
    while (run.ActiveIndex() != kModePage)
      ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickButton(modeRadio));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(operationRadio));
    ASSERT_TRUE(run.PressNext());
  }

  // On the add-profile page: profile `id` of `kind`, added on its
  // definition page (a profile the page holds already is dropped there),
  // and Next: the profile confirmation page.
  static void StageProfile(ModalDriver& run, const char* id, Kind kind) {
    ASSERT_EQ(run.ActiveIndex(), kAddProfilePage);
    ASSERT_TRUE(WaitForAddProfileReaders(run));
    ASSERT_TRUE(run.PickCombo(kIdBox, id));
    if (kind == Kind::kEthernet) {
      ASSERT_TRUE(run.ClickButton(kEthernetRadio));
    } else {
      ASSERT_TRUE(run.ClickButton(kIpv4Radio));
      ASSERT_TRUE(run.PickCombo(kProtocolBox, "TCP"));
    }
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kind == Kind::kEthernet ? kEthernetProfilePage : kIpv4ProfilePage);
    ASSERT_TRUE(run.ClickButton(kDefinitionAdd));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kProfileConfirmPage);
  }

  // "Apply to Switch" on the confirmation page shown: the status shown and
  // the profile rows written, as "<table>/<ID>" in the order sent (the
  // table's OID after ...171.12.9.), then the save's OID.
  std::vector<std::string> Apply(ModalDriver& run, const std::string& status) {
    const std::size_t before = agent_->Find(kSwitch)->SetLog().size();
    EXPECT_TRUE(run.ClickButton(kApplyButton));
    EXPECT_EQ(run.ListRows(kDeviceStatusList), (Rows{{kSwitch, "KVN4520", status}}));
    const std::vector<std::string> oids = SetOids(*agent_->Find(kSwitch));
    std::vector<std::string> written;
    for (std::size_t i = before; i < oids.size(); ++i) {
      const std::string& oid = oids[i];
      const std::string prefix = "1.3.6.1.4.1.171.12.9.";
      if (oid.rfind(prefix, 0) != 0) {
        written.push_back(oid);
        continue;
      }
      // <table>.<column>.<ID>, or <table>.<column>.<profile ID>.<access ID>.
      std::vector<std::string> arcs;
      std::string rest = oid.substr(prefix.size());
      for (std::size_t dot; (dot = rest.find('.')) != std::string::npos; rest.erase(0, dot + 1))
        arcs.push_back(rest.substr(0, dot));
      arcs.push_back(rest);
      const bool rule = arcs[0] == "3" || arcs[0] == "5";
      const std::size_t indexArcs = rule ? 2 : 1;
      std::string table;
      for (std::size_t a = 0; a + indexArcs + 1 < arcs.size(); ++a)
        table += (a ? "." : "") + arcs[a];
      std::string index = arcs[arcs.size() - indexArcs];
      if (rule)
        index += "." + arcs.back();
      const std::string row = table + "/" + index;
      if (written.empty() || written.back() != row)
        written.push_back(row);
    }
    return written;
  }
};

// Access profile 5 (Ethernet) or 6 (IPv4, out of the CPU mode's IDs) staged
// and not applied; then, in the CPU mode, the person's own profile 4: the
// confirmation page lists only it, and Apply writes it alone, in the CPU
// table, and saves.
TEST_F(ModeChange, AProfileStagedInTheAccessModeIsNeverListedNorWrittenInTheCpuMode) {
  const struct {
    Kind kind;
    const char* accessId;
    Rows accessListed;
    Rows cpuListed;
    std::vector<std::string> written;
  } cases[] = {
      {Kind::kEthernet,
       "5",
       {{"5", "Ethernet", "ACL"}},
       {{"4", "Ethernet", "CPU ACL"}},
       {"4.1.1/4", kSaveOid}},
      {Kind::kIpv4Tcp,
       "6",
       {{"6", "IPv4", "ACL"}},
       {{"4", "IPv4", "CPU ACL"}},
       {"4.2.1/4", kSaveOid}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accessId);
    ResetAgent();
    Load({kKvn4520});
    ASSERT_TRUE(DeleteProfileStagingFiles());
    Run(kLab, [&](ModalDriver& run) {
      ChooseMode(run, kChoiceRadio1, kChoiceRadio1);
      StageProfile(run, c.accessId, c.kind);
      EXPECT_EQ(run.ListRows(kProfileList), c.accessListed);

      ChooseMode(run, kChoiceRadio2, kChoiceRadio1);  // "Create CPU Profile"
      StageProfile(run, "4", c.kind);
      EXPECT_EQ(run.ListRows(kProfileList), c.cpuListed);
      EXPECT_EQ(Apply(run, "Success"), c.written);
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

// Access profiles 5 (Ethernet) and 6 (IPv4) staged, CPU profile 4 staged,
// back to the access mode by the mode page and an Ethernet profile 4 staged
// (the switch's IPv6 profile 4 destroyed first, so that an ID is free: 5 and
// 6, pending, are not offered again): the access confirmation lists 4, 5
// and 6 (the Ethernet page visited again, the IPv4 page not) and writes
// them; the CPU mode's 4 waits for its own apply, with a CPU profile 5
// staged beside it (its 4, pending, not offered again).
TEST_F(ModeChange, AChangeOfModeKeepsWhatEachModeStaged) {
  framework::SwitchWriter destroy(kSwitch, "write-51");
  ASSERT_TRUE(destroy.Send({framework::IntegerBinding("1.3.6.1.4.1.171.12.9.2.4.1.7.4", "6")}));
  Run(kLab, [&](ModalDriver& run) {
    ChooseMode(run, kChoiceRadio1, kChoiceRadio1);
    StageProfile(run, "5", Kind::kEthernet);
    ChooseMode(run, kChoiceRadio1, kChoiceRadio1);
    StageProfile(run, "6", Kind::kIpv4Tcp);
    ASSERT_EQ(run.ListRows(kProfileList), (Rows{{"5", "Ethernet", "ACL"}, {"6", "IPv4", "ACL"}}));

    ChooseMode(run, kChoiceRadio2, kChoiceRadio1);
    StageProfile(run, "4", Kind::kEthernet);
    ASSERT_EQ(run.ListRows(kProfileList), (Rows{{"4", "Ethernet", "CPU ACL"}}));

    // The CPU mode, Back to the mode page, the access mode again.
    ChooseMode(run, kChoiceRadio2, kChoiceRadio1);
    BackToMode(run, kChoiceRadio1, kChoiceRadio1);
    ASSERT_TRUE(WaitForAddProfileReaders(run));
    EXPECT_EQ(run.ComboEntries(kIdBox), std::vector<std::string>{"4"});
    StageProfile(run, "4", Kind::kEthernet);
    EXPECT_EQ(run.ListRows(kProfileList),
              (Rows{{"4", "Ethernet", "ACL"}, {"5", "Ethernet", "ACL"}, {"6", "IPv4", "ACL"}}));
    EXPECT_EQ(Apply(run, "Succeed"),
              (std::vector<std::string>{"2.1.1/5", "2.1.1/4", "2.2.1/6", kSaveOid}));

    ChooseMode(run, kChoiceRadio2, kChoiceRadio1);
    ASSERT_TRUE(WaitForAddProfileReaders(run));
    EXPECT_EQ(run.ComboEntries(kIdBox), std::vector<std::string>{"5"});
    StageProfile(run, "5", Kind::kIpv4Tcp);
    EXPECT_EQ(run.ListRows(kProfileList),
              (Rows{{"4", "Ethernet", "CPU ACL"}, {"5", "IPv4", "CPU ACL"}}))
        << "the access apply took none of the CPU mode's rows";
    EXPECT_EQ(Apply(run, "Success"), (std::vector<std::string>{"4.1.1/4", "4.2.1/5", kSaveOid}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// A rule staged in the access mode is still staged after the CPU mode and
// back, though the page it was staged on is not visited again: the rule
// confirmation page, reached from the IPv6 rule page, lists it and writes
// it.
TEST_F(ModeChange, ARuleStagedBeforeAChangeOfModeIsStillStagedAfterIt) {
  // The rule profile selection page lists the switch's access profiles by
  // row: 1 and 2 Ethernet, 3 IPv4, 4 IPv6.
  constexpr int kEthernetProfileRow = 0;
  constexpr int kIpv6ProfileRow = 3;
  Run(kLab, [&](ModalDriver& run) {
    ChooseMode(run, kChoiceRadio1, kChoiceRadio2);
    ASSERT_EQ(run.ActiveIndex(), kRuleProfilePage);
    ASSERT_TRUE(run.ClickListCell(kRuleProfileList, kEthernetProfileRow, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kEthernetRulePage);
    ASSERT_TRUE(run.TypeText(kRuleAccessId, "7"));
    ASSERT_TRUE(run.TypeText(kRulePorts, "1-3"));
    ASSERT_TRUE(run.ClickButton(kEthernetRuleAdd));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kRuleConfirmPage);
    ASSERT_EQ(run.ListRows(kRuleList), (Rows{{"1", "7", "Ethernet", "permit"}}));

    ChooseMode(run, kChoiceRadio2, kChoiceRadio2);
    BackToMode(run, kChoiceRadio1, kChoiceRadio2);
    ASSERT_TRUE(run.ClickListCell(kRuleProfileList, kIpv6ProfileRow, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kIpv6RulePage);
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kRuleConfirmPage);
    EXPECT_EQ(run.ListRows(kRuleList), (Rows{{"1", "7", "Ethernet", "permit"}}));
    const std::vector<std::string> written = Apply(run, "Succeed");
    EXPECT_EQ(written, (std::vector<std::string>{"3.1.1/1.7", kSaveOid}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// A packet content profile of KVN4620 staged in the access mode (the chunk
// form, not applied) and the wizard taken back to the mode page: in the same
// mode the confirmation page still lists it; after a change to the CPU mode,
// whose packet content profiles have the offset form of the same file, it
// lists nothing and "Apply to Switch" sends the switch no profile.
TEST_F(StagingMode, AProfileStagedInOneModeIsNeverAppliedInTheOther) {
  struct Case {
    int modeRadio;  // chosen on the way back
    AclMode mode;
    Rows listed;
    const char* status;  // the mode's text for a switch that took everything
  };
  const Case cases[] = {
      {kChoiceRadio1, AclMode::kAccess, {{"6", "Packet Content", "ACL"}}, "Succeed"},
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
      SheetOf(run).State().m_strNewProfileId = "6";
      ASSERT_TRUE(SheetOf(run).SetActivePage(kPacketProfilePage));
      run.Pump();
      ASSERT_TRUE(run.ClickButton(kChunkBox));
      ASSERT_TRUE(run.ClickButton(kAddButton));
      ASSERT_TRUE(run.PressNext());
      ASSERT_EQ(run.ActiveIndex(), kProfileConfirmPage);
      ASSERT_EQ(run.ListRows(kProfileList), (Rows{{"6", "Packet Content", "ACL"}}));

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
