// No profile a chosen switch holds is created over, played through the
// pages: the add-profile page offers only the IDs free on every chosen
// switch, in every profile table of the mode (the CPU IPv6 table too); and
// Apply asks each switch before it creates a profile there, so that a
// profile the page could not see (one made since the read, one behind a
// walk that ended early) is left as it is, its switch fails and a message
// names it. Each switch's SET log and what it holds afterwards are read.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acl/switch/profile_readers.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "framework/switch_access/held_rows.h"
#include "platform/snmp/network_transport.h"
#include "testing/switches/simulated_switch.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemorySwitch;
using platform::snmp::Value;
using platform::snmp::ValueKind;
using Rows = std::vector<std::vector<std::string>>;

constexpr int kIdBox = 217;
constexpr int kEthernetRadio = 238;

const std::string kAccessTables = "1.3.6.1.4.1.171.12.9.2.";
const std::string kCpuTables = "1.3.6.1.4.1.171.12.9.4.";
constexpr const char* kWithheldHead =
    "These profiles were not created on the switches named, and those switches were not saved:";
constexpr const char* kInUse = ": the ID is in use there";

// Cells 1 to `columns` of profile `id` in the table at `table` (an entry OID
// and a point); nothing for a cell the switch lacks.
std::vector<std::optional<Value>> ProfileCells(const MemorySwitch& sw, const std::string& table,
                                               int columns, int id) {
  std::vector<std::optional<Value>> cells;
  for (int c = 1; c <= columns; ++c) {
    cells.push_back(sw.Get(
        platform::snmp::ParseOid(table + std::to_string(c) + "." + std::to_string(id)).value()));
  }
  return cells;
}

// Profile `to`, a copy of profile `from` of the same table but for its ID.
void CopyProfile(MemorySwitch& sw, const std::string& table, int columns, int from, int to) {
  for (int c = 1; c <= columns; ++c) {
    std::optional<Value> value = sw.Get(
        platform::snmp::ParseOid(table + std::to_string(c) + "." + std::to_string(from)).value());
    if (!value)
      continue;
    if (c == 1)
      value->number = to;
    sw.Put(platform::snmp::ParseOid(table + std::to_string(c) + "." + std::to_string(to)).value(),
           *value);
  }
}

class ProfileIdInUse : public AclWizardTest {
 protected:
  // Checks list rows `rows` of the device page, takes `mode` and "Create
  // Profile", and waits until the add-profile page has read every switch.
  static void OpenAddProfilePage(ModalDriver& run, const std::vector<int>& rows, int mode) {
    for (int row : rows)
      ASSERT_TRUE(run.ClickListCheckBox(kList, row));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kAddProfilePage);
    ASSERT_TRUE(WaitForAddProfileReaders(run));
  }

  // Ethernet profile `id` with the definition page's defaults, applied.
  static void ApplyEthernetProfile(ModalDriver& run, const std::string& id) {
    ASSERT_NO_FATAL_FAILURE(StageNewProfile(run, id, kEthernetRadio, kEthernetProfilePage));
    ASSERT_TRUE(run.ClickButton(kApplyButton));
  }
};

