/*
 * Chooses between the chunk and offset forms of the packet content page and flattens a filled form
 * into a pending row. The row is refused at the first bad mask word of a checked row; unchecked
 * rows are never validated.
 */
#include "acl/forms/packet_profile_form.h"

#include "acl/forms/hex_mask_word.h"
#include "acl/models/model_traits.h"

namespace corvane {

PacketForm PacketFormOf(AclMode mode, std::string_view model) {
  return UsesChunkForm(mode, model) ? PacketForm::kChunk : PacketForm::kOffset;
}

PacketRowOutcome PacketPendingRow(PacketForm shape, const PacketProfileForm& form) {
  const bool chunks = shape == PacketForm::kChunk;
  StagingRow f(chunks ? kChunkPendingFields : kOffsetPendingFields);
  f[0] = form.profileId;
  const std::size_t rows = chunks ? kChunks : kPacketFormRows;
  for (std::size_t r = 0; r < rows; ++r) {
    if (!form.checked[r])
      continue;
    // A chunk's mask is the first word of its row.
    const std::size_t words = chunks ? 1 : form.maskWords[r].size();
    std::string mask;
    for (std::size_t w = 0; w < words; ++w) {
      const auto word = HexMaskWord(form.maskWords[r][w], kMaskWordDigits);
      if (!word)
        return {.refusedMessage = kPacketMaskRefusedMessage};
      mask += *word;
    }
    if (chunks) {
      // Chunk r fills fields 1+3r to 3+3r (chunk 3, r=2, uses 7, 8 and 9), so four chunks end at
      // field 12, before the status and the name. The chunk number goes in unchecked.
      f[1 + 3 * r] = "1";
      f[2 + 3 * r] = form.chunkNumbers[r];
      f[3 + 3 * r] = std::move(mask);
    } else {
      // An offset window is its four 8-digit words joined into 32 hex digits, in fields 1 to 5.
      f[1 + r] = std::move(mask);
    }
  }
  if (chunks) {
    f[13] = "4";
    f[14] = form.profileName;
  } else {
    f[6] = "4";
  }
  return {.fields = std::move(f)};
}

}  // namespace corvane
