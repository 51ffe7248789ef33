// What the page reads and shows: the guest VLAN and the VLAN names of the
// current switch, the status list; re-reading for a clicked switch and on
// every activation; the models that are not read.
#include <chrono>

#include "features/guest_vlan/tests/guest_vlan_page_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/ui/gdi.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace solvane::testing_page {
namespace {

const std::vector<std::string> kSortedNames = {"default", "guests", "staff"};

TEST_F(GuestVlanPageTest, ShowsTheFirstSwitchsGuestVlanAndItsVlanNames) {
  AddSwitch("10.1.0.1");
  AddSwitch("10.1.0.2");
  Run({Record("10.1.0.1", "KRT4310"), Record("10.1.0.2", "KRT4310")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, {"guests", "1-3,5,28", kSortedNames}));
        EXPECT_EQ(run.Text(kCombo), "guests") << "the current guest VLAN's name";
        EXPECT_EQ(run.Text(kEdit), "1-3,5,28") << "the current guest VLAN's ports";
        // 28 is the port count of the KRT4310 row in the model table.
        EXPECT_EQ(page.m_nPortCount, 28);

        EXPECT_EQ(run.PageCaption(), "Add Guest VLAN");
        EXPECT_TRUE(run.Buttons().backEnabled && run.Buttons().finishShown);
        EXPECT_FALSE(run.IsVisible(kProgress));
        EXPECT_EQ(run.ListColumnTitles(kStatusList),
                  (std::vector<std::string>{"Device IP", "Device Name", "Status"}));
        EXPECT_EQ(run.ListRows(kStatusList),
                  (Rows{{"10.1.0.1", "KRT4310", ""}, {"10.1.0.2", "KRT4310", ""}}));
        // The label texts are compared exactly, double spaces included.
        EXPECT_EQ(run.Text(204), "Current Guest  VLAN  Name:");
        EXPECT_EQ(run.Text(203), "Current Guest  VLAN  Ports:");
        EXPECT_EQ(run.Text(kAll), "ALL");
        EXPECT_EQ(run.Text(kApply), "Apply to switch");
        for (const int field : {kName, kPorts})
          EXPECT_TRUE(run.Control(field)->GetStyle() & ES_READONLY) << field;
        for (const int group : {kStatusGroupId, kAddGroupId}) {
          ASSERT_NE(run.Control(group)->GetFont(), nullptr) << group;
          LOGFONT font;
          run.Control(group)->GetFont()->GetLogFont(&font);
          EXPECT_EQ(font.lfWeight, FW_BOLD) << group;
        }
        // Only the current switch is read, so the second switch has answered no request at all.
        EXPECT_EQ(agent_->Find("10.1.0.2")->RequestCount(), 0) << "only the first switch is read";
      });
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

// Every model shows every port of every byte the switch gives, whatever
// width the page writes for it.
TEST_F(GuestVlanPageTest, EveryModelShowsEveryPortOfTheBitmap) {
  struct Case {
    const char* deviceType;
    std::string bitmap;
    const char* shown;
  };
  // Port n is bit (n-1)%8 from the top of byte (n-1)/8, so 0xE8 in byte 0 gives ports 1-3 and 5.
  std::string wide(96, '\0');
  wide[0] = '\xE8';
  wide[6] = '\x40';                                                       // port 50
  wide[31] = '\x01';                                                      // port 256
  wide[32] = '\x80';                                                      // port 257
  const std::string beyond32 = Bytes({0xC0, 0, 0, 0, 0x80, 0, 0, 0x01});  // 1-2, 33, 64
  const Case cases[] = {
      {"KVN4420-10", beyond32, "1-2,33,64"}, {"KRT4210", beyond32, "1-2,33,64"},
      {"KRT4310", beyond32, "1-2,33,64"},    {"KRT4220", beyond32, "1-2,33,64"},
      {"KVN4620", wide, "1-3,5,50,256-257"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType);
    // A fresh agent for each case lets the same address be added again, and the scoped transport
    // routes this case's requests to it.
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    AddSwitch("10.1.0.1", {.ports = c.bitmap});
    Run({Record("10.1.0.1", c.deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
      EXPECT_TRUE(WaitForRead(run, page, {"guests", c.shown, kSortedNames}));
    });
  }
  ExpectNoUiErrors();
}

TEST_F(GuestVlanPageTest, AStatusListClickReadsThatSwitchAndAFailedReadEmptiesTheFields) {
  AddSwitch("10.1.0.1");
  // Byte 0x01 gives port 8. The only VLAN is "lobby", so the combo lists just that name and can
  // sit on it.
  AddSwitch("10.1.0.2", {.name = "lobby", .ports = Bytes({0x01}), .vlans = {{30, "lobby"}}});
  // A silent switch answers nothing, so every read of it fails.
  AddSwitch("10.1.0.3").SetSilent(true);
  Run({Record("10.1.0.1", "KRT4310"), Record("10.1.0.2", "KRT4310"), Record("10.1.0.3", "KRT4310")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, {"guests", "1-3,5,28", kSortedNames}));
        // Row 1 is the second switch; the click makes it current and starts a new read.
        ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
        ASSERT_TRUE(WaitForRead(run, page, {"lobby", "8", {"lobby"}}));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
        EXPECT_EQ(page.m_currentSwitch.m_strDeviceType, "KRT4310");

        // A switch that does not answer: nothing to show, and the port
        // entry is emptied with the fields.
        ASSERT_TRUE(run.TypeText(kEdit, "4"));
        ASSERT_TRUE(run.ClickListCell(kStatusList, 2, 0));
        // Both the read-only fields and the combo end up empty, and the port entry loses the "4"
        // typed before the click.
        ASSERT_TRUE(WaitForRead(run, page, {"", "", {}}));
        EXPECT_EQ(run.Text(kEdit), "");
        EXPECT_EQ(page.m_strPorts, "");
        EXPECT_EQ(run.Text(kCombo), "");
      });
  // Nothing could be read of it, which is said.
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{framework::testing_page::kNothingReadText}));
  ExpectNoUiErrors();
}

