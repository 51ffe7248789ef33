// The add-profile page in a running wizard, on two KVN4520 switches of the
// in-memory agent: what it lists and offers, what Next stores, a change of
// device while the first switch's reader still waits (no ID offered until
// the read has ended), the page closed while a reader waits, and lists cut
// short, of which no ID is offered and nothing reaches the switch.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acl/switch/tests/lost_answers.h"
#include "acl/wizard/add_profile_step.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"
#include "testing/switches/simulated_switch.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemorySwitch;
using platform::snmp::Value;
using platform::snmp::ValueKind;

constexpr const char* kFirst = "10.0.5.1";
constexpr const char* kSecond = "10.0.5.2";
constexpr int kDeviceBox = 216;
constexpr int kIdBox = 217;
constexpr int kTagBox = 218;
constexpr int kProtocolBox = 219;
constexpr int kIpv4Radio = 239;
constexpr int kEthernetRadio = 238;
constexpr int kIpv6Radio = 240;
constexpr int kPacketRadio = 304;
constexpr int kNameEdit = 380;

constexpr SwitchOfModel kEdgeSwitch = {"10.0.8.1", "KVN4420-10", "write-81", "read-81"};
constexpr const char* kEdgeProfiles = "1.3.6.1.4.1.171.12.9.2.";
constexpr const char* kNoFreeIdsText =
    "The list of profiles of 10.0.8.1 could not be read to its end, so no profile ID can be "
    "offered as free. To read it again, press Back, then Next; to go on without that switch, "
    "leave it out on the device page.";

// "first" to "last" as texts.
std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> numbers;
  for (int n = first; n <= last; ++n)
    numbers.push_back(std::to_string(n));
  return numbers;
}

// A profile row of a KVN4520 table: every column the reader asks, INTEGER.
void PutProfile(MemorySwitch& sw, const std::string& table, int columns, int id) {
  for (int c = 1; c <= columns; ++c) {
    const Value value{.kind = ValueKind::kInteger, .number = c == 1 ? id : 0};
    sw.Put(platform::snmp::ParseOid("1.3.6.1.4.1.171.12.9." + table + "." + std::to_string(c) +
                                    "." + std::to_string(id))
               .value(),
           value);
  }
}

class AddProfilePage : public AclWizardTest {
 protected:
  void SetUp() override {
    AclWizardTest::SetUp();
    MemorySwitch& first = agent_->AddSwitch(kFirst);
    first.SetCommunities("read-51", "write-51");
    PutProfile(first, "2.1.1", 10, 1);  // Ethernet 1
    PutProfile(first, "2.2.1", 22, 3);  // IPv4 3
    MemorySwitch& second = agent_->AddSwitch(kSecond);
    second.SetCommunities("read-52", "write-52");
    PutProfile(second, "2.4.1", 9, 5);  // IPv6 5
  }

  // Chooses both Lab switches, the mode and "Create Profile".
  static void OpenPage(ModalDriver& run, int mode) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.ClickListCheckBox(kList, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kAddProfilePage);
  }

  // On the operation page: "Create Profile".
  static void ChooseCreateProfile(ModalDriver& run) {
    ASSERT_TRUE(run.ClickButton(kChoiceRadio1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kAddProfilePage);
  }
};

using Rows = std::vector<std::vector<std::string>>;

