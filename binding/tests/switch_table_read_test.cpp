// The switch's binding table as the binding table page reads it: rows as
// a switch answering badly gives them, and Next kept on the page until the
// table has been read to its end.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

#include "binding/binding_step.h"
#include "binding/tests/binding_page_fixture.h"

namespace tessmar::tests {
namespace {

// The switch's binding table as the page shows it when the switch answers
// badly (Manually: the table alone is read). Rows are indexed by their
// address: a row whose IP column names another (10.0.0.1 at index
// 10.0.0.0, before the genuine row) or whose index is no address is no row
// of the table; a cell not read is an empty cell; a walk that did not reach
// the table's end shows nothing and says so.
namespace hostile {

constexpr const char* kTable = "1.3.6.1.4.1.171.12.23.4.1.1.";

void Put(platform::snmp::MemorySwitch& target, const std::string& cell,
         platform::snmp::Value value) {
  target.Put(*platform::snmp::ParseOid(kTable + cell), std::move(value));
}

// A whole row (IP column, MAC, ports, status, mode) at `index`.
void PutRow(platform::snmp::MemorySwitch& target, const std::string& index,
            const std::string& address) {
  Put(target, "1." + index, Address(address));
  Put(target, "2." + index, Octets(std::string("\x00\x11\x22\x33\x44\x55", 6)));
  Put(target, "4." + index, Octets(std::string("\x01\0\0\0", 4)));
  Put(target, "5." + index, Integer(2));
  Put(target, "6." + index, Integer(2));
}

}  // namespace hostile

struct TableCase {
  const char* name;
  std::function<void(platform::snmp::MemorySwitch&)> prepare;
  BendingTransport::Rule rule;
  Rows shown;
  bool failed;  // the read did not reach the table's end
  std::vector<std::string> messages;
  friend void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }
};

Rows WithCell(Rows rows, std::size_t row, std::size_t column, const char* text) {
  rows[row][column] = text;
  return rows;
}

const TableCase kTableCases[] = {
    {"Honest", {}, {}, kSwitchBindings, false, {}},
    {"LateAfterTheFirstRow", {}, TableLateAfter(1), {}, true, {kReadFailed}},
    {"NeverAnswered", {}, TableLateAfter(0), {}, true, {kReadFailed}},
    {"RowOfAnotherAddress",
     [](platform::snmp::MemorySwitch& s) {
       hostile::PutRow(s, "10.0.0.0", std::string("\x0A\0\0\x01", 4));
     },
     {},
     kSwitchBindings,
     false,
     {}},
    {"IndexNoAddress",
     [](platform::snmp::MemorySwitch& s) {
       hostile::PutRow(s, "10.0.0.5.1", std::string("\x0A\0\0\x05", 4));
     },
     {},
     kSwitchBindings,
     false,
     {}},
    {"MacOfFiveBytes",
     [](platform::snmp::MemorySwitch& s) {
       hostile::Put(s, "2.10.0.0.2", Octets(std::string("\x00\x11\x22\x33\x44", 5)));
     },
     {},
     WithCell(kSwitchBindings, 1, kBindingMac, ""),
     false,
     {}},
    {"PortsOfAnotherKind",
     [](platform::snmp::MemorySwitch& s) { hostile::Put(s, "4.10.0.0.2", Integer(96)); },
     {},
     WithCell(kSwitchBindings, 1, kBindingPort, ""),
     false,
     {}},
};

class TableHostileTest : public BindingPageTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableHostileTest, ShowsOnlyRowsOfTheTableReadToItsEnd) {
  const TableCase& c = GetParam();
  UseModel("KRT4310");
  if (c.prepare)
    c.prepare(*switch_);
  const auto bending = AnswerThroughBending();
  bending->Bend(c.rule);
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(run.ListRows(kBindingListId), c.shown);
    EXPECT_EQ(run.IsEnabled(kSurveyRefreshId), c.failed)
        << "Manually offers Refresh for a table not read";
    EXPECT_EQ(ui_.MessageTexts(), c.messages);
    EXPECT_TRUE(run.PressCancel());
  });
}

INSTANTIATE_TEST_SUITE_P(HostileAnswers, TableHostileTest, ::testing::ValuesIn(kTableCases),
                         &CaseName<TableCase>);

// A table not read keeps the page and writes no "bind.ini"; Refresh (also
// in Manually) reads it again and keeps the rows the person added meanwhile.
TEST_F(BindingPageTest, ATableNotReadKeepsThePageUntilRefreshReadsIt) {
  UseModel("KRT4310");
  const auto bending = AnswerThroughBending();
  bending->Bend(TableLateAfter(1));
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.TypeText(kEditorIpId, "10.0.0.7"));
    ASSERT_TRUE(run.TypeText(kEditorMacId, "0011AABBCCDD"));
    ASSERT_TRUE(run.TypeText(kEditorPortId, "5"));
    ASSERT_TRUE(run.ClickButton(kAddId));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kBindingPage);
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kReadFailed, kReadFailed}));

    bending->Bend({});
    ASSERT_TRUE(run.ClickButton(kSurveyRefreshId));
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    Rows expected = {{"10.0.0.7", "0011AABBCCDD", "5", "", ""}};
    expected.insert(expected.end(), kSwitchBindings.begin(), kSwitchBindings.end());
    EXPECT_EQ(run.ListRows(kBindingListId), expected);
    EXPECT_FALSE(run.IsEnabled(kSurveyRefreshId)) << "Manually offers no Refresh once read";
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kPortPage);
    EXPECT_TRUE(run.PressCancel());
  });
  const platform::Result<std::vector<BindingEntry>> written = LoadBindIni();
  ASSERT_TRUE(written);
  EXPECT_EQ(written->size(), 4u);
}

// Next while the table is still being read says so and stays; no
// "bind.ini" is written until the table is in.
TEST_F(BindingPageTest, NextWaitsForTheTableBeingRead) {
  UseModel("KRT4310");
  const auto hold = HoldTheTable();
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenWhileTableHeld(run, *hold);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kBindingPage);
    EXPECT_EQ(ui_.MessageTexts(),
              (std::vector<std::string>{"The switch's binding table is still being read. Press "
                                        "Next again once it has been read."}));
    EXPECT_TRUE(LoadBindIni()->empty()) << "no file yet";
    hold->Open();
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kPortPage);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(LoadBindIni()->size(), kSwitchBindings.size());
}

}  // namespace
}  // namespace tessmar::tests
