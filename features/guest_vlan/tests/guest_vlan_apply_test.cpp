// "Apply to switch": the state, the guest VLAN and the save request to every
// chosen switch, the save rule, the status column, the progress bar and the
// bytes on the wire.
#include <mutex>

#include "features/guest_vlan/tests/guest_vlan_page_fixture.h"
#include "platform/ui/gdi.h"

namespace solvane::testing_page {
namespace {

// What a switch receives for the guest VLAN `name` on the ports of `bitmap`
// (hex), then, when it took both, the save request.
Sent Writes(const std::string& name, const std::string& bitmap, const std::string& saveOid,
            const std::string& saveValue) {
  // A switch gets state "2" first, then the name (hex of its bytes) with the ports; only a switch
  // that took both gets the save, so an empty saveOid leaves it out, as for a switch that refused
  // part of the guest VLAN.
  Sent sent = {{kStateOid, "2"}, {kNameOid, Hex(name)}, {kPortsOid, bitmap}};
  if (!saveOid.empty())
    sent.emplace_back(saveOid, saveValue);
  return sent;
}

// Records where the progress bar stood at each SetRequest that reached a
// switch.
class ProgressProbe : public platform::snmp::Transport {
 public:
  // Forwards every exchange to inner; bar is held by reference, so it must outlive the probe's
  // use, here the page's progress bar within Run.
  ProgressProbe(std::shared_ptr<platform::snmp::Transport> inner, const CProgressCtrl& bar)
      : inner_(std::move(inner)), bar_(bar) {}

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    // Only SETs are recorded, so the readers' GETs add no positions.
    if (request.type == platform::snmp::PduType::kSet) {
      const std::lock_guard lock(mutex_);
      positions_.push_back(bar_.GetPos());  // Apply sends on the UI thread
    }
    return inner_->Exchange(ip, request, timeout);
  }
  std::vector<int> Positions() const {
    const std::lock_guard lock(mutex_);
    return positions_;
  }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  const CProgressCtrl& bar_;
  mutable std::mutex mutex_;
  std::vector<int> positions_;
};

// Three KRT4310 switches each get three SETs (state, name with ports, save); the bar is set before
// each switch's first one, so 100/3 gives 33, then 66, then 100, each seen three times.
TEST_F(GuestVlanPageTest, EverySwitchGetsTheStateTheGuestVlanAndTheSaveAndTheBarMovesPerSwitch) {
  const auto& first = AddSwitch("10.2.0.1");
  const auto& second = AddSwitch("10.2.0.2");
  const auto& third = AddSwitch("10.2.0.3");
  const int waitCursorsBefore = platform::ui::WaitCursorShowCount();
  std::vector<int> positions;

  Run({Record("10.2.0.1", "KRT4310"), Record("10.2.0.2", "KRT4310"), Record("10.2.0.3", "KRT4310")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, {"guests", "1-3,5,28", {"default", "guests", "staff"}}));
        // Picking staff and typing 1-4,27 change nothing written until Update takes them as the
        // guest VLAN.
        ASSERT_TRUE(run.PickCombo(kCombo, "staff"));
        ASSERT_TRUE(run.TypeText(kEdit, "1-4,27"));
        ASSERT_TRUE(run.ClickButton(kUpdate));
        // Typed but not taken with Update: not written.
        ASSERT_TRUE(run.TypeText(kEdit, "9"));
        ASSERT_TRUE(run.PickCombo(kCombo, "default"));

        const auto probe = std::make_shared<ProgressProbe>(agent_, page.m_progress);
        const platform::snmp::ScopedTransport probing(probe);
        ASSERT_TRUE(run.ClickButton(kApply));
        positions = probe->Positions();
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed", "Succeed"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
        EXPECT_FALSE(run.IsVisible(kProgress));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.2.0.1") << "Apply changes only the status";
        // The guest VLAN fields still show what Update took, not the later edits.
        EXPECT_EQ(run.Text(kName), "staff");
        EXPECT_EQ(run.Text(kPorts), "1-4,27");
      });
  // F0000020: ports 1-4 are the top four bits of byte 0 (F0); port 27 is the third bit from the
  // top of byte 3 (ports 25-32), giving 20; KRT4310's save value is "5".
  const Sent expected = Writes("staff", "F0000020", kSaveOid, "5");
  EXPECT_EQ(Sets(first), expected);
  EXPECT_EQ(Sets(second), expected);
  EXPECT_EQ(Sets(third), expected);
  EXPECT_EQ(positions, (std::vector<int>{33, 33, 33, 66, 66, 66, 100, 100, 100}))
      << "set once per switch, before its first request";
  // Apply shows the wait cursor once for the whole run and hides it when done.
  EXPECT_EQ(platform::ui::WaitCursorShowCount(), waitCursorsBefore + 1);
  EXPECT_FALSE(platform::ui::IsWaitCursorShown());
  ExpectNoUiErrors();
}

