// Good staging files, written by WriteStagingFile, damaged in one place at
// a time: the rows the confirmation pages' readers keep and what the rule
// list shows of them. Fields are taken by their place between the "?"s, so a
// lost or added separator shifts the fields after it; a row the count names
// but the file lacks is a row of empty fields; a count beyond the rows-file
// bound is refused and the error names the file; a row whose mode key is
// lost or names no mode is read as a row of a file without mode keys, by
// the mode that opens it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "acl/staging/pending_profiles.h"
#include "acl/staging/pending_rules.h"
#include "acl/staging/staging_files.h"
#include "testing/support/file_text.h"
#include "testing/support/temp_dir.h"
#include "testing/support/text_damage.h"

namespace corvane {
namespace {

using namespace testing_support::damage;  // the edits the tables name
using Rows = std::vector<StagingRow>;

// A model whose access mode reads the Ethernet, IPv4 and IPv6 rule files.
constexpr std::string_view kModel = "KVN4520";
constexpr std::size_t kEthernetRuleFields = 15;
constexpr std::size_t kActionField = 10;

// An Ethernet rule: field k is "p<k>" but for the IDs and the action code.
StagingRow Rule(const std::string& profileId, const std::string& accessId,
                const std::string& action) {
  StagingRow fields;
  for (std::size_t k = 0; k < kEthernetRuleFields; ++k)
    fields.push_back("p" + std::to_string(k));
  fields[0] = profileId;
  fields[1] = accessId;
  fields[kActionField] = action;
  return fields;
}

const Rows kGoodRules = {Rule("5", "1", "2"), Rule("6", "2", "1")};

// The second good rule with fields `from`.. replaced by `fields`.
StagingRow SecondRuleWith(std::size_t from, const std::vector<std::string>& fields) {
  StagingRow row = kGoodRules[1];
  for (std::size_t k = 0; k < fields.size(); ++k)
    row[from + k] = fields[k];
  return row;
}

ListedRule Listed(const std::string& profileId, const std::string& accessId,
                  const std::string& action) {
  return {profileId, accessId, "Ethernet", action};
}

const std::string kLongField(5000, 'x');

struct RuleDamage {
  const char* what;
  TextDamage damage;
  std::optional<Rows> kept;  // nothing: the file is refused
  std::vector<ListedRule> listed;
};

const RuleDamage kRuleDamages[] = {
    {"none", Undamaged(), kGoodRules, {Listed("5", "1", "permit"), Listed("6", "2", "deny")}},
    // The fields of one row.
    {"a separator is lost",
     ReplaceFirst("1=6?2?p2?p3?", "1=6?2?p2?p3"),
     Rows{kGoodRules[0], SecondRuleWith(3, {"p3p4", "p5", "p6", "p7", "p8", "p9", "1", "p11", "p12",
                                            "p13", "p14", ""})},
     {Listed("5", "1", "permit"), Listed("6", "2", "p11")}},
    {"a field is added",
     ReplaceFirst("1=6?2?", "1=6?2?extra?"),
     Rows{kGoodRules[0], SecondRuleWith(2, {"extra", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9",
                                            "1", "p11", "p12", "p13"})},
     {Listed("5", "1", "permit"), Listed("6", "2", "p9")}},
    {"the action code is out of range",
     ReplaceFirst("p9?1?p11", "p9?9?p11"),
     Rows{kGoodRules[0], SecondRuleWith(kActionField, {"9"})},
     {Listed("5", "1", "permit"), Listed("6", "2", "9")}},
    {"the profile ID is non-digit text",
     ReplaceFirst("1=6?", "1=six?"),
     Rows{kGoodRules[0], SecondRuleWith(0, {"six"})},
     {Listed("5", "1", "permit"), Listed("six", "2", "deny")}},
    {"a field holds a control character",
     ReplaceFirst("1=6?2?p2?", "1=6?2?p\t2?"),
     Rows{kGoodRules[0], SecondRuleWith(2, {"p\t2"})},
     {Listed("5", "1", "permit"), Listed("6", "2", "deny")}},
    {"a field is over-long",
     ReplaceFirst("?1?p11?p12?p13?", "?1?p11?p12?" + kLongField + "?"),
     Rows{kGoodRules[0], SecondRuleWith(13, {kLongField})},
     {Listed("5", "1", "permit"), Listed("6", "2", "deny")}},
    {"the last line is cut inside a field",
     CutLast(11),
     Rows{kGoodRules[0], SecondRuleWith(12, {"p1", "", ""})},
     {Listed("5", "1", "permit"), Listed("6", "2", "deny")}},
    {"the last line is cut before its action",
     CutLast(20),
     Rows{kGoodRules[0], SecondRuleWith(kActionField, {"", "", "", "", ""})},
     {Listed("5", "1", "permit"), Listed("6", "2", "")}},
    // Whole rows and the count.
    {"a row's key is missing",
     DropLine("1=6?2?p2?p3?p4?p5?p6?p7?p8?p9?1?p11?p12?p13?p14?"),
     Rows{kGoodRules[0], StagingRow(kEthernetRuleFields)},
     {Listed("5", "1", "permit"), Listed("", "", "")}},
    {"the count claims a row more",
     ReplaceFirst("Item1=2", "Item1=3"),
     Rows{kGoodRules[0], kGoodRules[1], StagingRow(kEthernetRuleFields)},
     {Listed("5", "1", "permit"), Listed("6", "2", "deny"), Listed("", "", "")}},
    {"the count claims a row less",
     ReplaceFirst("Item1=2", "Item1=1"),
     Rows{kGoodRules[0]},
     {Listed("5", "1", "permit")}},
    {"the count is no number", ReplaceFirst("Item1=2", "Item1=two"), Rows{}, {}},
    {"the count is beyond the rows-file bound",
     ReplaceFirst("Item1=2", "Item1=70000"),
     std::nullopt,
     {}},
    {"a row's section comes twice",
     Append("[0]\n0=9?9?\n"),
     kGoodRules,
     {Listed("5", "1", "permit"), Listed("6", "2", "deny")}},
    {"lines end with CR LF",
     WithCrlf(),
     kGoodRules,
     {Listed("5", "1", "permit"), Listed("6", "2", "deny")}},
};

class StagingDamageTest : public ::testing::Test {
 protected:
  // Writes `rows` of `kind` with the product's writer and returns the text.
  std::string GoodFile(StagingKind kind, const Rows& rows) {
    EXPECT_TRUE(WriteStagingFile(kind, AclMode::kAccess, rows));
    return testing_support::ReadFile(Path(kind));
  }
  [[nodiscard]] std::string Path(StagingKind kind) const {
    return dir_.Path() + "/" + std::string(StagingFileOf(kind).name);
  }
  // Puts `text` in place of the file of `kind`.
  void Replace(StagingKind kind, const std::string& text) const {
    dir_.Write(std::string(StagingFileOf(kind).name), text);
  }
  // Whether `read` went as its case says: refused, the error naming the file
  // of `kind` (false: nothing to compare), or read (true).
  template <class Read>
  static bool ReadAsTheCaseSays(const platform::Result<Read>& read, bool refused,
                                StagingKind kind) {
    const std::string file(StagingFileOf(kind).name);
    if (refused) {
      EXPECT_FALSE(read) << "the file is refused";
      EXPECT_TRUE(!read && read.error().text.find(file) != std::string::npos)
          << "the page is told which file";
      return false;
    }
    EXPECT_TRUE(read) << (read ? std::string() : read.error().text);
    return static_cast<bool>(read);
  }

