// Choosing ports: Update over the From..To range, the From/To pair and
// clicks on the port list.
#include "features/loopback_detection/tests/loopback_page_fixture.h"

namespace kastrin::testing_page {
namespace {

using platform::ui::MouseButton;

class PortEntryTest : public LoopbackPageTest {
 protected:
  // A KRT4310 with `ports` rows, detection on the odd ones.
  void RunWithPorts(int ports, const PageScript& script) {
    AddSwitch("10.3.0.1", "KRT4310", PortTable(ports));
    Run({Record("10.3.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, static_cast<std::size_t>(ports)));
      script(run, page);
    });
    EXPECT_TRUE(ui_.MessageBoxes().empty());
    ExpectNoUiErrors();
  }
};

std::vector<std::string> StateColumn(const ModalDriver& run) {
  std::vector<std::string> states;
  for (const auto& row : run.ListRows(kPortList))
    states.push_back(row[kPortColumnState]);
  return states;
}

TEST_F(PortEntryTest, UpdateGivesTheRowsOfTheRangeThePortState) {
  RunWithPorts(6, [&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.PickCombo(kFromPortId, "2"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "5"));
    ASSERT_TRUE(run.PickCombo(kPortStateId, "Enabled"));
    ASSERT_TRUE(run.TypeText(kIntervalEditId, "25"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(StateColumn(run), (std::vector<std::string>{"Enabled", "Enabled", "Enabled",
                                                          "Enabled", "Enabled", "Disabled"}));
    ASSERT_TRUE(run.PickCombo(kPortStateId, "Disabled"));
    ASSERT_TRUE(run.PickCombo(kFromPortId, "1"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "1"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(StateColumn(run)[0], "Disabled");
    EXPECT_EQ(run.ListRows(kPortList)[0][kPortColumnLoopStatus], "Normal") << "only the state";
    EXPECT_EQ(run.Text(kIntervalEditId), "25") << "Update leaves the global settings alone";
  });
}

TEST_F(PortEntryTest, UpdateWithFromAboveToChangesNothing) {
  RunWithPorts(6, [&](ModalDriver& run, CTrafficApply& page) {
    const Rows before = run.ListRows(kPortList);
    ASSERT_TRUE(run.PickCombo(kPortStateId, "Enabled"));
    // The pair normally keeps From <= To; set it apart the way code could.
    page.m_fromPort.SetCurSel(4);
    page.m_toPort.SetCurSel(1);
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(run.ListRows(kPortList), before);
  });
}

TEST_F(PortEntryTest, ChoosingFromAboveToMovesToButNotTheOtherWayRound) {
  RunWithPorts(6, [&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.PickCombo(kFromPortId, "4"));
    EXPECT_EQ(run.Text(kToPortId), "4");
    ASSERT_TRUE(run.PickCombo(kFromPortId, "2"));
    EXPECT_EQ(run.Text(kToPortId), "4") << "To below From only moves when From goes past it";
    ASSERT_TRUE(run.PickCombo(kToPortId, "1"));
    EXPECT_EQ(run.Text(kFromPortId), "2");
  });
}

TEST_F(PortEntryTest, ClickingRowsSetsTheRangeAndKeepsTheTypedGlobals) {
  RunWithPorts(8, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(run.TypeText(kIntervalEditId, "25"));
    ASSERT_TRUE(run.TypeText(kRecoverTimeEditId, "600"));

    // One row: its port in From and To, its state in the port state combo.
    ASSERT_TRUE(run.ClickListCell(kPortList, 2, 0));
    EXPECT_EQ(run.Text(kFromPortId), "3");
    EXPECT_EQ(run.Text(kToPortId), "3");
    EXPECT_EQ(run.Text(kPortStateId), "Enabled");
    ASSERT_TRUE(run.ClickListCell(kPortList, 3, 0));
    EXPECT_EQ(run.Text(kPortStateId), "Disabled");
    EXPECT_EQ(run.Text(kIntervalEditId), "25");
    EXPECT_EQ(run.Text(kRecoverTimeEditId), "600");
    EXPECT_EQ(page.m_strInterval, "10") << "typed text reaches the member at Update or Apply";

    // Rows next to each other (shift-click): From the first, To the last.
    ASSERT_TRUE(run.ClickListCell(kPortList, 5, 0, MouseButton::kLeft, false, MK_SHIFT));
    EXPECT_EQ(run.Text(kFromPortId), "4");
    EXPECT_EQ(run.Text(kToPortId), "6");
    EXPECT_EQ(run.Text(kPortStateId), "Disabled");

    // Rows apart (control-click): no range.
    ASSERT_TRUE(run.ClickListCell(kPortList, 7, 0, MouseButton::kLeft, false, MK_CONTROL));
    EXPECT_EQ(run.Text(kFromPortId), "");
    EXPECT_EQ(run.Text(kToPortId), "");
  });
}

// A clicked row shows in the port state combo only what its cell names: no
// entry for a state the page cannot name (listed as "Other") nor for one
// not read, none of the row clicked before either. Update then leaves the
// rows' states alone, and Apply writes only the states read or chosen: the
// switch keeps the others, read again.
TEST_F(LoopbackPageTest, AClickedRowShowsOnlyTheStateItsCellNamesAndUpdateSetsOnlyWhatIsChosen) {
  using framework::testing_page::O;
  std::vector<PortRow> ports = PortTable(4);
  ports[2].state = 3;  // a state the page has no name for
  auto& target = AddSwitch("10.3.0.9", "KVN4420-10", ports);
  const LoopbackOids oids = OidsOf(*framework::FindModelRow(LoopbackModels(), "KVN4420-10"));
  target.Put(O(oids.portState + ".4"), framework::testing_page::Octets("x"));  // not read

  const auto shown = [&](const ModalDriver& run) {
    std::vector<std::string> states;
    for (const auto& row : run.ListRows(kPortList))
      states.push_back(row[kPortColumnState]);
    return states;
  };
  const std::vector<std::string> held = {"Enabled", "Disabled", "Other", ""};
  Run({Record("10.3.0.9", "KVN4420-10")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 4));
    ASSERT_TRUE(run.ClickListCell(kPortList, 0, 0));
    EXPECT_EQ(run.Text(kPortStateId), "Enabled");
    ASSERT_TRUE(run.ClickListCell(kPortList, 2, 0));
    EXPECT_EQ(run.Text(kPortStateId), "");
    ASSERT_TRUE(run.ClickButton(kUpdate));
    ASSERT_TRUE(run.ClickListCell(kPortList, 3, 0));
    EXPECT_EQ(run.Text(kPortStateId), "");
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(shown(run), held);
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  Sent expected = Writes("KVN4420-10", {ports[0], ports[1]}, {});
  EXPECT_EQ(Sets(target), expected);

  Run({Record("10.3.0.9", "KVN4420-10")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 4));
    EXPECT_EQ(shown(run), held) << "read again";
  });
  EXPECT_EQ(target.Get(O(oids.portState + ".3")), framework::testing_page::Integer(3));
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

TEST_F(PortEntryTest, TheGlobalEditsTakeTheirLongestTexts) {
  RunWithPorts(1, [&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.TypeText(kIntervalEditId, std::string(20, '1')));
    EXPECT_EQ(run.Text(kIntervalEditId), std::string(kIntervalMaxChars, '1'));
    ASSERT_TRUE(run.TypeText(kRecoverTimeEditId, std::string(40, '6')));
    EXPECT_EQ(run.Text(kRecoverTimeEditId), std::string(kRecoverTimeMaxChars, '6'));
  });
}

}  // namespace
}  // namespace kastrin::testing_page
