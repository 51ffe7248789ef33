// The add-profile page in a running wizard, on two KVN4520 switches of the
// in-memory agent: what it lists and offers, what Next stores, a change of
// device while the first switch's reader still waits, the page closed while
// a reader waits, and a switch that does not answer.
#include <chrono>
#include <string>
#include <vector>

#include "acl/wizard/add_profile_step.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"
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

  static bool ReadersDone(CACLStep2& page) {
    return !page.AccessReader().IsRunning() && !page.AccessReader().HasWaitingStart() &&
           !page.CpuReader().IsRunning() && !page.CpuReader().HasWaitingStart();
  }
};

using Rows = std::vector<std::vector<std::string>>;

TEST_F(AddProfilePage, ListsTheSwitchsProfilesOffersTheFreeIdsAndStoresTheChoice) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode);
    auto& page = PageOf<CACLStep2>(run, kAddProfilePage);
    ASSERT_TRUE(run.WaitUntil([&] { return ReadersDone(page); }));
    run.Pump();

    EXPECT_EQ(run.ListColumnTitles(kSummaryList),
              (std::vector<std::string>{"ProfileID", "ProfileType", "Owner"}));
    EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"1", "Ethernet", "ACL"}, {"3", "IPv4", "ACL"}}));
    EXPECT_EQ(run.ListRows(kIpv4List).size(), 1u);
    EXPECT_EQ(run.ComboEntries(kIdBox), (std::vector<std::string>{"2", "4", "5", "6"}));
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
      run.Pump();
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
// the lists show the second switch's rows only, read once the first reader
// has ended.
TEST_F(AddProfilePage, ADeviceChangeShowsOnlyTheNewSwitchsRows) {
  auto gated = std::make_shared<framework::testing_page::GatedTransport>(agent_, kFirst);
  transport_.reset();
  transport_.emplace(gated);
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode);
    auto& page = PageOf<CACLStep2>(run, kAddProfilePage);
    ASSERT_TRUE(gated->WaitUntilHeld());
    ASSERT_TRUE(run.PickCombo(kDeviceBox, kSecond));
    EXPECT_TRUE(page.AccessReader().HasWaitingStart());
    gated->Open();
    ASSERT_TRUE(run.WaitUntil([&] { return ReadersDone(page); }));
    run.Pump();
    EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"5", "IPv6", "ACL"}}));
    EXPECT_TRUE(run.ListRows(kEthernetList).empty());
    EXPECT_TRUE(run.ListRows(kIpv4List).empty());
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(AddProfilePage, ClosingWhileAReaderWaitsReturnsAndPostsNothing) {
  auto gated = std::make_shared<framework::testing_page::GatedTransport>(agent_, kFirst);
  transport_.reset();
  transport_.emplace(gated);
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode);
    auto& page = PageOf<CACLStep2>(run, kAddProfilePage);
    page.AccessReader().SetJoinLimit(std::chrono::milliseconds(50));
    ASSERT_TRUE(gated->WaitUntilHeld());
    EXPECT_TRUE(run.PressCancel());
  });
  // The page is gone; the reader, let through now, must touch nothing of it.
  gated->Open();
  ExpectNoUiErrors();
}

TEST_F(AddProfilePage, ASilentSwitchLeavesTheListsEmptyAndEveryIdFree) {
  agent_->Find(kFirst)->SetSilent(true);
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kCpuProfileMode);
    auto& page = PageOf<CACLStep2>(run, kAddProfilePage);
    ASSERT_TRUE(run.WaitUntil([&] { return ReadersDone(page); }));
    run.Pump();
    EXPECT_TRUE(run.ListRows(kSummaryList).empty());
    EXPECT_EQ(run.ComboEntries(kIdBox), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(run.Text(232), "Add CPU ACL profile");
    EXPECT_EQ(run.PageCaption(), "Add CPU profile");
    EXPECT_TRUE(run.PressCancel());
  });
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
    ASSERT_TRUE(run.WaitUntil([&] { return !page.AccessReader().IsRunning(); }));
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