TEST_F(GuestVlanPageTest, AFailedSetStillSendsTheOtherButNoSave) {
  using platform::snmp::ParseOid;
  auto& stateRefused = AddSwitch("10.2.0.1");
  stateRefused.Refuse(ParseOid(kStateOid).value());
  auto& portsRefused = AddSwitch("10.2.0.2");
  portsRefused.Refuse(ParseOid(kPortsOid).value());
  auto& saveRefused = AddSwitch("10.2.0.3");
  saveRefused.Refuse(ParseOid(kSaveOid).value());
  auto& silent = AddSwitch("10.2.0.4");
  silent.SetSilent(true);
  const auto& good = AddSwitch("10.2.0.5");

  Run({Record("10.2.0.1", "KRT4310"), Record("10.2.0.2", "KRT4310"), Record("10.2.0.3", "KRT4310"),
       Record("10.2.0.4", "KRT4310"), Record("10.2.0.5", "KRT4310")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, {"guests", "1-3,5,28", {"default", "guests", "staff"}}));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run),
                  (std::vector<std::string>{"Fail", "Fail", "Fail", "Fail", "Succeed"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
      });
  // What the reader found is written back as it stands.
  const Sent withoutSave = Writes("guests", "E8000010", "", "");
  EXPECT_EQ(Sets(stateRefused), withoutSave) << "the guest VLAN still goes out";
  // A refused state does not stop the name-and-ports request, which the switch still applies.
  EXPECT_FALSE(stateRefused.SetLog()[0].applied);
  EXPECT_TRUE(stateRefused.SetLog()[1].applied);
  EXPECT_EQ(Sets(portsRefused), withoutSave);
  // Here the save itself is refused, so all four values go out but the status is still Fail.
  EXPECT_EQ(Sets(saveRefused), Writes("guests", "E8000010", kSaveOid, "5"));
  EXPECT_EQ(silent.RequestCount(), 1)
      << "the state goes unanswered: nothing more, and no save request";
  EXPECT_EQ(Sets(good), Writes("guests", "E8000010", kSaveOid, "5"));
  ExpectNoUiErrors();
}

// A name the switch keeps in a fixed-width field goes back as it came,
// padding included; one the user takes with Update goes out as typed.
TEST_F(GuestVlanPageTest, ANameReadGoesBackWithEveryByteItCameWith) {
  // Two trailing zero bytes: the name shows as "guests", but its cell keeps all eight bytes.
  const std::string padded("guests\0\0", 8);
  const auto& target = AddSwitch("10.2.0.1", {.name = padded});
  Run({Record("10.2.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, {"guests", "1-3,5,28", {"default", "guests", "staff"}}));
    // The first Apply, without Update, writes the read name back with its padding; the second,
    // after Update, sends "staff" on port 1 (80000000).
    ASSERT_TRUE(run.ClickButton(kApply));
    ASSERT_TRUE(run.PickCombo(kCombo, "staff"));
    ASSERT_TRUE(run.TypeText(kEdit, "1"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  Sent expected = Writes(padded, "E8000010", kSaveOid, "5");
  const Sent typed = Writes("staff", "80000000", kSaveOid, "5");
  expected.insert(expected.end(), typed.begin(), typed.end());
  EXPECT_EQ(Sets(target), expected);
  ExpectNoUiErrors();
}

// The ports typed go out in the width the switch's bitmap was read in, and
// the save request is the model's.
TEST_F(GuestVlanPageTest, TheBitmapKeepsItsWidthAndTheSaveRequestIsTheModels) {
  struct Case {
    const char* deviceType;
    std::size_t heldBytes;  // of the bitmap the switch holds
    const char* ports;
    std::string bitmap;  // hex of what goes out
    const char* saveOid;
    const char* saveValue;
  };
  const std::string e0 = "E0";
  // KRT4210 puts port 26 at 40 in byte 3 and saves with "3"; KRT4220 holds 8 bytes though its
  // model makes 4, and its bitmap goes back in 8; for KVN4620's 96 bytes, port 50 is 40 in byte 6
  // (ports 49-56): E0, ten zeros for bytes 1-5, 40, then 178 zeros for the last 89 bytes.
  const Case cases[] = {
      {"KVN4420-10", 4, "1-3,10", "E0400000", kSaveOid, "5"},
      {"KRT4210", 4, "26", "00000040", kSaveOid, "3"},
      {"KRT4310", 4, "1-3,28", "E0000010", kSaveOid, "5"},
      {"KRT4220", 8, "1-3,28", "E000001000000000", kSaveOid, "5"},
      {"KVN4620", 96, "1-3,50", e0 + std::string(10, '0') + "40" + std::string(178, '0'),
       kSaveOidKvn4620, "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.deviceType << " " << c.heldBytes);
    // A fresh agent for each case, so Sets(target) holds only this case's requests.
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    const auto& target = AddSwitch("10.2.0.1", {.ports = std::string(c.heldBytes, '\0')});
    Run({Record("10.2.0.1", c.deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForReaders(run, page));
      ASSERT_TRUE(run.WaitUntil([&] { return run.Text(kCombo) == "guests"; }));
      ASSERT_TRUE(run.PickCombo(kCombo, "staff"));
      ASSERT_TRUE(run.TypeText(kEdit, c.ports));
      ASSERT_TRUE(run.ClickButton(kUpdate));
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
    });
    EXPECT_EQ(Sets(target), Writes("staff", c.bitmap, c.saveOid, c.saveValue));
  }
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

// KVN4520 matches no row of the model table, whose device types are compared exactly, so the page
// has no OIDs: nothing is read or written, and every switch is marked Fail.
TEST_F(GuestVlanPageTest, AModelWithoutOidsGetsNothingAndFails) {
  const auto& first = AddSwitch("10.2.0.1");
  const auto& second = AddSwitch("10.2.0.2");
  Run({Record("10.2.0.1", "KVN4520"), Record("10.2.0.2", "KVN4520")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForReaders(run, page));
        ASSERT_TRUE(run.TypeText(kEdit, "1"));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail", "Fail"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
      });
  // Zero requests: not even the readers' GETs reach a switch.
  EXPECT_EQ(first.RequestCount(), 0);
  EXPECT_EQ(second.RequestCount(), 0);
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace solvane::testing_page
