// The IPv4 profile definition page in a running wizard: the controls of each
// sub-type and model, the TCP flags, the rows it stages (read back by the
// confirmation page), the masks it refuses, and what lasts between
// activations.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/ipv4_profile_step.h"
#include "acl/wizard/profile_confirm_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {
namespace {

using namespace ipv4_ids;
using Rows = std::vector<std::vector<std::string>>;

constexpr int kUrg = 265;
constexpr int kAck = 266;
constexpr int kSyn = 269;
constexpr int kFin = 270;

class Ipv4ProfilePage : public AclWizardTest {
 protected:
  // Chooses the first switch of the opened submap and `mode`, then opens
  // the page for a new profile `id` of `subType`, as the add-profile page
  // hands it on.
  static void OpenPage(ModalDriver& run, int mode, int subType, const std::string& id,
                       const std::string& name = "") {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    Reopen(run, subType, id, name);
  }

  // Activates the page again for another new profile.
  static void Reopen(ModalDriver& run, int subType, const std::string& id,
                     const std::string& name = "") {
    ACLWizardState& state = SheetOf(run).State();
    state.m_nProfileSubType = subType;
    state.m_strNewProfileId = id;
    state.m_strNewProfileName = name;
    ASSERT_TRUE(SheetOf(run).SetActivePage(kProfileIdPage));
    ASSERT_TRUE(SheetOf(run).SetActivePage(kIpv4ProfilePage));
    run.Pump();
    ASSERT_EQ(run.ActiveIndex(), kIpv4ProfilePage);
  }

  static void Click(ModalDriver& run, std::initializer_list<int> ids) {
    for (const int id : ids)
      ASSERT_TRUE(run.ClickButton(id)) << id;
  }

