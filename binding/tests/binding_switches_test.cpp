// The Tessmar module end to end on simulated switches (real snmpd): the
// survey of a switch's forwarding, ARP and binding tables, Apply to Switch
// with the product's own pauses (counted, not slept), a refused binding
// create, the next switch served while the first's read still waits, and a
// binding row sent to a switch that never answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iterator>

#include "binding/binding_files.h"
#include "binding/binding_step.h"
#include "binding/binding_table_read.h"
#include "binding/binding_writer.h"
#include "binding/global_step.h"
#include "binding/port_step.h"
#include "binding/tests/holding_transport.h"
#include "framework/feature_page/model_table.h"
#include "framework/switch_access/switch_io.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "platform/snmp/transport.h"
#include "platform/snmp/tz_snmp_setup.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"
#include "testing/support/temp_dir.h"
#include "testing/switches/simulated_switch.h"
#include "testing/switches/tests/snmp_tools.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace tessmar {
namespace {

using platform::ui::ModalDriver;
using testing_switches::SetRecord;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kBindingCaption = "Tessmar-Binding Table Generation";
constexpr const char* kPortCaption = "IP-MAC Binding Port Settings";
constexpr const char* kGlobalCaption = "Global Parameter Settings";
constexpr const char* kTable = "1.3.6.1.4.1.171.12.23.4.1.1.";
constexpr int kPorts = 52;
constexpr const char* kApplied = "The binding configuration was written to the switch and saved.";

// Requests go through `transport` while it lives.
struct UsedTransport {
  explicit UsedTransport(std::shared_ptr<platform::snmp::Transport> transport)
      : previous(platform::snmp::UseTransport(std::move(transport))) {}
  UsedTransport(const UsedTransport&) = delete;
  UsedTransport& operator=(const UsedTransport&) = delete;
  ~UsedTransport() { platform::snmp::UseTransport(previous); }
  std::shared_ptr<platform::snmp::Transport> previous;
};

// The time the wizard's pauses would have taken.
std::atomic<std::chrono::milliseconds::rep> g_pausedMs{0};
void CountPause(std::chrono::milliseconds duration) {
  g_pausedMs += duration.count();
}

class BindingOnSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  explicit BindingOnSwitchesTest(const char* model = "KRT4220")
      : PlugInOnSwitchesTest("Tessmar", model) {}

  // From the binding table page through the port page to the global page,
  // each page's readers done.
  static CTessmarSTEP4* NextToGlobalPage(ModalDriver& run) {
    if (!NextToPage(run, kPortCaption))
      return nullptr;
    auto* ports = dynamic_cast<CTessmarSTEP34*>(run.ActivePage());
    if (!ports || !run.WaitUntil([&] { return !ports->IsReading(); }) ||
        !NextToPage(run, kGlobalCaption))
      return nullptr;
    auto* global = dynamic_cast<CTessmarSTEP4*>(run.ActivePage());
    if (!global || !run.WaitUntil([&] { return !global->IsReading(); }))
      return nullptr;
    return global;
  }

  // From the device page to the binding table page in Manually, its reads
  // ended unless `waitForReaders` is false; null (after a failure) when it
  // is not shown.
  static CTessmarSTEP3* OpenInManually(ModalDriver& run, bool waitForReaders = true) {
    if (!run.PressNext() || !run.ClickButton(224) || !run.PressNext())  // 224: Manually
      return nullptr;
    auto* page = dynamic_cast<CTessmarSTEP3*>(run.ActivePage());
    EXPECT_NE(page, nullptr);
    if (page && waitForReaders) {
      EXPECT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    }
    return page;
  }

  // The binding table of the switch at `ip`:`port` as snmpwalk prints it.
  static std::vector<testing_switches::ToolBinding> WalkBindings(const std::string& ip,
                                                                 std::uint16_t port) {
    const std::string t = kTable;
    const testing_switches::ToolRun run = testing_switches::RunSnmpTool(
        "snmpwalk", "public", ip + ":" + std::to_string(port), {t.substr(0, t.size() - 1)});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return testing_switches::PrintedBindings(run.output);
  }

