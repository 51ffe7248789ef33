// A binding list restored from a file goes from switch to switch as the
// person's: a switch that cannot hold some of its rows, whether the list
// was restored on it or carried to it, holds them back (not shown for it,
// never created on it, named in one message) and keeps them for the
// others, the switch it was restored on included; a survey that empties a
// list of restored rows says so, but of rows an Apply got. One table of
// paths through the pages, each reading every switch's SET log and reading
// the switches back; and the page's boxes one at a time (Backup's too,
// which waits for the switch's table).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "binding/binding_step.h"
#include "binding/binding_table_read.h"
#include "binding/global_step.h"
#include "binding/survey_mode_step.h"
#include "binding/tests/global_page_fixture.h"
#include "binding/tests/holding_transport.h"
#include "framework/feature_page/model_table.h"
#include "platform/ui/reader_threads.h"
#include "platform/ui/testing/readers_end_limit.h"
#include "testing/switches/simulated_switch.h"

namespace tessmar::tests {
namespace {

// The switches of the submap, by row of the device page's list.
enum Device : int {
  kWide,      // KRT4220, 52 ports, the console's device: the list is restored here
  kNarrow,    // KRT4110, 28 ports
  kThird,     // KRT4220, 52 ports
  kTen,       // KRT4110 with 10 ports
  kNoWrites,  // KRT4310, 28 ports, writes no bindings
  kNoMode,    // KVN4420-10, 28 ports, no binding mode
};
struct SwitchOfTheTest {
  const char* ip;
  const char* model;
  int ports;  // 0: as many as its model's fixture has
};
constexpr SwitchOfTheTest kSwitches[] = {{"10.0.0.1", "KRT4220", 0}, {"10.0.0.2", "KRT4110", 0},
                                         {"10.0.0.3", "KRT4220", 0}, {"10.0.0.4", "KRT4110", 10},
                                         {"10.0.0.5", "KRT4310", 0}, {"10.0.0.6", "KVN4420-10", 0}};

// The binding port table, whose rows the port count counts.
constexpr const char* kPortTable = "1.3.6.1.4.1.171.12.23.3.2.1.";

// What the page says of rows it holds back on a model that writes
// bindings, and of every row so held back there and on one that does not.
std::string HeldBack(const std::string& count, const std::string& addresses) {
  return count +
         " row(s) of the binding list restored from a file are not valid IP-MAC-port binding "
         "entries for this switch: " +
         addresses +
         ". They are not listed for it and are kept in the list for the switches that can hold "
         "them. Apply to Switch removes every binding of this switch that the list shown lacks, "
         "any at these addresses included.";
}
const std::string kEveryRowHeldBack =
    "None of the 2 row(s) of the binding list restored from a file is a valid IP-MAC-port "
    "binding entry for this switch: 10.0.0.9, 10.0.0.50. No row is left in the list shown for "
    "it; they are kept in the list for the switches that can hold them. Apply to Switch would "
    "remove every binding of this switch.";
const std::string kEveryRowHeldBackNoWrites =
    "None of the 2 row(s) of the binding list restored from a file is a valid IP-MAC-port "
    "binding entry for this switch: 10.0.0.9, 10.0.0.50. No row is left in the list shown for "
    "it; they are kept in the list for the switches that can hold them.";
// What the page says of them on a model that writes no bindings.
std::string HeldBackNoWrites(const std::string& count, const std::string& addresses) {
  return count +
         " row(s) of the binding list restored from a file are not valid IP-MAC-port binding "
         "entries for this switch: " +
         addresses +
         ". They are not listed for it and are kept in the list for the switches "
         "that can hold them.";
}
// The rows held back on switch `held` (the narrow one unless said), dropped
// by a read of `read` after an Apply there.
// The rows restored from a file that the last Apply on `applied` did not
// write, dropped by a read of `read`.
std::string NotWrittenDropped(const std::string& read, const std::string& applied,
                              const std::string& addresses) {
  return "These rows restored from a file were not written to switch " + applied + ": " +
         addresses + ". The binding list is read again from switch " + read +
         "; restore the file to list them again, on a switch that can hold them.";
}
std::string HeldBackDropped(const std::string& read, const std::string& held = "10.0.0.2",
                            const std::string& addresses = "10.0.0.9, 10.0.0.50") {
  return NotWrittenDropped(read, held, addresses);
}
const std::string kLeftOutByRestore =
    "1 row(s) of the file are not valid IP-MAC-port binding entries and were left out.";
const std::string kReadAgainHere =
    "The binding list, with the rows restored from a file, is read again from switch 10.0.0.3. "
    "Restore the file again to list its rows for this switch.";
const std::string kCountBeingRead =
    "The switch's port count is still being read, so the binding list restored from a file has "
    "not been checked against it yet. Press Next again once it has been read.";
const std::string kBackupWaitsForTheTable =
    "The switch's binding table is still being read, so nothing was backed up. Press Backup "
    "again once it has been read.";
const std::string kTableFailed =
    "The switch's binding table could not be read. Press Refresh to read it again.";
const std::string kNoBackupOfAFailedTable =
    "The switch's binding table could not be read, so nothing was backed up. Press Refresh to "
    "read it again.";
// The wide switch's rows as its backup holds them, and a row no switch can
// hold (its MAC).
const BindingEntry kNoSwitchsRow = {"10.0.0.60", "0011223344GG", "5", "", ""};
// Rows every switch of the test can hold.
const BindingEntry kThirtyThird = {"10.0.0.33", "001122334433", "5", "", "ARP"};
const BindingEntry kThirtyFourth = {"10.0.0.34", "001122334434", "6", "", "ARP"};

// Passes every request on; once told to, lets a switch answer that many
// SETs of its binding table and then answers nothing of it until Speak().
class FallsSilent : public platform::snmp::Transport {
 public:
  explicit FallsSilent(std::shared_ptr<platform::snmp::Transport> inner)
      : inner_(std::move(inner)) {}
  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    {
      const std::lock_guard lock(mutex_);
      if (ip == ip_) {
        if (setsLeft_ == 0)
          return std::nullopt;
        if (request.type == platform::snmp::PduType::kSet && !request.bindings.empty() &&
            platform::snmp::IsBelow(request.bindings[0].oid, table_))
          --setsLeft_;
      }
    }
    return inner_->Exchange(ip, request, timeout);
  }
  void After(const std::string& ip, int sets) {
    const std::lock_guard lock(mutex_);
    ip_ = ip;
    setsLeft_ = sets;
  }
  void Speak() { After({}, 0); }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  platform::snmp::Oid table_ = *platform::snmp::ParseOid("1.3.6.1.4.1.171.12.23.4.1.1");
  std::mutex mutex_;
  std::string ip_;
  int setsLeft_ = 0;
};

// The switches of kSwitches, the first also binding 10.0.0.50 to port 40.
class HeldRowsTest : public GlobalPageTest {
 protected:
  void SetUp() override {
    GlobalPageTest::SetUp();
    std::vector<TestDevice> devices;
    for (const SwitchOfTheTest& each : kSwitches) {
      devices.push_back({static_cast<int>(devices.size()) + 1, each.model, each.ip});
      OfferType(each.model, each.model);
      switches_.push_back(&agent_->AddSwitch(each.ip));
      EXPECT_TRUE(switches_.back()->Load(each.ports == 0 ? testing_switches::FixturePath(each.model)
                                                         : FixtureCut(each)));
    }
    ServeDevices(kLab, devices);
    PutBinding(*switches_[kWide], 50, std::string("\x00\x11\x22\x33\x44\x50", 6),
               std::string("\0\0\0\0\x01\0\0\0", 8));
    for (const SwitchOfTheTest& each : kSwitches)
      before_[each.ip] = Table(each);
    transport_.emplace(silence_);
  }

