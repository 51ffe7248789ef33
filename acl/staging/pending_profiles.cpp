/*
 * Reads the profile staging rows of one mode into the profile confirmation page's lists. The
 * packet content file is read in the chunk or offset form that UsesChunkForm picks for the mode
 * and model, and the list of the other form stays empty.
 */
#include "acl/staging/pending_profiles.h"

#include <utility>

#include "acl/staging/staging_files.h"

namespace corvane {

platform::Result<PendingLists> ReadPendingProfiles(AclMode mode, std::string_view model) {
  const bool chunks = UsesChunkForm(mode, model);
  const std::pair<ProfileList, StagingKind> files[] = {
      {ProfileList::kEthernet, StagingKind::kEthernetProfiles},
      {ProfileList::kIpv4, StagingKind::kIpv4Profiles},
      {ProfileList::kIpv6, StagingKind::kIpv6Profiles},
      {chunks ? ProfileList::kChunkPacket : ProfileList::kOffsetPacket,
       chunks ? StagingKind::kPacketProfilesChunkForm : StagingKind::kPacketProfilesOffsetForm},
  };
  PendingLists lists;
  for (const auto& [list, kind] : files) {
    // The first file that exists but cannot be read ends the whole read, and the lists already
    // read are dropped.
    auto rows = ReadStagingFile(kind, mode);
    if (!rows)
      return rows.error();
    lists[static_cast<std::size_t>(list)] = std::move(*rows);
  }
  return lists;
}

}  // namespace corvane