// Two KVN4520, the device box showing the first (Ethernet 1 and 2, IPv4 3,
// IPv6 4). A profile the second holds is not offered, although the page
// lists only the first switch's; one the second took after the read is not
// created there.
TEST_F(ProfileIdInUse, AProfileOnAnotherChosenSwitchIsNeitherOfferedNorOverwritten) {
  const std::string ethernet = kAccessTables + "1.1.";
  struct Case {
    const char* name;
    int heldBefore;  // the second switch's extra Ethernet profile before the read; 0: none
    int takenAfter;  // ... made after the read; 0: none
    std::vector<std::string> offered;
    Rows statuses;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"the second switch holds profile 6",
       6,
       0,
       {"5"},
       {{"10.0.5.1", "KVN4520", "Succeed"}, {"10.0.5.2", "KVN4520", "Succeed"}},
       {}},
      {"the second switch took profile 5 since the read",
       0,
       5,
       {"5", "6"},
       {{"10.0.5.1", "KVN4520", "Succeed"}, {"10.0.5.2", "KVN4520", "Fail"}},
       {std::string(kWithheldHead) + "\n\n10.0.5.2:\n- profile 5 (Ethernet)" + kInUse}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAgent();
    Load({{"10.0.5.1", "KVN4520", "write-51", "read-51"},
          {"10.0.5.2", "KVN4520", "write-52", "read-52"}});
    MemorySwitch& second = *agent_->Find("10.0.5.2");
    if (c.heldBefore != 0)
      CopyProfile(second, ethernet, 10, 1, c.heldBefore);
    const int kept = c.heldBefore != 0 ? c.heldBefore : c.takenAfter;
    std::vector<std::optional<Value>> keptCells;
    Run(kLab, [&](ModalDriver& run) {
      OpenAddProfilePage(run, {0, 1}, kAccessProfileMode);
      EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"1", "Ethernet", "ACL"},
                                                  {"2", "Ethernet", "ACL"},
                                                  {"3", "IPv4", "ACL"},
                                                  {"4", "IPv6", "ACL"}}))
          << "the device box's switch";
      EXPECT_EQ(run.ComboEntries(kIdBox), c.offered);
      if (c.takenAfter != 0)
        CopyProfile(second, ethernet, 10, 2, c.takenAfter);
      keptCells = ProfileCells(second, ethernet, 10, kept);
      if (!c.messages.empty())
        ui_.QueueAnswer(IDOK);
      ApplyEthernetProfile(run, "5");
      EXPECT_EQ(run.ListRows(kDeviceStatusList), c.statuses);
      EXPECT_EQ(ui_.MessageTexts(), c.messages);
      EXPECT_TRUE(run.PressCancel());
    });
    ui_.ClearMessageBoxes();
    // The first switch took profile 5 and was saved.
    const std::vector<std::string> first = SetOids(*agent_->Find("10.0.5.1"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), ethernet + "2.5");
    EXPECT_EQ(first.back(), kSaveOid);
    // The second switch's profile is as it was; it got no SET of that ID.
    EXPECT_EQ(ProfileCells(second, ethernet, 10, kept), keptCells);
    for (const std::string& oid : SetOids(second))
      EXPECT_FALSE(oid.ends_with("." + std::to_string(kept))) << oid;
    if (c.takenAfter != 0) {
      EXPECT_TRUE(SetOids(second).empty()) << "nothing else to write, and no save";
    }
  }
  ExpectNoUiErrors();
}

// One KVN4520 (IDs 1 to 4 in use, 6 the highest): an ID pending in a list of
// the mode (Ethernet 5, staged, Back twice) is not offered again; an IPv6
// profile 6 beside it, both applied, the switch refusing the Ethernet
// profile. Once applied the rows are pending no more: Back twice offers
// the 5 the switch refused again.
TEST_F(ProfileIdInUse, AnIdPendingInAListOfTheModeIsNotOfferedAgain) {
  constexpr int kIpv6Radio = 240;
  const std::string ipv6 = kAccessTables + "4.1.";
  Load({{"10.0.5.1", "KVN4520", "write-51", "read-51"}});
  MemorySwitch& sw = *agent_->Find("10.0.5.1");
  sw.Refuse(platform::snmp::ParseOid(kAccessTables + "1.1.7.5").value());
  Run(kLab, [&](ModalDriver& run) {
    OpenAddProfilePage(run, {0}, kAccessProfileMode);
    EXPECT_EQ(run.ComboEntries(kIdBox), (std::vector<std::string>{"5", "6"}));
    ASSERT_NO_FATAL_FAILURE(StageNewProfile(run, "5", kEthernetRadio, kEthernetProfilePage));
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressBack());
    ASSERT_EQ(run.ActiveIndex(), kAddProfilePage);
    ASSERT_TRUE(WaitForAddProfileReaders(run));
    EXPECT_EQ(run.ComboEntries(kIdBox), std::vector<std::string>{"6"}) << "5 is pending";

    ASSERT_NO_FATAL_FAILURE(StageNewProfile(run, "6", kIpv6Radio, kIpv6ProfilePage));
    ASSERT_TRUE(run.ClickButton(kApplyButton));
    EXPECT_EQ(run.ListRows(kDeviceStatusList), (Rows{{"10.0.5.1", "KVN4520", "Fail"}}));
    EXPECT_TRUE(ui_.MessageTexts().empty()) << "no profile was withheld for its ID";

    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressBack());
    ASSERT_EQ(run.ActiveIndex(), kAddProfilePage);
    ASSERT_TRUE(WaitForAddProfileReaders(run));
    EXPECT_EQ(run.ComboEntries(kIdBox), std::vector<std::string>{"5"})
        << "applied, 5 is pending no more; the switch refused it";
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(sw.Get(platform::snmp::ParseOid(ipv6 + "7.6").value())) << "IPv6 profile 6 made";
  EXPECT_FALSE(sw.Get(platform::snmp::ParseOid(kAccessTables + "1.1.8.5").value()));
  ExpectNoUiErrors();
}

