// What the page reads and shows: the port list with From and To, the MAC
// database, the global radios and the VLAN names; a model without objects;
// re-reading for a clicked switch.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>

#include "features/mac_access_control/tests/mac_page_fixture.h"
#include "platform/ui/gdi.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace macauth::testing_page {
namespace {

// Only the first record's switch is read at open; the second's request count stays at zero.
TEST_F(MacPageTest, ShowsWhatTheFirstSwitchHolds) {
  AddSwitch("10.1.0.1", {.portStates = {1, 2, 3, 1},
                         .globals = std::pair{2, 1},
                         .macs = {{Bytes({0x00, 0xA0, 0xC9, 0x01, 0x02, 0x03}), "staff"},
                                  {Bytes({0x12, 0x34, 0, 0, 0, 0x56}), "guests"}}});
  AddSwitch("10.1.0.2", {.portStates = {1}});

  Run({Record("10.1.0.1", "KRT4310"), Record("10.1.0.2", "KRT4310")}, [&](ModalDriver& run,
                                                                          CTrafficApply& page) {
    // Four ports and two MAC rows, with the three VLAN names of the default map.
    ASSERT_TRUE(WaitForRead(run, page, 4, 2));
    EXPECT_EQ(run.PageCaption(), "MAC Settings");
    EXPECT_TRUE(run.Buttons().backEnabled && run.Buttons().finishShown);
    EXPECT_FALSE(run.IsVisible(kProgress));
    EXPECT_EQ(run.ListColumnTitles(kStatusListId),
              (std::vector<std::string>{"Device IP", "Device Name", "Status"}));
    EXPECT_EQ(run.ListColumnTitles(kPortList), (std::vector<std::string>{"Port", "State"}));
    EXPECT_EQ(run.ListColumnTitles(kMacListId),
              (std::vector<std::string>{"MAC", "VLAN", "Status"}));
    EXPECT_EQ(run.ListRows(kStatusListId),
              (Rows{{"10.1.0.1", "KRT4310", ""}, {"10.1.0.2", "KRT4310", ""}}));

    // State 3 is neither 1 nor 2, so its row shows "Other".
    EXPECT_EQ(run.ListRows(kPortList),
              (Rows{{"1", "Enabled"}, {"2", "Disabled"}, {"3", "Other"}, {"4", "Enabled"}}));
    EXPECT_EQ(run.ComboEntries(kFromPortId), Numbers(1, 4));
    EXPECT_EQ(run.ComboEntries(kToPortId), Numbers(1, 4));
    EXPECT_EQ(run.Text(kFromPortId), "1");
    EXPECT_EQ(run.Text(kToPortId), "1");
    // Each MAC shows as twelve uppercase hex digits; the default row status 1 shows as "Create".
    EXPECT_EQ(run.ListRows(kMacListId),
              (Rows{{"00A0C9010203", "staff", "Create"}, {"123400000056", "guests", "Create"}}));
    // Globals (2, 1) read as admin enabled and the local method, which is also what enables the
    // database controls.
    EXPECT_EQ(ShownGlobals(run), (GlobalView{.adminEnabled = true, .methodRadius = false}));
    EXPECT_TRUE(MacDatabaseEnabled(run)) << "the local method";
    // The names come sorted by text, not by VLAN id (1 default, 10 staff, 20 guests).
    EXPECT_EQ(run.ComboEntries(kVlanNameComboId),
              (std::vector<std::string>{"default", "guests", "staff"}));
    EXPECT_EQ(run.Text(kVlanNameComboId), "default");
    EXPECT_EQ(run.ComboEntries(kPortStateComboId),
              (std::vector<std::string>{"Disabled", "Enabled"}));
    // The state combo follows the port From and To stand on, here port 1.
    EXPECT_EQ(run.Text(kPortStateComboId), "Enabled") << "port 1's, where From and To stand";
    EXPECT_EQ(run.ComboEntries(kRowActionComboId), (std::vector<std::string>{"Create", "Delete"}));
    EXPECT_EQ(run.Text(kRowActionComboId), "Create");
    EXPECT_EQ(agent_->Find("10.1.0.2")->RequestCount(), 0) << "only the first switch is read";
    // Each of the four group boxes must carry a font, and it must be bold.
    for (const int group : {kGlobalGroupId, kPortGroupId, kStatusGroupId, kMacDatabaseGroupId}) {
      LOGFONT font;
      ASSERT_NE(run.Control(group)->GetFont(), nullptr) << group;
      run.Control(group)->GetFont()->GetLogFont(&font);
      EXPECT_EQ(font.lfWeight, FW_BOLD) << group;
    }
  });
  ExpectNoUiErrors();
}

TEST_F(MacPageTest, TheGlobalReaderSetsTheRadiosAndTheDatabaseControls) {
  struct Case {
    std::optional<std::pair<int, int>> globals;  // admin, method as the switch holds them
    GlobalView shown;
  };
  const Case cases[] = {
      {std::pair{2, 2}, {.adminEnabled = true, .methodRadius = true}},
      {std::pair{1, 1}, {.adminEnabled = false, .methodRadius = false}},
      // Values without a name, and none at all: no choice, nothing of what
      // the page opened with.
      {std::pair{3, 3}, {}},
      {std::nullopt, {}},
  };
  // Each case starts from an empty agent, so its Run reads only the one switch added here; the
  // trace shows the admin value, or 0 when there are no globals.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.globals ? c.globals->first : 0);
    ResetAgent();
    AddSwitch("10.1.0.1", {.portStates = {1}, .globals = c.globals});
    Run({Record("10.1.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 1, 0));
      EXPECT_EQ(ShownGlobals(run), c.shown);
      // methodRadius false means Local is checked; an unnamed or absent method leaves it empty,
      // which is not false, so the controls stay disabled.
      EXPECT_EQ(MacDatabaseEnabled(run), c.shown.methodRadius == false) << "only the local method";
    });
  }
  ExpectNoUiErrors();
}

// Both spellings are tried; a switch that holds the objects must still not be asked for them.
TEST_F(MacPageTest, AModelWithoutObjectsReadsOnlyTheVlanNamesAndIsNotWritten) {
  // The dashed KRT-4210 is listed without objects; its switch holds the
  // feature all the same, which the page must not ask for.
  for (const char* model : {"KRT-4210", "KRT4210"}) {
    SCOPED_TRACE(model);
    ResetAgent();
    const auto& target = AddSwitch("10.1.0.1", {.portStates = {1, 2}, .globals = std::pair{1, 1}});
    Run({Record("10.1.0.1", model)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 0, 0));
      EXPECT_EQ(run.ComboEntries(kVlanNameComboId),
                (std::vector<std::string>{"default", "guests", "staff"}));
      EXPECT_EQ(ShownGlobals(run), GlobalView{}) << "no choice stands for what was not read";
      // Three names and the step that leaves the column.
      EXPECT_EQ(target.RequestCount(), 4);
      ASSERT_TRUE(run.ClickButton(kApply));
      // With nothing to write for the model, the one switch's status becomes "Fail" and the bar
      // still reaches its end.
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
      EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
    });
    EXPECT_EQ(target.RequestCount(), 4) << "nothing written, not even the save";
  }
  ExpectNoUiErrors();
}

