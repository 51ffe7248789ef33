// The modify-profile page in a running wizard, on switches of the in-memory
// agent loaded with their model's tables: what it lists, what Delete and
// Delete All send (one destroy per request, the row status as INTEGER 6),
// refused destroys keeping their rows, and Delete without a selected row.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "acl/switch/tests/lost_answers.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/modify_profile_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "acl/wizard/tests/unanswered_sets.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemorySwitch;
using Rows = std::vector<std::vector<std::string>>;

constexpr int kDeviceBox = 216;
constexpr int kDeleteButton = 215;
constexpr int kDeleteAllButton = 212;
constexpr int kDetailList = 276;

// The row of the profile list with `id` and `type`; -1 when none.
int RowOf(const ModalDriver& run, const std::string& id, const std::string& type) {
  return tests::RowOf(run, kSummaryList, {id, type});
}

class ModifyProfilePage : public AclWizardTest {
 protected:
  platform::snmp::ScopedAccessOptions noPauses_{{.pause = platform::snmp::NoPause}};

  // Chooses the first `count` switches of the opened submap, the mode and
  // "Modify Profile"; the page pauses no more after a destroy (noPauses_).
  static void ChoosePage(ModalDriver& run, int count, int mode = kAccessProfileMode) {
    for (int n = 0; n < count; ++n)
      ASSERT_TRUE(run.ClickListCheckBox(kList, n));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio3));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kModifyProfilePage);
  }

  // ChoosePage, then waits for the reader.
  static void OpenPage(ModalDriver& run, int count, int mode = kAccessProfileMode) {
    ChoosePage(run, count, mode);
    ASSERT_TRUE(WaitForReader(run, PageOf<CACLModifyProfile>(run, kModifyProfilePage)));
  }

  static bool WaitForReader(ModalDriver& run, CACLModifyProfile& page) {
    const bool done = run.WaitUntil([&] { return !page.IsReading(); });
    run.Pump();
    return done;
  }
};

constexpr SwitchOfModel kEdgeSwitch = {"10.0.8.1", "KVN4420-10", "write-81", "read-81"};
constexpr SwitchOfModel kLabFirst = {"10.0.5.1", "KVN4520", "write-51", "read-51"};
constexpr SwitchOfModel kLabSecond = {"10.0.5.2", "KVN4520", "write-52", "read-52"};
constexpr const char* kProfiles = "1.3.6.1.4.1.171.12.9.2.";

