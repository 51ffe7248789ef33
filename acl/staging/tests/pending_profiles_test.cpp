// The staged profiles read back into the confirmation page's lists, the
// packet content file in the form of the model and mode.
#include "acl/staging/pending_profiles.h"

#include <gtest/gtest.h>

#include "acl/staging/staging_files.h"
#include "testing/support/temp_dir.h"

namespace corvane {
namespace {

TEST(PendingProfiles, ThePacketFileIsReadInTheFormOfTheModelAndMode) {
  testing_support::TempDir dir;
  testing_support::CurrentDirectory inside(dir.Path());
  const StagingRow ethernet = {"1", "1", "2", "FFFFFFFFFFFF", "000000000000", "1", "2",
                               "4", "",  ""};
  ASSERT_TRUE(WriteStagingFile(StagingKind::kEthernetProfiles, AclMode::kAccess,
                               std::vector<StagingRow>{ethernet}));
  StagingRow chunk(15);
  chunk[0] = "3";
  chunk[1] = "12";
  ASSERT_TRUE(WriteStagingFile(StagingKind::kPacketProfilesChunkForm, AclMode::kAccess,
                               std::vector<StagingRow>{chunk}));

  const auto access = ReadPendingProfiles(AclMode::kAccess, "KVN4620");
  ASSERT_TRUE(access);
  EXPECT_EQ((*access)[static_cast<std::size_t>(ProfileList::kEthernet)],
            std::vector<StagingRow>{ethernet});
  EXPECT_EQ((*access)[static_cast<std::size_t>(ProfileList::kChunkPacket)],
            std::vector<StagingRow>{chunk});
  EXPECT_TRUE((*access)[static_cast<std::size_t>(ProfileList::kOffsetPacket)].empty());
  EXPECT_TRUE((*access)[static_cast<std::size_t>(ProfileList::kIpv4)].empty()) << "no file";

  // The CPU mode reads its own rows of the same file, in the offset form,
  // and none of the access mode's.
  StagingRow offsetRow(7);
  offsetRow[0] = "4";
  ASSERT_TRUE(WriteStagingFile(StagingKind::kPacketProfilesOffsetForm, AclMode::kCpu,
                               std::vector<StagingRow>{offsetRow}));
  const auto cpu = ReadPendingProfiles(AclMode::kCpu, "KVN4620");
  ASSERT_TRUE(cpu);
  EXPECT_EQ((*cpu)[static_cast<std::size_t>(ProfileList::kOffsetPacket)],
            std::vector<StagingRow>{offsetRow});
  EXPECT_TRUE((*cpu)[static_cast<std::size_t>(ProfileList::kChunkPacket)].empty());
  EXPECT_TRUE((*cpu)[static_cast<std::size_t>(ProfileList::kEthernet)].empty())
      << "the access mode's profile";
  const auto accessAgain = ReadPendingProfiles(AclMode::kAccess, "KVN4620");
  ASSERT_TRUE(accessAgain);
  EXPECT_EQ((*accessAgain)[static_cast<std::size_t>(ProfileList::kChunkPacket)],
            std::vector<StagingRow>{chunk})
      << "kept beside the CPU mode's row";
}

}  // namespace
}  // namespace corvane
