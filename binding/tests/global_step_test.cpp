// The global parameter page and Apply to Switch against switches of the
// in-memory agent serving the simulated switches' tables: the boxes a model
// offers, and exactly what Apply sends, in order, for the ways "bind.ini"
// can differ from the switch's binding table.
#include "binding/global_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <ostream>

#include "binding/binding_step.h"
#include "binding/binding_table_read.h"
#include "binding/port_step.h"
#include "binding/survey_mode_step.h"
#include "binding/tests/holding_transport.h"
#include "binding/tests/tessmar_fixture.h"
#include "framework/feature_page/model_table.h"
#include "platform/base/hex.h"
#include "platform/snmp/testing/recording_transport.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "testing/switches/simulated_switch.h"

namespace tessmar::tests {
namespace {

using Texts = std::vector<std::string>;

constexpr const char* kTable = "1.3.6.1.4.1.171.12.23.4.1.1.";

// The pauses Apply made, in order.
std::mutex g_pausesMutex;
std::vector<int> g_pauses;
void RecordPause(std::chrono::milliseconds duration) {
  const std::lock_guard lock(g_pausesMutex);
  g_pauses.push_back(static_cast<int>(duration.count()));
}

// A SET binding as "T.<column>.<index>=<value>" for the binding table (T),
// else "<oid>=<value>"; octets as upper-case hex.
std::string Shown(const platform::snmp::ReceivedSet& set) {
  std::string oid = platform::snmp::FormatOid(set.binding.oid);
  if (oid.starts_with(kTable))
    oid = "T." + oid.substr(std::string_view(kTable).size());
  const platform::snmp::Value& value = set.binding.value;
  std::string text;
  if (value.kind == platform::snmp::ValueKind::kInteger) {
    text = std::to_string(value.number);
  } else {
    text = platform::HexEncode(value.bytes, platform::HexCase::kUpper);
  }
  return oid + "=" + text;
}

// The binding table's SETs of a log.
Texts BindingSets(const Texts& log) {
  Texts bindings;
  std::copy_if(log.begin(), log.end(), std::back_inserter(bindings),
               [](const std::string& set) { return set.starts_with("T."); });
  return bindings;
}

// The records of a binding row created on a KRT4220 (8-byte bitmaps, a mode).
Texts Created(const std::string& ip, const std::string& mac, const std::string& bitmap,
              const char* mode) {
  return {"T.2." + ip + "=" + mac, "T.4." + ip + "=" + bitmap, "T.3." + ip + "=4",
          "T.6." + ip + "=" + mode};
}

Texts Joined(std::initializer_list<Texts> parts) {
  Texts joined;
  for (const Texts& part : parts)
    joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

constexpr const char* kApplied = "The binding configuration was written to the switch and saved.";

class GlobalPageTest : public TessmarWizardTest {
 protected:
  void UseModel(const std::string& model) {
    ServeDevices(kLab, {{1, model, "10.0.0.1"}});
    OfferType(model, model);
    switch_ = &AddSwitch("10.0.0.1", model);
    model_ = framework::FindModelWithOids(BindingModels(), model);
  }

  // The switch's binding table read again, as the pages read it.
  std::vector<BindingEntry> ReadBack() const {
    const BindingTableRead read =
        ReadBindingTable("10.0.0.1", "public", *model_, [] { return false; });
    EXPECT_TRUE(read.reachedEnd);
    return read.rows;
  }

  // From the device page to the binding table page in `mode`, its survey
  // and port count ended.
  static CTessmarSTEP3* OpenBindingPage(ModalDriver& run, int mode) {
    if (!run.PressNext())
      return nullptr;
    EXPECT_TRUE(run.ClickButton(mode == kAutoScan ? kAutoScanId : kManuallyId));
    if (!run.PressNext())
      return nullptr;
    auto* page = dynamic_cast<CTessmarSTEP3*>(run.ActivePage());
    EXPECT_NE(page, nullptr);
    if (page) {
      EXPECT_TRUE(run.WaitUntil([&] { return !page->IsSurveying() && !page->IsAuxRunning(); }));
    }
    return page;
  }

  // On to the global page with "bind.ini" holding `bindings` (written over
  // what the binding page saved), both readers done; `beforeShown` runs
  // just before the page is shown.
  static CTessmarSTEP4* OpenGlobalPage(ModalDriver& run,
                                       const std::optional<std::vector<BindingEntry>>& bindings,
                                       const std::function<void()>& beforeShown = {}) {
    if (!NextTo(run, kPortPage))
      return nullptr;
    auto* portPage = dynamic_cast<CTessmarSTEP34*>(run.ActivePage());
    EXPECT_TRUE(portPage && run.WaitUntil([&] { return !portPage->IsReading(); }));
    if (bindings) {
      EXPECT_TRUE(SaveBindIni(*bindings));
    }
    if (beforeShown)
      beforeShown();
    if (!run.PressNext())
      return nullptr;
    auto* page = dynamic_cast<CTessmarSTEP4*>(run.ActivePage());
    EXPECT_NE(page, nullptr);
    if (page) {
      EXPECT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    }
    return page;
  }

  // Applies and gives the SET log of the apply (every SET the switch
  // received, taken or not), and its pauses.
  Texts Apply(ModalDriver& run, bool allTaken = true) {
    const std::size_t before = switch_->SetLog().size();
    {
      const std::lock_guard lock(g_pausesMutex);
      g_pauses.clear();
    }
    EXPECT_TRUE(run.IsEnabled(kApplyId));
    EXPECT_TRUE(run.ClickButton(kApplyId));
    Texts log;
    const std::vector<platform::snmp::ReceivedSet> sets = switch_->SetLog();
    for (std::size_t i = before; i < sets.size(); ++i) {
      if (allTaken) {
        EXPECT_TRUE(sets[i].applied) << Shown(sets[i]);
      }
      log.push_back(Shown(sets[i]));
    }
    return log;
  }

  platform::snmp::MemorySwitch* switch_ = nullptr;
  const BindingModel* model_ = nullptr;
  platform::snmp::ScopedAccessOptions recordPauses_{{.pause = RecordPause}};
};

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

std::string ModelName(const char* model) {
  std::string name = model;
  std::erase(name, '-');
  return name;
}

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
// 10.0.0.2 ports 2-3 ACL, 10.0.0.9 port 4 ARP, and port 40 on wide models).
struct ApplyCase {
  const char* name;
  std::vector<BindingEntry> file;
  Texts destroyed;  // row indexes destroyed, in order
  Texts created;    // row indexes created, in order
};

const std::vector<ApplyCase>& ApplyCases() {
  static const std::vector<ApplyCase> cases = {
      {"EqualRowOtherMacChangedPortsNewRowExtraSwitchRow",
       {{"10.0.0.1", "AABBCCDDEEFF", "1", "", "ARP"},
        {"10.0.0.2", "001122334402", "2", "", "ACL"},
        {"10.0.0.7", "0011223344aa", "5-6", "", "ARP"}},
       {"10.0.0.2", "10.0.0.9"},
       {"10.0.0.2", "10.0.0.7"}},
      {"EmptyFileDestroysEveryRow", {}, {"10.0.0.1", "10.0.0.2", "10.0.0.9"}, {}},
  };
  return cases;
}

struct WriterModel {
  const char* model;
  int stateColumn;
  int portsColumn;
  bool fourRecords;
  bool wide;
  std::size_t ports;
  Texts globals;  // the global request, as sent
  const char* save;
  friend void PrintTo(const WriterModel& m, std::ostream* out) { *out << m.model; }
};

class ApplyTest : public GlobalPageTest,
                  public ::testing::WithParamInterface<std::tuple<WriterModel, std::size_t>> {
 protected:
  // The creation of the file row with `ip`, as its records go out.
  Texts Creation(const std::string& ip) const {
    const WriterModel& m = std::get<0>(GetParam());
    const bool seven = ip == "10.0.0.7";
    const std::string ports = seven ? "0C" : "40";
    const std::string bitmap = ports + std::string(m.wide ? 14 : 6, '0');
    Texts records = {"T.2." + ip + "=" + (seven ? "0011223344AA" : "001122334402"),
                     "T." + std::to_string(m.portsColumn) + "." + ip + "=" + bitmap,
                     "T." + std::to_string(m.stateColumn) + "." + ip + "=4"};
    if (m.fourRecords)
      records.push_back("T.6." + ip + "=" + (seven ? "1" : "2"));
    return records;
  }
};

TEST_P(ApplyTest, SendsDestroysCreatesPortsGlobalsAndSaveInOrder) {
  const WriterModel& m = std::get<0>(GetParam());
  const ApplyCase& c = ApplyCases()[std::get<1>(GetParam())];
  UseModel(m.model);
  {
    Run(kLab, [&](ModalDriver& run) {
      ASSERT_NE(OpenGlobalPage(run, c.file), nullptr) << c.name;
      const Texts log = Apply(run);

      Texts expected;
      for (const std::string& ip : c.destroyed)
        expected.push_back("T." + std::to_string(m.stateColumn) + "." + ip + "=6");
      for (const std::string& ip : c.created) {
        const Texts records = Creation(ip);
        expected.insert(expected.end(), records.begin(), records.end());
      }
      ASSERT_GE(log.size(), expected.size()) << c.name;
      EXPECT_EQ(Texts(log.begin(), log.begin() + static_cast<long>(expected.size())), expected)
          << c.name;
      // Then every port (state and zero IP), the globals and the save.
      const Texts rest(log.begin() + static_cast<long>(expected.size()), log.end());
      ASSERT_EQ(rest.size(), 2 * m.ports + m.globals.size() + 1) << c.name;
      EXPECT_EQ(rest[0], "1.3.6.1.4.1.171.12.23.3.2.1.2.1=3") << c.name;
      EXPECT_EQ(rest[1], "1.3.6.1.4.1.171.12.23.3.2.1.3.1=2") << c.name;
      EXPECT_EQ(Texts(rest.end() - static_cast<long>(m.globals.size()) - 1, rest.end() - 1),
                m.globals)
          << c.name;
      EXPECT_EQ(rest.back(), m.save) << c.name;

      std::vector<int> pauses(c.destroyed.size(), 100);
      pauses.insert(pauses.end(), c.created.size(), 1000);
      const std::lock_guard lock(g_pausesMutex);
      EXPECT_EQ(g_pauses, pauses) << c.name;
      EXPECT_TRUE(run.PressCancel());
    });
  }
}

// How Apply groups what it sends into SetRequests: each removal a request
// of its own, each created row one request of its records, each port one
// request of its state and zero IP, the global settings one request and the
// save one; every request with the write community, sent once (no retry),
// the rows through TzSnmp with its time-out, the rest with the writers'.
TEST_P(ApplyTest, SendsEachGroupInOneRequestWithTheWriteCommunityAndItsTimeOut) {
  const WriterModel& m = std::get<0>(GetParam());
  const ApplyCase& c = ApplyCases()[std::get<1>(GetParam())];
  UseModel(m.model);
  const auto recording = std::make_shared<platform::snmp::RecordingTransport>(agent_);
  transport_.emplace(recording);
  // A request as "<type> <community> <time-out> <bindings, as Shown>".
  const auto request = [](const platform::snmp::RecordedExchange& sent) {
    std::string text = sent.request.type == platform::snmp::PduType::kSet ? "set" : "get";
    text += " " + sent.request.community + " " + std::to_string(sent.timeout.count()) + "ms";
    for (const platform::snmp::VarBind& binding : sent.request.bindings)
      text += " " + Shown({.binding = binding});
    return text;
  };
  const auto set = [](int timeoutMs, const Texts& bindings) {
    std::string text = "set private " + std::to_string(timeoutMs) + "ms";
    for (const std::string& binding : bindings)
      text += " " + binding;
    return text;
  };
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenGlobalPage(run, c.file), nullptr) << c.name;
    Texts expected;
    for (const std::string& ip : c.destroyed)
      expected.push_back(set(3000, {"T." + std::to_string(m.stateColumn) + "." + ip + "=6"}));
    for (const std::string& ip : c.created)
      expected.push_back(set(5000, Creation(ip)));
    for (std::size_t port = 1; port <= m.ports; ++port) {
      Texts cells;
      for (const char* column :
           {"1.3.6.1.4.1.171.12.23.3.2.1.2.", "1.3.6.1.4.1.171.12.23.3.2.1.3."}) {
        const std::string oid = std::string(column) + std::to_string(port);
        const auto held = switch_->Get(*platform::snmp::ParseOid(oid));
        ASSERT_TRUE(held) << oid;
        cells.push_back(oid + "=" + std::to_string(held->number));
      }
      expected.push_back(set(3000, cells));
    }
    expected.push_back(set(3000, m.globals));
    expected.push_back(set(3000, {m.save}));

    recording->Clear();
    (void)Apply(run);
    Texts sent;
    for (const platform::snmp::RecordedExchange& exchange : recording->Log()) {
      // The page then reads the switch's binding table again.
      if (exchange.request.type != platform::snmp::PduType::kSet)
        continue;
      EXPECT_EQ(exchange.agentIp, "10.0.0.1");
      EXPECT_TRUE(exchange.answered) << request(exchange);
      sent.push_back(request(exchange));
    }
    EXPECT_EQ(sent, expected) << c.name;
    EXPECT_TRUE(run.PressCancel());
  });
}