  // The binding table's SETs of a switch's log.
  static std::vector<SetRecord> BindingSets(const std::vector<SetRecord>& log) {
    std::vector<SetRecord> bindings;
    std::copy_if(log.begin(), log.end(), std::back_inserter(bindings),
                 [](const SetRecord& set) { return set.oid.starts_with(kTable); });
    return bindings;
  }

  // Creates the binding at `index` on the switch at `ip`, with the MAC and
  // the 8-byte port map given, active and ARP; false when it was not taken.
  static bool CreateBinding(const char* ip, const std::string& index, std::vector<std::uint8_t> mac,
                            std::vector<std::uint8_t> ports) {
    const std::string t = kTable;
    framework::SwitchWriter writer(ip, "private");
    return writer.Send({framework::OctetsBinding(t + "2." + index, mac),
                        framework::OctetsBinding(t + "4." + index, ports),
                        framework::IntegerBinding(t + "3." + index, "4"),
                        framework::IntegerBinding(t + "6." + index, "1")});
  }

  platform::snmp::ScopedAccessOptions countPauses_{{.pause = CountPause}};
};

// Auto Scan of a real agent: the switch's own entry dropped, the first of a
// MAC's two addresses, a forwarding entry without an address greyed; the
// binding table with its 8-byte bitmaps. Apply to Switch, pausing after the
// destroy and the created row (the pauses counted, not slept), then destroys
// and creates the row whose mode the user changed, gives it back its status
// (InActive), writes the ports, the globals and the save, and says it did.
TEST_F(BindingOnSwitchesTest, SurveysTheSwitchAndAppliesAChangedMode) {
  ASSERT_TRUE(StartSwitches({}));
  std::chrono::milliseconds paused{};
  ui_.ExpectModal([&](ModalDriver& run) {
    ASSERT_TRUE(NextToPage(run, kBindingCaption));
    auto* page = dynamic_cast<CTessmarSTEP3*>(run.ActivePage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    const Rows scanned = run.ListRows(kScannedListId);
    ASSERT_EQ(scanned.size(), 23u);
    EXPECT_EQ(scanned[1],
              (std::vector<std::string>{"", "001122334402", "2", "10.0.0.2", "", "", "learned"}));
    EXPECT_FALSE(page->m_scannedList.GetEnabled(4));
    EXPECT_EQ(run.ListRows(kBindingListId),
              (Rows{{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                    {"10.0.0.2", "001122334402", "2-3", "InActive", "ACL"},
                    {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"}}));
    EXPECT_EQ(page->m_nPortCount, kPorts);

    // 10.0.0.2 becomes an ARP binding.
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, 0));
    ASSERT_TRUE(run.PickCombo(kEditorModeId, "ARP"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    ASSERT_NE(NextToGlobalPage(run), nullptr);
    g_pausedMs = 0;
    ASSERT_TRUE(run.ClickButton(kApplyId));
    paused = std::chrono::milliseconds(g_pausedMs.load());
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kApplied}));
    EXPECT_TRUE(run.PressFinish());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);

  const std::vector<SetRecord> log = first_->SetLog();
  const std::string t = kTable;
  const std::vector<SetRecord> bindings = {{t + "3.10.0.0.2", "INTEGER", "6"},
                                           {t + "2.10.0.0.2", "OCTET STRING", "001122334402"},
                                           {t + "4.10.0.0.2", "OCTET STRING", "6000000000000000"},
                                           {t + "3.10.0.0.2", "INTEGER", "4"},
                                           {t + "6.10.0.0.2", "INTEGER", "1"},
                                           {t + "5.10.0.0.2", "INTEGER", "1"}};
  ASSERT_EQ(log.size(), bindings.size() + 2 * kPorts + 3 + 1);
  EXPECT_EQ(std::vector<SetRecord>(log.begin(), log.begin() + 6), bindings);
  EXPECT_EQ(log[6], (SetRecord{"1.3.6.1.4.1.171.12.23.3.2.1.2.1", "INTEGER", "3"}));
  EXPECT_EQ(std::vector<SetRecord>(log.end() - 4, log.end()),
            (std::vector<SetRecord>{{"1.3.6.1.4.1.171.12.23.1.1.0", "INTEGER", "2"},
                                    {"1.3.6.1.4.1.171.12.23.1.2.0", "INTEGER", "3"},
                                    {"1.3.6.1.4.1.171.12.23.1.4.0", "INTEGER", "1"},
                                    {"1.3.6.1.4.1.171.12.1.2.6.0", "INTEGER", "5"}}));
  EXPECT_TRUE(second_->SetLog().empty()) << "the wizard serves its one switch";
  EXPECT_GE(paused, std::chrono::milliseconds(1100)) << "a destroy and a created row paused";
}

// A switch that refuses re-creating a binding row that exists, as real
// agents do: Manually, a binding added (above the others) and another's
// ports changed, then Apply twice. The second Apply compares with the table
// read after the first and sends no binding: none is destroyed again, and
// the switch keeps both as the first Apply wrote them.
TEST_F(BindingOnSwitchesTest, ASecondApplyLosesNoBinding) {
  const std::string t = kTable;
  ASSERT_TRUE(StartSwitches({}, {.recreationRefused = {t + "3"}}));
  ui_.ExpectModal([&](ModalDriver& run) {
    ASSERT_NE(OpenInManually(run), nullptr);
    ASSERT_TRUE(run.TypeText(kEditorIpId, "10.0.0.20"));
    ASSERT_TRUE(run.TypeText(kEditorMacId, "001122334406"));
    ASSERT_TRUE(run.TypeText(kEditorPortId, "8"));
    ASSERT_TRUE(run.PickCombo(kEditorModeId, "ACL"));
    ASSERT_TRUE(run.ClickButton(kAddId));
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, 1));  // 10.0.0.1
    ASSERT_TRUE(run.TypeText(kEditorPortId, "7"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    CTessmarSTEP4* global = NextToGlobalPage(run);
    ASSERT_NE(global, nullptr);
    for (int apply = 0; apply < 2; ++apply) {
      ASSERT_TRUE(run.WaitUntil([&] { return !global->IsReading(); }));
      ASSERT_TRUE(run.ClickButton(kApplyId));
    }
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kApplied, kApplied}));
    EXPECT_TRUE(run.PressFinish());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);

  EXPECT_EQ(BindingSets(first_->SetLog()),
            (std::vector<SetRecord>{{t + "3.10.0.0.1", "INTEGER", "6"},
                                    {t + "2.10.0.0.20", "OCTET STRING", "001122334406"},
                                    {t + "4.10.0.0.20", "OCTET STRING", "0100000000000000"},
                                    {t + "3.10.0.0.20", "INTEGER", "4"},
                                    {t + "6.10.0.0.20", "INTEGER", "2"},
                                    {t + "2.10.0.0.1", "OCTET STRING", "001122334401"},
                                    {t + "4.10.0.0.1", "OCTET STRING", "0200000000000000"},
                                    {t + "3.10.0.0.1", "INTEGER", "4"},
                                    {t + "6.10.0.0.1", "INTEGER", "1"},
                                    {t + "5.10.0.0.1", "INTEGER", "2"}}))
      << "the first Apply's bindings only";
  const BindingTableRead read = ReadBindingTable(
      kFirstIp, "public", *framework::FindModelWithOids(BindingModels(), "KRT4220"),
      [] { return false; });
  ASSERT_TRUE(read.reachedEnd);
  std::vector<std::string> held;
  for (const BindingEntry& row : read.rows)
    held.push_back(row.ip + " " + row.port + " " + row.mode);
  EXPECT_EQ(held, (std::vector<std::string>{"10.0.0.1 7 ARP", "10.0.0.2 2-3 ACL",
                                            "10.0.0.9 4,40 ARP", "10.0.0.20 8 ACL"}));
}

// Two switches with different binding tables: the second holds 10.0.0.1
// with another MAC and 10.0.0.77 besides. The person lists the first's
// table, goes back to choose the second, then Next, Back, Next, Next: the
// page lists the second's own table, and Apply writes none of the first's
// bindings there; snmpwalk reads its table alike before and after.
TEST_F(BindingOnSwitchesTest, TheSecondSwitchKeepsItsOwnBindings) {
  const std::string t = kTable;
  ASSERT_TRUE(StartSwitches({}));
  {
    framework::SwitchWriter second(kSecondIp, "private");
    ASSERT_TRUE(second.Send({framework::IntegerBinding(t + "3.10.0.0.1", "6")}));
  }
  for (const char* index : {"10.0.0.1", "10.0.0.77"}) {
    ASSERT_TRUE(CreateBinding(kSecondIp, index, {0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0x01},
                              {0x80, 0, 0, 0, 0, 0, 0, 0}));
  }
  const auto walk = [&] { return WalkBindings(kSecondIp, second_->port()); };
  const std::vector<testing_switches::ToolBinding> before = walk();
  ASSERT_EQ(std::count_if(before.begin(), before.end(),
                          [&](const auto& b) { return b.oid == t + "2.10.0.0.77"; }),
            1);
  const std::size_t secondSets = second_->SetLog().size();
  ui_.ExpectModal([&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenInManually(run);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(run.ListRows(kBindingListId).size(), 3u);
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 1, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActivePage(), page);
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(run.ListRows(kBindingListId),
              (Rows{{"10.0.0.1", "00AABBCCDD01", "1", "Active", "ARP"},
                    {"10.0.0.2", "001122334402", "2-3", "InActive", "ACL"},
                    {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"},
                    {"10.0.0.77", "00AABBCCDD01", "1", "Active", "ARP"}}));
    ASSERT_NE(NextToGlobalPage(run), nullptr);
    ASSERT_TRUE(run.ClickButton(kApplyId));
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kApplied}));
    EXPECT_TRUE(run.PressFinish());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);

  EXPECT_TRUE(first_->SetLog().empty()) << "nothing written to the first switch";
  const std::vector<SetRecord> log = second_->SetLog();
  for (std::size_t i = secondSets; i < log.size(); ++i)
    EXPECT_FALSE(log[i].oid.starts_with(t)) << "a binding written: " << log[i].oid;
  EXPECT_EQ(walk(), before);
}