// A switch whose answer to the question does not say whether it holds the
// ID (a status that is no number, made since the read): the profile is not
// created there, the switch fails, and the message names it with that
// reason.
TEST_F(ProfileIdInUse, AnAnswerThatDoesNotSayIsNamedWithItsReason) {
  Load({{"10.0.5.1", "KVN4520", "write-51", "read-51"}});
  MemorySwitch& sw = *agent_->Find("10.0.5.1");
  Run(kLab, [&](ModalDriver& run) {
    OpenAddProfilePage(run, {0}, kAccessProfileMode);
    ASSERT_EQ(run.ComboEntries(kIdBox), (std::vector<std::string>{"5", "6"}));
    sw.Put(platform::snmp::ParseOid(kAccessTables + "1.1.8.5").value(),
           {.kind = ValueKind::kOctetString, .bytes = "1"});
    ui_.QueueAnswer(IDOK);
    ApplyEthernetProfile(run, "5");
    EXPECT_EQ(run.ListRows(kDeviceStatusList), (Rows{{"10.0.5.1", "KVN4520", "Fail"}}));
    EXPECT_EQ(
        ui_.MessageTexts(),
        std::vector<std::string>{std::string(kWithheldHead) +
                                 "\n\n10.0.5.1:\n- profile 5 (Ethernet): the switch's answer did "
                                 "not say whether it holds the ID"});
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(SetOids(sw).empty()) << "no profile and no save";
  ExpectNoUiErrors();
}

// CPU mode on the models that offer no CPU IPv6 profile: their CPU IPv6
// table (profile 3 in each fixture) is read for its IDs, its rows not
// listed, and Apply asks it too: a CPU IPv6 profile made at the ID picked
// since the read stays alone on its ID.
TEST_F(ProfileIdInUse, TheCpuIpv6TableHoldsItsIdsOnEveryModel) {
  struct Case {
    SwitchOfModel sw;
    LONG submap;
    std::vector<int> rows;  // to check (Building A's switch is checked already)
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {{"10.0.0.10", "KRT4110", "write-10", "read-10"}, kBuildingA, {}, {}},
      {{"10.0.7.1", "KRT4210", "write-71", "read-71"}, kRouters, {0}, {"4", "5"}},
      {{"10.0.7.2", "KRT4310", "write-72", "read-72"},
       kRouters,
       {1},
       {"4", "5", "6", "7", "8", "9", "10"}},
      {{"10.0.5.1", "KVN4520", "write-51", "read-51"}, kLab, {0}, {"4", "5"}},
  };
  const std::string cpuIpv6 = kCpuTables + "4.1.";
  const std::string cpuEthernet = kCpuTables + "1.1.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sw.model);
    ResetAgent();
    Load({c.sw});
    MemorySwitch& sw = *agent_->Find(c.sw.ip);
    Run(c.submap, [&](ModalDriver& run) {
      OpenAddProfilePage(run, c.rows, kCpuProfileMode);
      EXPECT_EQ(run.ListRows(kSummaryList),
                (Rows{{"1", "Ethernet", "CPU ACL"}, {"2", "IPv4", "CPU ACL"}}));
      EXPECT_EQ(run.ComboEntries(kIdBox), c.offered);
      if (c.offered.empty()) {
        ui_.QueueAnswer(IDOK);
        ASSERT_TRUE(run.PressNext());
        EXPECT_EQ(run.ActiveIndex(), kAddProfilePage);
        EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Please select profile ID!!"});
      } else {
        const int id = std::stoi(c.offered.front());
        CopyProfile(sw, cpuIpv6, 7, 3, id);
        ui_.QueueAnswer(IDOK);
        ApplyEthernetProfile(run, c.offered.front());
        EXPECT_EQ(run.ListRows(kDeviceStatusList), (Rows{{c.sw.ip, c.sw.model, "Fail"}}));
        EXPECT_EQ(
            ui_.MessageTexts(),
            std::vector<std::string>{std::string(kWithheldHead) + "\n\n" + c.sw.ip +
                                     ":\n- profile " + c.offered.front() + " (Ethernet)" + kInUse});
      }
      EXPECT_TRUE(run.PressCancel());
    });
    ui_.ClearMessageBoxes();
    EXPECT_TRUE(SetOids(sw).empty()) << "no profile and no save";
    if (!c.offered.empty()) {
      const int id = std::stoi(c.offered.front());
      EXPECT_TRUE(ProfileCells(sw, cpuIpv6, 7, id)[6]) << "the CPU IPv6 profile stays";
      EXPECT_FALSE(ProfileCells(sw, cpuEthernet, 8, id)[7]) << "no CPU Ethernet profile beside it";
    }
  }
  ExpectNoUiErrors();
}

// A switch that answers the GetNext after profile 1 of a table with
// noSuchName: the walk takes that for the table's end (as SNMP v1 ends a
// table), so profile 2 is never seen and "2" is offered.
class NoSuchNameAfter : public platform::snmp::Transport {
 public:
  NoSuchNameAfter(std::shared_ptr<platform::snmp::Transport> inner, const std::string& after)
      : inner_(std::move(inner)), after_(platform::snmp::ParseOid(after).value()) {}

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    if (request.type == platform::snmp::PduType::kGetNext && !request.bindings.empty() &&
        request.bindings.front().oid == after_) {
      return platform::snmp::Response{.errorStatus = platform::snmp::kNoSuchName,
                                      .errorIndex = 1,
                                      .bindings = request.bindings};
    }
    return inner_->Exchange(ip, request, timeout);
  }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  platform::snmp::Oid after_;
};