INSTANTIATE_TEST_SUITE_P(
    FourAndThreeRecords, ApplyTest,
    ::testing::Combine(::testing::Values(WriterModel{"KRT4220",
                                                     3,
                                                     4,
                                                     true,
                                                     true,
                                                     52,
                                                     {"1.3.6.1.4.1.171.12.23.1.1.0=2",
                                                      "1.3.6.1.4.1.171.12.23.1.2.0=3",
                                                      "1.3.6.1.4.1.171.12.23.1.4.0=1"},
                                                     "1.3.6.1.4.1.171.12.1.2.6.0=5"},
                                         WriterModel{"KVN4420-10",
                                                     3,
                                                     4,
                                                     false,
                                                     false,
                                                     28,
                                                     {"1.3.6.1.4.1.171.12.23.1.1.0=2",
                                                      "1.3.6.1.4.1.171.12.23.1.4.0=2"},
                                                     "1.3.6.1.4.1.171.12.1.2.6.0=5"}),
                       ::testing::Range<std::size_t>(0, 2)),
    [](const ::testing::TestParamInfo<std::tuple<WriterModel, std::size_t>>& param) {
      return ModelName(std::get<0>(param.param).model) +
             ApplyCases()[std::get<1>(param.param)].name;
    });

// A mode differing from the switch's is a change only where the model
// writes a mode; a model without a write set keeps every binding row.
class ModeAndWriteSetTest : public GlobalPageTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(ModeAndWriteSetTest, DecideWhatRowsChange) {
  const std::string model = GetParam();
  UseModel(model);
  const std::vector<BindingEntry> file = {{"10.0.0.1", "001122334401", "1", "", "ACL"},
                                          {"10.0.0.2", "001122334402", "2-3", "", "ACL"},
                                          {"10.0.0.9", "0011223344FF", "4", "", "ARP"}};
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenGlobalPage(run, file), nullptr);
    const Texts log = Apply(run);
    ASSERT_FALSE(log.empty());
    if (model == "KRT4220") {
      // Another mode; and the switch's 10.0.0.9 binds port 40 too.
      EXPECT_EQ(Texts(log.begin(), log.begin() + 3),
                (Texts{"T.3.10.0.0.1=6", "T.3.10.0.0.9=6", "T.2.10.0.0.1=001122334401"}));
    } else {
      EXPECT_EQ(log.front(), "1.3.6.1.4.1.171.12.23.3.2.1.2.1=3") << "the port requests first";
    }
    EXPECT_TRUE(run.PressCancel());
  });
}

