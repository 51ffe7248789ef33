// Forwarding-port bitmaps read, shown and sent whole: every port of every
// byte is shown, a bitmap goes back in the width it was read in, and a port
// the bitmaps of the rows it goes to cannot hold is refused where it is
// entered (typing, ALL, Update) with the highest port they can.
#include "features/traffic_segmentation/tests/traffic_page_fixture.h"

namespace mervel::testing_page {
namespace {

using framework::testing_page::O;
using framework::testing_page::Octets;
using framework::testing_page::PortBeyondMapText;
using Sent = std::vector<framework::testing_page::ReceivedBinding>;

constexpr const char* kKrt4310Forwarding = "1.3.6.1.4.1.171.11.69.1.2.13.1.1.2";
constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";

std::string Forwarding(int port) {
  return std::string(kKrt4310Forwarding) + "." + std::to_string(port);
}

// A KRT4310 (whose bitmaps the page makes in 4 bytes) answering bitmaps of
// 4, 8 and 2 bytes: each is shown whole and, unchanged, goes back as it came.
TEST_F(TrafficPageTest, ABitmapIsShownWholeAndGoesBackInTheWidthItWasReadIn) {
  const std::vector<TableRow> table = {{1, Bytes({0xE0, 0, 0, 0})},
                                       {2, Bytes({0xE0, 0, 0, 0, 0x01, 0, 0, 0})},
                                       {3, Bytes({0x80, 0x01})}};
  const auto& target = AddSwitch("10.6.0.1", "KRT4310", table);
  const std::vector<std::vector<std::string>> shown = {
      {"1", "1-3"}, {"2", "1-3,40"}, {"3", "1,16"}};
  Run({Record("10.6.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 3, 3));
    EXPECT_EQ(PortRows(run), shown);
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  EXPECT_EQ(Sets(target), (Sent{{Forwarding(1), "E0000000"},
                                {Forwarding(2), "E000000001000000"},
                                {Forwarding(3), "8001"},
                                {kSaveOid, "5"}}));
  Run({Record("10.6.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 3, 3));
    EXPECT_EQ(PortRows(run), shown) << "read again";
  });
  for (const TableRow& row : table)
    EXPECT_EQ(target.Get(O(Forwarding(row.port))), Octets(row.bitmap)) << row.port;
  ExpectNoUiErrors();
}

// A switch of 52 source ports whose bitmaps hold 32 (one row's 64): ALL, a
// port typed above 32 and Update of a clicked row's ports above 32 over a
// range that takes in a row of 32 are each refused, naming 32, and change
// nothing; ports within it go out in each bitmap's width.
TEST_F(TrafficPageTest, APortTheBitmapsCannotHoldIsRefusedWhereItIsEntered) {
  constexpr int kPorts = 52;
  std::vector<TableRow> table = FullTable(kPorts, 4);
  table[1].bitmap = Bytes({0xE0, 0, 0, 0, 0x01, 0, 0, 0});  // 1-3,40
  const auto& target = AddSwitch("10.6.0.2", "KRT4310", table);
  const std::string refused = PortBeyondMapText(32);
  Run({Record("10.6.0.2", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, kPorts, kPorts));
    const auto before = PortRows(run);

    ASSERT_TRUE(run.ClickButton(kAll));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{refused});
    EXPECT_EQ(run.Text(kEdit), "1-32") << "port 1's ports, as the reading showed them";
    EXPECT_EQ(run.Text(kAll), "ALL");
    EXPECT_FALSE(page.m_bAllPorts);

    ui_.ClearMessageBoxes();
    ASSERT_TRUE(run.TypeText(kEdit, "1,33"));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{refused});
    EXPECT_EQ(run.Text(kEdit), "1,3");

    // A clicked row puts its own ports into the entry; Update refuses them
    // for a range that takes in the next row.
    ui_.ClearMessageBoxes();
    ASSERT_TRUE(run.ClickListCell(kPortList, 1, 1));
    EXPECT_EQ(run.Text(kEdit), "1-3,40");
    ASSERT_TRUE(run.PickCombo(kTo, "3"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{refused});
    EXPECT_EQ(PortRows(run), before);

    ui_.ClearMessageBoxes();
    ASSERT_TRUE(run.TypeText(kEdit, "1-32"));
    ASSERT_TRUE(run.PickCombo(kFrom, "1"));
    ASSERT_TRUE(run.PickCombo(kTo, "52"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_TRUE(ui_.MessageTexts().empty());
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  Sent expected;
  for (int port = 1; port <= kPorts; ++port)
    expected.emplace_back(Forwarding(port), port == 2 ? "FFFFFFFF00000000" : "FFFFFFFF");
  expected.emplace_back(kSaveOid, "5");
  EXPECT_EQ(Sets(target), expected);

  Run({Record("10.6.0.2", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, kPorts, kPorts));
    for (const auto& row : PortRows(run))
      EXPECT_EQ(row[1], "1-32") << "read again, port " << row[0];
  });
  ExpectNoUiErrors();
}

// A KRT4310 (bitmaps made in 4 bytes) of 52 source ports whose row 1 is
// answered as zero bytes and row 2 in 8 bytes: ports are checked against
// the bitmaps of the rows From and To choose, while typing and again at
// Update, so one row's narrow bitmap takes nothing from the others. Row 2
// takes port 45; row 1, read as zero bytes, takes ports in the model's 4
// bytes and refuses 33; port 50 typed for row 2 is refused at Update once
// To takes in row 3.
TEST_F(TrafficPageTest, PortsAreCheckedAgainstTheBitmapsOfTheRowsTheyGoTo) {
  constexpr int kPorts = 52;
  std::vector<TableRow> table = FullTable(kPorts, 4);
  table[0].bitmap = "";
  table[1].bitmap = Bytes({0xE0, 0, 0, 0, 0x01, 0, 0, 0});  // 1-3,40
  const auto& target = AddSwitch("10.6.0.3", "KRT4310", table);
  const auto range = [](ModalDriver& run, const char* from, const char* to) {
    return run.PickCombo(kFrom, from) && run.PickCombo(kTo, to);
  };
  std::vector<std::vector<std::string>> updated;
  Run({Record("10.6.0.3", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, kPorts, kPorts));
    updated = PortRows(run);
    EXPECT_EQ(updated[0], (std::vector<std::string>{"1", ""}));

    ASSERT_TRUE(range(run, "2", "2"));
    ASSERT_TRUE(run.TypeText(kEdit, "1-3,45"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_TRUE(ui_.MessageTexts().empty());
    updated[1][1] = "1-3,45";

    ASSERT_TRUE(range(run, "1", "1"));
    ASSERT_TRUE(run.TypeText(kEdit, "1,33"));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{PortBeyondMapText(32)});
    EXPECT_EQ(run.Text(kEdit), "1,3");
    ASSERT_TRUE(run.ClickButton(kUpdate));
    updated[0][1] = "1,3";

    ui_.ClearMessageBoxes();
    ASSERT_TRUE(range(run, "2", "2"));
    ASSERT_TRUE(run.TypeText(kEdit, "50"));
    EXPECT_TRUE(ui_.MessageTexts().empty());
    ASSERT_TRUE(run.PickCombo(kTo, "3"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{PortBeyondMapText(32)});
    EXPECT_EQ(PortRows(run), updated);

    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  // Row 1 in the model's 4 bytes, row 2 in its 8, the others as read.
  Sent expected = {{Forwarding(1), "A0000000"}, {Forwarding(2), "E000000000080000"}};
  for (int port = 3; port <= kPorts; ++port)
    expected.emplace_back(Forwarding(port), "FFFFFFFF");
  expected.emplace_back(kSaveOid, "5");
  EXPECT_EQ(Sets(target), expected);

  Run({Record("10.6.0.3", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, kPorts, kPorts));
    EXPECT_EQ(PortRows(run), updated) << "read again";
  });
  EXPECT_EQ(target.Get(O(Forwarding(1))), Octets(Bytes({0xA0, 0, 0, 0})));
  EXPECT_EQ(target.Get(O(Forwarding(2))), Octets(Bytes({0xE0, 0, 0, 0, 0, 0x08, 0, 0})));
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace mervel::testing_page
