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
  ASSERT_TRUE(WriteStagingFile(StagingKind::kEthernetProfiles, std::vector<StagingRow>{ethernet}));
  StagingRow chunk(15);
  chunk[0] = "3";
  chunk[1] = "12";
  ASSERT_TRUE(
      WriteStagingFile(StagingKind::kPacketProfilesChunkForm, std::vector<StagingRow>{chunk}));

  const auto access = ReadPendingProfiles(AclMode::kAccess, "KVN4620");
  ASSERT_TRUE(access);
  EXPECT_EQ((*access)[static_cast<std::size_t>(ProfileList::kEthernet)],
            std::vector<StagingRow>{ethernet});
  EXPECT_EQ((*access)[static_cast<std::size_t>(ProfileList::kChunkPacket)],
            std::vector<StagingRow>{chunk});
  EXPECT_TRUE((*access)[static_cast<std::size_t>(ProfileList::kOffsetPacket)].empty());
  EXPECT_TRUE((*access)[static_cast<std::size_t>(ProfileList::kIpv4)].empty()) << "no file";

  const auto cpu = ReadPendingProfiles(AclMode::kCpu, "KVN4620");
  ASSERT_TRUE(cpu);
  const auto& offset = (*cpu)[static_cast<std::size_t>(ProfileList::kOffsetPacket)];
  ASSERT_EQ(offset.size(), 1u) << "the same file, read in offset form";
  EXPECT_EQ(offset[0].size(), 7u);
  EXPECT_TRUE((*cpu)[static_cast<std::size_t>(ProfileList::kChunkPacket)].empty());
}

}  // namespace
}  // namespace corvane