INSTANTIATE_TEST_SUITE_P(Models, ModeAndWriteSetTest,
                         ::testing::Values("KRT4220", "KVN4420-10", "KRT4310"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return ModelName(param.param);
                         });

// Entries copied by ">>" have no mode; a model that writes one cannot take
// them, so Apply sends nothing at all and names them. The switch's own rows
// as read (with their modes) need nothing and stop nothing.
TEST_F(GlobalPageTest, ABindingWithoutAModeStopsApplyBeforeAnythingIsSent) {
  UseModel("KRT4220");
  const std::vector<BindingEntry> file = {{"10.0.0.1", "001122334401", "1", "", "ARP"},
                                          {"10.0.0.2", "001122334402", "2-3", "", "ACL"},
                                          {"10.0.0.7", "0011223344AA", "5-6", "", ""},
                                          {"10.0.0.8", "0011223344BB", "7", "", ""}};
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenGlobalPage(run, file), nullptr);
    EXPECT_EQ(Apply(run, false), Texts{});
    ASSERT_FALSE(ui_.MessageTexts().empty());
    EXPECT_EQ(ui_.MessageTexts().back(),
              "Nothing was written: these bindings have no mode. Press Back to the binding table, "
              "select each one, choose its Mode and press Update: 10.0.0.7, 10.0.0.8.");
    EXPECT_TRUE(run.PressCancel());
  });
}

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

