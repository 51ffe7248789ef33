#include "acl/forms/packet_rule_rows.h"

#include <algorithm>
#include <optional>

#include "acl/forms/rule_field_checks.h"

namespace corvane {
namespace {

constexpr std::size_t kIndexFields = 18;
constexpr std::size_t kWindowFields = 14;
constexpr std::size_t kCpuFields = 10;
// The item and chunk forms use grid rows 1 to 4 for their pairs; items also
// row 5 (columns 10 and 11).
constexpr std::size_t kChunkRows = 4;
// Grid columns of the index forms: column 2 is the offset (items) or the
// chunk's value, column 4 the item's value or KRT4220's hidden content.
constexpr std::size_t kSecondColumn = 1;
constexpr std::size_t kFourthColumn = 3;

// Widths of the index forms: 60 for the two IDs, 160 for columns 5 and 11,
// 1 for the row status, 100 for the ports, 80 for the rest.
constexpr std::array<PacketRuleColumn, kIndexFields> kIndexColumns = {{
    {"Profile ID", 60},
    {"Access ID", 60},
    {"OffsetIndex1", 80},
    {"OffsetData1", 80},
    {"OffsetIndex2", 80},
    {"OffsetData2", 160},
    {"OffsetIndex3", 80},
    {"OffsetData3", 80},
    {"OffsetIndex4", 80},
    {"OffsetData4", 80},
    {"OffsetIndex5", 80},
    {"OffsetData5", 160},
    {"EnablePriority", 80},
    {"Priority", 80},
    {"RxRate", 80},
    {"Permit", 80},
    {"", 1},
    {"port", 100},
}};
constexpr std::array<PacketRuleColumn, kIndexFields> kNamedChunkColumns = {{
    {"Profile ID", 60},
    {"Access ID", 60},
    {"Chunk1Offset", 80},
    {"Chunk1content", 80},
    {"Chunk2Offset", 80},
    {"Chunk2content", 160},
    {"Chunk3Offset", 80},
    {"Chunk3content", 80},
    {"Chunk4Offset", 80},
    {"Chunk4content", 80},
    {"ReplaceDSCP", 80},
    {"ReplaceTOS", 160},
    {"EnablePriority", 80},
    {"Priority", 80},
    {"RxRate", 80},
    {"Permit", 80},
    {"", 1},
    {"port", 100},
}};
constexpr std::array<PacketRuleColumn, kWindowFields> kWindowColumns = {{
    {"Profile ID", 100},
    {"Access ID", 100},
    {"offset0to15", 160},
    {"offset16to31", 160},
    {"offset32to47", 160},
    {"offset48to63", 160},
    {"offset64to79", 160},
    {"EnablePriority", 100},
    {"Priority", 100},
    {"EnableReplaceDscp", 100},
    {"RepDscp", 100},
    {"Permit", 100},
    {"", 1},
    {"port", 100},
}};
constexpr std::array<PacketRuleColumn, kCpuFields> kCpuColumns = {{
    {"Profile ID", 100},
    {"Access ID", 100},
    {"offset0to15", 160},
    {"offset16to31", 160},
    {"offset32to47", 160},
    {"offset48to63", 160},
    {"offset64to79", 160},
    {"Permit", 100},
    {"", 1},
    {"port", 100},
}};

constexpr std::string_view kRowStatus = "4";

// A content word as staged: the switch is sent it as 4 bytes read from its
// first digit, so it is padded on the left, and an empty word is the word 0
// (a window's later words keep their places). A text that is no hex word,
// which the page refuses before, stays as typed.
std::string ContentWord(const std::string& typed) {
  const std::optional<std::string> word = StagedHexField(typed, kContentWordDigits);
  if (!word)
    return typed;
  return word->empty() ? std::string(kContentWordDigits, '0') : *word;
}

// The grid as the row takes it: the fields the switch is sent as hex bytes
// as ContentWord stages them, the others as typed.
WindowGrid StagedGrid(PacketRuleForm form, const PacketRuleInput& input) {
  WindowGrid grid = input.grid;
  for (const PacketContentField& field : PacketContentFields(form, input.rowTicked)) {
    if (field.sentAsHexBytes)
      grid[field.row][field.column] = ContentWord(grid[field.row][field.column]);
  }
  return grid;
}

// The five window cells.
std::array<std::string, kWindowGridRows> WindowCells(const PacketRuleInput& input,
                                                     const WindowGrid& grid) {
  std::array<std::string, kWindowGridRows> cells;
  for (std::size_t r = 0; r < kWindowGridRows; ++r) {
    if (!input.rowTicked[r])
      continue;
    for (const std::string& part : grid[r])
      cells[r] += part;
  }
  return cells;
}

// The item or chunk pairs in columns 2 to 11 of an index-form row.
void SetPairs(const PacketRuleModel& model, const PacketRuleInput& input, const WindowGrid& grid,
              PacketRuleRow& row) {
  const std::size_t pairs = model.form == PacketRuleForm::kItems ? kWindowGridRows : kChunkRows;
  for (std::size_t k = 0; k < pairs; ++k) {
    if (!input.rowTicked[k])
      continue;
    const auto& fields = grid[k];
    std::string& first = row[2 + 2 * k];
    std::string& second = row[3 + 2 * k];
    if (model.form == PacketRuleForm::kChunk) {
      first = "1";
      second = fields[kSecondColumn];
    } else {
      first = fields[kSecondColumn];
      second = fields[kFourthColumn];
    }
  }
}

}  // namespace

std::size_t PacketRowFieldCount(PacketRuleForm form) {
  return PacketRuleColumns(form).size();
}

std::span<const PacketRuleColumn> PacketRuleColumns(PacketRuleForm form) {
  switch (form) {
    case PacketRuleForm::kChunk:
    case PacketRuleForm::kItems:
      return kIndexColumns;
    case PacketRuleForm::kNamedChunk:
      return kNamedChunkColumns;
    case PacketRuleForm::kWindow:
      return kWindowColumns;
    case PacketRuleForm::kCpu:
      return kCpuColumns;
  }
  return {};
}

PacketRuleRow MakePacketRuleRow(const PacketRuleModel& model, const PacketRuleInput& input) {
  PacketRuleRow row(PacketRowFieldCount(model.form));
  row[0] = input.profileId;
  row[1] = StagedNumber(input.accessId);
  const std::string priorityFlag = input.priorityTicked ? "1" : "2";
  const std::string priority = input.priorityTicked ? StagedNumber(input.priority) : "";
  const std::string& action = input.actionCode;
  const WindowGrid grid = StagedGrid(model.form, input);
  switch (model.form) {
    case PacketRuleForm::kCpu:
    case PacketRuleForm::kWindow: {
      const auto cells = WindowCells(input, grid);
      std::copy(cells.begin(), cells.end(), row.begin() + 2);
      if (model.form == PacketRuleForm::kCpu) {
        row[7] = action;
        row[8] = kRowStatus;
        row[9] = input.ports;
        return row;
      }
      row[7] = priorityFlag;
      row[8] = priority;
      row[9] = input.replaceDscpTicked ? "1" : "";
      row[10] = input.replaceDscpTicked ? StagedNumber(input.replaceDscp) : "";
      row[11] = action;
      row[12] = kRowStatus;
      row[13] = input.ports;
      return row;
    }
    case PacketRuleForm::kChunk:
    case PacketRuleForm::kNamedChunk:
    case PacketRuleForm::kItems:
      SetPairs(model, input, grid, row);
      if (model.form == PacketRuleForm::kNamedChunk) {
        row[10] = input.replaceDscpTicked ? StagedNumber(input.replaceDscp) : "";
        row[11] = input.replaceTosTicked ? StagedNumber(input.replaceTos) : "";
      }
      if (model.priorityInRow) {
        row[12] = priorityFlag;
        row[13] = priority;
      }
      row[14] = StagedNumber(input.rxRate);
      row[15] = action;
      row[16] = kRowStatus;
      row[17] = input.ports;
      return row;
  }
  return row;
}

std::vector<PacketContentField> PacketContentFields(
    PacketRuleForm form, const std::array<bool, kWindowGridRows>& rowTicked) {
  std::vector<PacketContentField> fields;
  const bool chunks = form == PacketRuleForm::kChunk || form == PacketRuleForm::kNamedChunk;
  const std::size_t rows = chunks ? kChunkRows : kWindowGridRows;
  for (std::size_t r = 0; r < rows; ++r) {
    if (!rowTicked[r])
      continue;
    switch (form) {
      case PacketRuleForm::kWindow:
      case PacketRuleForm::kCpu:
        for (std::size_t c = 0; c < kWindowGridColumns; ++c)
          fields.push_back({r, c, true});
        break;
      case PacketRuleForm::kItems:
      case PacketRuleForm::kNamedChunk:
        fields.push_back({r, kSecondColumn, false});
        fields.push_back({r, kFourthColumn, true});
        break;
      case PacketRuleForm::kChunk:
        fields.push_back({r, kSecondColumn, true});
        break;
    }
  }
  return fields;
}

}  // namespace corvane