  // The staged fields of the pending list's rows (the sub-type name is
  // not staged).
  static Rows PendingRows(ModalDriver& run) {
    Rows rows = run.ListRows(kPendingList);
    for (auto& row : rows)
      row.resize(22);
    return rows;
  }
};

TEST_F(Ipv4ProfilePage, StagesTheProfilesOfEachSubTypeForTheConfirmationPage) {
  Run(kCases, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode, kTcpSubType, "5", "web");
    EXPECT_EQ(run.Text(kTcpGroup), "TCP");
    Click(run, {kTcpBox, kSourcePortBox, kDestinationPortBox, kTcpFlagsBox, kUrg, kSyn});
    EXPECT_EQ(run.Text(kFlagValueEdit), "34");
    ASSERT_TRUE(run.TypeText(kSourceEdit, "ff"));
    ASSERT_TRUE(run.TypeText(kDestinationEdit, "FF00"));
    Click(run, {kVlanBox, kDestinationIpBox});
    ASSERT_TRUE(run.TypeText(kDestinationIp, "255.255.255.0"));
    Click(run, {kAddButton});
    // The same profile ID again: dropped without a word.
    Click(run, {kDscpBox, kAddButton});

    Reopen(run, kIcmpSubType, "6");
    EXPECT_EQ(run.Text(kSubTypeGroup), "ICMP");
    EXPECT_EQ(run.Text(kFlagValueEdit), "");
    Click(run, {kIcmpBox, kIcmpTypeBox, kAddButton});

    Reopen(run, kUdpSubType, "7");
    Click(run, {kUdpBox, kSourcePortBox});
    ASSERT_TRUE(run.TypeText(kSourceEdit, "80"));
    Click(run, {kAddButton});

    Reopen(run, kProtocolIdSubType, "8");
    EXPECT_EQ(run.Text(kSubTypeGroup), "Protocol ID");
    Click(run, {kProtocolIdBox, kUserDefineBox});
    ASSERT_TRUE(run.TypeText(kSourceEdit, "17"));
    ASSERT_TRUE(run.TypeText(kDestinationEdit, "FFFF"));
    Click(run, {kAddButton});

    const Rows expected = {
        {"5", "1", "2", "",  "255.255.255.0", "2", "4", "1", "", "4", "", "00ff", "FF00", "1", "34",
         "2", "",  "",  "4", "web",           "",  ""},
        {"6", "2", "1", "",  "",  "2", "2", "2", "", "", "",
         "",  "",  "2", "0", "2", "",  "",  "4", "", "", ""},
        {"7",    "2", "1", "",  "",  "2", "5", "1", "", "3", "3",
         "0080", "",  "2", "0", "2", "",  "",  "4", "", "",  ""},
        {"8", "2", "1", "",  "",  "2",  "6",        "1", "", "", "",
         "",  "",  "2", "0", "1", "17", "0000FFFF", "4", "", "", ""},
    };
    EXPECT_EQ(PendingRows(run), expected);
    EXPECT_EQ(run.ListRows(kPendingList)[3][22], "Protocol ID");

    // A click on the TCP row shows it: its sub-type, boxes, masks and the
    // IP mask it holds.
    ASSERT_TRUE(run.ClickListCell(kPendingList, 0, 0));
    EXPECT_TRUE(run.IsVisible(kTcpGroup));
    EXPECT_FALSE(run.IsVisible(kProtocolIdBox));
    EXPECT_EQ(run.Check(kTcpBox), BST_CHECKED);
    EXPECT_EQ(run.Check(kSourcePortBox), BST_CHECKED);
    EXPECT_EQ(run.Text(kSourceEdit), "00ff");
    EXPECT_EQ(run.Text(kDestinationEdit), "FF00");
    EXPECT_EQ(run.Check(kDestinationIpBox), BST_CHECKED);
    EXPECT_TRUE(run.IsEnabled(kDestinationIp));
    EXPECT_EQ(run.Text(kDestinationIp), "255.255.255.0");
    EXPECT_FALSE(run.IsEnabled(kSourceIp));

    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kProfileConfirmPage);
    EXPECT_EQ(SheetOf(run).State().m_nProfileType, kIpv4ProfileType);
    // The confirmation page reads back what was staged.
    const PendingLists& read = PageOf<CACLApply>(run, kProfileConfirmPage).m_pending;
    EXPECT_EQ(read[static_cast<std::size_t>(ProfileList::kIpv4)], expected);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Ipv4ProfilePage, SubTypesAndModelsDecideWhatIsShown) {
  struct Case {
    int mode;
    int subType;
    std::vector<int> shown;
    std::vector<int> hidden;
    bool vlanEnabled;
  };
  const Case cases[] = {
      // KVN4520 in access mode: no ICMP/IGMP options, no VLAN.
      {kAccessProfileMode,
       kIcmpSubType,
       {kIcmpBox, kSubTypeGroup},
       {kIcmpTypeBox, kIcmpCodeBox, kTcpGroup, kSourceEdit, kTcpBox},
       false},
      {kAccessProfileMode, kIgmpSubType, {kIgmpBox}, {kIgmpTypeBox, kIcmpBox}, false},
      {kCpuProfileMode, kIcmpSubType, {kIcmpBox, kIcmpTypeBox, kIcmpCodeBox}, {kIgmpBox}, true},
      {kCpuProfileMode,
       kTcpSubType,
       {kTcpGroup, kTcpBox, kSourcePortBox, kTcpFlagsBox, kCheckAllBox, kFin, kFlagValueEdit},
       {kSubTypeGroup, kUdpBox, kProtocolIdBox, kIcmpBox},
       true},
      {kCpuProfileMode,
       kUdpSubType,
       {kUdpBox, kSourcePortBox, kDestinationEdit},
       {kTcpBox, kTcpFlagsBox, kFlagValueEdit, kUserDefineBox},
       true},
      {kCpuProfileMode,
       kProtocolIdSubType,
       {kProtocolIdBox, kUserDefineBox, kSourceEdit},
       {kSourcePortBox, kTcpFlagsBox, kWideMaskEdits[0]},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " sub-type " + std::to_string(c.subType));
    Run(kLab, [&](ModalDriver& run) {
      OpenPage(run, c.mode, c.subType, "3");
      for (const int id : c.shown)
        EXPECT_TRUE(run.IsVisible(id)) << id;
      for (const int id : c.hidden)
        EXPECT_FALSE(run.IsVisible(id)) << id;
      EXPECT_EQ(run.IsEnabled(kVlanBox), c.vlanEnabled);
      EXPECT_FALSE(run.IsEnabled(kSourceIp));
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

TEST_F(Ipv4ProfilePage, RefusesMasksThatAreNotHexAndTextsThatCannotBeStaged) {
  struct Case {
    int subType;
    std::vector<int> boxes;
    int edit;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {kTcpSubType,
       {kSourcePortBox},
       kSourceEdit,
       "FG",
       "A port mask is up to 4 hex digits (0-FFFF)."},
      {kUdpSubType,
       {kDestinationPortBox},
       kDestinationEdit,
       "-1",
       "A port mask is up to 4 hex digits (0-FFFF)."},
      {kProtocolIdSubType,
       {kUserDefineBox},
       kDestinationEdit,
       "0x1F",
       "The user-defined mask is up to 8 hex digits in each box (0-FFFFFFFF)."},
      {kProtocolIdSubType,
       {kProtocolIdBox},
       kSourceEdit,
       "1?",
       "The text may not hold \"?\" or control characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Run(kLab, [&](ModalDriver& run) {
      OpenPage(run, kCpuProfileMode, c.subType, "3");
      for (const int id : c.boxes)
        ASSERT_TRUE(run.ClickButton(id));
      ASSERT_TRUE(run.TypeText(c.edit, c.text));
      ui_.QueueAnswer(IDOK);
      const std::size_t before = ui_.MessageBoxes().size();
      ASSERT_TRUE(run.ClickButton(kAddButton));
      ASSERT_EQ(ui_.MessageBoxes().size(), before + 1);
      EXPECT_EQ(ui_.MessageBoxes().back().text, c.message);
      EXPECT_TRUE(run.ListRows(kPendingList).empty());
      EXPECT_EQ(run.Text(c.edit), c.text) << "the form keeps its input";
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

TEST_F(Ipv4ProfilePage, WhatAnActivationClearsAndWhatItKeeps) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kCpuProfileMode, kProtocolIdSubType, "3");
    Click(run, {kUserDefineBox, kProtocolIdBox});
    ASSERT_TRUE(run.TypeText(kDestinationEdit, "ABCD"));
    Click(run, {kAddButton});

    // "User Define" keeps its check; the protocol ID box and the texts go.
    Reopen(run, kProtocolIdSubType, "4");
    EXPECT_EQ(run.Check(kUserDefineBox), BST_CHECKED);
    EXPECT_TRUE(run.IsEnabled(kDestinationEdit));
    EXPECT_EQ(run.Check(kProtocolIdBox), BST_UNCHECKED);
    EXPECT_FALSE(run.IsEnabled(kSourceEdit)) << "no edit stays enabled under an unchecked box";
    EXPECT_EQ(run.Text(kDestinationEdit), "");

    // The flags and their value start again from nothing.
    Reopen(run, kTcpSubType, "4");
    Click(run, {kTcpFlagsBox, kUrg, kAck});
    EXPECT_EQ(run.Text(kFlagValueEdit), "48");
    Click(run, {kAddButton});
    Reopen(run, kTcpSubType, "9");
    EXPECT_EQ(run.Check(kUrg), BST_UNCHECKED);
    EXPECT_FALSE(run.IsEnabled(kUrg));
    Click(run, {kTcpFlagsBox, kFin});
    EXPECT_EQ(run.Text(kFlagValueEdit), "1");
    Click(run, {kCheckAllBox});
    EXPECT_EQ(run.Text(kFlagValueEdit), "63");
    Click(run, {kCheckAllBox, kFin});
    EXPECT_EQ(run.Text(kFlagValueEdit), "1");

    // A row with the value 48 checks its two flags and shows its value; the
    // next flag counts from the boxes.
    ASSERT_TRUE(run.ClickListCell(kPendingList, 1, 0));
    EXPECT_EQ(run.Check(kTcpFlagsBox), BST_CHECKED);
    EXPECT_EQ(run.Text(kFlagValueEdit), "48");
    EXPECT_EQ(run.Check(kFin), BST_UNCHECKED);
    EXPECT_EQ(run.Check(kUrg), BST_CHECKED);
    Click(run, {kSyn});
    EXPECT_EQ(run.Text(kFlagValueEdit), "50");

    // The protocol-ID row brings back its sub-type and its texts; User
    // Define keeps its state.
    ASSERT_TRUE(run.ClickListCell(kPendingList, 0, 0));
    EXPECT_EQ(run.Check(kUserDefineBox), BST_CHECKED);
    Click(run, {kUserDefineBox});
    EXPECT_FALSE(run.IsEnabled(kDestinationEdit));
    ASSERT_TRUE(run.ClickListCell(kPendingList, 0, 0));
    EXPECT_TRUE(run.IsVisible(kProtocolIdBox));
    EXPECT_FALSE(run.IsVisible(kTcpBox));
    EXPECT_EQ(run.Check(kProtocolIdBox), BST_CHECKED);
    EXPECT_EQ(run.Check(kUserDefineBox), BST_UNCHECKED);
    EXPECT_EQ(run.Text(kDestinationEdit), "0000ABCD");
    EXPECT_EQ(run.Check(kTcpFlagsBox), BST_UNCHECKED);

    // An apply empties the list once; rows added afterwards stay.
    SheetOf(run).State().MarkProfilesApplied(SheetOf(run).State().m_nAclMode);
    Reopen(run, kTcpSubType, "10");
    EXPECT_TRUE(run.ListRows(kPendingList).empty());
    Click(run, {kAddButton});
    Reopen(run, kTcpSubType, "11");
    EXPECT_EQ(run.ListRows(kPendingList).size(), 1u);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// "TCP Flag Bits" ticked and no flag clicked: the row carries the sum of the
// boxes, 0, and the switch is sent it. The flag value edit only shows that
// sum: nothing typed there could go anywhere.
TEST_F(Ipv4ProfilePage, TcpFlagBitsWithoutAFlagStageZeroForTheSwitch) {
  constexpr const char* kSwitch = "10.0.5.1";
  Load({{kSwitch, "KVN4520", "write-51", "read-51"}});
  AclOidTable oids;
  ASSERT_TRUE(LoadAclOids(AclOidPage::kProfileConfirm, AclMode::kAccess, "KVN4520", oids));
  // Field 14, TCPFlagBitMask, goes to slot 15.
  const std::string flagMaskOid = oids.At(OidArray::kIpv4, 14) + ".5";
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode, kTcpSubType, "5");
    Click(run, {kTcpBox, kTcpFlagsBox});
    EXPECT_EQ(run.Text(kFlagValueEdit), "");
    EXPECT_FALSE(run.TypeText(kFlagValueEdit, "3"));
    Click(run, {kAddButton});
    ASSERT_EQ(PendingRows(run).size(), 1u);
    EXPECT_EQ(PendingRows(run)[0][13], "1");
    EXPECT_EQ(PendingRows(run)[0][14], "0");
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kProfileConfirmPage);
    ASSERT_TRUE(run.ClickButton(350));  // "Apply to Switch"
    EXPECT_EQ(run.ListRows(367), (Rows{{kSwitch, "KVN4520", "Succeed"}}));
    EXPECT_TRUE(run.PressCancel());
  });
  std::vector<std::int64_t> sent;
  for (const auto& set : agent_->Find(kSwitch)->SetLog()) {
    if (platform::snmp::FormatOid(set.binding.oid) == flagMaskOid)
      sent.push_back(set.binding.value.number);
  }
  EXPECT_EQ(sent, std::vector<std::int64_t>{0}) << flagMaskOid;
  ASSERT_EQ(ui_.Errors().size(), 1u) << "the flag value edit took no typing";
}

// A pending TCP row clicked on a later visit and added under a new ID: the
// six flag boxes take the row's value, so the boxes, the value shown, the row
// staged, the confirmation page and the switch all have the same flags.
TEST_F(Ipv4ProfilePage, AClickedRowsFlagsAreTheOnesShownStagedAndSent) {
  constexpr const char* kSwitch = "10.0.5.1";
  constexpr int kProfileList = 296;
  const struct {
    std::vector<int> clicked;  // after "TCP Flag Bits"; none: that box alone
    bool flagBits;
    const char* value;
    std::vector<int> checked;
  } cases[] = {
      {{kUrg, kAck}, true, "48", {kUrg, kAck}},
      {{kCheckAllBox}, true, "63", {kCheckAllBox, kUrg, kAck, 267, 268, kSyn, kFin}},
      {{kFin}, true, "1", {kFin}},
      {{}, true, "0", {}},
      {{kUrg, kTcpFlagsBox}, false, "0", {}},
  };
  AclOidTable oids;
  ASSERT_TRUE(LoadAclOids(AclOidPage::kProfileConfirm, AclMode::kAccess, "KVN4520", oids));
  // Fields 13 and 14, TCPFlagBit and TCPFlagBitMask, go to slots 14 and 15.
  const std::string flagBitOid = oids.At(OidArray::kIpv4, 13);
  const std::string flagMaskOid = oids.At(OidArray::kIpv4, 14);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ResetAgent();
    Load({{kSwitch, "KVN4520", "write-51", "read-51"}});
    Run(kLab, [&](ModalDriver& run) {
      OpenPage(run, kAccessProfileMode, kTcpSubType, "5");
      Click(run, {kTcpBox, kTcpFlagsBox});
      for (const int box : c.clicked)
        ASSERT_TRUE(run.ClickButton(box)) << box;
      Click(run, {kAddButton});

      Reopen(run, kTcpSubType, "6");
      ASSERT_TRUE(run.ClickListCell(kPendingList, 0, 0));
      EXPECT_EQ(run.Check(kTcpFlagsBox), c.flagBits ? BST_CHECKED : BST_UNCHECKED);
      EXPECT_EQ(run.Text(kFlagValueEdit), c.value);
      for (const int box : {kCheckAllBox, kUrg, kAck, 267, 268, kSyn, kFin}) {
        const bool checked = std::find(c.checked.begin(), c.checked.end(), box) != c.checked.end();
        EXPECT_EQ(run.Check(box), checked ? BST_CHECKED : BST_UNCHECKED) << box;
      }
      Click(run, {kAddButton});
      const Rows staged = PendingRows(run);
      ASSERT_EQ(staged.size(), 2u);
      EXPECT_EQ(staged[1][13], staged[0][13]);
      EXPECT_EQ(staged[1][14], c.value);

      ASSERT_TRUE(run.PressNext());
      ASSERT_EQ(run.ActiveIndex(), kProfileConfirmPage);
      EXPECT_EQ(run.ListRows(kProfileList), (Rows{{"5", "IPv4", "ACL"}, {"6", "IPv4", "ACL"}}));
      ASSERT_TRUE(run.ClickButton(350));  // "Apply to Switch"
      EXPECT_EQ(run.ListRows(367), (Rows{{kSwitch, "KVN4520", "Succeed"}}));
      EXPECT_TRUE(run.PressCancel());
    });
    std::vector<std::string> sent;
    for (const auto& set : agent_->Find(kSwitch)->SetLog()) {
      const std::string oid = platform::snmp::FormatOid(set.binding.oid);
      for (const std::string& column : {flagBitOid, flagMaskOid}) {
        if (oid.rfind(column + ".", 0) == 0)
          sent.push_back(oid.substr(column.size()) + "=" +
                         std::to_string(set.binding.value.number));
      }
    }
    const std::string bit = c.flagBits ? "1" : "2";
    const std::string value = c.value;
    EXPECT_EQ(sent,
              (std::vector<std::string>{".5=" + bit, ".5=" + value, ".6=" + bit, ".6=" + value}));
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