// A switch that answers badly, as a table: what Apply sends of the person's
// table ("bind.ini": 10.0.0.1 kept, 10.0.0.2 on port 2 alone, 10.0.0.9
// gone; or the table as the binding table page read it), and what it then
// says. Apply sends only what was read or chosen, never on a table it did
// not read to the end, and stops at the first request the switch does not
// accept.
namespace hostile {

using platform::snmp::PduType;
using Rule = BendingTransport::Rule;

void Put(platform::snmp::MemorySwitch& target, const std::string& oid,
         platform::snmp::Value value) {
  target.Put(*platform::snmp::ParseOid(oid), std::move(value));
}

const std::string kPortState = "1.3.6.1.4.1.171.12.23.3.2.1.2.";
const std::string kPortZeroIp = "1.3.6.1.4.1.171.12.23.3.2.1.3.";

}  // namespace hostile

using SwitchChange = std::function<void(platform::snmp::MemorySwitch&)>;

struct HostileCase {
  const char* name;
  SwitchChange prepare;   // the switch's objects before the run
  SwitchChange atGlobal;  // and once the global page is to be shown
  hostile::Rule rule;     // its answers from the global page on
  bool fileAsRead;        // "bind.ini" as the binding table page saved it
  Texts bindingSets;      // the binding table's SETs
  std::size_t portSets;
  Texts notSent;  // port SETs that must not go out
  Texts globalSets;
  bool saved;
  const char* message;
  friend void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }
};