// The second switch differs in ports, globals, MAC and VLAN names, so each view shows whether it
// was read anew.
TEST_F(MacPageTest, AStatusListClickReadsThatSwitch) {
  AddSwitch("10.1.0.1", {.portStates = {1, 1, 1}, .macs = {{Bytes({1, 2, 3, 4, 5, 6}), "staff"}}});
  AddSwitch("10.1.0.2", {.portStates = {2, 2},
                         .globals = std::pair{1, 1},
                         .macs = {{Bytes({6, 5, 4, 3, 2, 1}), "guests"}},
                         .vlans = {{1, "default"}, {30, "lab"}}});
  Run({Record("10.1.0.1", "KVN4520"), Record("10.1.0.2", "KVN4520")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 3, 1));
        ASSERT_TRUE(run.ClickListCell(kStatusListId, 1, 0));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
        // Two VLAN names this time, from the second switch's own map.
        ASSERT_TRUE(WaitForRead(run, page, 2, 1, 2));
        EXPECT_EQ(run.ListRows(kPortList), (Rows{{"1", "Disabled"}, {"2", "Disabled"}}));
        EXPECT_EQ(run.ListRows(kMacListId), (Rows{{"060504030201", "guests", "Create"}}));
        EXPECT_EQ(run.ComboEntries(kVlanNameComboId), (std::vector<std::string>{"default", "lab"}));
        EXPECT_EQ(ShownGlobals(run), (GlobalView{.adminEnabled = false, .methodRadius = false}));
        EXPECT_EQ(run.ComboEntries(kFromPortId), Numbers(1, 2));
        EXPECT_EQ(page.m_currentSwitch.m_strDeviceType, "KVN4520");
      });
  ExpectNoUiErrors();
}

// Holds every request to one switch that reads one column (from its first
// step on) until it is released, at most for kHoldLimit.
class ColumnHold : public platform::snmp::Transport {
 public:
  // Bounds the wait so a test that never releases does not hang its reader for good.
  static constexpr std::chrono::seconds kHoldLimit{10};

  ColumnHold(std::shared_ptr<platform::snmp::Transport> inner, std::string ip,
             std::string_view column)
      : inner_(std::move(inner)), ip_(std::move(ip)), column_(framework::testing_page::O(column)) {}