  // The model's fixture with its port table cut to the switch's ports.
  std::string FixtureCut(const SwitchOfTheTest& of) const {
    const std::string path = settings_.Path() + "/" + of.ip + ".oids";
    std::ifstream in(testing_switches::FixturePath(of.model));
    std::ofstream out(path);
    for (std::string line; std::getline(in, line);) {
      const std::string oid = line.substr(0, line.find(' '));
      if (oid.starts_with(kPortTable) && std::stoi(oid.substr(oid.rfind('.') + 1)) > of.ports)
        continue;
      out << line << '\n';
    }
    return path;
  }

  static std::vector<BindingEntry> Table(const SwitchOfTheTest& of) {
    const BindingTableRead read =
        ReadBindingTable(of.ip, "public", *framework::FindModelWithOids(BindingModels(), of.model),
                         [] { return false; });
    EXPECT_TRUE(read.reachedEnd);
    return read.rows;
  }

 public:
  using GlobalPageTest::OpenGlobalPage;
  using TessmarWizardTest::OpenBindingPage;
  using TessmarWizardTest::ShowTheBindingPageFor;
  using TessmarWizardTest::ui_;
  using TessmarWizardTest::WaitForBindingPage;

  // The binding list's addresses as the page shows them.
  static Texts Listed(ModalDriver& run) {
    Texts rows;
    for (const auto& row : run.ListRows(kBindingListId))
      rows.push_back(row[kBindingIp]);
    return rows;
  }
  // Manually on the console's KRT4220, once its table is read: Backup,
  // then Restore that backup (or `file`, written beforehand).
  CTessmarSTEP3* RestoreOnTheWide(ModalDriver& run,
                                  const std::optional<std::vector<BindingEntry>>& file = {}) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    if (!page)
      return nullptr;
    if (file) {
      EXPECT_TRUE(WriteBackup(backup_, *file));
    } else {
      EXPECT_TRUE(BackUpTo(run, backup_));
    }
    EXPECT_TRUE(RestoreFrom(run, backup_));
    return page;
  }
  // On the narrow switch, its own list read: Restore a backup of the wide
  // one's table with a row no switch can hold after it.
  bool RestoreOnTheNarrow(ModalDriver& run) {
    if (!OpenBindingPage(run, kManually) || !Show(run, kNarrow))
      return false;
    std::vector<BindingEntry> file = before_["10.0.0.1"];
    file.push_back(kNoSwitchsRow);
    EXPECT_TRUE(WriteBackup(backup_, file));
    return RestoreFrom(run, backup_);
  }
  // Back to the device page, switch `device`, on to the binding table page;
  // its reads ended.
  static bool Show(ModalDriver& run, Device device) {
    if (!ShowTheBindingPageFor(run, device))
      return false;
    const auto* page = dynamic_cast<const CTessmarSTEP3*>(run.ActivePage());
    return page && WaitForBindingPage(run, *page);
  }
  // From the global page, Back twice: the binding table page, its reads
  // ended.
  static bool BackToTheBindingPage(ModalDriver& run) {
    if (!run.PressBack() || !run.PressBack())
      return false;
    const auto* page = dynamic_cast<const CTessmarSTEP3*>(run.ActivePage());
    return page && WaitForBindingPage(run, *page);
  }
  // On to the global page, and Apply to Switch.
  static bool ApplyHere(ModalDriver& run) {
    return OpenGlobalPage(run, std::nullopt) != nullptr && run.ClickButton(kApplyId);
  }
  // "Configure Next Device", switch `device`, on to its binding table page.
  static bool ConfigureNext(ModalDriver& run, Device device) {
    if (!run.ClickButton(kConfigureNextDeviceId) || !run.ClickListCell(kDeviceListId, device, 1) ||
        !run.PressNext() || !run.PressNext())
      return false;
    const auto* page = dynamic_cast<const CTessmarSTEP3*>(run.ActivePage());
    return page && WaitForBindingPage(run, *page);
  }

  // The wide switch's table with 10.0.0.50 left out and two rows added,
  // restored there, shown for `on` and applied there, that switch falling
  // silent after `sets` SETs of its binding table (99: it answers them all).
  void ApplySilentAfter(ModalDriver& run, int sets, Device on = kWide) {
    ASSERT_NE(RestoreOnTheWide(run, {{kFirst, kSecond, kWideNinth, kThirtyThird, kThirtyFourth}}),
              nullptr);
    if (on != kWide) {
      ASSERT_TRUE(Show(run, on));
    }
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    silence_->After(kSwitches[on].ip, sets);
    ASSERT_TRUE(run.ClickButton(kApplyId));
    silence_->Speak();
  }
  // From the global page, Back to the port page and Next: the global page
  // reads the switch again; Apply once it has.
  static void ApplyAgain(ModalDriver& run) {
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    auto* page = dynamic_cast<CTessmarSTEP4*>(run.ActivePage());
    ASSERT_TRUE(page && run.WaitUntil([&] { return !page->IsReading(); }));
    ASSERT_TRUE(run.ClickButton(kApplyId));
  }