// The KVN4420-10's Ethernet profile 2, as its switch answers a GetRequest:
// its status and MAC masks.
framework::RowQuestion EdgeProfile2() {
  const std::string ethernet = kAccessTables + "1.1.";
  return {.statusOid = ethernet + "8.2", .columnOids = {ethernet + "4.2", ethernet + "5.2"}};
}

class NoSuchNameInATable : public ProfileIdInUse {
 protected:
  // Creates Ethernet profile 2, offered after the cut walk, on the one switch
  // of `submap` at `ip`; what the switch holds of profile 2 is asked before
  // and after with `readCommunity`.
  void CreateProfile2(LONG submap, const std::string& ip, const std::string& readCommunity) {
    const framework::HeldRowAnswer before =
        framework::AskHeldRow(ip, readCommunity, EdgeProfile2());
    ASSERT_EQ(before.state, framework::HeldRowState::kHolds) << "the fixture holds profile 2";
    Run(submap, [&](ModalDriver& run) {
      OpenAddProfilePage(run, {0}, kAccessProfileMode);
      EXPECT_EQ(RowOf(run, kSummaryList, {"2"}), -1) << "the walk ended before profile 2";
      const std::vector<std::string> offered = run.ComboEntries(kIdBox);
      ASSERT_FALSE(offered.empty());
      ASSERT_EQ(offered.front(), "2");
      ui_.QueueAnswer(IDOK);
      ApplyEthernetProfile(run, "2");
      EXPECT_EQ(run.ListRows(kDeviceStatusList).at(0).at(2), "Fail");
      EXPECT_EQ(ui_.MessageTexts(),
                std::vector<std::string>{std::string(kWithheldHead) + "\n\n" + ip +
                                         ":\n- profile 2 (Ethernet)" + kInUse});
      EXPECT_TRUE(run.PressCancel());
    });
    const framework::HeldRowAnswer after = framework::AskHeldRow(ip, readCommunity, EdgeProfile2());
    EXPECT_EQ(after.state, framework::HeldRowState::kHolds);
    EXPECT_EQ(static_cast<const std::vector<std::string>&>(after.values),
              static_cast<const std::vector<std::string>&>(before.values))
        << "profile 2 keeps its masks";
  }

  const std::string cut_ = kAccessTables + "1.1.1.1";  // GetNext after Ethernet profile 1
};

TEST_F(NoSuchNameInATable, AProfileBehindTheCutIsNotOverwritten) {
  Load({{"10.0.8.1", "KVN4420-10", "write-81", "read-81"}});
  transport_.reset();
  transport_.emplace(std::make_shared<NoSuchNameAfter>(agent_, cut_));
  CreateProfile2(kEdge, "10.0.8.1", "read-81");
  EXPECT_TRUE(SetOids(*agent_->Find("10.0.8.1")).empty()) << "no profile and no save";
  ExpectNoUiErrors();
}

// The same with a v1 agent on loopback: the switch's own answers to the
// GetRequests of Apply.
TEST_F(NoSuchNameInATable, AProfileBehindTheCutIsNotOverwrittenOverTheWire) {
  testing_switches::SimulatedSwitch* sw = StartSimulatedSwitch(kSimulatedEdge);
  ASSERT_NE(sw, nullptr);
  transport_.reset();
  transport_.emplace(std::make_shared<NoSuchNameAfter>(
      std::make_shared<platform::snmp::NetworkTransport>(sw->port()), cut_));
  CreateProfile2(kSimulatedEdge, "127.0.0.122", "read-101");
  EXPECT_TRUE(sw->SetLog().empty()) << "no profile and no save";
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
