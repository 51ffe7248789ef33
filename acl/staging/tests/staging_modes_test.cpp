// The rows of each ACL mode in the staging files: a file both modes share
// (the profile files, the packet content rule file) keeps each mode's rows
// apart, a mode writes and deletes only its own, and a file without mode
// keys (as an earlier version wrote it) is read by the mode that opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "acl/staging/staging_files.h"
#include "testing/support/temp_dir.h"

namespace corvane {
namespace {

using Rows = std::vector<StagingRow>;

constexpr AclMode kAccess = AclMode::kAccess;
constexpr AclMode kCpu = AclMode::kCpu;

// An Ethernet profile row of ID `id`.
StagingRow Profile(const std::string& id) {
  return {id, "1", "1", "", "", "2", "2", "4", "", ""};
}

class StagedRowsOfModes : public ::testing::Test {
 protected:
  static Rows Read(StagingKind kind, AclMode mode) {
    const auto rows = ReadStagingFile(kind, mode);
    EXPECT_TRUE(rows) << (rows ? "" : rows.error().text);
    return rows ? *rows : Rows{};
  }
  [[nodiscard]] bool Exists(StagingKind kind) const {
    return std::filesystem::exists(dir_.Path() + "/" + std::string(StagingFileOf(kind).name));
  }

  testing_support::TempDir dir_;
  testing_support::CurrentDirectory inDir_{dir_.Path()};
};

// One Ethernet profile file through the steps of a run, in order: what each
// mode reads after each step.
TEST_F(StagedRowsOfModes, AModeWritesReadsAndDeletesOnlyItsOwnRowsOfASharedFile) {
  constexpr StagingKind kFile = StagingKind::kEthernetProfiles;
  struct Step {
    const char* what;
    std::function<bool(const testing_support::TempDir&)> act;
    Rows access;
    Rows cpu;
    bool exists;
  };
  const auto write = [](AclMode mode, Rows rows) {
    return [mode, rows](const testing_support::TempDir&) {
      return WriteStagingFile(kFile, mode, rows).ok();
    };
  };
  const Step steps[] = {
      {"a file an earlier version wrote, without mode keys",
       [](const testing_support::TempDir& dir) {
         dir.Write("ACLEthernet.ini", "[Section1]\nItem1=1\n[0]\n0=9?1?1???2?2?4???\n");
         return true;
       },
       {Profile("9")},
       {Profile("9")},
       true},
      {"the access mode stages 2: the old rows were the access mode's own",
       write(kAccess, {Profile("2")}),
       {Profile("2")},
       {},
       true},
      {"the CPU mode stages 3", write(kCpu, {Profile("3")}), {Profile("2")}, {Profile("3")}, true},
      {"the access mode stages 2 and 4 again",
       write(kAccess, {Profile("2"), Profile("4")}),
       {Profile("2"), Profile("4")},
       {Profile("3")},
       true},
      {"the CPU mode stages an empty list",
       write(kCpu, {}),
       {Profile("2"), Profile("4")},
       {},
       true},
      {"the CPU mode stages 5",
       write(kCpu, {Profile("5")}),
       {Profile("2"), Profile("4")},
       {Profile("5")},
       true},
      {"an apply in the access mode",
       [](const testing_support::TempDir&) { return DeleteProfileStagingFiles(kAccess); },
       {},
       {Profile("5")},
       true},
      {"an apply in the CPU mode",
       [](const testing_support::TempDir&) { return DeleteProfileStagingFiles(kCpu); },
       {},
       {},
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(step.act(dir_));
    EXPECT_EQ(Read(kFile, kAccess), step.access);
    EXPECT_EQ(Read(kFile, kCpu), step.cpu);
    EXPECT_EQ(Exists(kFile), step.exists);
  }
}

// An apply deletes its mode's rule files and its rows of the packet content
// rule file; the end of the wizard deletes every file of its kind.
TEST_F(StagedRowsOfModes, AnApplyLeavesTheOtherModesFilesAndRows) {
  const StagingRow access(18, "a");
  const StagingRow cpu(10, "c");
  const struct {
    AclMode applied;
    std::vector<StagingKind> gone;
    std::vector<StagingKind> kept;
    Rows packetAccess;
    Rows packetCpu;
  } cases[] = {
      {kAccess,
       {StagingKind::kEthernetRules},
       {StagingKind::kCpuEthernetRules, StagingKind::kEthernetProfiles},
       {},
       {cpu}},
      {kCpu,
       {StagingKind::kCpuEthernetRules},
       {StagingKind::kEthernetRules, StagingKind::kEthernetProfiles},
       {access},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.applied == kAccess ? "access" : "CPU");
    ASSERT_TRUE(WriteStagingFile(StagingKind::kEthernetRules, kAccess, Rows{StagingRow(15, "e")}));
    ASSERT_TRUE(WriteStagingFile(StagingKind::kCpuEthernetRules, kCpu, Rows{StagingRow(10, "e")}));
    ASSERT_TRUE(WriteStagingFile(StagingKind::kPacketRulesIndexForm, kAccess, Rows{access}));
    ASSERT_TRUE(WriteStagingFile(StagingKind::kCpuPacketRules, kCpu, Rows{cpu}));
    ASSERT_TRUE(WriteStagingFile(StagingKind::kEthernetProfiles, c.applied, Rows{Profile("1")}));

    ASSERT_TRUE(DeleteRuleStagingFiles(c.applied));
    for (const StagingKind kind : c.gone)
      EXPECT_FALSE(Exists(kind)) << StagingFileOf(kind).name;
    for (const StagingKind kind : c.kept)
      EXPECT_TRUE(Exists(kind)) << StagingFileOf(kind).name;
    EXPECT_EQ(Read(StagingKind::kPacketRulesIndexForm, kAccess), c.packetAccess);
    EXPECT_EQ(Read(StagingKind::kCpuPacketRules, kCpu), c.packetCpu);

    ASSERT_TRUE(DeleteRuleStagingFiles());
    ASSERT_TRUE(DeleteProfileStagingFiles());
    EXPECT_TRUE(std::filesystem::is_empty(dir_.Path()));
  }
}

}  // namespace
}  // namespace corvane
