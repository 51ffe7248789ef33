// Apply to Switch against a switch that answers badly: it sends only what
// was read or chosen, never on a binding table it did not read to the end,
// stops at the first request the switch does not accept and says what it did
// not write.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "binding/global_step.h"
#include "binding/tests/global_page_fixture.h"

namespace tessmar::tests {
namespace {

// A switch that answers badly, as a table: what Apply sends of the person's
// table ("bind.ini": 10.0.0.1 kept, 10.0.0.2 on port 2 alone, 10.0.0.9
// gone; or the table as the binding table page read it), and what it then
// says. Apply sends only what was read or chosen, never on a table it did
// not read to the end, and stops at the first request the switch does not
// accept.
namespace hostile {

using platform::snmp::PduType;
using Rule = BendingTransport::Rule;

const std::string kPortState = "1.3.6.1.4.1.171.12.23.3.2.1.2.";
const std::string kPortZeroIp = "1.3.6.1.4.1.171.12.23.3.2.1.3.";

}  // namespace hostile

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
  std::string message;
  friend void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }
};

const Texts kChangedRows = {"T.3.10.0.0.2=6", "T.3.10.0.0.9=6", "T.2.10.0.0.2=001122334402",
                            "T.4.10.0.0.2=40000000", "T.3.10.0.0.2=4"};
const Texts kGlobalSets = {"1.3.6.1.4.1.171.12.23.1.1.0=2", "1.3.6.1.4.1.171.12.23.1.4.0=2"};
constexpr const char* kSaveSet = "1.3.6.1.4.1.171.12.1.2.6.0=5";
// The model has no status or mode column to give 10.0.0.2's back with.
const std::string kAppliedAnew = std::string(kApplied) + " 10.0.0.2 was written anew.";

const HostileCase kHostileCases[] = {
    {"Honest", {}, {}, {}, false, kChangedRows, 56, {}, kGlobalSets, true, kAppliedAnew},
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
    {"GlobalsReordered",
     {},
     {},
     ReorderedGets(),
     false,
     kChangedRows,
     56,
     {},
     {},
     true,
     kAppliedAnew},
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
     kAppliedAnew},
    // Reads answered, writes not: the first destroy goes out, then nothing.
    // The switch took it: asked again, it lacks the binding.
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
     "Apply to Switch stopped: the switch did not answer the removal of binding 10.0.0.2. Not "
     "written: 1 binding removal(s), 1 binding entry(ies), 28 port setting(s), the global "
     "settings, the configuration save. 10.0.0.2 was removed and not written back."},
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
       Put(s, kTable + std::string("1.10.0.0.5"), Address(std::string("\x0A\0\0\x01", 4)));
       Put(s, kTable + std::string("2.10.0.0.5"),
           Octets(std::string("\x00\x11\x22\x33\x44\x55", 6)));
       Put(s, kTable + std::string("4.10.0.0.5"), Octets(std::string("\x01\0\0\0", 4)));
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
       Put(s, hostile::kPortState + "2", Octets("2"));
       Put(s, hostile::kPortZeroIp + "3", Octets("1"));
     },
     {},
     {},
     false,
     kChangedRows,
     54,
     {hostile::kPortState + "2=3", hostile::kPortZeroIp + "3=2"},
     kGlobalSets,
     true,
     kAppliedAnew},
    // The binding table page could not read 10.0.0.2's ports (an INTEGER
    // where its bitmap belongs); the global page then reads them: the row is
    // neither destroyed nor created again on no port.
    {"PortsNotReadOnTheTablePage",
     [](platform::snmp::MemorySwitch& s) {
       Put(s, kTable + std::string("4.10.0.0.2"), Integer(96));
     },
     [](platform::snmp::MemorySwitch& s) {
       Put(s, kTable + std::string("4.10.0.0.2"), Octets(std::string("\x60\0\0\0", 4)));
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