  // Restore on the page shown, from `path`.
  bool RestoreFrom(ModalDriver& run, const std::string& path) {
    ui_.QueueFileAnswer(path);
    return run.ClickButton(kRestoreId);
  }
  // Backup on the page shown, to `path`.
  bool BackUpTo(ModalDriver& run, const std::string& path) {
    ui_.QueueFileAnswer(path);
    return run.ClickButton(kBackupId);
  }

  std::shared_ptr<FallsSilent> silence_ = std::make_shared<FallsSilent>(agent_);
  std::string backup_ = settings_.Path() + "/backup.ini";
  std::vector<platform::snmp::MemorySwitch*> switches_;
  std::map<std::string, std::vector<BindingEntry>> before_;
};

// One way the person goes; what the person was told, what each switch got
// (the binding table's SETs; a switch not named got none) and holds
// afterwards (its rows' addresses, MACs and ports; a switch not named
// holds what it held before).
struct PathCase {
  const char* name;
  std::function<void(HeldRowsTest&, ModalDriver&)> play;
  Texts said;
  std::map<Device, Texts> sets;
  std::map<Device, Texts> after;
  friend void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }
};

// The wide switch silent from the creation of 10.0.0.34 on.
const std::string kStopped34 =
    "Apply to Switch stopped: the switch did not answer binding 10.0.0.34. Not written: 52 "
    "port setting(s), the global settings, the configuration save. The switch did not answer "
    "when asked again: binding 10.0.0.34 may not have been written.";

const Texts kWholeTable = {"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.50"};
const Texts kNarrowList = {"10.0.0.1", "10.0.0.2"};