TEST_F(AddProfilePage, ListsTheSwitchsProfilesOffersTheFreeIdsAndStoresTheChoice) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode);
    auto& page = PageOf<CACLStep2>(run, kAddProfilePage);
    ASSERT_TRUE(WaitForAddProfileReaders(run));

    EXPECT_EQ(run.ListColumnTitles(kSummaryList),
              (std::vector<std::string>{"ProfileID", "ProfileType", "Owner"}));
    EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"1", "Ethernet", "ACL"}, {"3", "IPv4", "ACL"}}));
    EXPECT_EQ(run.ListRows(kIpv4List).size(), 1u);
    // Free on both chosen switches: the second holds profile 5.
    EXPECT_EQ(run.ComboEntries(kIdBox), (std::vector<std::string>{"2", "4", "6"}));
    // The IDs the list shows, for the profile-ID page.
    const auto& used = SheetOf(run).State().m_nUsedProfileIds;
    EXPECT_EQ(std::vector<int>(used.begin(), used.begin() + 3), (std::vector<int>{1, 3, 0}));
    EXPECT_TRUE(run.IsEnabled(kIpv6Radio));
    EXPECT_FALSE(run.IsEnabled(kPacketRadio));
    EXPECT_FALSE(run.IsVisible(kNameEdit));
    EXPECT_EQ(run.Text(232), "Add ACL profile");
    EXPECT_EQ(run.PageCaption(), "Add profile");

    // A click on a row shows that profile's fields.
    ASSERT_TRUE(run.ClickListCell(kSummaryList, 1, 0));
    EXPECT_TRUE(run.IsVisible(276));
    const auto details = run.ListRows(276);
    ASSERT_GE(details.size(), 3u);
    EXPECT_EQ(details[0], (std::vector<std::string>{"Profile ID", "3"}));
    EXPECT_EQ(details[1], (std::vector<std::string>{"Profile Type", "IPv4"}));
    EXPECT_EQ(page.m_strSelProfileType, "IPv4");

    // Sorting by the ID column: as numbers, the direction flips per click.
    ASSERT_TRUE(run.ClickHeader(kSummaryList, 0));
    EXPECT_EQ(run.ListRows(kSummaryList).front().at(0), "1");
    ASSERT_TRUE(run.ClickHeader(kSummaryList, 0));
    EXPECT_EQ(run.ListRows(kSummaryList).front().at(0), "3");

    // Next without an ID stays; IPv4 "TCP" then back to Ethernet keeps the
    // protocol's sub-type.
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kAddProfilePage);
    EXPECT_EQ(ui_.MessageBoxes().back().text, "Please select profile ID!!");
    ASSERT_TRUE(run.PickCombo(kIdBox, "4"));
    ASSERT_TRUE(run.ClickButton(kIpv4Radio));
    ASSERT_TRUE(run.PickCombo(kProtocolBox, "TCP"));
    ASSERT_TRUE(run.ClickButton(kEthernetRadio));
    EXPECT_TRUE(run.IsVisible(kTagBox));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kEthernetProfilePage);
    const ACLWizardState& state = SheetOf(run).State();
    EXPECT_EQ(state.m_strNewProfileId, "4");
    EXPECT_EQ(state.m_nProfileSubType, 5);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// KRT4220 names its profiles: the name is refused on this page when it is
// empty or cannot go into a staging file, with the message the definition
// pages give for such a text, and handed on otherwise.
TEST_F(AddProfilePage, TheProfileNameIsCheckedWhereItIsTyped) {
  struct Case {
    const char* name;
    const char* message;  // null: none, the Ethernet definition page opens
  };
  const Case cases[] = {
      {"", "Please input Profilename!"},
      {"web?1", "The text may not hold \"?\" or control characters."},
      {"web\t1", "The text may not hold \"?\" or control characters."},
      {"web", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(kLab, [&](ModalDriver& run) {
      OpenPage(run, kAccessProfileMode);
      SheetOf(run).m_records[0].m_strDeviceType = "KRT4220";
      ASSERT_TRUE(SheetOf(run).SetActivePage(kAddProfilePage));
      ASSERT_TRUE(WaitForAddProfileReaders(run));
      ASSERT_TRUE(run.IsVisible(kNameEdit));
      ASSERT_TRUE(run.PickCombo(kIdBox, "2"));
      ASSERT_TRUE(run.TypeText(kNameEdit, c.name));
      if (c.message != nullptr)
        ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.PressNext());
      if (c.message != nullptr) {
        EXPECT_EQ(run.ActiveIndex(), kAddProfilePage);
        ASSERT_FALSE(ui_.MessageBoxes().empty());
        EXPECT_EQ(ui_.MessageBoxes().back().text, c.message);
        EXPECT_EQ(SheetOf(run).State().m_strNewProfileName, "");
      } else {
        EXPECT_EQ(run.ActiveIndex(), kEthernetProfilePage);
        EXPECT_EQ(SheetOf(run).State().m_strNewProfileName, "web");
      }
      EXPECT_TRUE(run.PressCancel());
    });
    ui_.ClearMessageBoxes();
  }
  ExpectNoUiErrors();
}

