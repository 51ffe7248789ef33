// The IPv6 profile definition page in a running wizard on a KVN4520: the
// rows it stages (read back as the confirmation page reads them), the masks
// it refuses, the form kept between visits and cleared after an apply, the
// row a click shows, and the way out by Next and Back.
#include <string>
#include <vector>

#include "acl/staging/pending_profiles.h"
#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/ipv6_profile_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {
namespace {

// Dialog control IDs the tests drive. Each of the source and destination boxes enables its own
// edit (kSrcBox with kSrcEdit, kDstBox with kDstEdit), as the later tests check through IsEnabled.
// kPending is the list of rows staged on the page.
constexpr int kClassBox = 305;
constexpr int kFlowLabelBox = 306;
constexpr int kSrcBox = 251;
constexpr int kDstBox = 253;
constexpr int kSrcEdit = 245;
constexpr int kDstEdit = 247;
constexpr int kAdd = 205;
constexpr int kDelete = 352;
constexpr int kPending = 210;

using Rows = std::vector<std::vector<std::string>>;

// One profile as the tests enter it. Open writes id and name into the wizard state rather than
// into controls. A null source or destination leaves that box unticked.
struct Form {
  const char* id;
  const char* name = "";
  const char* source = nullptr;       // ticks the source box and types this
  const char* destination = nullptr;  // the same for the destination
  bool useClass = false;
  bool flowLabel = false;
};

class Ipv6ProfilePage : public AclWizardTest {
 protected:
  // Ticks the first switch, then takes the first choice. The rows it stages are the ones Staged
  // reads back in access mode.
  static void ChooseSwitch(ModalDriver& run) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio1));
    ASSERT_TRUE(run.PressNext());
  }

  // ID and name are set in the wizard state before the jump, so the page finds them when it
  // activates. Pump lets the page handle its activation before the index is checked.
  static void Open(ModalDriver& run, const Form& form) {
    ACLWizardState& state = SheetOf(run).State();
    state.m_strNewProfileId = form.id;
    state.m_strNewProfileName = form.name;
    ASSERT_TRUE(SheetOf(run).SetActivePage(kIpv6ProfilePage));
    run.Pump();
    ASSERT_EQ(run.ActiveIndex(), kIpv6ProfilePage);
  }

  // Sets every box and text of the form (the page keeps them otherwise).
  static void Fill(ModalDriver& run, const Form& form) {
    // Clicks only when the box differs from the wanted state, because a click toggles it. Clicking
    // every time would flip a box the page kept from an earlier visit.
    const auto tick = [&](int box, bool ticked) {
      if ((run.Check(box) == BST_CHECKED) != ticked) {
        ASSERT_TRUE(run.ClickButton(box));
      }
    };
    tick(kClassBox, form.useClass);
    tick(kFlowLabelBox, form.flowLabel);
    // Source and destination are handled alike: the box is ticked exactly when text is given, and
    // only then is the text typed.
    for (const auto& [box, edit, text] :
         {std::tuple{kSrcBox, kSrcEdit, form.source}, {kDstBox, kDstEdit, form.destination}}) {
      tick(box, text != nullptr);
      if (text != nullptr) {
        ASSERT_TRUE(run.TypeText(edit, text));
      }
    }
  }

  static void Add(ModalDriver& run, const Form& form) {
    Open(run, form);
    Fill(run, form);
    ASSERT_TRUE(run.ClickButton(kAdd));
  }

  // A failed read records a test failure and returns no rows, so the comparison that follows fails
  // too rather than dereferencing an error.
  static Rows Staged() {
    auto rows = ReadStagingFile(StagingKind::kIpv6Profiles, AclMode::kAccess);
    EXPECT_TRUE(rows.ok());
    return rows ? Rows(rows->begin(), rows->end()) : Rows{};
  }
};

TEST_F(Ipv6ProfilePage, StagesOneRowPerProfileAsTheConfirmationPageReadsIt) {
  struct Case {
    Form form;
    std::vector<std::string> row;
  };
  // Each expected row is: ID, class (1 ticked, 2 not), flow label (the same), masks used (1 none,
  // 2 destination, 3 source, 4 both), source mask, destination mask, "4", name, and an empty cell.
  // For example, ID "3" with source "::ffff" gives "3", "2", "2", "3" and the source mask as 32
  // uppercase hex digits.
  const Case cases[] = {
      // Hex digits are staged as typed, IPv6 text as its 32 hex digits.
      {{.id = "1", .source = "ffff:ffff::", .destination = "0000000000000000000000000000ffff"},
       {"1", "2", "2", "4", "FFFFFFFF000000000000000000000000", "0000000000000000000000000000ffff",
        "4", "", ""}},
      {{.id = "2", .destination = "FFFF"}, {"2", "2", "2", "2", "", "FFFF", "4", "", ""}},
      {{.id = "3", .source = "::ffff"},
       {"3", "2", "2", "3", "0000000000000000000000000000FFFF", "", "4", "", ""}},
      {{.id = "4", .name = "voice", .useClass = true, .flowLabel = true},
       {"4", "1", "1", "1", "", "", "4", "voice", ""}},
  };
  Run(kLab, [&](ModalDriver& run) {
    ChooseSwitch(run);
    Rows expected;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.form.id);
      Add(run, c.form);
      expected.push_back(c.row);
    }
    // A pending ID is dropped without a word, even with a mask it would refuse.
    const std::size_t boxes = ui_.MessageBoxes().size();
    Add(run, {.id = "2", .source = "nonsense"});
    EXPECT_EQ(ui_.MessageBoxes().size(), boxes);
    EXPECT_EQ(run.ListRows(kPending), expected);

    // Next sets the profile type, writes the staging file and records the pending profiles. Both
    // are compared with the same four rows.
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kProfileConfirmPage);
    EXPECT_EQ(SheetOf(run).State().m_nProfileType, kIpv6ProfileType);
    EXPECT_EQ(Staged(), expected);
    const auto pending = ReadPendingProfiles(AclMode::kAccess, "KVN4520");
    ASSERT_TRUE(pending.ok());
    EXPECT_EQ((*pending)[static_cast<std::size_t>(ProfileList::kIpv6)], expected);

    // Next writes the file anew: a deleted row is gone from it.
    Open(run, {.id = "9"});
    // The list still holds the four rows. Row 0 is profile "1", so after Next the file holds only
    // the other three.
    ASSERT_TRUE(run.ClickListCell(kPending, 0, 0));
    ASSERT_TRUE(run.ClickButton(kDelete));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(Staged(), Rows(expected.begin() + 1, expected.end()));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// Each case spoils one mask. The last pairs a valid source with a bad destination, so the