// Two switches alike but for 10.0.0.66 (port 3), which the first holds
// and the second lacks. In Manually on the first, a backup of 10.0.0.1 and
// 10.0.0.2 is restored while the first's table is still being read, or
// after its read failed and then Refresh: the first's rows join the
// restored list, which is then the first's. Chosen next, the second is read
// anew, and Apply writes it none of the first's bindings; snmpwalk reads
// both tables alike before and after.
class RestoredOnSwitchesTest : public BindingOnSwitchesTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(RestoredOnSwitchesTest, TheFirstSwitchsRowsNeverReachTheSecond) {
  const bool afterAFailedRead = GetParam();
  const std::string t = kTable;
  ASSERT_TRUE(StartSwitches({}));
  ASSERT_TRUE(CreateBinding(kFirstIp, "10.0.0.66", {0x00, 0x11, 0x22, 0x33, 0x44, 0x66},
                            {0x20, 0, 0, 0, 0, 0, 0, 0}));
  const testing_support::TempDir files;
  const std::string backup = files.Path() + "/backup.ini";
  ASSERT_TRUE(WriteBackup(backup, {{"10.0.0.1", "001122334401", "1", "", "ARP"},
                                   {"10.0.0.2", "001122334402", "2-3", "", "ACL"}}));
  const auto firstBefore = WalkBindings(kFirstIp, first_->port());
  const auto secondBefore = WalkBindings(kSecondIp, second_->port());
  ASSERT_NE(firstBefore, secondBefore) << "the first holds 10.0.0.66";
  const std::vector<SetRecord> firstLog = first_->SetLog();
  const std::size_t secondSets = second_->SetLog().size();
  const auto gate = std::make_shared<tests::GateTransport>(
      platform::snmp::CurrentTransport(),
      tests::RequestsTo(kFirstIp, t.substr(0, t.size() - 1).c_str(),
                        platform::snmp::PduType::kGetNext));
  const UsedTransport used(gate);
  ui_.ExpectModal([&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenInManually(run, false);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(gate->WaitUntilHeld());
    if (afterAFailedRead) {
      gate->Open(false);
      // Manually offers Refresh once the read has failed.
      ASSERT_TRUE(run.WaitUntil([&] { return run.IsEnabled(kSurveyRefreshId); }));
    }
    ASSERT_TRUE(run.WaitUntil([&] { return page->m_nPortCount != 0; }));
    ui_.QueueFileAnswer(backup);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    if (afterAFailedRead)
      ASSERT_TRUE(run.ClickButton(kSurveyRefreshId));
    else
      gate->Open();
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(run.ListRows(kBindingListId),
              (Rows{{"10.0.0.1", "001122334401", "1", "", "ARP"},
                    {"10.0.0.2", "001122334402", "2-3", "", "ACL"},
                    {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"},
                    {"10.0.0.66", "001122334466", "3", "Active", "ARP"}}));
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 1, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActivePage(), page);
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(run.ListRows(kBindingListId),
              (Rows{{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                    {"10.0.0.2", "001122334402", "2-3", "InActive", "ACL"},
                    {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"}}));
    ASSERT_NE(NextToGlobalPage(run), nullptr);
    ASSERT_TRUE(run.ClickButton(kApplyId));
    EXPECT_EQ(ui_.MessageTexts().back(), kApplied);
    EXPECT_TRUE(run.PressFinish());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);

  EXPECT_EQ(first_->SetLog(), firstLog) << "nothing written to the first switch";
  const std::vector<SetRecord> log = second_->SetLog();
  for (std::size_t i = secondSets; i < log.size(); ++i)
    EXPECT_FALSE(log[i].oid.starts_with(t)) << "a binding written: " << log[i].oid;
  EXPECT_EQ(WalkBindings(kFirstIp, first_->port()), firstBefore);
  EXPECT_EQ(WalkBindings(kSecondIp, second_->port()), secondBefore);
}

INSTANTIATE_TEST_SUITE_P(Orders, RestoredOnSwitchesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "RestoreAfterAFailedReadThenRefresh"
                                                          : "RestoreDuringTheRead");
                         });

// KRT4210 creates a binding without its mode. In Manually, a backup whose
// 10.0.0.2 names no status or mode (as Backup writes a row ">>" moved in)
// is restored; the row clicked shows no Mode, its ports become 2-4: Apply
// creates it again and gives back the switch's status and mode (ACL), as
// snmpwalk reads before and after.
class BindingOnKrt4210Test : public BindingOnSwitchesTest {
 protected:
  BindingOnKrt4210Test() : BindingOnSwitchesTest("KRT4210") {}
};

TEST_F(BindingOnKrt4210Test, ARowWithoutAModeKeepsTheSwitchsMode) {
  const std::string t = kTable;
  ASSERT_TRUE(StartSwitches({}));
  const auto walk = [&] { return WalkBindings(kFirstIp, first_->port()); };
  const auto valueOf = [](const std::vector<testing_switches::ToolBinding>& bindings,
                          const std::string& oid) {
    const auto found = std::find_if(bindings.begin(), bindings.end(),
                                    [&](const auto& binding) { return binding.oid == oid; });
    return found == bindings.end() ? std::string() : found->value;
  };
  const std::vector<testing_switches::ToolBinding> before = walk();
  ASSERT_EQ(valueOf(before, t + "6.10.0.0.2"), "2") << "ACL";
  const testing_support::TempDir files;
  const std::string backup = files.Path() + "/backup.ini";
  ASSERT_TRUE(WriteBackup(backup, {{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                                   {"10.0.0.2", "001122334402", "2-3", "", ""},
                                   {"10.0.0.9", "0011223344FF", "4", "Active", "ARP"}}));
  ui_.ExpectModal([&](ModalDriver& run) {
    ASSERT_NE(OpenInManually(run), nullptr);
    ui_.QueueFileAnswer(backup);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, 1));
    EXPECT_EQ(run.Text(kEditorModeId), "");
    ASSERT_TRUE(run.TypeText(kEditorPortId, "2-4"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId).at(1),
              (std::vector<std::string>{"10.0.0.2", "001122334402", "2-4", "", ""}));
    ASSERT_NE(NextToGlobalPage(run), nullptr);
    ASSERT_TRUE(run.ClickButton(kApplyId));
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kApplied}));
    EXPECT_TRUE(run.PressFinish());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);

  EXPECT_EQ(BindingSets(first_->SetLog()),
            (std::vector<SetRecord>{{t + "3.10.0.0.2", "INTEGER", "6"},
                                    {t + "2.10.0.0.2", "OCTET STRING", "001122334402"},
                                    {t + "4.10.0.0.2", "OCTET STRING", "70000000"},
                                    {t + "3.10.0.0.2", "INTEGER", "4"},
                                    {t + "5.10.0.0.2", "INTEGER", "1"},
                                    {t + "6.10.0.0.2", "INTEGER", "2"}}));
  std::vector<testing_switches::ToolBinding> expected = before;
  for (testing_switches::ToolBinding& binding : expected) {
    if (binding.oid == t + "4.10.0.0.2")
      binding.value = "70000000";
  }
  EXPECT_EQ(walk(), expected) << "10.0.0.2 on ports 2-4, InActive and ACL as before";
}

// A switch that refuses re-creating a binding row that exists refuses the
// whole create: the row keeps its MAC, ports and mode, which the same
// request named before the row state.
TEST_F(BindingOnSwitchesTest, ARefusedCreateChangesNothingOfTheRow) {
  const std::string t = kTable;
  ASSERT_TRUE(StartSwitches({}, {.recreationRefused = {t + "3"}}));
  const BindingModel* model = framework::FindModelWithOids(BindingModels(), "KRT4220");
  ASSERT_NE(model, nullptr);
  // The switch's rows as "<ip> <mac> <ports> <mode>".
  const auto read = [&] {
    const BindingTableRead table =
        ReadBindingTable(kFirstIp, "public", *model, [] { return false; });
    EXPECT_TRUE(table.reachedEnd);
    std::vector<std::string> rows;
    for (const BindingEntry& row : table.rows)
      rows.push_back(row.ip + " " + row.mac + " " + row.port + " " + row.mode);
    return rows;
  };
  const std::vector<std::string> before = read();
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(before.front(), "10.0.0.1 001122334401 1 ARP");
  std::unique_ptr<CSnmpClass> session;

  EXPECT_EQ(WriteBindingRow({"10.0.0.1", "00AABBCCDDEE", "7", "", "ACL"},
                            {kFirstIp, "private", "public", "KRT4220"}, *model, session),
            framework::SetOutcome::kRefused);

  EXPECT_EQ(first_->SetLog(),
            (std::vector<SetRecord>{{t + "2.10.0.0.1", "OCTET STRING", "00AABBCCDDEE"},
                                    {t + "4.10.0.0.1", "OCTET STRING", "0200000000000000"},
                                    {t + "3.10.0.0.1", "INTEGER", "4"},
                                    {t + "6.10.0.0.1", "INTEGER", "2"}}));
  EXPECT_EQ(read(), before);
}

// "Configure Next Device" while the first switch's global settings are
// still being read (its answer held until the second switch's page has
// read its own): the second switch's page shows and Apply writes the second
// switch's own settings; nothing of the first's read reaches a page, and
// nothing is written to the first switch.
TEST_F(BindingOnSwitchesTest, ConfigureNextDeviceLeavesTheFirstSwitchsGlobalsBehind) {
  ASSERT_TRUE(StartSwitches({}));
  const std::string g = "1.3.6.1.4.1.171.12.23.1.";
  // The first switch's globals the other way round: Trap / Log and DHCP
  // snooping disabled, ACL mode enabled.
  framework::SwitchWriter writer(kFirstIp, "private");
  ASSERT_TRUE(writer.Send({framework::IntegerBinding(g + "1.0", "3"),
                           framework::IntegerBinding(g + "2.0", "2"),
                           framework::IntegerBinding(g + "4.0", "2")}));
  const std::vector<SetRecord> firstLog = first_->SetLog();
  const auto gate = std::make_shared<tests::GateTransport>(
      platform::snmp::CurrentTransport(),
      tests::RequestsTo(kFirstIp, (g + "1.0").c_str(), platform::snmp::PduType::kGet));
  const UsedTransport used(gate);
  ui_.ExpectModal([&](ModalDriver& run) {
    for (const int device : {0, 1}) {
      if (device == 1) {
        ASSERT_TRUE(gate->WaitUntilHeld());
        ASSERT_TRUE(run.ClickButton(kConfigureNextDeviceId));
        EXPECT_GT(gate->Waiting(), 0) << "the step returned while the first read was held";
        ASSERT_TRUE(run.ClickListCell(kDeviceListId, 1, 1));
      }
      ASSERT_TRUE(NextToPage(run, kBindingCaption));
      auto* page = dynamic_cast<CTessmarSTEP3*>(run.ActivePage());
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
      if (device == 0) {
        ASSERT_TRUE(NextToPage(run, kPortCaption));
        ASSERT_TRUE(NextToPage(run, kGlobalCaption));
      } else {
        ASSERT_NE(NextToGlobalPage(run), nullptr);
      }
    }
    gate->Open();
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    run.Pump();
    EXPECT_EQ(run.Text(kTrapBoxId), "Enabled");
    EXPECT_EQ(run.Text(kAclBoxId), "Disabled");
    EXPECT_EQ(run.Text(kDhcpBoxId), "Enabled");
    ASSERT_TRUE(run.ClickButton(kApplyId));
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kApplied}));
    EXPECT_TRUE(run.PressFinish());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);

  EXPECT_EQ(first_->SetLog(), firstLog) << "nothing written to the switch left";
  const std::vector<SetRecord> log = second_->SetLog();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(std::vector<SetRecord>(log.end() - 4, log.end()),
            (std::vector<SetRecord>{{g + "1.0", "INTEGER", "2"},
                                    {g + "2.0", "INTEGER", "3"},
                                    {g + "4.0", "INTEGER", "1"},
                                    {"1.3.6.1.4.1.171.12.1.2.6.0", "INTEGER", "5"}}));
  const platform::snmp::ValueKind integers[] = {platform::snmp::ValueKind::kInteger,
                                                platform::snmp::ValueKind::kInteger,
                                                platform::snmp::ValueKind::kInteger};
  const std::vector<std::string> globals = {g + "1.0", g + "2.0", g + "4.0"};
  const std::optional<framework::WalkRow> held =
      framework::ReadScalars(kSecondIp, "public", globals, integers);
  ASSERT_TRUE(held);
  EXPECT_EQ(std::vector<std::string>(held->begin(), held->end()),
            (std::vector<std::string>{"2", "3", "1"}))
      << "the second switch's own, as read";
}

