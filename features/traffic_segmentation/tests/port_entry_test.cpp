// Entering forwarding ports: the checks while typing and at Update, ALL,
// clicks on the port list and the From/To pair.
#include "features/traffic_segmentation/tests/traffic_page_fixture.h"

namespace mervel::testing_page {
namespace {

using platform::ui::MouseButton;
using Rows = std::vector<std::vector<std::string>>;

class PortEntryTest : public TrafficPageTest {
 protected:
  // A KRT4310 with `ports` rows; row 2 forwards to the odd ports up to 27.
  void RunWithPorts(int ports, const PageScript& script) {
    std::vector<TableRow> table = FullTable(ports, 4);
    if (ports >= 2)
      table[1].bitmap = Bytes({0xAA, 0xAA, 0xAA, 0xA0});
    AddSwitch("10.3.0.1", "KRT4310", table);
    Run({Record("10.3.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, static_cast<std::size_t>(ports), ports));
      script(run, page);
    });
    ExpectNoUiErrors();
  }
  std::vector<std::string> Messages() const { return ui_.MessageTexts(); }
};

TEST_F(PortEntryTest, TypingRefusesOnlyWhatMoreTypingCannotMend) {
  RunWithPorts(28, [&](ModalDriver& run, CTrafficApply&) {
    struct Step {
      const char* typed;
      const char* left;   // the edit's text afterwards
      std::size_t boxes;  // message boxes shown so far
    };
    const Step steps[] = {
        {"1,3-5,27", "1,3-5,27", 0},
        {"1,2", "1,2", 0},  // a comma and a digit are no number above 28
        {"2", "2", 0},
        {"29", "2", 1},  // 29 exceeds 28: the 9 goes
        {"9", "9", 1},
        {"1-28", "1-28", 1},
        {"5-3", "5-3", 1},  // typing may still go on
        {"1a", "1", 2},
        {"1-300", "1-3", 4},  // taken back one character at a time: 300, 30
    };
    for (const Step& s : steps) {
      ASSERT_TRUE(run.TypeText(kEdit, s.typed));
      EXPECT_EQ(run.Text(kEdit), s.left) << s.typed;
      EXPECT_EQ(Messages().size(), s.boxes) << s.typed;
    }
    for (const std::string& text : Messages())
      EXPECT_EQ(text, kPortInputError);
  });
}

TEST_F(PortEntryTest, UpdateChecksTheWholeListAndFillsTheRowsOfTheRange) {
  RunWithPorts(28, [&](ModalDriver& run, CTrafficApply&) {
    const Rows before = PortRows(run);
    for (const char* text : {"5-3", "3-", "1,", "1--2", "0"}) {
      ASSERT_TRUE(run.TypeText(kEdit, text));
      ASSERT_TRUE(run.ClickButton(kUpdate));
      EXPECT_EQ(Messages().back(), kPortRangeError) << text;
      EXPECT_EQ(PortRows(run), before) << text;
    }
    ui_.ClearMessageBoxes();

    ASSERT_TRUE(run.TypeText(kEdit, "1-4,27"));
    ASSERT_TRUE(run.PickCombo(kFrom, "5"));
    ASSERT_TRUE(run.PickCombo(kTo, "3"));  // To below From: From follows
    EXPECT_EQ(run.Text(kFrom), "3");
    ASSERT_TRUE(run.PickCombo(kTo, "5"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    const Rows after = PortRows(run);
    for (std::size_t row = 0; row < after.size(); ++row) {
      const bool inRange = row >= 2 && row <= 4;
      EXPECT_EQ(after[row][1], inRange ? "1-4,27" : before[row][1]) << "row " << row;
    }
    EXPECT_TRUE(Messages().empty());
  });
}

TEST_F(PortEntryTest, FromAboveToChangesNothing) {
  RunWithPorts(28, [&](ModalDriver& run, CTrafficApply& page) {
    const Rows before = PortRows(run);
    ASSERT_TRUE(run.TypeText(kEdit, "7"));
    // The pair normally keeps From <= To; set it apart the way code could.
    page.m_fromPort.SetCurSel(4);
    page.m_toPort.SetCurSel(2);
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(PortRows(run), before);
    ASSERT_TRUE(run.PickCombo(kFrom, "10"));  // From above To: To follows
    EXPECT_EQ(run.Text(kTo), "10");
  });
}

TEST_F(PortEntryTest, AllTogglesEveryPortAndNone) {
  for (const int ports : {28, 19}) {
    SCOPED_TRACE(ports);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    RunWithPorts(ports, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(run.ClickButton(kAll));
      EXPECT_EQ(run.Text(kEdit), "1-" + std::to_string(ports));
      EXPECT_EQ(run.Text(kAll), "None");
      EXPECT_TRUE(page.m_bAllPorts);
      ASSERT_TRUE(run.ClickButton(kAll));
      EXPECT_EQ(run.Text(kEdit), "");
      EXPECT_EQ(run.Text(kAll), "ALL");
    });
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(PortEntryTest, ClickingRowsSetsTheRangeAndShowsALongListWhole) {
  RunWithPorts(28, [&](ModalDriver& run, CTrafficApply& page) {
    // One row: its port in From and To, its forwarding ports in the edit,
    // however long.
    ASSERT_TRUE(run.ClickListCell(kPortList, 1, 1));
    EXPECT_EQ(run.Text(kFrom), "2");
    EXPECT_EQ(run.Text(kTo), "2");
    EXPECT_EQ(run.Text(kEdit), "1,3,5,7,9,11,13,15,17,19,21,23,25,27");
    EXPECT_EQ(page.m_strPorts, run.Text(kEdit));

    // Several rows next to each other (shift-click): From the first, To the
    // last; the edit stays.
    ASSERT_TRUE(run.ClickListCell(kPortList, 4, 1, MouseButton::kLeft, false, MK_SHIFT));
    EXPECT_EQ(run.Text(kFrom), "2");
    EXPECT_EQ(run.Text(kTo), "5");
    EXPECT_EQ(run.Text(kEdit), "1,3,5,7,9,11,13,15,17,19,21,23,25,27");

    // Rows apart (control-click): no range.
    ASSERT_TRUE(run.ClickListCell(kPortList, 9, 1, MouseButton::kLeft, false, MK_CONTROL));
    EXPECT_EQ(run.Text(kFrom), "");
    EXPECT_EQ(run.Text(kTo), "");
  });
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace mervel::testing_page
