// "bind.ini" and the binding backups: what goes in comes back, rows are read
// as the files' readers split them, and Restore takes valid rows only.
#include "binding/binding_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/rows_file/rows_file.h"
#include "testing/support/file_text.h"
#include "testing/support/temp_dir.h"

namespace tessmar {
namespace {

using Entries = std::vector<BindingEntry>;

// The switch the tables are restored on.
constexpr int kPorts = 28;

const BindingEntry kOnePort = {"10.0.0.5", "0011AABBCCDD", "3", "Active", "ARP"};
const BindingEntry kPortList = {"10.0.0.6", "00aabbccddee", "1,3-5,8", "InActive", "ACL"};
const BindingEntry kNoStatus = {"192.168.1.20", "001122334455", "1-28", "", ""};

Entries FiveRows() {
  Entries entries;
  for (int i = 1; i <= 5; ++i)
    entries.push_back({"10.0.1." + std::to_string(i), "00000000000" + std::to_string(i),
                       std::to_string(i), "Active", "ARP"});
  return entries;
}

class BindingFilesTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  testing_support::CurrentDirectory here_{dir_.Path()};
};

// Each case writes its tables in turn and reads the last one back, through
// bind.ini and through a backup at one path.
TEST_F(BindingFilesTest, TablesComeBackAsTheyWereWritten) {
  const struct {
    const char* what;
    std::vector<Entries> writes;
  } cases[] = {
      {"a port list with commas", {{kOnePort, kPortList, kNoStatus}}},
      {"an empty table", {{}}},
      {"five rows, then two", {FiveRows(), {kPortList, kOnePort}}},
  };
  const std::string backup = dir_.Path() + "/backup.ini";
  for (const auto& c : cases) {
    for (const Entries& entries : c.writes) {
      ASSERT_TRUE(SaveBindIni(entries).ok()) << c.what;
      ASSERT_TRUE(WriteBackup(backup, entries).ok()) << c.what;
    }
    EXPECT_EQ(LoadBindIni().value(), c.writes.back()) << c.what;
    const auto restored = ReadBackup(backup, kPorts);
    ASSERT_TRUE(restored.ok()) << c.what;
    EXPECT_EQ(restored->entries, c.writes.back()) << c.what;
    EXPECT_EQ(restored->skipped, 0) << c.what;
  }
  // After five rows and then two, bind.ini was replaced and the backup kept
  // the three rows beyond the count, which are not read.
  const std::string bindIni = testing_support::ReadFile(dir_.Path() + "/bind.ini");
  EXPECT_EQ(bindIni,
            "[Section1]\nItem1=2\n[0]\n0=10.0.0.6?00aabbccddee?1,3-5,8?InActive?ACL?\n"
            "[1]\n1=10.0.0.5?0011AABBCCDD?3?Active?ARP?\n");
  const std::string backupText = testing_support::ReadFile(backup);
  EXPECT_NE(backupText.find("Item1=2"), std::string::npos);
  EXPECT_NE(backupText.find("[4]\n4=10.0.1.5,000000000005,5,Active,ARP,"), std::string::npos)
      << backupText;
}

TEST_F(BindingFilesTest, RowsSplitAsTheirFilesSay) {
  struct Case {
    const char* row;
    BindingEntry entry;
  };
  // The working file's reader: a missing separator empties its field and
  // starts the next search from the beginning.
  const Case bindIniRows[] = {
      {"1.2.3.4?AABBCCDDEEFF?1?Active?ARP?", {"1.2.3.4", "AABBCCDDEEFF", "1", "Active", "ARP"}},
      {"1.2.3.4?AABBCCDDEEFF?1??", {"1.2.3.4", "AABBCCDDEEFF", "1", "", ""}},
      {"1.2.3.4?AABBCCDDEEFF?1?Active?AR", {"1.2.3.4", "AABBCCDDEEFF", "1", "Active", ""}},
      {"1.2.3.4?AABBCCDDEEFF?1?Act", {"1.2.3.4", "AABBCCDDEEFF", "1", "", "1.2.3.4"}},
      {"", {}},
  };
  for (const Case& c : bindIniRows)
    EXPECT_EQ(SplitBindingRow(c.row, kBindIniSeparator), c.entry) << c.row;
  // A backup row: first two and last two fields; the port list in between.
  const Case backupRows[] = {
      {"1.2.3.4,AABBCCDDEEFF,1,3-5,7,Active,ARP,",
       {"1.2.3.4", "AABBCCDDEEFF", "1,3-5,7", "Active", "ARP"}},
      {"1.2.3.4,AABBCCDDEEFF,2,InActive,ACL,", {"1.2.3.4", "AABBCCDDEEFF", "2", "InActive", "ACL"}},
      {"1.2.3.4,AABBCCDDEEFF,2,,,tail", {"1.2.3.4", "AABBCCDDEEFF", "2", "", ""}},
      {"1.2.3.4,AABBCCDDEEFF,2,", {"1.2.3.4", "AABBCCDDEEFF", "2", "", "1.2.3.4"}},
  };
  for (const Case& c : backupRows)
    EXPECT_EQ(SplitBackupRow(c.row), c.entry) << c.row;
}

// Also the ports the switch (of 28 ports) does not have, and the address
// no binding has.
TEST_F(BindingFilesTest, RestoreLeavesOutRowsThatAreNotValidEntries) {
  const std::string path = dir_.Write("crafted.ini",
                                      "[Section1]\nItem1=13\n"
                                      "[0]\n0=10.0.0.5,0011AABBCCDD,3,Active,ARP,\n"
                                      "[1]\n1=10.0.0.256,0011AABBCCDD,3,Active,ARP,\n"
                                      "[2]\n2=10.0.0.7,0011AABBCCD,3,Active,ARP,\n"
                                      "[3]\n3=10.0.0.8,0011AABBCCDD,3;rm -rf,Active,ARP,\n"
                                      "[4]\n4=10.0.0.9,0011AABBCCDD,3,active,ARP,\n"
                                      "[5]\n5=10.0.0.10,0011AABBCCDD,3,,arp,\n"
                                      "[6]\n6=10.0.0.11,0011AABBCCDD,1-,Active,ARP,\n"
                                      "[7]\n7=10.0.0.12,00-11-AA-BB-CC-DD,3,Active,ARP,\n"
                                      "[8]\n8=10.0.0.13,0011aabbccdd,2-4,,,\n"
                                      "[9]\n9=10.0.0.14,0011AABBCCDD,40,,,\n"
                                      "[10]\n10=10.0.0.15,0011AABBCCDD,0,,,\n"
                                      "[11]\n11=10.0.0.16,0011AABBCCDD,1-28,29,,,\n"
                                      "[12]\n12=0.0.0.0,0011AABBCCDD,1,,,\n");
  const auto restored = ReadBackup(path, kPorts);
  ASSERT_TRUE(restored.ok());
  EXPECT_EQ(restored->entries, (Entries{{"10.0.0.5", "0011AABBCCDD", "3", "Active", "ARP"},
                                        {"10.0.0.13", "0011aabbccdd", "2-4", "", ""}}));
  EXPECT_EQ(restored->skipped, 11);
  EXPECT_EQ(ReadBackup(path, 0)->entries, Entries()) << "ports cannot be checked on no ports";
  EXPECT_EQ(ReadBackup(dir_.Path() + "/missing.ini", kPorts)->entries, Entries())
      << "no file, no rows";
}

TEST_F(BindingFilesTest, ABackupPathGetsIniUnlessItHoldsItAnywhere) {
  EXPECT_EQ(BackupPath("/home/a/bindings"), "/home/a/bindings.ini");
  EXPECT_EQ(BackupPath("/home/a/Table.INI"), "/home/a/Table.INI");
  EXPECT_EQ(BackupPath("/home/a/x.ini.old"), "/home/a/x.ini.old");
  EXPECT_EQ(BackupPath("/home/a/My.Ini-files/t"), "/home/a/My.Ini-files/t");
}

}  // namespace
}  // namespace tessmar