const Texts kChangedRows = {"T.3.10.0.0.2=6", "T.3.10.0.0.9=6", "T.2.10.0.0.2=001122334402",
                            "T.4.10.0.0.2=40000000", "T.3.10.0.0.2=4"};
const Texts kGlobalSets = {"1.3.6.1.4.1.171.12.23.1.1.0=2", "1.3.6.1.4.1.171.12.23.1.4.0=2"};
constexpr const char* kSaveSet = "1.3.6.1.4.1.171.12.1.2.6.0=5";

const HostileCase kHostileCases[] = {
    {"Honest", {}, {}, {}, false, kChangedRows, 56, {}, kGlobalSets, true, kApplied},
    // The switch's table answered too late after its first row: not read.
    {"TableLate",
     {},
     {},
     WalkLateAfter(kTable + std::string("1"), 1),
     false,
     {},
     0,
     {},
     {},
     false,
     "The switch's binding table could not be read, so nothing was written. Press Back, then "
     "Next, to read it again."},
    // Global settings not answered as asked: neither shown nor written.
    {"GlobalsReordered", {}, {}, ReorderedGets(), false, kChangedRows, 56, {}, {}, true, kApplied},
    {"GlobalsUnanswered",
     {},
     {},
     Unanswered(hostile::PduType::kGet),
     false,
     kChangedRows,
     56,
     {},
     {},
     true,
     kApplied},
    // Reads answered, writes not: the first destroy goes out, then nothing.
    {"WritesUnanswered",
     {},
     {},
     Unanswered(hostile::PduType::kSet),
     false,
     {"T.3.10.0.0.2=6"},
     0,
     {},
     {},
     false,
     "Apply to Switch stopped: the switch did not accept the removal of binding 10.0.0.2. Not "
     "written: 1 binding removal(s), 1 binding entry(ies), 28 port setting(s), the global "
     "settings, the configuration save."},
    {"CreateRefused",
     [](platform::snmp::MemorySwitch& s) {
       s.Refuse(*platform::snmp::ParseOid(kTable + std::string("2.10.0.0.2")));
     },
     {},
     {},
     false,
     kChangedRows,
     0,
     {},
     {},
     false,
     "Apply to Switch stopped: the switch did not accept binding 10.0.0.2. Not written: 28 port "
     "setting(s), the global settings, the configuration save. 10.0.0.2 was removed and not "
     "written back."},
    // A row at 10.0.0.5 whose IP column says 10.0.0.1 is no row of the
    // table: the genuine 10.0.0.1 is not destroyed nor created again with
    // that row's MAC and ports.
    {"RowOfAnotherAddress",
     [](platform::snmp::MemorySwitch& s) {
       hostile::Put(s, kTable + std::string("1.10.0.0.5"), Address(std::string("\x0A\0\0\x01", 4)));
       hostile::Put(s, kTable + std::string("2.10.0.0.5"), Octets("\x00\x11\x22\x33\x44\x55"));
       hostile::Put(s, kTable + std::string("4.10.0.0.5"), Octets("\x01\0\0\0"));
     },
     {},
     {},
     true,
     {},
     56,
     {},
     kGlobalSets,
     true,
     kApplied},
    // Port 2's state and port 3's zero IP answered as OCTET STRINGs: not
    // read, so not written; the rest of both ports is.
    {"PortCellsOfAnotherKind",
     [](platform::snmp::MemorySwitch& s) {
       hostile::Put(s, hostile::kPortState + "2", Octets("2"));
       hostile::Put(s, hostile::kPortZeroIp + "3", Octets("1"));
     },
     {},
     {},
     false,
     kChangedRows,
     54,
     {hostile::kPortState + "2=3", hostile::kPortZeroIp + "3=2"},
     kGlobalSets,
     true,
     kApplied},
    // The binding table page could not read 10.0.0.2's ports (an INTEGER
    // where its bitmap belongs); the global page then reads them: the row is
    // neither destroyed nor created again on no port.
    {"PortsNotReadOnTheTablePage",
     [](platform::snmp::MemorySwitch& s) {
       hostile::Put(s, kTable + std::string("4.10.0.0.2"), Integer(96));
     },
     [](platform::snmp::MemorySwitch& s) {
       hostile::Put(s, kTable + std::string("4.10.0.0.2"), Octets("\x60\0\0\0"));
     },
     {},
     true,
     {},
     56,
     {},
     kGlobalSets,
     true,
     kApplied},
};

