// The Ethernet profile definition page in a running wizard: the rows it
// stages for each form (read back as the confirmation page reads them), the
// masks it refuses, the boxes the sub-type and the model leave usable, the
// row a click shows, and the way out by Next and Back.
#include <filesystem>
#include <string>
#include <vector>

#include "acl/staging/pending_profiles.h"
#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/ethernet_profile_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {
namespace {

constexpr int kSrcBox = 277;
constexpr int kSrcEdit = 292;
constexpr int kDstBox = 278;
constexpr int kDstEdit = 293;
constexpr int kEthernetTypeBox = 279;
constexpr int kVlanBox = 280;
constexpr int k8021PBox = 249;
constexpr int kAdd = 205;
constexpr int kDelete = 221;
constexpr int kPending = 210;

constexpr int kTagged = 2;
constexpr int kUntagged = 1;

using Rows = std::vector<std::vector<std::string>>;

// What the user sets for one profile: the boxes to tick and the texts.
struct Form {
  const char* id;
  int subType = kTagged;
  const char* name = "";
  const char* source = nullptr;       // ticks the source box and types this
  const char* destination = nullptr;  // the same for the destination
  bool vlan = false;
  bool use8021P = false;
  bool ethernetType = false;
};

class EthernetProfilePage : public AclWizardTest {
 protected:
  // Chooses the submap's first switch and `mode`.
  static void ChooseSwitch(ModalDriver& run, int mode) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
  }

  // Opens the page as the add-profile page's Next does for `form`'s
  // profile, then fills the form in.
  static void Open(ModalDriver& run, const Form& form) {
    ACLWizardState& state = SheetOf(run).State();
    state.m_strNewProfileId = form.id;
    state.m_strNewProfileName = form.name;
    state.m_nProfileSubType = form.subType;
    ASSERT_TRUE(SheetOf(run).SetActivePage(kEthernetProfilePage));
    run.Pump();
    ASSERT_EQ(run.ActiveIndex(), kEthernetProfilePage);
  }

  static void Fill(ModalDriver& run, const Form& form) {
    for (const auto& [box, edit, text] :
         {std::tuple{kSrcBox, kSrcEdit, form.source}, {kDstBox, kDstEdit, form.destination}}) {
      if (text == nullptr)
        continue;
      ASSERT_TRUE(run.ClickButton(box));
      ASSERT_TRUE(run.TypeText(edit, text));
    }
    for (const auto& [box, ticked] : {std::pair{kVlanBox, form.vlan},
                                      {k8021PBox, form.use8021P},
                                      {kEthernetTypeBox, form.ethernetType}}) {
      if (ticked) {
        ASSERT_TRUE(run.ClickButton(box));
      }
    }
  }

  static void Add(ModalDriver& run, const Form& form) {
    Open(run, form);
    Fill(run, form);
    ASSERT_TRUE(run.ClickButton(kAdd));
  }

  static Rows Staged() {
    auto rows = ReadStagingFile(StagingKind::kEthernetProfiles, AclMode::kAccess);
    EXPECT_TRUE(rows.ok());
    return rows ? Rows(rows->begin(), rows->end()) : Rows{};
  }
};

