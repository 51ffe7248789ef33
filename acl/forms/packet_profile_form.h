// The packet content profile definition page's rules as data and pure
// functions: the two forms (chunks or offset windows) chosen by model and
// mode, the controls of each form's rows, and the pending row an Add makes
// of the form.
//
// Any thread: constant data and pure functions.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "acl/models/profile_tables.h"
#include "acl/staging/staging_files.h"
#include "platform/base/types.h"

namespace corvane {

enum class PacketForm {
  kOffset,  // five windows of 16 bytes, each a mask of four 32-bit words
  kChunk,   // up to four chunks, each a chunk number and one 32-bit mask
};

// The chunk form on the models whose switches take chunks (KVN4420-10,
// KVN4620, KRT4220) in access mode; the offset form otherwise. The
// confirmation page reads the staging file by the same rule.
[[nodiscard]] PacketForm PacketFormOf(AclMode mode, std::string_view model);

// Controls of dialog 228.
namespace packet_ids {
inline constexpr int kContentGroup = 232;
inline constexpr int kFifthMaskLabel = 318;
inline constexpr int kAddButton = 307;
inline constexpr int kDeleteButton = 355;
inline constexpr int kOffsetList = 210;
inline constexpr int kChunkList = 294;
}  // namespace packet_ids

// One row of the form: its check box, its four mask words and (rows 1-4)
// its chunk number. In the chunk form only the first word is the chunk's
// mask and the fifth row is hidden.
struct PacketFormRow {
  int box;
  std::array<int, 4> maskEdits;
  int chunkEdit;  // 0: none
  std::string_view offsetCaption;
  std::string_view chunkCaption;
};
inline constexpr std::size_t kPacketFormRows = 5;
inline constexpr std::size_t kChunks = 4;
inline constexpr std::array<PacketFormRow, kPacketFormRows> kPacketFormRowsTable = {{
    {243, {308, 309, 310, 254}, 382, "offset 0-15", "Chunk 1(0-31)"},
    {244, {274, 275, 288, 289}, 383, "offset 16-31", "Chunk 2(0-31)"},
    {246, {290, 257, 258, 311}, 384, "offset 32-47", "Chunk 3(0-31)"},
    {248, {260, 251, 262, 263}, 253, "offset 48-63", "Chunk 4(0-31)"},
    {249, {264, 265, 266, 267}, 0, "offset 64-79", ""},
}};

// What a mask word shows when the page is built and after each activation.
inline constexpr std::string_view kBlankMaskWord = "00000000";
inline constexpr std::size_t kMaskWordDigits = 8;

// The form when the user presses Add: the check boxes, the mask words and
// chunk numbers as typed, and the profile chosen on the add-profile page.
struct PacketProfileForm {
  std::string profileId;
  std::string profileName;
  std::array<bool, kPacketFormRows> checked{};
  std::array<std::array<std::string, 4>, kPacketFormRows> maskWords;
  std::array<std::string, kChunks> chunkNumbers;
};

// Fields of a pending row of each form (all of them staged).
inline constexpr std::size_t kOffsetPendingFields = 7;
inline constexpr std::size_t kChunkPendingFields = 15;

// "A packet content mask is up to 8 hex digits in each box (0-FFFFFFFF)."
inline constexpr UINT kPacketMaskRefusedMessage = 908;

// The row an Add appends, or the message that refuses the form.
struct PacketRowOutcome {
  StagingRow fields;        // when refusedMessage is 0
  UINT refusedMessage = 0;  // a mask word in use that is not hex
};

// The pending row of `form` in `shape`. Offset form: per checked window its
// four words joined (32 hex digits), an unchecked window empty, then the
// row status "4". Chunk form: per checked chunk "1", its number as typed
// and its mask word, an unchecked chunk three empty fields, then "4" and
// the profile name. Each mask word in use must be hex and is staged with 8
// digits (HexMaskWord).
[[nodiscard]] PacketRowOutcome PacketPendingRow(PacketForm shape, const PacketProfileForm& form);

}  // namespace corvane