class HostileApplyTest : public GlobalPageTest,
                         public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileApplyTest, SendsOnlyWhatWasReadOrChosenAndSaysWhatWasNot) {
  const HostileCase& c = GetParam();
  UseModel("KVN4420-10");
  if (c.prepare)
    c.prepare(*switch_);
  const auto bending = AnswerThroughBending();
  const std::vector<BindingEntry> changed = {{"10.0.0.1", "001122334401", "1", "", ""},
                                             {"10.0.0.2", "001122334402", "2", "", ""}};
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenGlobalPage(run, c.fileAsRead ? std::nullopt : std::optional(changed),
                             [&] {
                               if (c.atGlobal)
                                 c.atGlobal(*switch_);
                               bending->Bend(c.rule);
                             }),
              nullptr);
    const Texts log = Apply(run, false);
    Texts bindings;
    Texts globals;
    std::size_t ports = 0;
    std::size_t saves = 0;
    for (const std::string& set : log) {
      if (set.starts_with("T."))
        bindings.push_back(set);
      else if (set.starts_with("1.3.6.1.4.1.171.12.23.3.2.1."))
        ++ports;
      else if (set == kSaveSet)
        ++saves;
      else
        globals.push_back(set);
    }
    EXPECT_EQ(bindings, c.bindingSets);
    EXPECT_EQ(ports, c.portSets);
    for (const std::string& notSent : c.notSent)
      EXPECT_EQ(std::count(log.begin(), log.end(), notSent), 0) << notSent;
    EXPECT_EQ(globals, c.globalSets);
    EXPECT_EQ(saves, c.saved ? 1u : 0u);
    ASSERT_FALSE(ui_.MessageTexts().empty());
    EXPECT_EQ(ui_.MessageTexts().back(), c.message);
    EXPECT_FALSE(run.IsVisible(kApplyProgressId));
    EXPECT_TRUE(run.PressCancel());
  });
}

INSTANTIATE_TEST_SUITE_P(HostileAnswers, HostileApplyTest, ::testing::ValuesIn(kHostileCases),
                         &CaseName<HostileCase>);

// KVN4620 offers no zero-IP setting (its box is disabled and empty): an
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
                             [&] { bending->Bend(Unanswered(hostile::PduType::kGet)); }),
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

// Apply writes everything it can and, instead of saying that all was
// written, names each binding change it did not write and why; the switch's
// binding table stays as it was.
struct UnwrittenCase {
  const char* name;
  const char* model;
  SwitchChange prepare;
  std::vector<BindingEntry> file;
  const char* message;
  friend void PrintTo(const UnwrittenCase& c, std::ostream* out) { *out << c.name; }
};