// destination is checked on its own.
TEST_F(Ipv6ProfilePage, RefusesAMaskThatIsNeitherHexDigitsNorIpv6Text) {
  struct Case {
    const char* source;
    const char* destination;
  };
  const Case cases[] = {
      {"fe80::zz", nullptr},
      {nullptr, "1:2"},
      {"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0", nullptr},  // 33 digits
      {"ffff ffff", nullptr},
      {"::1", "what?"},
  };
  Run(kLab, [&](ModalDriver& run) {
    ChooseSwitch(run);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.source ? c.source : c.destination);
      const Form form{.id = "7", .source = c.source, .destination = c.destination};
      Open(run, form);
      Fill(run, form);
      // The answer is queued before the click so the modal message box is closed and ClickButton
      // can return.
      ui_.QueueAnswer(IDOK);
      const std::size_t before = ui_.MessageBoxes().size();
      ASSERT_TRUE(run.ClickButton(kAdd));
      ASSERT_EQ(ui_.MessageBoxes().size(), before + 1);
      EXPECT_EQ(ui_.MessageBoxes().back().text,
                "An IPv6 mask is up to 32 hex digits or IPv6 text, such as ffff:ffff::.");
      // ID "7" is never accepted, so the list stays empty through every case.
      EXPECT_TRUE(run.ListRows(kPending).empty());
    }
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Ipv6ProfilePage, TheFormStaysBetweenVisitsUntilAnApply) {
  Run(kLab, [&](ModalDriver& run) {
    ChooseSwitch(run);
    // Adds a profile with a source mask and class, then leaves by Back. The next visit, with a new
    // ID, must show that form unchanged.
    Add(run, {.id = "1", .source = "ffff::", .useClass = true});
    ASSERT_TRUE(run.PressBack());
    EXPECT_EQ(run.ActiveIndex(), kAddProfilePage);
    Open(run, {.id = "2"});
    EXPECT_EQ(run.Check(kClassBox), BST_CHECKED);
    EXPECT_EQ(run.Check(kSrcBox), BST_CHECKED);
    EXPECT_EQ(run.Text(kSrcEdit), "ffff::");
    EXPECT_TRUE(run.IsEnabled(kSrcEdit));
    EXPECT_EQ(run.ListRows(kPending).size(), 1u);

    // After profiles are marked applied in the current mode, the next visit finds the pending list
    // and every box and edit cleared.
    SheetOf(run).State().MarkProfilesApplied(SheetOf(run).State().m_nAclMode);
    Open(run, {.id = "3"});
    EXPECT_TRUE(run.ListRows(kPending).empty());
    EXPECT_EQ(run.Check(kClassBox), BST_UNCHECKED);
    EXPECT_EQ(run.Check(kSrcBox), BST_UNCHECKED);
    EXPECT_EQ(run.Text(kSrcEdit), "");
    EXPECT_FALSE(run.IsEnabled(kSrcEdit));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Ipv6ProfilePage, AClickShowsTheRowItsMasksAndTheirEdits) {
  Run(kLab, [&](ModalDriver& run) {
    ChooseSwitch(run);
    Add(run, {.id = "1", .destination = "FFFF", .flowLabel = true});
    Add(run, {.id = "2", .source = "AAAA", .destination = "BBBB"});
    // Row 0 is profile "1": clicking it ticks flow label, unticks the source box and empties and
    // disables its edit, though the form last held "AAAA". Row 1 then restores both masks.
    ASSERT_TRUE(run.ClickListCell(kPending, 0, 0));
    EXPECT_EQ(run.Check(kFlowLabelBox), BST_CHECKED);
    EXPECT_EQ(run.Check(kSrcBox), BST_UNCHECKED);
    EXPECT_EQ(run.Text(kSrcEdit), "");
    EXPECT_FALSE(run.IsEnabled(kSrcEdit));
    EXPECT_EQ(run.Text(kDstEdit), "FFFF");
    EXPECT_TRUE(run.IsEnabled(kDstEdit));
    ASSERT_TRUE(run.ClickListCell(kPending, 1, 0));
    EXPECT_EQ(run.Check(kFlowLabelBox), BST_UNCHECKED);
    EXPECT_EQ(run.Text(kSrcEdit), "AAAA");
    EXPECT_TRUE(run.IsEnabled(kSrcEdit));
    EXPECT_EQ(run.Text(kDstEdit), "BBBB");
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