// The gate holds only the first switch's GET, so the guest VLAN reader stalls while the VLAN names
// walk goes on.
TEST_F(GuestVlanPageTest, AClickWhileTheGuestVlanReaderRunsReadsTheClickedSwitchAtOnce) {
  AddSwitch("10.1.0.1");
  AddSwitch("10.1.0.2", {.name = "lobby"});
  // The guest VLAN reader's GetRequest is held; the VLAN names pass.
  const auto gate = std::make_shared<framework::testing_page::GatedTransport>(
      agent_, "10.1.0.1", platform::snmp::PduType::kGet);
  const platform::snmp::ScopedTransport gated(gate);

  Run({Record("10.1.0.1", "KRT4310"), Record("10.1.0.2", "KRT4310")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(gate->WaitUntilHeld());
        // The VLAN names are read meanwhile; their reader has ended, and no
        // name is chosen while the guest VLAN is not read.
        ASSERT_TRUE(run.WaitUntil([&] { return run.ComboEntries(kCombo) == kSortedNames; }));
        // The combo stays empty because the guest VLAN name is not known yet.
        EXPECT_EQ(run.Text(kCombo), "");
        ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
        // The click changes the current switch at once, even though the first switch's reader is
        // still held.
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
        // The clicked switch is read while the first one's reader still waits.
        EXPECT_TRUE(WaitForRead(run, page, {"lobby", "1-3,5,28", kSortedNames}));
        gate->Open();
        // After the gate opens, the held reader is allowed to finish within the limit, and Pump
        // handles anything it posted, so any result it brings back would now reach the page.
        ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
        run.Pump();
        EXPECT_TRUE(WaitForRead(run, page, {"lobby", "1-3,5,28", kSortedNames}))
            << "nothing of the first switch reaches the page";
      });
  gate->Open();
  ExpectNoUiErrors();
}

TEST_F(GuestVlanPageTest, ModelsWithoutOidsAreNotReadAndLeaveNothingBehind) {
  // "KVN-4420" is listed without OIDs, while "KVN4520" and the lower-case "kvn4620" are not listed
  // at all.
  for (const char* deviceType : {"KVN-4420", "KVN4520", "kvn4620"}) {
    SCOPED_TRACE(deviceType);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    AddSwitch("10.1.0.1");
    AddSwitch("10.1.0.2");
    Run({Record("10.1.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, {"guests", "1-3,5,28", kSortedNames}));
      ASSERT_TRUE(run.TypeText(kEdit, "4"));

      // The new choice takes effect only on the next activation, which is why Back and then Next
      // follow.
      choice_ = {Record("10.1.0.2", deviceType)};
      ASSERT_TRUE(run.PressBack());
      ASSERT_TRUE(run.PressNext());
      ASSERT_TRUE(WaitForRead(run, page, {"", "", {}}));
      EXPECT_EQ(run.Text(kEdit), "");
      // Every one of these types leaves the page with no model and no port count.
      EXPECT_EQ(page.m_pModel, nullptr);
      EXPECT_EQ(page.m_nPortCount, 0);
      ASSERT_TRUE(run.ClickListCell(kStatusList, 0, 0));
      EXPECT_FALSE(page.IsReading()) << "a click starts no reader either";
    });
    // No request ever reached the switch of the type that has no OIDs.
    EXPECT_EQ(agent_->Find("10.1.0.2")->RequestCount(), 0);
    // The choice is reset so that the next device type starts from the record given to Run.
    choice_.clear();
  }
  ExpectNoUiErrors();
}

TEST_F(GuestVlanPageTest, EachActivationReadsTheFirstSwitchAgain) {
  AddSwitch("10.1.0.1");
  // Bit 0x01 of byte 3 is port 32, which is shown as "32".
  AddSwitch("10.1.0.3", {.name = "lobby", .ports = Bytes({0, 0, 0, 0x01})});
  Run({Record("10.1.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, {"guests", "1-3,5,28", kSortedNames}));
    choice_ = {Record("10.1.0.3", "KRT4210")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(WaitForRead(run, page, {"lobby", "32", kSortedNames}));
    // The status list is rebuilt from the new choice alone, so the first switch is no longer in
    // it.
    EXPECT_EQ(run.ListRows(kStatusList), (Rows{{"10.1.0.3", "KRT4210", ""}}));
    // 26 is the port count of the KRT4210 row, taken from the new choice's model.
    EXPECT_EQ(page.m_nPortCount, 26);
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace solvane::testing_page
