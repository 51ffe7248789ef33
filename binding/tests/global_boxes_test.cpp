// The global parameter page's boxes and readers: what each model offers and
// shows as read from the switch, a setting the page cannot edit or did not
// read, a type the tables do not list, and Apply offered once the switch's
// binding table is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "binding/global_step.h"
#include "binding/port_step.h"
#include "binding/tests/global_page_fixture.h"
#include "binding/tests/holding_transport.h"
#include "testing/switches/simulated_switch.h"

namespace tessmar::tests {
namespace {

// What the page shows per model: the boxes it enables, the switch's global
// settings as read (Trap / Log enabled, the second disabled, the third
// enabled) and the Save list.
struct BoxesCase {
  const char* model;
  bool acl;
  bool dhcp;
  const char* aclShown;
  const char* dhcpShown;
  Texts saves;
  const char* saveSelected;
  friend void PrintTo(const BoxesCase& c, std::ostream* out) { *out << c.model; }
};

class BoxesTest : public GlobalPageTest, public ::testing::WithParamInterface<BoxesCase> {};

TEST_P(BoxesTest, EachModelOffersItsBoxesAndSaveKinds) {
  const BoxesCase& c = GetParam();
  UseModel(c.model);
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(run.IsEnabled(kAclBoxId), c.acl);
    EXPECT_EQ(run.IsEnabled(kAclLabelId), c.acl);
    EXPECT_EQ(run.IsEnabled(kDhcpBoxId), c.dhcp);
    EXPECT_EQ(run.Text(kTrapBoxId), "Enabled");
    EXPECT_EQ(run.Text(kAclBoxId), c.aclShown);
    EXPECT_EQ(run.Text(kDhcpBoxId), c.dhcpShown);
    EXPECT_EQ(run.ComboEntries(kSaveBoxId), c.saves);
    EXPECT_EQ(run.Text(kSaveBoxId), c.saveSelected);
    EXPECT_TRUE(run.PressCancel());
  });
}

const Texts kFiveSaves = {"Other", "CFG-ID1", "CFG-ID2", "Log", "All"};

INSTANTIATE_TEST_SUITE_P(
    Models, BoxesTest,
    ::testing::Values(
        BoxesCase{"KVN4420-10", false, true, "", "Disabled", kFiveSaves, "All"},
        BoxesCase{"KRT4220", true, true, "Disabled", "Enabled", kFiveSaves, "All"},
        BoxesCase{"KVN4620", false, true, "", "Disabled", {"Other", "CFG", "Log", "All"}, "All"},
        BoxesCase{"KRT4210", true, false, "Disabled", "", {"Other", "Save"}, "Save"}),
    [](const ::testing::TestParamInfo<BoxesCase>& param) { return ModelName(param.param.model); });

// The ways the file can differ from the switch's rows (10.0.0.1 port 1 ARP,

// Apply compares with the switch's whole table: it waits for the reader.
// (The binding table page's read goes through first: its three rows and the
// end of the walk.)
TEST_F(GlobalPageTest, ApplyIsOfferedOnceTheSwitchsTableIsRead) {
  UseModel("KRT4220");
  const auto hold = std::make_shared<HoldingTransport>(agent_, "1.3.6.1.4.1.171.12.23.4.1.1.1", 4);
  transport_.emplace(hold);
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(NextTo(run, kGlobalPage));
    auto* page = dynamic_cast<CTessmarSTEP4*>(run.ActivePage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(hold->WaitUntilHeld());
    EXPECT_FALSE(run.IsEnabled(kApplyId));
    hold->Open();
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_TRUE(run.IsEnabled(kApplyId));
    EXPECT_EQ(CTessmarSTEP4::TableRows(page->m_switchTable).size(), 3u);
    EXPECT_TRUE(run.PressCancel());
  });
}

// A type the tables do not list gets nothing, not even the save.
TEST_F(GlobalPageTest, AnUnlistedTypeGetsNothing) {
  ServeDevices(kLab, {{1, "KVN-4420", "10.0.0.1"}});
  OfferType("KVN-4420", "KVN-4420");
  switch_ = &agent_->AddSwitch("10.0.0.1");
  ASSERT_TRUE(switch_->Load(testing_switches::FixturePath("KVN4420-10")));
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_TRUE(Apply(run).empty());
    EXPECT_TRUE(run.PressCancel());
  });
}

// Update over a range leaves the ports' zero IP as read, and Apply writes
// back what the switch holds (enabled on ports 3 and 4).
TEST_F(GlobalPageTest, ASettingThePageCannotEditKeepsTheSwitchsValue) {
  UseModel("KVN4620");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(NextTo(run, kPortPage));
    auto* portPage = dynamic_cast<CTessmarSTEP34*>(run.ActivePage());
    ASSERT_TRUE(portPage && run.WaitUntil([&] { return !portPage->IsReading(); }));
    EXPECT_FALSE(run.IsEnabled(kZeroIpId));
    EXPECT_EQ(run.Text(kZeroIpId), "");
    ASSERT_TRUE(run.PickCombo(kFromPortId, "1"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "5"));
    ASSERT_TRUE(run.PickCombo(kBindingStateId, "Disabled"));
    ASSERT_TRUE(run.ClickButton(kPortUpdateId));
    Texts zeroIp;
    for (const auto& row : run.ListRows(kPortListId))
      zeroIp.push_back(row[2]);
    EXPECT_EQ(Texts(zeroIp.begin(), zeroIp.begin() + 5),
              (Texts{"Disabled", "Disabled", "Enabled", "Enabled", "Disabled"}));
    ASSERT_TRUE(run.PressNext());
    auto* page = dynamic_cast<CTessmarSTEP4*>(run.ActivePage());
    ASSERT_TRUE(page && run.WaitUntil([&] { return !page->IsReading(); }));
    const Texts log = Apply(run);
    for (int port = 1; port <= 5; ++port) {
      const std::string sent = "1.3.6.1.4.1.171.12.23.3.2.1.3." + std::to_string(port) + "=" +
                               (port == 3 || port == 4 ? "1" : "2");
      EXPECT_EQ(std::count(log.begin(), log.end(), sent), 1) << sent;
    }
    EXPECT_TRUE(run.PressCancel());
  });
}

// A global setting the switch did not give shows no entry; one the person
// picks is written, the others are not.
TEST_F(GlobalPageTest, AGlobalSettingNotReadIsWrittenOnlyOncePicked) {
  UseModel("KRT4220");
  const auto bending = AnswerThroughBending();
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenGlobalPage(run, std::nullopt,
                             [&] { bending->Bend(Unanswered(platform::snmp::PduType::kGet)); }),
              nullptr);
    EXPECT_EQ(run.Text(kTrapBoxId), "");
    EXPECT_EQ(run.Text(kAclBoxId), "");
    EXPECT_EQ(run.Text(kDhcpBoxId), "");
    ASSERT_TRUE(run.PickCombo(kAclBoxId, "Enabled"));
    const Texts log = Apply(run);
    EXPECT_EQ(Texts(log.end() - 2, log.end()),
              (Texts{"1.3.6.1.4.1.171.12.23.1.2.0=2", "1.3.6.1.4.1.171.12.1.2.6.0=5"}));
    EXPECT_TRUE(run.PressCancel());
  });
}
}  // namespace
}  // namespace tessmar::tests