  testing_support::TempDir dir_;
  testing_support::CurrentDirectory inDir_{dir_.Path()};
};

TEST_F(StagingDamageTest, TheRuleConfirmationKeepsWhatEachDamageLeaves) {
  const std::string good = GoodFile(StagingKind::kEthernetRules, kGoodRules);
  ASSERT_EQ(good,
            "[Section1]\nItem1=2\n"
            "[0]\n0=5?1?p2?p3?p4?p5?p6?p7?p8?p9?2?p11?p12?p13?p14?\n"
            "[1]\n1=6?2?p2?p3?p4?p5?p6?p7?p8?p9?1?p11?p12?p13?p14?\n")
      << "the damages below are edits of this text";

  for (const RuleDamage& d : kRuleDamages) {
    SCOPED_TRACE(d.what);
    Replace(StagingKind::kEthernetRules, d.damage(good));
    const platform::Result<StagedRules> read = ReadPendingRules(AclMode::kAccess, kModel);
    if (!ReadAsTheCaseSays(read, !d.kept, StagingKind::kEthernetRules))
      continue;
    EXPECT_EQ(read->lists[static_cast<std::size_t>(RuleList::kEthernet)], *d.kept);
    EXPECT_EQ(read->listed, d.listed);
  }
}

// The profile confirmation reads four files; one damaged file of them
// changes only its own list, and a refused one fails the whole read.
TEST_F(StagingDamageTest, TheProfileConfirmationKeepsWhatEachDamageLeaves) {
  const Rows ethernet = {{"1", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}};
  const Rows ipv6 = {{"2", "q1", "q2", "q3", "q4", "q5", "q6", "q7", "q8"}};
  const std::string good = GoodFile(StagingKind::kEthernetProfiles, ethernet);
  (void)GoodFile(StagingKind::kIpv6Profiles, ipv6);
  const struct {
    const char* what;
    TextDamage damage;
    std::optional<Rows> kept;
  } damages[] = {
      {"none", Undamaged(), ethernet},
      {"a field is added at the end", ReplaceFirst("p9?", "p9?p10?"), ethernet},
      {"the last separator is lost", ReplaceFirst("p9?", "p9"), ethernet},
      // The mode key beside the row goes first.
      {"the row is cut", CutLast(17), Rows{{"1", "p1", "p2", "p3", "p4", "p5", "p6", "", "", ""}}},
      {"the mode key is lost", DropLine("Mode=1"), ethernet},
      {"the mode key names the CPU mode", ReplaceFirst("Mode=1", "Mode=2"), Rows{}},
      {"the mode key names no mode", ReplaceFirst("Mode=1", "Mode=x"), ethernet},
      {"the count is zero", ReplaceFirst("Item1=1", "Item1=0"), Rows{}},
      {"the count is beyond the rows-file bound", ReplaceFirst("Item1=1", "Item1=65537"),
       std::nullopt},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    Replace(StagingKind::kEthernetProfiles, d.damage(good));
    const platform::Result<PendingLists> read = ReadPendingProfiles(AclMode::kAccess, kModel);
    if (!ReadAsTheCaseSays(read, !d.kept, StagingKind::kEthernetProfiles))
      continue;
    EXPECT_EQ((*read)[static_cast<std::size_t>(ProfileList::kEthernet)], *d.kept);
    EXPECT_EQ((*read)[static_cast<std::size_t>(ProfileList::kIpv6)], ipv6) << "the other file";
  }
}

}  // namespace
}  // namespace corvane