TEST_F(ModifyProfilePage, ListsTheSwitchsProfiles) {
  Load({kEdgeSwitch});
  Run(kEdge, [&](ModalDriver& run) {
    OpenPage(run, 1);
    EXPECT_EQ(run.ListColumnTitles(kSummaryList),
              (std::vector<std::string>{"ProfileID", "ProfileType", "Owner"}));
    EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"1", "Ethernet", "ACL"},
                                                {"2", "Ethernet", "ACL"},
                                                {"3", "IPv4", "ACL"},
                                                {"4", "IPv6", "ACL"},
                                                {"5", "Packet Content", "ACL"}}));
    EXPECT_FALSE(run.IsVisible(kDetailList));
    ASSERT_TRUE(run.ClickListCell(kSummaryList, 2, 0));
    EXPECT_TRUE(run.IsVisible(kDetailList));
    const Rows details = run.ListRows(kDetailList);
    ASSERT_GE(details.size(), 2u);
    EXPECT_EQ(details[0], (std::vector<std::string>{"Profile ID", "3"}));
    EXPECT_EQ(details[1], (std::vector<std::string>{"Profile Type", "IPv4"}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

struct DeleteCase {
  const char* name;
  int mode;
  LONG submap;
  int switches;
  SwitchOfModel sw;
  std::string id;
  std::string type;
  std::string rowStatusOid;
};

TEST_F(ModifyProfilePage, DeleteSendsOneDestroyOfTheSelectedProfileAndDropsItsRow) {
  const std::string p = kProfiles;
  const DeleteCase cases[] = {
      {"KVN4420-10 IPv4", kAccessProfileMode, kEdge, 1, kEdgeSwitch, "3", "IPv4", p + "2.1.19.3"},
      {"KVN4420-10 Ethernet", kAccessProfileMode, kEdge, 1, kEdgeSwitch, "2", "Ethernet",
       p + "1.1.8.2"},
      {"KVN4420-10 IPv6", kAccessProfileMode, kEdge, 1, kEdgeSwitch, "4", "IPv6", p + "4.1.7.4"},
      {"KVN4420-10 packet content, chunk form", kAccessProfileMode, kEdge, 1, kEdgeSwitch, "5",
       "Packet Content", p + "8.1.14.5"},
      {"KVN4520 Ethernet", kAccessProfileMode, kLab, 2, kLabFirst, "1", "Ethernet", p + "1.1.8.1"},
      {"KVN4420-10 CPU IPv4", kCpuProfileMode, kEdge, 1, kEdgeSwitch, "2", "IPv4",
       "1.3.6.1.4.1.171.12.9.4.2.1.19.2"},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAgent();
    Load({c.sw});
    Run(c.submap, [&](ModalDriver& run) {
      OpenPage(run, c.switches, c.mode);
      const Rows before = run.ListRows(kSummaryList);
      const int row = RowOf(run, c.id, c.type);
      ASSERT_GE(row, 0) << "the switch's profile is listed";
      ASSERT_TRUE(run.ClickListCell(kSummaryList, row, 0));
      ASSERT_TRUE(run.ClickButton(kDeleteButton));
      EXPECT_EQ(SentSets(*agent_->Find(c.sw.ip)), (std::vector<SentSet>{{c.rowStatusOid, 6}}));
      EXPECT_EQ(RowOf(run, c.id, c.type), -1);
      EXPECT_EQ(run.ListRows(kSummaryList).size(), before.size() - 1);
      EXPECT_TRUE(run.ListRows(kDetailList).empty());
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

// The switch refuses to destroy the IPv4 profile: Delete keeps its row, and
// Delete All sends each row's destroy in a request of its own and keeps
// only that row.
TEST_F(ModifyProfilePage, RefusedDestroysKeepTheirRows) {
  Load({kEdgeSwitch});
  const std::string refused = std::string(kProfiles) + "2.1.19.3";
  agent_->Find(kEdgeSwitch.ip)->Refuse(platform::snmp::ParseOid(refused).value());
  Run(kEdge, [&](ModalDriver& run) {
    OpenPage(run, 1);
    MemorySwitch& sw = *agent_->Find(kEdgeSwitch.ip);
    ASSERT_TRUE(run.ClickListCell(kSummaryList, RowOf(run, "3", "IPv4"), 0));
    ASSERT_TRUE(run.ClickButton(kDeleteButton));
    EXPECT_EQ(SentSets(sw), (std::vector<SentSet>{{refused, 6}}));
    EXPECT_GE(RowOf(run, "3", "IPv4"), 0);
    EXPECT_EQ(run.ListRows(kSummaryList).size(), 5u);

    const int requestsBefore = sw.RequestCount();
    const std::size_t setsBefore = sw.SetLog().size();
    ASSERT_TRUE(run.ClickButton(kDeleteAllButton));
    const std::string p = kProfiles;
    const std::vector<SentSet> all = SentSets(sw);
    EXPECT_EQ(
        std::vector<SentSet>(all.begin() + static_cast<std::ptrdiff_t>(setsBefore), all.end()),
        (std::vector<SentSet>{{p + "1.1.8.1", 6},
                              {p + "1.1.8.2", 6},
                              {refused, 6},
                              {p + "4.1.7.4", 6},
                              {p + "8.1.14.5", 6}}));
    EXPECT_EQ(sw.RequestCount() - requestsBefore, 5) << "one request per row";
    EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"3", "IPv4", "ACL"}}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(ui_.MessageBoxes().empty()) << "a refusal stops nothing: no word";
  ExpectNoUiErrors();
}

// A switch whose profile rows disagree with their own index: row 2 of the
// Ethernet table says it is profile 1, and an IPv4 row sits at an index no
// KVN4420-10 profile has (its IDs run 1 to 200). A destroy built from such a
// row's ID would reach another row, or none the model has: Delete sends
// nothing for them, Delete All passes them by, and they stay listed.
TEST_F(ModifyProfilePage, DeletesNothingForARowWhoseIdIsNotItsIndexOrNotTheModels) {
  Load({kEdgeSwitch});
  MemorySwitch& sw = *agent_->Find(kEdgeSwitch.ip);
  const std::string p = kProfiles;
  const auto oid = [](const std::string& text) { return platform::snmp::ParseOid(text).value(); };
  sw.Put(oid(p + "1.1.1.2"), {.kind = platform::snmp::ValueKind::kInteger, .number = 1});
  constexpr std::int64_t kBeyond = 4294967295;
  for (int column = 1; column <= 22; ++column) {
    const std::string cell = p + "2.1." + std::to_string(column);
    platform::snmp::Value value = sw.Get(oid(cell + ".3")).value();
    if (column == 1)
      value.number = kBeyond;
    sw.Put(oid(cell + "." + std::to_string(kBeyond)), value);
  }
  Run(kEdge, [&](ModalDriver& run) {
    OpenPage(run, 1);
    ASSERT_EQ(run.ListRows(kSummaryList), (Rows{{"1", "Ethernet", "ACL"},
                                                {"1", "Ethernet", "ACL"},
                                                {"3", "IPv4", "ACL"},
                                                {"4294967295", "IPv4", "ACL"},
                                                {"4", "IPv6", "ACL"},
                                                {"5", "Packet Content", "ACL"}}));
    for (const int row : {1, 3}) {
      ASSERT_TRUE(run.ClickListCell(kSummaryList, row, 0));
      ASSERT_TRUE(run.ClickButton(kDeleteButton));
    }
    EXPECT_TRUE(sw.SetLog().empty());
    EXPECT_EQ(run.ListRows(kSummaryList).size(), 6u);

    ASSERT_TRUE(run.ClickButton(kDeleteAllButton));
    EXPECT_EQ(
        SentSets(sw),
        (std::vector<SentSet>{
            {p + "1.1.8.1", 6}, {p + "2.1.19.3", 6}, {p + "4.1.7.4", 6}, {p + "8.1.14.5", 6}}));
    EXPECT_EQ(run.ListRows(kSummaryList),
              (Rows{{"1", "Ethernet", "ACL"}, {"4294967295", "IPv4", "ACL"}}));

    // Read again: the rows passed by are still on the switch, untouched.
    ASSERT_TRUE(run.PickCombo(kDeviceBox, kEdgeSwitch.ip));
    ASSERT_TRUE(WaitForReader(run, PageOf<CACLModifyProfile>(run, kModifyProfilePage)));
    EXPECT_GE(RowOf(run, "4294967295", "IPv4"), 0);
    EXPECT_EQ(sw.Get(oid(p + "1.1.8.2"))->number, 1) << "row 2 still active";
    EXPECT_EQ(sw.Get(oid(p + "2.1.19." + std::to_string(kBeyond)))->number, 1);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// A switch that takes the first destroys and then answers no more: Delete
// keeps the unanswered row, and Delete All ends at the first destroy that
// goes unanswered, keeping that row and every later one unsent, and says how
// many rows were not deleted and why.
TEST_F(ModifyProfilePage, DeleteAllEndsAtTheFirstDestroyTheSwitchDoesNotAnswer) {
  const std::string p = kProfiles;
  const std::string stopped =
      " row(s) were not deleted and stay listed: the switch did not answer, and Delete All "
      "stopped there.";
  const struct {
    const char* name;
    std::vector<std::string> refused;
    std::vector<std::string> saysProfileOne;  // the ID column of a row other than 1
    std::vector<std::string> unanswered;
    std::vector<SentSet> sent;
    Rows left;
    std::string message;
  } kCases[] = {
      {"the IPv4 profile's destroy goes unanswered",
       {},
       {},
       {p + "2.1.19.3"},
       {{p + "1.1.8.1", 6}, {p + "1.1.8.2", 6}},
       {{"3", "IPv4", "ACL"}, {"4", "IPv6", "ACL"}, {"5", "Packet Content", "ACL"}},
       "3" + stopped},
      {"no destroy is answered",
       {},
       {},
       {p + "1.1.8.1", p + "1.1.8.2", p + "2.1.19.3", p + "4.1.7.4", p + "8.1.14.5"},
       {},
       {{"1", "Ethernet", "ACL"},
        {"2", "Ethernet", "ACL"},
        {"3", "IPv4", "ACL"},
        {"4", "IPv6", "ACL"},
        {"5", "Packet Content", "ACL"}},
       "5" + stopped},
      {"the first profile's destroy is refused, the IPv4 profile's unanswered",
       {p + "1.1.8.1"},
       {},
       {p + "2.1.19.3"},
       {{p + "1.1.8.1", 6}, {p + "1.1.8.2", 6}},
       {{"1", "Ethernet", "ACL"},
        {"3", "IPv4", "ACL"},
        {"4", "IPv6", "ACL"},
        {"5", "Packet Content", "ACL"}},
       "4" + stopped + " 1 of them the switch refused before that."},
      {"the second row says it is profile 1, the IPv4 profile's destroy goes unanswered",
       {},
       {p + "1.1.1.2"},
       {p + "2.1.19.3"},
       {{p + "1.1.8.1", 6}},
       {{"1", "Ethernet", "ACL"},
        {"3", "IPv4", "ACL"},
        {"4", "IPv6", "ACL"},
        {"5", "Packet Content", "ACL"}},
       "4" + stopped +
           " 1 of them address no object of their own, so no delete was sent for them."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetAgent();
    Load({kEdgeSwitch});
    MemorySwitch& sw = *agent_->Find(kEdgeSwitch.ip);
    for (const std::string& refused : c.refused)
      sw.Refuse(platform::snmp::ParseOid(refused).value());
    for (const std::string& id : c.saysProfileOne)
      sw.Put(platform::snmp::ParseOid(id).value(),
             {.kind = platform::snmp::ValueKind::kInteger, .number = 1});
    auto unanswered = std::make_shared<UnansweredSets>(agent_, c.unanswered);
    transport_.reset();
    transport_.emplace(unanswered);
    Run(kEdge, [&](ModalDriver& run) {
      OpenPage(run, 1);
      ASSERT_TRUE(run.ClickListCell(kSummaryList, RowOf(run, "3", "IPv4"), 0));
      ASSERT_TRUE(run.ClickButton(kDeleteButton));
      EXPECT_EQ(unanswered->Swallowed(), 1);
      EXPECT_GE(RowOf(run, "3", "IPv4"), 0) << "an unanswered destroy keeps its row";
      EXPECT_TRUE(ui_.MessageBoxes().empty()) << "Delete alone says nothing";

      ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.ClickButton(kDeleteAllButton));
      EXPECT_EQ(unanswered->Swallowed(), 2) << "Delete All ends at its first unanswered destroy";
      EXPECT_EQ(SentSets(*agent_->Find(kEdgeSwitch.ip)), c.sent);
      EXPECT_EQ(run.ListRows(kSummaryList), c.left);
      EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{c.message});
      EXPECT_TRUE(run.PressCancel());
    });
    ui_.ClearMessageBoxes();
  }
  ExpectNoUiErrors();
}

// A profile walk cut short by an answer the page cannot read (one holding a
// number wider than its field is lost on the way): the rows read before it
// are listed, the other tables whole, and the page says that the list could
// not be read to its end. Delete All then addresses only the rows listed.
TEST_F(ModifyProfilePage, AListCutShortShowsTheRowsReadAndSaysSo) {
  const std::string p = kProfiles;
  const struct {
    const char* name;
    std::string lost;  // an object of the answer lost
    Rows listed;
    std::vector<SentSet> deleted;
  } kCases[] = {
      {"the second Ethernet profile's answer",
       p + "1.1.1.2",
       {{"1", "Ethernet", "ACL"},
        {"3", "IPv4", "ACL"},
        {"4", "IPv6", "ACL"},
        {"5", "Packet Content", "ACL"}},
       {{p + "1.1.8.1", 6}, {p + "2.1.19.3", 6}, {p + "4.1.7.4", 6}, {p + "8.1.14.5", 6}}},
      {"the first Ethernet profile's answer: neither Ethernet profile is read",
       p + "1.1.1.1",
       {{"3", "IPv4", "ACL"}, {"4", "IPv6", "ACL"}, {"5", "Packet Content", "ACL"}},
       {{p + "2.1.19.3", 6}, {p + "4.1.7.4", 6}, {p + "8.1.14.5", 6}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetAgent();
    Load({kEdgeSwitch});
    transport_.reset();
    transport_.emplace(std::make_shared<LostAnswers>(agent_, std::vector<std::string>{c.lost}));
    Run(kEdge, [&](ModalDriver& run) {
      ui_.QueueAnswer(IDOK);
      OpenPage(run, 1);
      EXPECT_EQ(run.ListRows(kSummaryList), c.listed);
      EXPECT_EQ(ui_.MessageTexts(),
                std::vector<std::string>{"The list of profiles could not be read to its end: the "
                                         "switch may hold more than it shows."});
      ASSERT_TRUE(run.ClickButton(kDeleteAllButton));
      EXPECT_EQ(SentSets(*agent_->Find(kEdgeSwitch.ip)), c.deleted);
      EXPECT_TRUE(run.ListRows(kSummaryList).empty());
      EXPECT_EQ(ui_.MessageBoxes().size(), 1u) << "every destroy was answered: no word";
      EXPECT_TRUE(run.PressCancel());
    });
    const platform::snmp::MemorySwitch& sw = *agent_->Find(kEdgeSwitch.ip);
    EXPECT_TRUE(sw.Get(platform::snmp::ParseOid(p + "1.1.8.2").value()))
        << "the profile not listed is still on the switch";
    ui_.ClearMessageBoxes();
  }
  ExpectNoUiErrors();
}

// Delete addresses the row selected when it is pressed: before any click,
// and after a device change (which empties the list), it sends nothing.
TEST_F(ModifyProfilePage, DeleteWithoutASelectedRowSendsNothing) {
  Load({kLabFirst, kLabSecond});
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, 2);
    auto& page = PageOf<CACLModifyProfile>(run, kModifyProfilePage);
    ASSERT_FALSE(run.ListRows(kSummaryList).empty());
    ASSERT_TRUE(run.ClickButton(kDeleteButton));

    ASSERT_TRUE(run.ClickListCell(kSummaryList, 0, 0));
    ASSERT_TRUE(run.PickCombo(kDeviceBox, kLabSecond.ip));
    ASSERT_TRUE(WaitForReader(run, page));
    ASSERT_FALSE(run.ListRows(kSummaryList).empty()) << "the second switch's profiles";
    ASSERT_TRUE(run.ClickButton(kDeleteButton));

    EXPECT_TRUE(agent_->Find(kLabFirst.ip)->SetLog().empty());
    EXPECT_TRUE(agent_->Find(kLabSecond.ip)->SetLog().empty());
    EXPECT_EQ(run.ListRows(kSummaryList).size(), 4u);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// The first switch's walk is held while the user picks the second switch:
// Delete All then addresses only the rows read from the second switch.
TEST_F(ModifyProfilePage, AfterADeviceChangeDeleteAllAddressesOnlyTheNewSwitch) {
  Load({kLabFirst, kLabSecond});
  auto gated = std::make_shared<framework::testing_page::GatedTransport>(agent_, kLabFirst.ip);
  transport_.reset();
  transport_.emplace(gated);
  Run(kLab, [&](ModalDriver& run) {
    ChoosePage(run, 2);
    auto& page = PageOf<CACLModifyProfile>(run, kModifyProfilePage);
    ASSERT_TRUE(gated->WaitUntilHeld());
    ASSERT_TRUE(run.PickCombo(kDeviceBox, kLabSecond.ip));
    ASSERT_TRUE(WaitForReader(run, page));
    gated->Open();
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    run.Pump();
    const std::size_t rows = run.ListRows(kSummaryList).size();
    ASSERT_EQ(rows, 4u);
    ASSERT_TRUE(run.ClickButton(kDeleteAllButton));
    EXPECT_TRUE(agent_->Find(kLabFirst.ip)->SetLog().empty());
    EXPECT_EQ(agent_->Find(kLabSecond.ip)->SetLog().size(), rows);
    EXPECT_TRUE(run.ListRows(kSummaryList).empty());
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(ModifyProfilePage, ClosingWhileTheReaderWaitsReturns) {
  Load({kLabFirst});
  auto gated = std::make_shared<framework::testing_page::GatedTransport>(agent_, kLabFirst.ip);
  transport_.reset();
  transport_.emplace(gated);
  Run(kLab, [&](ModalDriver& run) {
    ChoosePage(run, 1);
    ASSERT_TRUE(gated->WaitUntilHeld());
    EXPECT_TRUE(run.PressCancel());
  });
  // The page is gone; the reader, let through now, must touch nothing of it.
  gated->Open();
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
