// Apply to Switch on the in-memory agent: exactly what it sends, in order and
// grouped into requests, for the ways "bind.ini" can differ from the switch's
// binding table, per model; the mode and the write set deciding what
// changes; bindings without a mode stopping it before anything is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <tuple>

#include "binding/global_step.h"
#include "binding/tests/global_page_fixture.h"
#include "platform/snmp/testing/recording_transport.h"

namespace tessmar::tests {
namespace {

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
      // A row whose MAC alone changed is a change like one of its ports.
      {"OtherMacChangedPortsNewRowExtraSwitchRow",
       {{"10.0.0.1", "AABBCCDDEEFF", "1", "", "ARP"},
        {"10.0.0.2", "001122334402", "2", "", "ACL"},
        {"10.0.0.7", "0011223344aa", "5-6", "", "ARP"}},
       {"10.0.0.1", "10.0.0.2", "10.0.0.9"},
       {"10.0.0.1", "10.0.0.2", "10.0.0.7"}},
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
  bool statusColumn;  // a status column apart from the row state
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
    // MAC, the first byte of the bitmap and the mode of each row created.
    const struct {
      const char* ip;
      const char* mac;
      const char* ports;
      const char* mode;
    } rows[] = {{"10.0.0.1", "AABBCCDDEEFF", "80", "1"},
                {"10.0.0.2", "001122334402", "40", "2"},
                {"10.0.0.7", "0011223344AA", "0C", "1"}};
    const auto row =
        std::find_if(std::begin(rows), std::end(rows), [&](const auto& r) { return ip == r.ip; });
    EXPECT_NE(row, std::end(rows)) << ip;
    if (row == std::end(rows))
      return {};
    const std::string bitmap = row->ports + std::string(m.wide ? 14 : 6, '0');
    Texts records = {"T.2." + ip + "=" + row->mac,
                     "T." + std::to_string(m.portsColumn) + "." + ip + "=" + bitmap,
                     "T." + std::to_string(m.stateColumn) + "." + ip + "=4"};
    if (m.fourRecords)
      records.push_back("T.6." + ip + "=" + row->mode);
    return records;
  }

  // A binding created again for its MAC or ports gets its status back,
  // where the model has a status column: the SET right after its create.
  Texts GivenBack(const std::string& ip) const {
    const WriterModel& m = std::get<0>(GetParam());
    const ApplyCase& c = ApplyCases()[std::get<1>(GetParam())];
    const bool recreated =
        std::find(c.destroyed.begin(), c.destroyed.end(), ip) != c.destroyed.end();
    if (!m.statusColumn || !recreated)
      return {};
    // The switch's statuses: 10.0.0.1 Active, 10.0.0.2 InActive.
    return {"T.5." + ip + "=" + (ip == "10.0.0.2" ? "1" : "2")};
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
        for (const Texts& records : {Creation(ip), GivenBack(ip)})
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
      EXPECT_EQ(RecordedPauses(), pauses) << c.name;
      EXPECT_TRUE(run.PressCancel());
    });
  }
}

// How Apply groups what it sends into SetRequests: each removal a request
// of its own, each created row one request of its records, each port one
// request of its state and zero IP, the global settings one request and the
// save one; every request with the write community, sent once (no retry),
// the rows through TzSnmp with its time-out, the rest (a re-created row's
// status given back among them) with the writers'.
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
    for (const std::string& ip : c.created) {
      expected.push_back(set(5000, Creation(ip)));
      if (const Texts givenBack = GivenBack(ip); !givenBack.empty())
        expected.push_back(set(3000, givenBack));
    }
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
}  // namespace
}  // namespace tessmar::tests
