// The packet content rule page's pending rows: what the user entered, the row
// each form makes of it (the fields of the staging file, in order), the
// columns of each form's list, and which typed content fields go into a row
// and how the switch is sent them.
//
// Any thread: constant data and pure functions.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/packet_rule_models.h"

namespace corvane {

// The window grid: five rows of four fields (8 characters each), a box in
// front of each row.
inline constexpr std::size_t kWindowGridRows = 5;
inline constexpr std::size_t kWindowGridColumns = 4;
using WindowGrid = std::array<std::array<std::string, kWindowGridColumns>, kWindowGridRows>;

// One rule as entered; numbers as typed (the row holds the decimal text of
// the number the checks accepted).
struct PacketRuleInput {
  std::string profileId;
  std::string accessId;
  std::string ports;
  std::string actionCode;  // "2" permit, "1" deny
  WindowGrid grid;
  std::array<bool, kWindowGridRows> rowTicked{};
  bool priorityTicked = false;
  std::string priority;
  std::string rxRate;
  bool replaceDscpTicked = false;
  std::string replaceDscp;
  bool replaceTosTicked = false;
  std::string replaceTos;
};

using PacketRuleRow = std::vector<std::string>;

// Fields of a row of `form`: 18 (chunk, named chunk and item forms share
// the index form), 14 (window form), 10 (CPU form).
[[nodiscard]] std::size_t PacketRowFieldCount(PacketRuleForm form);

struct PacketRuleColumn {
  const char* title;
  int width = 0;
};
// The columns of `form`'s list (PacketRowFieldCount of them). The chunk and
// item forms share the index titles; KRT4220's named chunks have their own.
[[nodiscard]] std::span<const PacketRuleColumn> PacketRuleColumns(PacketRuleForm form);

// The row `model` makes of `input`. A window cell is the four fields of its
// grid row joined when the row's box is ticked, else empty; an item or chunk
// pair is filled only when its box is ticked. The fields the switch is sent
// as hex bytes (PacketContentFields) go in trimmed, in upper case and padded
// on the left to kContentWordDigits, an empty one as the word 0: a short
// word would move every digit after it.
[[nodiscard]] PacketRuleRow MakePacketRuleRow(const PacketRuleModel& model,
                                              const PacketRuleInput& input);

// A grid field that goes into a row, and whether the switch is sent it as
// hex bytes (a window, an item's value, a chunk's content) or as typed (an
// item's offset, which the switch is sent as a number; KRT4220's typed
// chunk value).
struct PacketContentField {
  std::size_t row = 0;     // 0 to 4
  std::size_t column = 0;  // 0 to 3
  bool sentAsHexBytes = false;
};
// The grid fields of the ticked rows that `form`'s row carries, row by row,
// left to right.
[[nodiscard]] std::vector<PacketContentField> PacketContentFields(
    PacketRuleForm form, const std::array<bool, kWindowGridRows>& rowTicked);

}  // namespace corvane
