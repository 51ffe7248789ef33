// Entering the guest VLAN: the port checks while typing and at Update, the
// messages, ALL/None, and what Update takes as the guest VLAN.
#include "features/guest_vlan/tests/guest_vlan_page_fixture.h"

namespace solvane::testing_page {
namespace {

const std::vector<std::string> kSortedNames = {"default", "guests", "staff"};

class GuestVlanPortEntryTest : public GuestVlanPageTest {
 protected:
  // The page on one switch of `deviceType`, its guest VLAN read.
  void RunOn(const std::string& deviceType, const PageScript& script,
             const SwitchContents& contents = {}) {
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    AddSwitch("10.3.0.1", contents);
    Run({Record("10.3.0.1", deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(run.WaitUntil([&] {
        return !page.IsReading() && run.Text(kName) == contents.name &&
               run.ComboEntries(kCombo).size() == contents.vlans.size();
      }));
      script(run, page);
    });
    ExpectNoUiErrors();
  }
  std::vector<std::string> Messages() const { return ui_.MessageTexts(); }
};

TEST_F(GuestVlanPortEntryTest, TypingRefusesWhatMoreTypingCannotMendAndSaysWhy) {
  // KVN4420-10: 10 ports.
  RunOn("KVN4420-10", [&](ModalDriver& run, CTrafficApply&) {
    struct Step {
      const char* typed;
      const char* left;  // the entry's text afterwards
      std::vector<std::string> messages;
    };
    const Step steps[] = {
        {"9", "9", {}},
        {"10", "10", {}},
        {"1,3-5", "1,3-5", {}},
        {"1-10", "1-10", {}},
        {"1,2", "1,2", {}},
        {"5-3", "5-3", {}},  // typing may still go on; Update refuses it
        {"11", "1", {kPortRangeError}},
        {"1-100", "1-10", {kPortRangeError}},
        {"1a", "1", {kInputPortError}},
        {"5x0", "5", {kInputPortError, kInputPortError}},
        // The bad character goes first, then the number is still too high.
        {"12a", "1", {kInputPortError, kPortRangeError}},
    };
    for (const Step& s : steps) {
      ui_.ClearMessageBoxes();
      ASSERT_TRUE(run.TypeText(kEdit, s.typed));
      EXPECT_EQ(run.Text(kEdit), s.left) << s.typed;
      EXPECT_EQ(Messages(), s.messages) << s.typed;
    }
  });
}

TEST_F(GuestVlanPortEntryTest, UpdateRefusesAnIncompleteListAndChangesNothing) {
  RunOn("KRT4310", [&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.PickCombo(kCombo, "staff"));
    for (const char* text : {"5-3", "12-3", "3-", "1,", "1-2-3", "0", "1--2"}) {
      ui_.ClearMessageBoxes();
      ASSERT_TRUE(run.TypeText(kEdit, text));
      ASSERT_TRUE(run.ClickButton(kUpdate));
      EXPECT_EQ(Messages(), (std::vector<std::string>{kInputPortError})) << text;
      EXPECT_EQ(run.Text(kName), "guests") << text;
      EXPECT_EQ(run.Text(kPorts), "1-3,5,28") << text;
    }
  });
}

TEST_F(GuestVlanPortEntryTest, UpdateTakesTheChosenNameAndTheEntryAsTheGuestVlan) {
  RunOn("KRT4310", [&](ModalDriver& run, CTrafficApply& page) {
    struct Step {
      const char* name;  // picked in the combo
      const char* ports;
    };
    // 31 characters: no length limit for a list of valid ports.
    const Step steps[] = {{"staff", "1-4,27"},
                          {"default", ""},
                          {"guests", "1,2,3,4,5,6,7,8,9,10,11,12,13,1"},
                          {"staff", "3-3"}};
    for (const Step& s : steps) {
      ASSERT_TRUE(run.PickCombo(kCombo, s.name));
      ASSERT_TRUE(run.TypeText(kEdit, s.ports));
      ASSERT_TRUE(run.ClickButton(kUpdate));
      EXPECT_EQ(run.Text(kName), s.name);
      EXPECT_EQ(run.Text(kPorts), s.ports);
      EXPECT_EQ(page.m_guestPorts.text, s.ports);
      EXPECT_EQ(run.Text(kEdit), s.ports) << "the entry stays";
    }
    EXPECT_TRUE(Messages().empty());
  });
}

// A switch that lists no VLAN names: Update takes the ports typed and leaves
// the guest VLAN's name as read (before: an empty name), and Apply writes it
// back so. Checked by the switch's SETs and by reading it again.
TEST_F(GuestVlanPortEntryTest, UpdateWithoutAVlanNameChosenLeavesTheName) {
  RunOn("KRT4310",
        [&](ModalDriver& run, CTrafficApply&) {
          EXPECT_TRUE(run.ComboEntries(kCombo).empty());
          ASSERT_TRUE(run.TypeText(kEdit, "7"));
          ASSERT_TRUE(run.ClickButton(kUpdate));
          EXPECT_EQ(run.Text(kName), "guests");
          EXPECT_EQ(run.Text(kPorts), "7");
          EXPECT_TRUE(Messages().empty());
          ASSERT_TRUE(run.ClickButton(kApply));
          EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
        },
        {.vlans = {}});
  const platform::snmp::MemorySwitch& target = *agent_->Find("10.3.0.1");
  EXPECT_EQ(
      Sets(target),
      (Sent{
          {kStateOid, "2"}, {kNameOid, Hex("guests")}, {kPortsOid, "02000000"}, {kSaveOid, "5"}}));
  using framework::testing_page::O;
  using framework::testing_page::Octets;
  EXPECT_EQ(target.Get(O(kNameOid)), Octets("guests")) << "read again";
  EXPECT_EQ(target.Get(O(kPortsOid)), Octets(Bytes({0x02, 0, 0, 0}))) << "read again";
}

TEST_F(GuestVlanPortEntryTest, AllTogglesEveryPortOfTheModelAndNone) {
  struct Case {
    const char* deviceType;
    const char* all;
    std::size_t bitmapBytes;  // as the switch gives its bitmap
  };
  // With 10 ports "1-10" passes: ports are checked by number.
  for (const Case c : {Case{"KRT4310", "1-28", 4}, Case{"KVN4420-10", "1-10", 4},
                       Case{"KRT4210", "1-26", 4}, Case{"KVN4620", "1-50", 96}}) {
    SCOPED_TRACE(c.deviceType);
    SwitchContents contents;
    contents.ports.resize(c.bitmapBytes, '\0');
    RunOn(
        c.deviceType,
        [&](ModalDriver& run, CTrafficApply& page) {
          ASSERT_TRUE(run.ClickButton(kAll));
          EXPECT_EQ(run.Text(kEdit), c.all);
          EXPECT_EQ(run.Text(kAll), "None");
          EXPECT_TRUE(page.m_bAllPorts);
          ASSERT_TRUE(run.ClickButton(kUpdate));
          EXPECT_EQ(run.Text(kPorts), c.all);
          ASSERT_TRUE(run.ClickButton(kAll));
          EXPECT_EQ(run.Text(kEdit), "");
          EXPECT_EQ(run.Text(kAll), "ALL");
          EXPECT_FALSE(page.m_bAllPorts);
        },
        contents);
    EXPECT_TRUE(Messages().empty());
  }
}

}  // namespace
}  // namespace solvane::testing_page