// The first switch's walk is held while the user picks the second switch:
// the second switch is read at once, and the lists show its rows only, also
// once the first switch (read after it, for its IDs) has been let through.
// No ID is offered until both are read.
TEST_F(AddProfilePage, ADeviceChangeShowsOnlyTheNewSwitchsRows) {
  auto gated = std::make_shared<framework::testing_page::GatedTransport>(agent_, kFirst);
  transport_.reset();
  transport_.emplace(gated);
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode);
    ASSERT_TRUE(gated->WaitUntilHeld());
    EXPECT_TRUE(run.ComboEntries(kIdBox).empty()) << "no ID is free before the list is read";
    ASSERT_TRUE(run.PickCombo(kDeviceBox, kSecond));
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kSummaryList) == Rows{{"5", "IPv6", "ACL"}};
    }));
    EXPECT_TRUE(run.ComboEntries(kIdBox).empty()) << "the first switch is not read yet";
    gated->Open();
    ASSERT_TRUE(WaitForAddProfileReaders(run));
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    run.Pump();
    EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"5", "IPv6", "ACL"}}));
    EXPECT_TRUE(run.ListRows(kEthernetList).empty());
    EXPECT_TRUE(run.ListRows(kIpv4List).empty());
    EXPECT_EQ(run.ComboEntries(kIdBox), (std::vector<std::string>{"2", "4", "6"}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// The first switch's list cut short (an answer lost, or the switch silent):
// the page names it once, with both ways on, and offers nothing, whichever
// switch the device box shows; reading it again the same way (each change
// of the device box) names it no more. Once a read of it ends whole, a later
// cut names it again.
TEST_F(AddProfilePage, ASwitchCutShortIsNamedOnceAVisitAndBlocksTheIdsWhicheverSwitchIsShown) {
  const std::string cut =
      "The list of profiles of 10.0.5.1 could not be read to its end, so no profile ID can be "
      "offered as free. To read it again, press Back, then Next; to go on without that switch, "
      "leave it out on the device page.";
  const struct {
    const char* name;
    std::vector<std::string> lost;  // answers naming these objects are lost
    bool silent;                    // the first switch answers nothing
  } kCases[] = {
      {"an answer lost", {"1.3.6.1.4.1.171.12.9.2.1.1.1.1"}, false},
      {"a switch that answers nothing", {}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    MemorySwitch& first = *agent_->Find(kFirst);
    const auto cutShort = [&](bool on) {
      first.SetSilent(on && c.silent);
      transport_.reset();
      if (on)
        transport_.emplace(std::make_shared<LostAnswers>(agent_, c.lost));
      else
        transport_.emplace(agent_);
    };
    cutShort(true);
    Run(kLab, [&](ModalDriver& run) {
      ui_.QueueAnswer(IDOK);
      OpenPage(run, kAccessProfileMode);
      ASSERT_TRUE(WaitForAddProfileReaders(run));
      EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{cut});
      EXPECT_TRUE(run.ComboEntries(kIdBox).empty());
      for (const char* shown : {kSecond, kFirst, kSecond}) {
        ASSERT_TRUE(run.PickCombo(kDeviceBox, shown));
        ASSERT_TRUE(WaitForAddProfileReaders(run));
        EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{cut}) << "read again: " << shown;
        EXPECT_TRUE(run.ComboEntries(kIdBox).empty());
      }
      EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"5", "IPv6", "ACL"}}));

      // Read whole: the IDs free on both; then cut short again: named again.
      cutShort(false);
      ASSERT_TRUE(run.PickCombo(kDeviceBox, kFirst));
      ASSERT_TRUE(WaitForAddProfileReaders(run));
      EXPECT_EQ(run.ComboEntries(kIdBox), (std::vector<std::string>{"2", "4", "6"}));
      cutShort(true);
      ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.PickCombo(kDeviceBox, kSecond));
      ASSERT_TRUE(WaitForAddProfileReaders(run));
      EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{cut, cut}));
      EXPECT_TRUE(run.ComboEntries(kIdBox).empty());
      EXPECT_TRUE(run.PressCancel());
    });
    ui_.ClearMessageBoxes();
  }
  ExpectNoUiErrors();
}