const PathCase kPaths[] = {
    // Looking at the narrow switch takes nothing from the wide one, which
    // gets its whole list back.
    {"BackOnTheSwitchItWasRestoredOn",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.Show(run, kNarrow));
       EXPECT_EQ(t.Listed(run), kNarrowList);
       ASSERT_TRUE(t.Show(run, kWide));
       EXPECT_EQ(t.Listed(run), kWholeTable);
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50"), kApplied},
     {},
     {}},
    // Applied on the narrow switch: none of them created there; its own
    // binding at a held-back address goes, as the message said.
    {"AppliedOnTheNarrowSwitch",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.Show(run, kNarrow));
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50"), kApplied},
     {{kNarrow, {"T.3.10.0.0.9=6"}}},
     {{kNarrow, {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3"}}}},
    // Carried on, without an Apply, to a switch that can hold them.
    {"CarriedToAThirdSwitch",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.Show(run, kNarrow));
       ASSERT_TRUE(t.Show(run, kThird));
       EXPECT_EQ(t.Listed(run), kWholeTable);
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50"), kApplied},
     {{kThird, Created("10.0.0.50", "001122334450", "0000000001000000", "1")}},
     {{kThird,
       {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.9 0011223344FF 4,40",
        "10.0.0.50 001122334450 40"}}}},
    // An Apply ends the carrying: the next switch reads its own table, and
    // the rows the Apply did not get are named.
    {"AppliedOnTheNarrowSwitchThenTheNext",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.Show(run, kNarrow));
       ASSERT_TRUE(t.ApplyHere(run));
       ASSERT_TRUE(t.ConfigureNext(run, kWide));
       EXPECT_EQ(t.Listed(run), kWholeTable);
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50"), kApplied, HeldBackDropped("10.0.0.1")},
     {{kNarrow, {"T.3.10.0.0.9=6"}}},
     {{kNarrow, {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3"}}}},
    // Read again from the switch they were held back on: the page sends the
    // person elsewhere; a Restore of the file there holds them back again.
    {"AppliedOnTheNarrowSwitchThenReadThereAgain",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.Show(run, kNarrow));
       ASSERT_TRUE(t.ApplyHere(run));
       ASSERT_TRUE(run.PressBack());
       ASSERT_TRUE(run.PressBack());
       const auto* page = dynamic_cast<const CTessmarSTEP3*>(run.ActivePage());
       ASSERT_TRUE(page && t.WaitForBindingPage(run, *page));
       ASSERT_TRUE(t.RestoreFrom(run, t.backup_));
       EXPECT_EQ(t.Listed(run), kNarrowList);
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50"), kApplied, HeldBackDropped("10.0.0.2"),
      HeldBack("2", "10.0.0.9, 10.0.0.50")},
     {{kNarrow, {"T.3.10.0.0.9=6"}}},
     {{kNarrow, {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3"}}}},
    // Restored on the narrow switch: the rows it cannot hold are held back
    // there, not left out; Backup there writes them at their places, and
    // the wide switch, shown again, gets its whole table: nothing is sent.
    {"RestoredOnTheNarrowSwitchThenTheWide",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_TRUE(t.RestoreOnTheNarrow(run));
       EXPECT_EQ(t.Listed(run), kNarrowList);
       const std::string other = t.backup_ + ".narrow.ini";
       ASSERT_TRUE(t.BackUpTo(run, other));
       EXPECT_EQ(ReadBackup(other, 52)->entries, t.before_["10.0.0.1"]);
       ASSERT_TRUE(t.Show(run, kWide));
       EXPECT_EQ(t.Listed(run), kWholeTable);
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {kLeftOutByRestore, HeldBack("2", "10.0.0.9, 10.0.0.50"), kApplied},
     {},
     {}},
    // Applied where it was restored: none of them created there; its own
    // binding at a held-back address goes, as the message said.
    {"RestoredAndAppliedOnTheNarrowSwitch",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_TRUE(t.RestoreOnTheNarrow(run));
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {kLeftOutByRestore, HeldBack("2", "10.0.0.9, 10.0.0.50"), kApplied},
     {{kNarrow, {"T.3.10.0.0.9=6"}}},
     {{kNarrow, {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3"}}}},
    // Each count checks every row: 52, 28, 10, then 52 ports again.
    {"FiftyTwoTwentyEightTenFiftyTwo",
     [](HeldRowsTest& t, ModalDriver& run) {
       PutBinding(*t.switches_[kWide], 20, std::string("\x00\x11\x22\x33\x44\x20", 6),
                  std::string("\0\x02\0\0\0\0\0\0", 8));
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.Show(run, kNarrow));
       EXPECT_EQ(t.Listed(run), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.20"}));
       ASSERT_TRUE(t.Show(run, kTen));
       EXPECT_EQ(t.Listed(run), kNarrowList);
       ASSERT_TRUE(t.Show(run, kWide));
       EXPECT_EQ(t.Listed(run),
                 (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.20", "10.0.0.50"}));
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50"), HeldBack("3", "10.0.0.9, 10.0.0.20, 10.0.0.50"),
      kApplied},
     {},
     {{kWide,
       {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.9 0011223344FF 4,40",
        "10.0.0.20 001122334420 15", "10.0.0.50 001122334450 40"}}}},
    // A row added at a held-back address replaces it, for every switch.
    {"AddedOnTheNarrowSwitch",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.Show(run, kNarrow));
       ASSERT_TRUE(run.TypeText(kEditorIpId, "10.0.0.50"));
       ASSERT_TRUE(run.TypeText(kEditorMacId, "0011223344AA"));
       ASSERT_TRUE(run.TypeText(kEditorPortId, "5"));
       ASSERT_TRUE(run.PickCombo(kEditorModeId, "ARP"));
       ASSERT_TRUE(run.ClickButton(kAddId));
       ASSERT_TRUE(t.Show(run, kWide));
       EXPECT_EQ(t.Listed(run), (Texts{"10.0.0.50", "10.0.0.1", "10.0.0.2", "10.0.0.9"}));
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50"), kApplied},
     {{kWide, Joined({{"T.3.10.0.0.50=6"},
                      Created("10.0.0.50", "0011223344AA", "0800000000000000", "1"),
                      {"T.5.10.0.0.50=2"}})}},
     {{kWide,
       {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.9 0011223344FF 4,40",
        "10.0.0.50 0011223344AA 5"}}}},
    // Backup on the narrow switch writes the person's list, the rows held
    // back there included at their places.
    {"BackupOnTheNarrowSwitch",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.Show(run, kNarrow));
       const std::string other = t.backup_ + ".narrow.ini";
       ASSERT_TRUE(t.BackUpTo(run, other));
       const auto written = ReadBackup(other, 52);
       ASSERT_TRUE(written);
       EXPECT_EQ(written->entries, t.before_["10.0.0.1"]);
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50")},
     {},
     {}},
    {"EveryRowHeldBack",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(
           t.RestoreOnTheWide(run, {{kWideNinth, {"10.0.0.50", "001122334450", "40", "", ""}}}),
           nullptr);
       ASSERT_TRUE(t.Show(run, kNarrow));
       EXPECT_EQ(t.Listed(run), Texts{});
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {kEveryRowHeldBack, kApplied},
     {{kNarrow, {"T.3.10.0.0.1=6", "T.3.10.0.0.2=6", "T.3.10.0.0.9=6"}}},
     {{kNarrow, {}}}},
    {"EveryRowHeldBackOnAModelThatWritesNone",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(
           t.RestoreOnTheWide(run, {{kWideNinth, {"10.0.0.50", "001122334450", "40", "", ""}}}),
           nullptr);
       ASSERT_TRUE(t.Show(run, kNoWrites));
       EXPECT_EQ(t.Listed(run), Texts{});
     },
     {kEveryRowHeldBackNoWrites},
     {},
     {}},
    // A survey of the same switch in another mode empties the restored
    // list: said once; nothing written.
    {"ReadAgainInAnotherSurveyMode",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(
           t.RestoreOnTheWide(run, {{kFirst, kSecond, {"10.0.0.33", "001122334433", "5", "", ""}}}),
           nullptr);
       ASSERT_TRUE(t.Show(run, kThird));
       EXPECT_EQ(t.Listed(run), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.33"}));
       ASSERT_TRUE(run.PressBack());
       ASSERT_TRUE(run.ClickButton(kAutoScanId));
       ASSERT_TRUE(run.PressNext());
       const auto* page = dynamic_cast<const CTessmarSTEP3*>(run.ActivePage());
       ASSERT_TRUE(page && t.WaitForBindingPage(run, *page));
       EXPECT_EQ(t.Listed(run), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.9"}));
     },
     {kReadAgainHere},
     {},
     {}},
    // The port counts' edges, each count checking every row: 28 and 52
    // held, 29 and 53 not; 64 held back everywhere, 65 no switch's port.
    {"PortCountEdges",
     [](HeldRowsTest& t, ModalDriver& run) {
       std::vector<BindingEntry> file = t.before_["10.0.0.1"];
       for (const char* port : {"28", "29", "1-52", "53", "64", "65"}) {
         const std::string last = std::string(port).substr(std::string(port).find('-') + 1);
         file.push_back({"10.0.0." + last, "0011223344" + last, port, "", "ARP"});
       }
       ASSERT_NE(t.RestoreOnTheWide(run, file), nullptr);
       EXPECT_EQ(t.Listed(run), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.50", "10.0.0.28",
                                       "10.0.0.29", "10.0.0.52"}));
       ASSERT_TRUE(t.Show(run, kNarrow));
       EXPECT_EQ(t.Listed(run), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.28"}));
       ASSERT_TRUE(t.Show(run, kWide));
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {kLeftOutByRestore, HeldBack("2", "10.0.0.53, 10.0.0.64"),
      HeldBack("6", "10.0.0.9, 10.0.0.50, 10.0.0.29, 10.0.0.52, 10.0.0.53, 10.0.0.64"),
      HeldBack("2", "10.0.0.53, 10.0.0.64"), kApplied},
     {{kWide, Joined({Created("10.0.0.28", "001122334428", "0000001000000000", "1"),
                      Created("10.0.0.29", "001122334429", "0000000800000000", "1"),
                      Created("10.0.0.52", "001122334452", "FFFFFFFFFFFFF000", "1")})}},
     {{kWide,
       {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.9 0011223344FF 4,40",
        "10.0.0.28 001122334428 28", "10.0.0.29 001122334429 29", "10.0.0.50 001122334450 40",
        "10.0.0.52 001122334452 1-52"}}}},
    // Through a model without a binding mode and one that writes none,
    // applied on the latter: nothing written anywhere, the next switch read.
    {"ThroughModelsWithoutModeOrWrites",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.Show(run, kNoMode));
       EXPECT_EQ(t.Listed(run), kNarrowList);
       ASSERT_TRUE(t.Show(run, kNoWrites));
       EXPECT_EQ(t.Listed(run), kNarrowList);
       ASSERT_TRUE(t.ApplyHere(run));
       ASSERT_TRUE(t.ConfigureNext(run, kWide));
       EXPECT_EQ(t.Listed(run), kWholeTable);
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50"), HeldBackNoWrites("2", "10.0.0.9, 10.0.0.50"),
      "The binding configuration was written to the switch and saved, except these binding "
      "changes. This model writes no bindings: 10.0.0.9.",
      HeldBackDropped("10.0.0.1", "10.0.0.5")},
     {},
     {}},
    // The person's edits on the narrow switch go with the list, the rows
    // held back there rejoining it.
    {"EditedOnTheNarrowSwitch",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_TRUE(t.RestoreOnTheNarrow(run));
       ASSERT_TRUE(run.ClickListCell(kBindingListId, 0, 0));
       ASSERT_TRUE(run.ClickButton(kDeleteId));
       ASSERT_TRUE(run.ClickListCell(kBindingListId, 0, 0));
       ASSERT_TRUE(run.ClickButton(kAllPortsId));
       ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
       ASSERT_TRUE(t.Show(run, kWide));
       EXPECT_EQ(t.Listed(run), (Texts{"10.0.0.2", "10.0.0.9", "10.0.0.50"}));
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {kLeftOutByRestore, HeldBack("2", "10.0.0.9, 10.0.0.50"), kApplied},
     {{kWide, Joined({{"T.3.10.0.0.2=6", "T.3.10.0.0.1=6"},
                      Created("10.0.0.2", "001122334402", "FFFFFFF000000000", "2"),
                      {"T.5.10.0.0.2=1"}})}},
     {{kWide,
       {"10.0.0.2 001122334402 1-28", "10.0.0.9 0011223344FF 4,40", "10.0.0.50 001122334450 40"}}}},
    // ">>" copies a scanned entry at a held-back address on the narrow
    // switch: it stands in Backup's file in that row's place, and the list
    // is that switch's, read again for the wide one with word of the rest.
    {"ScannedEntryCopiedAtAHeldBackAddress",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.OpenBindingPage(run, kAutoScan), nullptr);
       std::vector<BindingEntry> file = t.before_["10.0.0.1"];
       file.push_back({"10.0.0.20", "001122334420", "40", "", "ARP"});
       ASSERT_TRUE(WriteBackup(t.backup_, file));
       ASSERT_TRUE(t.RestoreFrom(run, t.backup_));
       ASSERT_TRUE(t.Show(run, kNarrow));
       const auto scanned = run.ListRows(kScannedListId);
       const auto at = std::ranges::find_if(
           scanned, [](const auto& row) { return row[kScannedIp] == "10.0.0.20"; });
       ASSERT_NE(at, scanned.end());
       ASSERT_TRUE(run.ClickListCell(kScannedListId, static_cast<int>(at - scanned.begin()), 1));
       ASSERT_TRUE(run.ClickButton(kTransferId));
       const std::string other = t.backup_ + ".narrow.ini";
       ASSERT_TRUE(t.BackUpTo(run, other));
       file.back() = {"10.0.0.20", "001122334406", "8", "", ""};
       EXPECT_EQ(ReadBackup(other, 52)->entries, file);
       ASSERT_TRUE(t.Show(run, kWide));
       EXPECT_EQ(t.Listed(run), kWholeTable);
     },
     {HeldBack("3", "10.0.0.9, 10.0.0.50, 10.0.0.20"),
      "The binding list, with the rows restored from a file, was the list shown for switch "
      "10.0.0.2; it is read again from the switch chosen, 10.0.0.1. Restore the file again to "
      "list its rows for this switch."},
     {},
     {}},
    // The Apply ends the carrying also when the person has been back to
    // the port settings page since: the next switch reads its own table.
    {"AppliedOnTheNarrowSwitchThenBackAndOnToTheNext",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.Show(run, kNarrow));
       ASSERT_TRUE(t.ApplyHere(run));
       ASSERT_TRUE(run.PressBack());
       ASSERT_TRUE(run.PressNext());
       ASSERT_TRUE(t.ConfigureNext(run, kThird));
       EXPECT_EQ(t.Listed(run), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.9"}));
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50"), kApplied, HeldBackDropped("10.0.0.3")},
     {{kNarrow, {"T.3.10.0.0.9=6"}}},
     {{kNarrow, {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3"}}}},
    // The whole restored list applied: the switch read back says nothing.
    {"ReadBackAfterApplyingTheWholeList",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.RestoreOnTheWide(run, {{kFirst, kSecond}}), nullptr);
       ASSERT_TRUE(t.ApplyHere(run));
       ASSERT_TRUE(run.PressBack());
       ASSERT_TRUE(run.PressBack());
       const auto* page = dynamic_cast<const CTessmarSTEP3*>(run.ActivePage());
       ASSERT_TRUE(page && t.WaitForBindingPage(run, *page));
       EXPECT_EQ(t.Listed(run), kNarrowList);
     },
     {kApplied},
     {{kWide, {"T.3.10.0.0.9=6", "T.3.10.0.0.50=6"}}},
     {{kWide, {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3"}}}},
    // A file restored after an Apply, once the page has read the switch
    // back, is the person's: carried to the next switch shown.
    {"RestoredAfterAnApplyThenCarried",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.OpenBindingPage(run, kManually), nullptr);
       ASSERT_TRUE(t.ApplyHere(run));
       ASSERT_TRUE(t.BackToTheBindingPage(run));
       ASSERT_TRUE(WriteBackup(t.backup_, {kFirst, kSecond, kThirtyThird}));
       ASSERT_TRUE(t.RestoreFrom(run, t.backup_));
       ASSERT_TRUE(t.Show(run, kThird));
       EXPECT_EQ(t.Listed(run), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.33"}));
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {kApplied, kApplied},
     {{kThird, Joined({{"T.3.10.0.0.9=6"}, Created("10.0.0.33", "001122334433", "0800000000000000", "1")})}},
     {{kThird, {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.33 001122334433 5"}}}},
    // ... and kept on the switch it was restored on through Next and Back.
    {"RestoredAfterAnApplyThenNextAndBack",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.OpenBindingPage(run, kManually), nullptr);
       ASSERT_TRUE(t.ApplyHere(run));
       ASSERT_TRUE(t.BackToTheBindingPage(run));
       ASSERT_TRUE(WriteBackup(t.backup_, {kFirst, kSecond, kThirtyThird}));
       ASSERT_TRUE(t.RestoreFrom(run, t.backup_));
       ASSERT_TRUE(run.PressNext());
       ASSERT_TRUE(run.PressBack());
       const auto* page = dynamic_cast<const CTessmarSTEP3*>(run.ActivePage());
       ASSERT_TRUE(page && t.WaitForBindingPage(run, *page));
       EXPECT_EQ(t.Listed(run), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.33"}));
       ASSERT_TRUE(t.ApplyHere(run));
     },
     {kApplied, kApplied},
     {{kWide, Joined({{"T.3.10.0.0.9=6", "T.3.10.0.0.50=6"}, Created("10.0.0.33", "001122334433", "0800000000000000", "1")})}},
     {{kWide, {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.33 001122334433 5"}}}},
    // Restored again after an Apply wrote a row, held back on the narrow
    // switch and applied there: what the next read says of it is true.
    {"WrittenThenRestoredAgainAndHeldBack",
     [](HeldRowsTest& t, ModalDriver& run) {
       const BindingEntry wide = {"10.0.0.33", "001122334433", "40", "", "ARP"};
       ASSERT_NE(t.RestoreOnTheWide(run, {{kFirst, kSecond, wide}}), nullptr);
       ASSERT_TRUE(t.ApplyHere(run));
       ASSERT_TRUE(run.PressBack());
       ASSERT_TRUE(run.PressNext());
       ASSERT_TRUE(t.BackToTheBindingPage(run));
       ASSERT_TRUE(t.RestoreFrom(run, t.backup_));
       ASSERT_TRUE(t.Show(run, kNarrow));
       EXPECT_EQ(t.Listed(run), kNarrowList);
       ASSERT_TRUE(t.ApplyHere(run));
       ASSERT_TRUE(t.ConfigureNext(run, kThird));
     },
     {kApplied, HeldBack("1", "10.0.0.33"), kApplied,
      HeldBackDropped("10.0.0.3", "10.0.0.2", "10.0.0.33")},
     {{kWide, Joined({{"T.3.10.0.0.9=6", "T.3.10.0.0.50=6"}, Created("10.0.0.33", "001122334433", "0000000001000000", "1")})},
      {kNarrow, {"T.3.10.0.0.9=6"}}},
     {{kWide, {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.33 001122334433 40"}},
      {kNarrow, {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3"}}}},
    // An Apply the narrow switch does not answer ends the carrying too;
    // the rows held back there are named as not written to it.
    {"SilentInTheApplyOnTheNarrowSwitch",
     [](HeldRowsTest& t, ModalDriver& run) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.Show(run, kNarrow));
       ASSERT_NE(t.OpenGlobalPage(run, std::nullopt), nullptr);
       t.switches_[kNarrow]->SetSilent(true);
       ASSERT_TRUE(run.ClickButton(kApplyId));
       t.switches_[kNarrow]->SetSilent(false);
       ASSERT_TRUE(t.ConfigureNext(run, kWide));
       EXPECT_EQ(t.Listed(run), kWholeTable);
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50"),
      "Apply to Switch stopped: the switch did not answer the removal of binding 10.0.0.9. Not "
      "written: 28 port setting(s), the global settings, the configuration save. The switch did "
      "not answer when asked again: binding 10.0.0.9 may have been removed.",
      HeldBackDropped("10.0.0.1")},
     {},
     {}},
    // The wide switch stops answering after the first binding SET of the
    // Apply of its restored list: the next switch reads its own table, and
    // the rows the Apply did not write are named.
    {"SilentAfterTheFirstSetThenTheNext",
     [](HeldRowsTest& t, ModalDriver& run) {
       t.ApplySilentAfter(run, 1);
       ASSERT_TRUE(t.ConfigureNext(run, kThird));
     },
     {"Apply to Switch stopped: the switch did not answer binding 10.0.0.33. Not written: 1 "
      "binding entry(ies), 52 port setting(s), the global settings, the configuration save. The "
      "switch did not answer when asked again: binding 10.0.0.33 may not have been written.",
      NotWrittenDropped("10.0.0.3", "10.0.0.1", "10.0.0.33, 10.0.0.34")},
     {{kWide, {"T.3.10.0.0.50=6"}}},
     {{kWide,
       {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.9 0011223344FF 4,40"}}}},
    // ... after the removal and the first creation (one SET each): only the
    // row not created is named.
    {"SilentAfterTheFirstCreationThenTheNext",
     [](HeldRowsTest& t, ModalDriver& run) {
       t.ApplySilentAfter(run, 2);
       ASSERT_TRUE(t.ConfigureNext(run, kThird));
     },
     {kStopped34, NotWrittenDropped("10.0.0.3", "10.0.0.1", "10.0.0.34")},
     {{kWide, Joined({{"T.3.10.0.0.50=6"}, Created("10.0.0.33", "001122334433", "0800000000000000", "1")})}},
     {{kWide,
       {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.9 0011223344FF 4,40",
        "10.0.0.33 001122334433 5"}}}},
    // Read back on Back: the row not created is named there too.
    {"SilentAfterTheFirstCreationThenBack",
     [](HeldRowsTest& t, ModalDriver& run) {
       t.ApplySilentAfter(run, 2);
       ASSERT_TRUE(t.BackToTheBindingPage(run));
       EXPECT_EQ(t.Listed(run), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.33"}));
     },
     {kStopped34, NotWrittenDropped("10.0.0.1", "10.0.0.1", "10.0.0.34")},
     {{kWide, Joined({{"T.3.10.0.0.50=6"}, Created("10.0.0.33", "001122334433", "0800000000000000", "1")})}},
     {{kWide,
       {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.9 0011223344FF 4,40",
        "10.0.0.33 001122334433 5"}}}},
    // A second Apply writes what the first did not: the read says nothing.
    {"SilentThenAppliedAgainThenTheNext",
     [](HeldRowsTest& t, ModalDriver& run) {
       t.ApplySilentAfter(run, 2);
       t.ApplyAgain(run);
       ASSERT_TRUE(t.ConfigureNext(run, kThird));
     },
     {kStopped34, kApplied},
     {{kWide, Joined({{"T.3.10.0.0.50=6"}, Created("10.0.0.33", "001122334433", "0800000000000000", "1"), Created("10.0.0.34", "001122334434", "0400000000000000", "1")})}},
     {{kWide,
       {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.9 0011223344FF 4,40",
        "10.0.0.33 001122334433 5", "10.0.0.34 001122334434 6"}}}},
    // The switch refuses one row: that row is named.
    {"OneRowRefusedThenTheNext",
     [](HeldRowsTest& t, ModalDriver& run) {
       t.switches_[kWide]->Refuse(*platform::snmp::ParseOid(std::string(kTable) + "3.10.0.0.33"));
       t.ApplySilentAfter(run, 99);
       ASSERT_TRUE(t.ConfigureNext(run, kThird));
     },
     {"Apply to Switch stopped: the switch did not accept binding 10.0.0.33. Not written: 1 "
      "binding entry(ies), 52 port setting(s), the global settings, the configuration save.",
      NotWrittenDropped("10.0.0.3", "10.0.0.1", "10.0.0.33, 10.0.0.34")},
     {{kWide, Joined({{"T.3.10.0.0.50=6"}, Created("10.0.0.33", "001122334433", "0800000000000000", "1")})}},
     {{kWide,
       {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.9 0011223344FF 4,40"}}}},
    // Held back on the narrow switch and not written there: both named, in
    // the order of the person's list.
    {"HeldBackAndSilentOnTheNarrowSwitch",
     [](HeldRowsTest& t, ModalDriver& run) {
       t.ApplySilentAfter(run, 2, kNarrow);
       ASSERT_TRUE(t.ConfigureNext(run, kThird));
     },
     {HeldBack("1", "10.0.0.9"),
      "Apply to Switch stopped: the switch did not answer binding 10.0.0.34. Not written: 28 port "
      "setting(s), the global settings, the configuration save. The switch did not answer when "
      "asked again: binding 10.0.0.34 may not have been written.",
      NotWrittenDropped("10.0.0.3", "10.0.0.2", "10.0.0.9, 10.0.0.34")},
     {{kNarrow,
       Joined({{"T.3.10.0.0.9=6"}, Created("10.0.0.33", "001122334433", "0800000000000000", "1")})}},
     {{kNarrow, {"10.0.0.1 001122334401 1", "10.0.0.2 001122334402 2-3", "10.0.0.33 001122334433 5"}}}},
    // Applied on a model that writes no bindings: the rows its message
    // named as not written are named again when the list is dropped.
    {"AppliedOnAModelThatWritesNoneThenTheNext",
     [](HeldRowsTest& t, ModalDriver& run) {
       t.ApplySilentAfter(run, 99, kNoWrites);
       ASSERT_TRUE(t.ConfigureNext(run, kThird));
     },
     {HeldBackNoWrites("1", "10.0.0.9"),
      "The binding configuration was written to the switch and saved, except these binding "
      "changes. This model writes no bindings: 10.0.0.33, 10.0.0.34, 10.0.0.9.",
      NotWrittenDropped("10.0.0.3", "10.0.0.5", "10.0.0.9, 10.0.0.33, 10.0.0.34")},
     {},
     {}},
};

class HeldRowsPathTest : public HeldRowsTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(HeldRowsPathTest, EachSwitchGetsOnlyWhatItsListShows) {
  const PathCase& c = GetParam();
  Run(kLab, [&](ModalDriver& run) {
    c.play(*this, run);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), c.said);
  for (int device = kWide; device <= kNoMode; ++device) {
    const SwitchOfTheTest& of = kSwitches[device];
    Texts sets;
    for (const platform::snmp::ReceivedSet& set : switches_[device]->SetLog())
      sets.push_back(Shown(set));
    const auto expectedSets = c.sets.find(static_cast<Device>(device));
    EXPECT_EQ(BindingSets(sets), expectedSets == c.sets.end() ? Texts{} : expectedSets->second)
        << of.ip;
    const auto expectedAfter = c.after.find(static_cast<Device>(device));
    if (expectedAfter == c.after.end()) {
      EXPECT_EQ(Table(of), before_[of.ip]) << of.ip << " as before";
      continue;
    }
    Texts held;
    for (const BindingEntry& row : Table(of))
      held.push_back(row.ip + " " + row.mac + " " + row.port);
    EXPECT_EQ(held, expectedAfter->second) << of.ip;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, HeldRowsPathTest, ::testing::ValuesIn(kPaths), &CaseName<PathCase>);

// One box at a time: a reader's end arriving in the loop of a box the page
// shows is said once that box has closed, never over it.
struct BoxCase {
  const char* name;
  // The requests held until the case lets them go: to `ip`, below `oid`.
  const char* ip;
  const char* oid;
  // From the device page: the end of the held read made to wait in the
  // window thread's queue, then a box opened.
  std::function<void(HeldRowsTest&, ModalDriver&, GateTransport&)> play;
  Texts said;
  friend void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }
};

// Lets the held read go (answered or not) and waits until its thread has
// ended: its end waits in the window thread's queue.
void EndWaitsInTheQueue(GateTransport& gate, bool answered) {
  ASSERT_TRUE(gate.WaitUntilHeld());
  gate.Open(answered);
  ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
}

const BoxCase kBoxCases[] = {
    // The narrow switch's count ends while Next's box says it is still
    // being read: the rows held back are named after it.
    {"HeldBackAfterNextsBox",
     "10.0.0.2",
     "1.3.6.1.4.1.171.12.23.3.2.1.1",
     [](HeldRowsTest& t, ModalDriver& run, GateTransport& gate) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.ShowTheBindingPageFor(run, kNarrow));
       EndWaitsInTheQueue(gate, true);
       ASSERT_TRUE(run.PressNext());
       EXPECT_NE(dynamic_cast<CTessmarSTEP3*>(run.ActivePage()), nullptr) << "Next stayed";
       EXPECT_EQ(t.Listed(run), kNarrowList);
     },
     {kCountBeingRead, HeldBack("2", "10.0.0.9, 10.0.0.50")}},
    // Restored on the narrow switch before its count is read: every row is
    // listed until the count, ending while Next's box says it is still
    // being read, holds back those it cannot hold.
    {"RestoredBeforeTheCountIsRead",
     "10.0.0.2",
     "1.3.6.1.4.1.171.12.23.3.2.1.1",
     [](HeldRowsTest& t, ModalDriver& run, GateTransport& gate) {
       ASSERT_NE(t.OpenBindingPage(run, kManually), nullptr);
       ASSERT_TRUE(WriteBackup(t.backup_, t.before_["10.0.0.1"]));
       ASSERT_TRUE(t.ShowTheBindingPageFor(run, kNarrow));
       ASSERT_TRUE(run.WaitUntil([&] { return t.Listed(run).size() == 3; }))
           << "the narrow switch's own table";
       ASSERT_TRUE(t.RestoreFrom(run, t.backup_));
       EXPECT_EQ(t.Listed(run), kWholeTable);
       EndWaitsInTheQueue(gate, true);
       ASSERT_TRUE(run.PressNext());
       EXPECT_NE(dynamic_cast<CTessmarSTEP3*>(run.ActivePage()), nullptr) << "Next stayed";
       EXPECT_EQ(t.Listed(run), kNarrowList);
     },
     {kCountBeingRead, HeldBack("2", "10.0.0.9, 10.0.0.50")}},
    // Backup while the switch's table is still being read: no dialog, no
    // file; once the read has ended (in the loop of that box), Backup
    // writes the switch's table.
    {"BackupWaitsForTheTable",
     "10.0.0.1",
     "1.3.6.1.4.1.171.12.23.4.1.1",
     [](HeldRowsTest& t, ModalDriver& run, GateTransport& gate) {
       ASSERT_NE(t.OpenBindingPage(run, kManually, nullptr, nullptr, false), nullptr);
       EndWaitsInTheQueue(gate, true);
       ASSERT_TRUE(t.BackUpTo(run, t.backup_));
       EXPECT_TRUE(t.ui_.FileDialogs().empty());
       EXPECT_FALSE(std::filesystem::exists(t.backup_));
       EXPECT_EQ(t.Listed(run), kWholeTable);
       ASSERT_TRUE(run.ClickButton(kBackupId));
       EXPECT_EQ(ReadBackup(t.backup_, 52)->entries, t.before_["10.0.0.1"]);
     },
     {kBackupWaitsForTheTable}},
    // Backup once the switch's table read has failed: no dialog, no file;
    // once Refresh has read it, Backup writes it.
    {"BackupAfterTheTableFailed",
     "10.0.0.1",
     "1.3.6.1.4.1.171.12.23.4.1.1",
     [](HeldRowsTest& t, ModalDriver& run, GateTransport& gate) {
       CTessmarSTEP3* page = t.OpenBindingPage(run, kManually, nullptr, nullptr, false);
       ASSERT_NE(page, nullptr);
       EndWaitsInTheQueue(gate, false);
       ASSERT_TRUE(run.WaitUntil([page] { return !page->IsReading(); }));
       ASSERT_TRUE(t.BackUpTo(run, t.backup_));
       EXPECT_TRUE(t.ui_.FileDialogs().empty());
       EXPECT_FALSE(std::filesystem::exists(t.backup_));
       ASSERT_TRUE(run.ClickButton(kSurveyRefreshId));
       ASSERT_TRUE(t.WaitForBindingPage(run, *page));
       ASSERT_TRUE(run.ClickButton(kBackupId));
       EXPECT_EQ(ReadBackup(t.backup_, 52)->entries, t.before_["10.0.0.1"]);
     },
     {kTableFailed, kNoBackupOfAFailedTable}},
    // The narrow switch's count ends in Restore's dialog: the rows it held
    // back of the carried list go with the list the file replaces, unsaid.
    {"RestoreReplacesRowsHeldBackInItsDialog",
     "10.0.0.2",
     "1.3.6.1.4.1.171.12.23.3.2.1.1",
     [](HeldRowsTest& t, ModalDriver& run, GateTransport& gate) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.ShowTheBindingPageFor(run, kNarrow));
       EndWaitsInTheQueue(gate, true);
       ASSERT_TRUE(WriteBackup(t.backup_, {kFirst, kSecond}));
       ASSERT_TRUE(t.RestoreFrom(run, t.backup_));
       EXPECT_EQ(t.Listed(run), kNarrowList);
       ASSERT_TRUE(t.Show(run, kWide));
       EXPECT_EQ(t.Listed(run), kNarrowList);
     },
     {}},
    // The switch's table read fails while the editor says the MAC is wrong.
    {"TableFailureAfterTheEditorsBox",
     "10.0.0.1",
     "1.3.6.1.4.1.171.12.23.4.1.1",
     [](HeldRowsTest& t, ModalDriver& run, GateTransport& gate) {
       ASSERT_NE(t.OpenBindingPage(run, kManually, nullptr, nullptr, false), nullptr);
       ASSERT_TRUE(run.TypeText(kEditorMacId, "0011223344GG"));
       EndWaitsInTheQueue(gate, false);
       ASSERT_TRUE(run.ClickButton(kAddId));
     },
     {"Invalid MAC Address !", kTableFailed}},
    // The count ends in Restore's dialog, which is cancelled (as when its
    // file cannot be read): the list was not replaced, and the rows held
    // back are named once the dialog has closed.
    {"HeldBackInARestoreCancelled",
     "10.0.0.2",
     "1.3.6.1.4.1.171.12.23.3.2.1.1",
     [](HeldRowsTest& t, ModalDriver& run, GateTransport& gate) {
       ASSERT_NE(t.RestoreOnTheWide(run), nullptr);
       ASSERT_TRUE(t.ShowTheBindingPageFor(run, kNarrow));
       EndWaitsInTheQueue(gate, true);
       t.ui_.QueueFileAnswer(std::nullopt);
       ASSERT_TRUE(run.ClickButton(kRestoreId));
       EXPECT_EQ(t.Listed(run), kNarrowList);
     },
     {HeldBack("2", "10.0.0.9, 10.0.0.50")}},
};

class PageBoxesTest : public HeldRowsTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(PageBoxesTest, AReadersWordWaitsForTheOpenBoxToClose) {
  const BoxCase& c = GetParam();
  const auto gate = std::make_shared<GateTransport>(
      agent_, RequestsTo(c.ip, c.oid, platform::snmp::PduType::kGetNext));
  transport_.emplace(gate);
  Run(kLab, [&](ModalDriver& run) {
    c.play(*this, run, *gate);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), c.said);
  for (const platform::snmp::MemorySwitch* each : switches_)
    EXPECT_TRUE(each->SetLog().empty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, PageBoxesTest, ::testing::ValuesIn(kBoxCases), &CaseName<BoxCase>);

}  // namespace
}  // namespace tessmar::tests