// KRT4220's 10.0.0.2 and 10.0.0.9 as the switch holds them.
const BindingEntry kHeldSecond = {"10.0.0.2", "001122334402", "2-3", "InActive", "ACL"};
const BindingEntry kHeldNinth = {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"};

const BindingEntry kFirst = {"10.0.0.1", "001122334401", "1", "", "ARP"};
const BindingEntry kSecond = {"10.0.0.2", "001122334402", "2-3", "", "ACL"};
const BindingEntry kNinth = {"10.0.0.9", "0011223344FF", "4", "", "ARP"};
const BindingEntry kWideNinth = {"10.0.0.9", "0011223344FF", "4,40", "", "ARP"};
constexpr const char* kWrittenBut =
    "The binding configuration was written to the switch and saved, except these binding "
    "changes.";

const UnwrittenCase kUnwrittenCases[] = {
    // ">>" of a host and a binding deleted, on a model whose rows Apply
    // neither creates nor destroys.
    {"ModelWritesNoBindings",
     "KRT4310",
     {},
     {kFirst, kSecond, {"10.0.0.3", "001122334403", "3", "", "ARP"}},
     "This model writes no bindings: 10.0.0.3, 10.0.0.9."},
    // The switch binds 10.0.0.2 to no port; the person gave it another mode.
    {"NotAPortList",
     "KRT4220",
     [](platform::snmp::MemorySwitch& s) {
       hostile::Put(s, kTable + std::string("4.10.0.0.2"), Octets(std::string(8, '\0')));
     },
     {kFirst, {"10.0.0.2", "001122334402", "0", "", "ARP"}, kWideNinth},
     "These rows are not valid port lists: 10.0.0.2."},
    // 10.0.0.1's MAC could not be read; the person gave it another mode.
    {"MacNotRead",
     "KRT4220",
     [](platform::snmp::MemorySwitch& s) {
       hostile::Put(s, kTable + std::string("2.10.0.0.1"), Octets("\x00\x11\x22\x33\x44"));
     },
     {{"10.0.0.1", "", "1", "", "ACL"}, kSecond, kWideNinth},
     "The MAC address of these rows could not be read: 10.0.0.1."},
    // A model that reads a binding's mode but creates rows without one.
    {"ModeNotWritten",
     "KRT4210",
     {},
     {{"10.0.0.1", "001122334401", "1", "", "ACL"}, kSecond, kNinth},
     "This model does not write a binding's mode: 10.0.0.1."},
};

class UnwrittenTest : public GlobalPageTest, public ::testing::WithParamInterface<UnwrittenCase> {};

TEST_P(UnwrittenTest, ApplyWritesTheRestAndNamesWhatItDidNotWrite) {
  const UnwrittenCase& c = GetParam();
  UseModel(c.model);
  if (c.prepare)
    c.prepare(*switch_);
  const std::vector<BindingEntry> before = ReadBack();
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenGlobalPage(run, c.file), nullptr);
    const Texts log = Apply(run);
    EXPECT_EQ(BindingSets(log), Texts{});
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(log.back().starts_with("1.3.6.1.4.1.171.12.1.2.6.0=")) << "saved: " << log.back();
    ASSERT_FALSE(ui_.MessageTexts().empty());
    EXPECT_EQ(ui_.MessageTexts().back(), std::string(kWrittenBut) + " " + c.message);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ReadBack(), before);
}

INSTANTIATE_TEST_SUITE_P(Changes, UnwrittenTest, ::testing::ValuesIn(kUnwrittenCases),
                         &CaseName<UnwrittenCase>);

// After an Apply the page reads the switch's table again, and a further
// Apply compares with that read: it writes no binding again, so a switch
// that refuses re-creating a row that exists (as real agents do) loses
// none. While that read has not ended well, Apply writes nothing.
TEST_F(GlobalPageTest, AFurtherApplyComparesWithTheTableReadAfterTheLast) {
  UseModel("KRT4220");
  switch_->RefuseRecreation(*platform::snmp::ParseOid(kTable + std::string("3")));
  const auto bending = AnswerThroughBending();
  const BindingEntry added = {"10.0.0.20", "001122334406", "8", "", "ACL"};
  const BindingEntry changed = {"10.0.0.1", "001122334401", "7", "", "ARP"};
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP4* page = OpenGlobalPage(run, std::vector{added, changed, kSecond, kWideNinth});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Joined({{"T.3.10.0.0.1=6"},
                      Created("10.0.0.20", "001122334406", "0100000000000000", "2"),
                      Created("10.0.0.1", "001122334401", "0200000000000000", "1")}));
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(BindingSets(Apply(run)), Texts{});

    // The read after this Apply does not reach the table's end.
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    bending->Bend(WalkLateAfter(kTable + std::string("1"), 1));
    EXPECT_FALSE(Apply(run).empty());
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(Apply(run, false), Texts{});
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(),
            (Texts{kApplied, kApplied, kApplied, TessmarString(kTableNotReadMessage)}));
  bending->Bend({});
  EXPECT_EQ(ReadBack(),
            (std::vector<BindingEntry>{{"10.0.0.1", "001122334401", "7", "Active", "ARP"},
                                       kHeldSecond,
                                       kHeldNinth,
                                       {"10.0.0.20", "001122334406", "8", "Active", "ACL"}}));
}