TEST_F(EthernetProfilePage, StagesOneRowPerProfileAsTheConfirmationPageReadsIt) {
  struct Case {
    Form form;
    std::vector<std::string> row;
  };
  const Case cases[] = {
      // The source mask alone, in lower case: kept as typed.
      {{.id = "1", .source = "0011aabbccdd"},
       {"1", "2", "3", "0011aabbccdd", "", "2", "2", "4", "", ""}},
      {{.id = "2", .destination = "FFFFFFFFFFFF", .ethernetType = true},
       {"2", "2", "2", "", "FFFFFFFFFFFF", "2", "1", "4", "", ""}},
      {{.id = "3",
        .source = "001122334455",
        .destination = "FFFFFF000000",
        .vlan = true,
        .use8021P = true,
        .ethernetType = true},
       {"3", "1", "4", "001122334455", "FFFFFF000000", "1", "1", "4", "", ""}},
      {{.id = "4", .name = "web", .vlan = true}, {"4", "1", "1", "", "", "2", "2", "4", "web", ""}},
      // Untagged: VLAN and 802.1P cannot be ticked.
      {{.id = "5", .subType = kUntagged, .ethernetType = true},
       {"5", "2", "1", "", "", "2", "1", "4", "", ""}},
  };
  Run(kLab, [&](ModalDriver& run) {
    ChooseSwitch(run, kAccessProfileMode);
    Rows expected;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.form.id);
      Add(run, c.form);
      expected.push_back(c.row);
    }
    // A box ticked, a mask typed, the box unticked again: no mask.
    Open(run, {.id = "6"});
    ASSERT_TRUE(run.ClickButton(kSrcBox));
    ASSERT_TRUE(run.TypeText(kSrcEdit, "0011AABBCCDD"));
    ASSERT_TRUE(run.ClickButton(kSrcBox));
    EXPECT_FALSE(run.IsEnabled(kSrcEdit));
    ASSERT_TRUE(run.ClickButton(kAdd));
    expected.push_back({"6", "2", "1", "", "", "2", "2", "4", "", ""});
    // The same ID again, with other boxes: dropped without a word.
    Add(run, {.id = "3", .ethernetType = true});
    EXPECT_EQ(run.ListRows(kPending), expected);

    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kProfileConfirmPage);
    EXPECT_EQ(SheetOf(run).State().m_nProfileType, kEthernetProfileType);
    EXPECT_EQ(Staged(), expected);
    const auto pending = ReadPendingProfiles(AclMode::kAccess, "KVN4520");
    ASSERT_TRUE(pending.ok());
    EXPECT_EQ((*pending)[static_cast<std::size_t>(ProfileList::kEthernet)], expected);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(EthernetProfilePage, RefusesAMaskThatIsNotTwelveHexDigitsAndANameTheFileCannotHold) {
  struct Case {
    const char* source;
    const char* destination;
  };
  const Case cases[] = {
      {"0011AABB", nullptr},
      {nullptr, "0011AABBCCDG"},
      {"0011-AABBCC", nullptr},
      {"001122334455", ""},
  };
  Run(kLab, [&](ModalDriver& run) {
    ChooseSwitch(run, kAccessProfileMode);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.source ? c.source : c.destination);
      const Form form{.id = "7", .source = c.source, .destination = c.destination};
      Open(run, form);
      Fill(run, form);
      ui_.QueueAnswer(IDOK);
      const std::size_t before = ui_.MessageBoxes().size();
      ASSERT_TRUE(run.ClickButton(kAdd));
      ASSERT_EQ(ui_.MessageBoxes().size(), before + 1);
      EXPECT_EQ(ui_.MessageBoxes().back().text, "Invalid MAC Address !");
      EXPECT_TRUE(run.ListRows(kPending).empty());
      EXPECT_EQ(run.Text(kSrcEdit), c.source ? c.source : "") << "the input stays";
    }
    // A name that could not go into the staging file (typed on the
    // add-profile page) is refused at Add.
    const Form named{.id = "8", .name = "web?"};
    Open(run, named);
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.ClickButton(kAdd));
    EXPECT_EQ(ui_.MessageBoxes().back().text, "The text may not hold \"?\" or control characters.");
    EXPECT_TRUE(run.ListRows(kPending).empty());
    // A pending ID is dropped before its masks are looked at.
    Add(run, {.id = "7"});
    const std::size_t before = ui_.MessageBoxes().size();
    Add(run, {.id = "7", .source = "bad"});
    EXPECT_EQ(ui_.MessageBoxes().size(), before);
    EXPECT_EQ(run.ListRows(kPending).size(), 1u);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(EthernetProfilePage, SubTypeAndModelDecideWhichBoxesCanBeTicked) {
  struct Case {
    LONG submap;
    int mode;
    int subType;
    bool vlan;
    bool use8021P;
  };
  const Case cases[] = {
      {kLab, kAccessProfileMode, kTagged, true, true},
      {kLab, kAccessProfileMode, kUntagged, false, false},
      // The KVN4620's CPU table has no 802.1P column.
      {kSimulated, kCpuProfileMode, kTagged, true, false},
      {kSimulated, kAccessProfileMode, kTagged, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.submap << " mode " << c.mode << " sub-type " << c.subType);
    Run(c.submap, [&](ModalDriver& run) {
      ChooseSwitch(run, c.mode);
      Open(run, {.id = "1", .subType = c.subType});
      EXPECT_EQ(run.IsEnabled(kVlanBox), c.vlan);
      EXPECT_EQ(run.IsEnabled(k8021PBox), c.use8021P);
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

TEST_F(EthernetProfilePage, AClickShowsTheRowAndDeleteRemovesIt) {
  Run(kLab, [&](ModalDriver& run) {
    ChooseSwitch(run, kAccessProfileMode);
    Add(run, {.id = "1", .destination = "00000000FFFF", .use8021P = true});
    Add(run, {.id = "2", .source = "0011AABBCCDD", .vlan = true});
    // Activation clears the form.
    Open(run, {.id = "3"});
    EXPECT_EQ(run.Check(kSrcBox), BST_UNCHECKED);
    EXPECT_EQ(run.Text(kSrcEdit), "");

    ASSERT_TRUE(run.ClickListCell(kPending, 0, 0));
    EXPECT_EQ(run.Check(kDstBox), BST_CHECKED);
    EXPECT_EQ(run.Text(kDstEdit), "00000000FFFF");
    EXPECT_TRUE(run.IsEnabled(kDstEdit));
    EXPECT_EQ(run.Check(kSrcBox), BST_UNCHECKED);
    EXPECT_FALSE(run.IsEnabled(kSrcEdit));
    EXPECT_EQ(run.Check(k8021PBox), BST_CHECKED);
    EXPECT_EQ(run.Check(kVlanBox), BST_UNCHECKED);

    ASSERT_TRUE(run.ClickListCell(kPending, 1, 0));
    EXPECT_EQ(run.Check(kSrcBox), BST_CHECKED);
    EXPECT_EQ(run.Text(kSrcEdit), "0011AABBCCDD");
    EXPECT_EQ(run.Check(kDstBox), BST_UNCHECKED);
    EXPECT_EQ(run.Text(kDstEdit), "");
    EXPECT_EQ(run.Check(kVlanBox), BST_CHECKED);

    ASSERT_TRUE(run.ClickButton(kDelete));
    EXPECT_EQ(run.ListRows(kPending),
              (Rows{{"1", "2", "2", "", "00000000FFFF", "1", "2", "4", "", ""}}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(EthernetProfilePage, BackGoesToTheAddProfilePageAndAnApplyEmptiesTheListOnce) {
  Run(kLab, [&](ModalDriver& run) {
    ChooseSwitch(run, kAccessProfileMode);
    Add(run, {.id = "1"});
    ASSERT_TRUE(run.PressBack());
    EXPECT_EQ(run.ActiveIndex(), kAddProfilePage);
    // Back again without an apply: the row is still there.
    Open(run, {.id = "2"});
    EXPECT_EQ(run.ListRows(kPending).size(), 1u);
    // Nothing pending but the file written: an empty one.
    ASSERT_TRUE(run.ClickListCell(kPending, 0, 0));
    ASSERT_TRUE(run.ClickButton(kDelete));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kProfileConfirmPage);
    EXPECT_TRUE(std::filesystem::exists("ACLEthernet.ini"));
    EXPECT_TRUE(Staged().empty());

    Add(run, {.id = "3"});
    SheetOf(run).State().MarkProfilesApplied(SheetOf(run).State().m_nAclMode);
    Open(run, {.id = "4"});
    EXPECT_TRUE(run.ListRows(kPending).empty()) << "emptied after the apply";
    ASSERT_TRUE(run.ClickButton(kAdd));
    Open(run, {.id = "5"});
    EXPECT_EQ(run.ListRows(kPending).size(), 1u) << "rows added since the apply stay";
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
