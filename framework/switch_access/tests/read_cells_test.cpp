// The cells a page makes of what it reads, takes from what it shows, and
// sends: a value goes out only when it was read or set.
#include "framework/switch_access/read_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/switch_access/row_requests.h"

namespace framework {
namespace {

// Each entry pairs the integer the switch holds with the name the page shows; NamedCell maps a
// read "1" to "Enabled" and NamedCellBinding maps the name back.
constexpr CellName kStates[] = {{"1", "Enabled"}, {"2", "Disabled"}};

// A row read with value 1 of another kind (or missing).
WalkRow WithNotRead(WalkRow values, std::size_t index) {
  // The value stays in the row while its index is marked not read, so the "255" below is kept yet
  // never shown.
  values.MarkNotRead(index);
  return values;
}

TEST(ReadCells, AValueNotReadIsShownEmptyAndNeverSent) {
  // Both ways column 1 ends up unread: marked not read, or absent from a one-value row.
  const WalkRow otherKind = WithNotRead({"3", "255"}, 1);
  const WalkRow missing{"3"};
  for (const WalkRow& values : {otherKind, missing}) {
    // Every reader gives the default cell, and none of the three binding makers sends it.
    for (const Cell& cell :
         {ReadCell(values, 1), ReadTextCell(values, 1), NamedCell(values, 1, kStates, "Other"),
          ReadShownCell(values, 1, [](const std::string&) { return "x"; })}) {
      EXPECT_EQ(cell, Cell{});
      EXPECT_FALSE(cell.IsSendable());
      EXPECT_EQ(IntegerCellBinding("1.2.3", cell), std::nullopt);
      EXPECT_EQ(OctetsCellBinding("1.2.3", cell), std::nullopt);
      EXPECT_EQ(NamedCellBinding("1.2.3", cell, kStates), std::nullopt);
    }
  }
  // For contrast: a value read gives a kRead cell showing that value.
  EXPECT_EQ(ReadCell(WalkRow{"3", "7"}, 1), (Cell{.text = "7", .state = CellState::kRead}));
}

TEST(ReadCells, AStateThePageCannotNameIsShownAsOtherAndNeverSent) {
  const Cell enabled = NamedCell(WalkRow{"3", "1"}, 1, kStates, "Other");
  EXPECT_EQ(enabled, (Cell{.text = "Enabled", .state = CellState::kRead}));
  EXPECT_EQ(NamedCellBinding("1.2.3", enabled, kStates), IntegerBinding("1.2.3", "1"));

  // Value 3 has no entry, so the fallback text shows with kUnnamed, which is read yet never
  // sendable.
  const Cell other = NamedCell(WalkRow{"3", "3"}, 1, kStates, "Other");
  EXPECT_EQ(other, (Cell{.text = "Other", .state = CellState::kUnnamed}));
  EXPECT_FALSE(other.IsSendable());
  EXPECT_EQ(NamedCellBinding("1.2.3", other, kStates), std::nullopt);
  // The person's choice goes out, and a text no entry names does not.
  EXPECT_EQ(NamedCellBinding("1.2.3", SetCell("Disabled"), kStates), IntegerBinding("1.2.3", "2"));
  // A set text goes out only when an entry names it, and "Other" is only the fallback.
  EXPECT_EQ(NamedCellBinding("1.2.3", SetCell("Other"), kStates), std::nullopt);
}

TEST(ReadCells, ATextReadGoesBackAsItCameEveryByteKept) {
  // Eight bytes, three of them trailing zeros: the text shown drops them, while the binding below
  // sends all eight as read.
  const std::string padded("staff\0\0\0", 8);
  const Cell name = ReadTextCell(WalkRow{padded}, 0);
  EXPECT_EQ(name.text, "staff");
  EXPECT_TRUE(name.IsRead());
  EXPECT_EQ(OctetsCellBinding("1.2.3", name), (SetBinding{"1.2.3", SNMP_VALUE_OCTETS, padded}));
  // Unpadded, the text is all of it.
  EXPECT_EQ(ReadTextCell(WalkRow{"staff"}, 0), (Cell{.text = "staff", .state = CellState::kRead}));
  // Set by the person, the text is what goes out.
  const Cell typed = TakenCell(name, "lobby");
  // Typed text goes out as typed, with no padding from the read.
  EXPECT_EQ(OctetsCellBinding("1.2.3", typed), (SetBinding{"1.2.3", SNMP_VALUE_OCTETS, "lobby"}));
}

TEST(ReadCells, WhatAControlShowsIsThePersonsOnlyWhereItDiffers) {
  struct Case {
    const char* what;
    Cell before;
    std::string shown;
    Cell taken;
  };
  const Cell read{.text = "Enabled", .state = CellState::kRead};
  const Cell other{.text = "Other", .state = CellState::kUnnamed};
  // Text equal to the cell's keeps it as it was, and any other text becomes a set cell, emptying a
  // read cell included; an empty control leaves a not-read or unnamed cell as it was.
  const Case cases[] = {
      {"read, unchanged", read, "Enabled", read},
      {"read, changed", read, "Disabled", SetCell("Disabled")},
      {"read, emptied", read, "", SetCell("")},
      {"not read, no entry", Cell{}, "", Cell{}},
      {"not read, chosen", Cell{}, "Disabled", SetCell("Disabled")},
      {"unnamed, no entry", other, "", other},
      {"unnamed, chosen", other, "Enabled", SetCell("Enabled")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TakenCell(c.before, c.shown), c.taken) << c.what;
}

TEST(ReadCells, ACreatedRowNeedsEveryCellReadOrSet) {
  const Cell read{.text = "1", .state = CellState::kRead};
  const Cell set = SetCell("2");
  // True only when every cell is read or set: one default or unnamed cell makes it false.
  EXPECT_TRUE(AllSendable({&read, &set}));
  const Cell notRead;
  const Cell other{.text = "Other", .state = CellState::kUnnamed};
  EXPECT_FALSE(AllSendable({&read, &notRead}));
  EXPECT_FALSE(AllSendable({&set, &other}));
}

TEST(ReadCells, APortRowGoesOutOnlyWithItsPortRead) {
  // Builds the row's request from its port index, as a page would from the row's OID suffix.
  const auto bindings = [](const std::string& index) {
    return RequestOf({IntegerCellBinding("1.2." + index, SetCell("5"))});
  };
  EXPECT_EQ(PortCellRequest(Cell{}, bindings), std::nullopt) << "port not read: not sent";
  EXPECT_EQ(PortCellRequest(SetCell("7"), bindings), (SetRequest{IntegerBinding("1.2.7", "5")}));
  // "-2" is read but is no port number, so the request is empty rather than absent.
  EXPECT_EQ(PortCellRequest(SetCell("-2"), bindings), SetRequest{})
      << "a port read that is no port number: the empty request, which fails the switch";
  EXPECT_EQ(PortCellRequest(SetCell("7"), [](const std::string&) { return SetRequest{}; }),
            std::nullopt)
      << "no cell of the row to send";
  // RequestOf drops the absent bindings; RequestIfAny does too, but gives nullopt where none is
  // left.
  EXPECT_EQ(RequestOf({std::nullopt, IntegerBinding("1", "2"), std::nullopt}),
            (SetRequest{IntegerBinding("1", "2")}));
  EXPECT_EQ(RequestIfAny({std::nullopt, IntegerBinding("1", "2")}),
            (SetRequest{IntegerBinding("1", "2")}));
  EXPECT_EQ(RequestIfAny({std::nullopt}), std::nullopt) << "nothing to send on its own";
}

TEST(ReadCells, TheRowsOfATableGoOutInOrderLeavingOutThoseWithNothingToSend) {
  struct Row {
    Cell port;
    Cell state;
  };
  const Row rows[] = {{SetCell("1"), SetCell("5")},
                      {Cell{}, SetCell("6")},
                      {SetCell("3"), Cell{}},
                      {SetCell("x"), SetCell("7")},
                      {SetCell("4"), SetCell("8")}};
  // Five rows give three requests: row 2's port is unread and row 3 has no state to send, so both
  // are left out; row 4's port "x" yields the empty request in its place, and row 5 goes to 1.2.4.
  EXPECT_EQ(PortCellRequests(std::span<const Row>(rows), &Row::port,
                             [](const Row& row, const std::string& index) {
                               return RequestOf({IntegerCellBinding("1.2." + index, row.state)});
                             }),
            (std::vector<SetRequest>{
                {IntegerBinding("1.2.1", "5")}, {}, {IntegerBinding("1.2.4", "8")}}));
}

}  // namespace
}  // namespace framework