// Restore before the port count has ended (here a switch whose port column
// cannot be read) leaves the list as it is and says why; Apply then destroys
// nothing.
TEST_F(GlobalPageTest, RestoreWaitsForThePortCount) {
  UseModel("KRT4220");
  const std::vector<BindingEntry> before = ReadBack();
  const auto bending = AnswerThroughBending();
  bending->Bend(WalkLateAfter("1.3.6.1.4.1.171.12.23.3.2.1.1", 0));
  const std::string backup = settings_.Path() + "/backup.ini";
  ASSERT_TRUE(WriteBackup(backup, {kFirst, kSecond, {"10.0.0.7", "0011223344AA", "5", "", "ARP"}}));
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* bindingPage = OpenBindingPage(run, kManually);
    ASSERT_NE(bindingPage, nullptr);
    ASSERT_EQ(bindingPage->m_nPortCount, 0);
    const auto shown = run.ListRows(kBindingListId);
    ui_.QueueFileAnswer(backup);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    EXPECT_EQ(run.ListRows(kBindingListId), shown);
    EXPECT_EQ(ui_.MessageTexts(),
              Texts{"The switch's port count is not known yet, so the backup was not restored."});
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)), Texts{});
    EXPECT_TRUE(run.PressCancel());
  });
  bending->Bend({});
  EXPECT_EQ(ReadBack(), before);
}

// Update changes the row the person selected, also after Add has put a row
// above it.
TEST_F(GlobalPageTest, UpdateAfterAddChangesTheSelectedRow) {
  UseModel("KRT4220");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, 1));  // 10.0.0.2
    ASSERT_TRUE(run.TypeText(kEditorIpId, "10.0.0.30"));
    ASSERT_TRUE(run.ClickButton(kAddId));
    ASSERT_TRUE(run.TypeText(kEditorPortId, "7"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId),
              (std::vector<std::vector<std::string>>{
                  {"10.0.0.30", "001122334402", "2-3", "", "ACL"},
                  {"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                  {"10.0.0.2", "001122334402", "7", "InActive", "ACL"},
                  {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"}}));
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Joined({{"T.3.10.0.0.2=6"},
                      Created("10.0.0.30", "001122334402", "6000000000000000", "2"),
                      Created("10.0.0.2", "001122334402", "0200000000000000", "2")}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ReadBack(),
            (std::vector<BindingEntry>{{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                                       {"10.0.0.2", "001122334402", "7", "Active", "ACL"},
                                       kHeldNinth,
                                       {"10.0.0.30", "001122334402", "2-3", "Active", "ACL"}}));
}

// A read of the switch's table that did not end shows none of its rows, as
// on the binding table page; Apply sends nothing on it.
TEST_F(GlobalPageTest, ATableReadThatDidNotEndShowsNoneOfItsRows) {
  UseModel("KVN4420-10");
  const auto bending = AnswerThroughBending();
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP4* page = OpenGlobalPage(
        run, std::nullopt, [&] { bending->Bend(WalkLateAfter(kTable + std::string("1"), 2)); });
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(CTessmarSTEP4::TableRows(page->m_switchTable), std::vector<BindingEntry>{});
    EXPECT_EQ(Apply(run, false), Texts{});
    EXPECT_EQ(ui_.MessageTexts().back(), TessmarString(kTableNotReadMessage));
    EXPECT_TRUE(run.PressCancel());
  });
  bending->Bend({});
  EXPECT_EQ(ReadBack().size(), 3u);
}

}  // namespace
}  // namespace tessmar::tests