TEST_F(AddProfilePage, ClosingWhileAReaderWaitsReturnsAndPostsNothing) {
  auto gated = std::make_shared<framework::testing_page::GatedTransport>(agent_, kFirst);
  transport_.reset();
  transport_.emplace(gated);
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode);
    ASSERT_TRUE(gated->WaitUntilHeld());
    EXPECT_TRUE(run.PressCancel());
  });
  // The page is gone; the reader, let through now, must touch nothing of it.
  gated->Open();
  ExpectNoUiErrors();
}

// A list cut short (an answer lost, as one holding a number wider than its
// field is; a switch that answers nothing, in either mode) offers no ID:
// the page says so once, Next asks for an ID and nothing reaches the
// switch. Back and Next read again: the whole list offers none of the IDs
// in use, and the profile created from the first ID offered goes to that
// ID: profile 2 keeps its masks.
TEST_F(AddProfilePage, AListCutShortOffersNoIdAndNothingReachesTheSwitch) {
  const std::string p = kEdgeProfiles;
  const struct {
    const char* name;
    int mode;
    std::vector<std::string> lost;  // answers naming these objects are lost
    bool silent;
    Rows listed;
    std::vector<std::string> freeOnceWhole;  // offered by a whole read
  } kCases[] = {
      {"profile 2's answer lost",
       kAccessProfileMode,
       {p + "1.1.1.2"},
       false,
       {{"1", "Ethernet", "ACL"},
        {"3", "IPv4", "ACL"},
        {"4", "IPv6", "ACL"},
        {"5", "Packet Content", "ACL"}},
       Numbers(6, 200)},
      {"the IPv6 profile's answer lost, after the tables before it",
       kAccessProfileMode,
       {p + "4.1.1.4"},
       false,
       {{"1", "Ethernet", "ACL"},
        {"2", "Ethernet", "ACL"},
        {"3", "IPv4", "ACL"},
        {"5", "Packet Content", "ACL"}},
       Numbers(6, 200)},
      {"a switch silent to reads", kAccessProfileMode, {}, true, {}, Numbers(6, 200)},
      {"a switch silent to reads, CPU mode", kCpuProfileMode, {}, true, {}, {"4", "5"}},
  };
  const platform::snmp::Oid profile2Mask = platform::snmp::ParseOid(p + "1.1.4.2").value();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetAgent();
    Load({kEdgeSwitch});
    MemorySwitch& sw = *agent_->Find(kEdgeSwitch.ip);
    const std::optional<Value> mask = sw.Get(profile2Mask);
    ASSERT_TRUE(mask) << "the fixture's profile 2 has a source MAC mask";
    sw.SetSilent(c.silent);
    auto lossy = std::make_shared<LostAnswers>(agent_, c.lost);
    transport_.reset();
    transport_.emplace(lossy);
    Run(kEdge, [&](ModalDriver& run) {
      ui_.QueueAnswer(IDOK);  // for the word on the list cut short
      ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
      ASSERT_TRUE(run.PressNext());
      ASSERT_TRUE(run.ClickButton(c.mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
      ASSERT_TRUE(run.PressNext());
      ChooseCreateProfile(run);
      ASSERT_TRUE(WaitForAddProfileReaders(run));
      EXPECT_EQ(run.ListRows(kSummaryList), c.listed);
      EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{kNoFreeIdsText});
      EXPECT_TRUE(run.ComboEntries(kIdBox).empty());
      ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.PressNext());
      EXPECT_EQ(run.ActiveIndex(), kAddProfilePage);
      EXPECT_EQ(ui_.MessageTexts().back(), "Please select profile ID!!");

      // The switch answers again; Back and Next read it whole.
      sw.SetSilent(false);
      transport_.reset();
      transport_.emplace(agent_);
      ASSERT_TRUE(run.PressBack());
      ASSERT_EQ(run.ActiveIndex(), kOperationPage);
      ChooseCreateProfile(run);
      ASSERT_TRUE(WaitForAddProfileReaders(run));
      EXPECT_EQ(ui_.MessageBoxes().size(), 2u) << "a whole read says nothing";
      EXPECT_EQ(run.ComboEntries(kIdBox), c.freeOnceWhole);

      // The first ID offered, an Ethernet profile, applied.
      ASSERT_NO_FATAL_FAILURE(
          StageNewProfile(run, c.freeOnceWhole.front(), kEthernetRadio, kEthernetProfilePage));
      ASSERT_TRUE(run.ClickButton(kApplyButton));
      EXPECT_EQ(run.ListRows(kDeviceStatusList).at(0).at(2),
                c.mode == kAccessProfileMode ? "Succeed" : "Success");
      EXPECT_TRUE(run.PressCancel());
    });
    // Every SET but the save addresses the profile created.
    const std::string created = "." + c.freeOnceWhole.front();
    const std::vector<SentSet> sent = SentSets(sw);
    ASSERT_GE(sent.size(), 2u);
    for (std::size_t k = 0; k + 1 < sent.size(); ++k)
      EXPECT_TRUE(sent[k].oid.ends_with(created)) << sent[k].oid;
    EXPECT_EQ(sw.Get(profile2Mask), mask) << "profile 2 keeps its masks";
    ui_.ClearMessageBoxes();
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests

namespace corvane::tests {
namespace {

// The page against a simulated KVN4620 on loopback: every profile type the
// model has, read through the network.
TEST_F(AclWizardTest, AddProfilePageReadsASimulatedSwitch) {
  testing_switches::SimulatedSwitch* sw = StartSimulatedSwitch();
  ASSERT_NE(sw, nullptr);
  Run(kSimulated, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.PressNext());  // access profile ACL
    ASSERT_TRUE(run.ClickButton(kChoiceRadio1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kAddProfilePage);
    auto& page = PageOf<CACLStep2>(run, kAddProfilePage);
    ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
    run.Pump();
    EXPECT_EQ(run.ListRows(kSummaryList),
              (std::vector<std::vector<std::string>>{{"1", "Ethernet", "ACL"},
                                                     {"2", "Ethernet", "ACL"},
                                                     {"3", "IPv4", "ACL"},
                                                     {"4", "IPv6", "ACL"},
                                                     {"5", "Packet Content", "ACL"}}));
    const auto ethernet = run.ListRows(kEthernetList);
    ASSERT_EQ(ethernet.size(), 2u);
    EXPECT_EQ(ethernet[1][4], "0205FFFFFFFF");
    const auto ipv4 = run.ListRows(kIpv4List);
    ASSERT_EQ(ipv4.size(), 1u);
    EXPECT_EQ(ipv4[0][3], "255.255.255.0");
    EXPECT_EQ(ipv4[0][17], "0312FFFF ");
    const auto chunk = run.ListRows(kPacketChunkList);
    ASSERT_EQ(chunk.size(), 1u);
    EXPECT_EQ(chunk[0][12], "050DFFFF");
    std::vector<std::string> free;
    for (int id = 6; id <= 14; ++id)
      free.push_back(std::to_string(id));
    EXPECT_EQ(run.ComboEntries(217), free);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