  // Only requests to the held switch that touch the column wait; the request still goes on to the
  // inner transport afterwards.
  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    if (ip == ip_ && std::any_of(request.bindings.begin(), request.bindings.end(),
                                 [&](const platform::snmp::VarBind& b) { return Reads(b.oid); })) {
      // Set before the wait, so a test polling Held sees the reader blocked inside this call.
      held_ = true;
      (void)released_.wait_for(kHoldLimit);
    }
    return inner_->Exchange(ip, request, timeout);
  }
  [[nodiscard]] bool Held() const { return held_; }
  void Release() {
    // call_once keeps the promise from being set twice, so Release may be called again without
    // harm.
    std::call_once(once_, [&] { release_.set_value(); });
  }

 private:
  bool Reads(const platform::snmp::Oid& oid) const {
    // Prefix match: any OID at or below the column counts as reading it.
    return oid.size() >= column_.size() && std::equal(column_.begin(), column_.end(), oid.begin());
  }

  std::shared_ptr<platform::snmp::Transport> inner_;
  std::string ip_;
  platform::snmp::Oid column_;
  std::atomic<bool> held_{false};
  std::once_flag once_;
  std::promise<void> release_;
  // Declared after release_, so the promise exists when its future is taken.
  std::shared_future<void> released_ = release_.get_future().share();
};

TEST_F(MacPageTest, AClickWhileThePortReaderRunsReadsTheClickedSwitchAtOnce) {
  AddSwitch("10.1.0.1", {.portStates = {1, 1, 1}, .macs = {{Bytes({1, 2, 3, 4, 5, 6}), "staff"}}});
  const auto& second = AddSwitch("10.1.0.2", {.portStates = {2}});
  // The hold catches the first switch's walk of the port index column, so its port reader stops at
  // its first step.
  const auto hold =
      std::make_shared<ColumnHold>(agent_, "10.1.0.1", "1.3.6.1.4.1.171.12.35.3.1.1.1");
  // While `held` lives, the page's requests pass through the hold before reaching agent_.
  const platform::snmp::ScopedTransport held(hold);

  Run({Record("10.1.0.1", "KRT4310"), Record("10.1.0.2", "KRT4310")},
      [&](ModalDriver& run, CTrafficApply& page) {
        // The click comes only once the first reader is known to be blocked.
        ASSERT_TRUE(run.WaitUntil([&] { return hold->Held(); }));
        ASSERT_TRUE(run.ClickListCell(kStatusListId, 1, 0));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
        // The clicked switch is read while the first one's reader still waits.
        ASSERT_TRUE(WaitForRead(run, page, 1, 0));
        EXPECT_EQ(run.ListRows(kPortList), (Rows{{"1", "Disabled"}}));
        EXPECT_GT(second.RequestCount(), 0);
        hold->Release();
        // Once released, the first reader's late results are let through, and the test waits for
        // every reader thread to end.
        ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
        // Delivers whatever the first reader posted, so the check below sees its effect if it had
        // any.
        run.Pump();
        EXPECT_EQ(run.ListRows(kPortList), (Rows{{"1", "Disabled"}}))
            << "nothing of the first switch reaches the page";
        EXPECT_TRUE(run.ListRows(kMacListId).empty());
      });
  // Releases again in case an assertion left the script early; the once-flag makes a second call a
  // no-op.
  hold->Release();
  ExpectNoUiErrors();
}

TEST_F(MacPageTest, EachActivationReadsAgainAndAModelWithoutObjectsLeavesNothingBehind) {
  AddSwitch("10.1.0.1", {.portStates = {1, 1}, .macs = {{Bytes({1, 2, 3, 4, 5, 6}), "staff"}}});
  AddSwitch("10.1.0.2", {.portStates = {2, 2, 2}, .vlans = {}});
  AddSwitch("10.1.0.3", {.portStates = {1}});

  Run({Record("10.1.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 2, 1));
    // choice_ is set before Back and Next, so the next activation reads the new record.
    choice_ = {Record("10.1.0.2", "KRT4310")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    // The second switch has no VLAN names, so zero are expected and the combo text stays empty.
    ASSERT_TRUE(WaitForRead(run, page, 3, 0, 0));
    EXPECT_EQ(run.ListRows(kStatusListId), (Rows{{"10.1.0.2", "KRT4310", ""}}));

    // The dashed model leaves the page without a model and save object, and no ports are read.
    choice_ = {Record("10.1.0.3", "KVN-4420")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(WaitForRead(run, page, 0, 0));
    EXPECT_TRUE(run.ComboEntries(kFromPortId).empty());
    EXPECT_EQ(page.m_pModel, nullptr);
    EXPECT_TRUE(page.m_strSaveOid.empty());
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace macauth::testing_page