// A binding row sent to a switch that never answers goes out once and does
// not count as written: Apply stops there and says so.
TEST(BindingRowToASilentSwitch, GoesOutOnceAndIsNotWritten) {
  constexpr const char* kSilentAddress = "127.0.0.63";
  const std::uint16_t port = testing_switches::FreeSwitchPort({kSilentAddress});
  ASSERT_NE(port, 0);
  platform::snmp::SetAgentPort(port);
  testing_switches::SilentAgent silent(kSilentAddress, port);
  ASSERT_TRUE(silent.ok());
  SetSnmpTimeout(200);
  const BindingModel* model = framework::FindModelWithOids(BindingModels(), "KRT4220");
  ASSERT_NE(model, nullptr);
  std::unique_ptr<CSnmpClass> session;

  EXPECT_EQ(WriteBindingRow({"10.0.0.5", "001122334455", "1,3-5", "", "ARP"},
                            {kSilentAddress, "private", "public", "KRT4220"}, *model, session),
            framework::SetOutcome::kNoAnswer);

  EXPECT_TRUE(silent.WaitForReceived(1, std::chrono::milliseconds(1000)));
  EXPECT_EQ(silent.ReceivedCount(), 1) << "no retry";
  EXPECT_NE(session, nullptr) << "the row's session stays until the next row";
  SetSnmpTimeout(static_cast<int>(platform::snmp::kTzSnmpDefaultTimeout.count()));
  platform::snmp::SetAgentPort(0);
}

}  // namespace
}  // namespace tessmar
