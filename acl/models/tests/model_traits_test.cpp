// The traits rows against the per-model tables written apart from them: the
// rule OID tables, the profile OID loaders and the packet content rule
// page's forms. Each fact a row states (the packet content form, IPv6
// profiles, named profiles) is held against at least two of those, so a
// fact changed in the row alone, or in one of those tables alone, fails
// here. (The switch layer holds the same facts against the readers, the
// writers and the simulated switches: acl/switch/tests/profile_kinds_test.cpp.)
#include "acl/models/model_traits.h"

#include <gtest/gtest.h>

#include <iterator>

#include "acl/models/packet_rule_models.h"
#include "acl/models/rule_tables.h"

namespace corvane {
namespace {

constexpr AclMode kModes[] = {AclMode::kAccess, AclMode::kCpu};

bool HasRuleSlots(AclMode mode, std::string_view model, RuleTable table) {
  RuleOidTable oids;
  EXPECT_TRUE(LoadRuleOids(mode, model, oids)) << model;
  for (const std::string& oid : oids.Slots(table)) {
    if (!oid.empty())
      return true;
  }
  return false;
}

bool HasProfileSlots(AclOidPage page, AclMode mode, std::string_view model, OidArray array) {
  AclOidTable oids;
  EXPECT_TRUE(LoadAclOids(page, mode, model, oids)) << model;
  for (const std::string& oid : oids.Slots(array)) {
    if (!oid.empty())
      return true;
  }
  return false;
}

TEST(ModelTraitsTest, EveryModelHasItsRowInOrderAndOtherTextsHaveNone) {
  const auto rows = AllModelTraits();
  ASSERT_EQ(rows.size(), std::size(kAclModels));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].model, kAclModels[i]);
    EXPECT_EQ(&TraitsOf(kAclModels[i]), &rows[i]) << kAclModels[i];
  }
  for (const std::string_view text : {"", "krt4220", "KRT4220 ", "KVN4420", "KVN9999"}) {
    const ModelTraits& none = TraitsOf(text);
    EXPECT_TRUE(none.model.empty()) << text;
    EXPECT_EQ(none.packetContent, PacketContent::kNone) << text;
    EXPECT_FALSE(none.namedProfiles || none.protocolMask20 || none.wideRulePortBitmap) << text;
    for (const AclMode mode : kModes) {
      EXPECT_FALSE(UsesChunkForm(mode, text)) << text;
      EXPECT_FALSE(HasIpv6Profiles(mode, text)) << text;
      EXPECT_FALSE(HasPacketContentProfiles(mode, text)) << text;
      EXPECT_FALSE(HasNamedProfiles(mode, text)) << text;
    }
  }
}

// The packet content rule page's form of each model says how its packet
// content is kept; the rule and profile OID tables say whether it is.
TEST(ModelTraitsTest, PacketContentIsWhatTheRuleFormsAndOidTablesHold) {
  for (const ModelTraits& row : AllModelTraits()) {
    SCOPED_TRACE(row.model);
    const PacketRuleModel* access = FindPacketRuleModel(AclMode::kAccess, row.model);
    switch (row.packetContent) {
      case PacketContent::kNone:
        EXPECT_EQ(access, nullptr);
        break;
      case PacketContent::kChunkForm:
        ASSERT_NE(access, nullptr);
        EXPECT_TRUE(access->form == PacketRuleForm::kChunk ||
                    access->form == PacketRuleForm::kNamedChunk);
        break;
      case PacketContent::kItems:
        ASSERT_NE(access, nullptr);
        EXPECT_EQ(access->form, PacketRuleForm::kItems);
        break;
      case PacketContent::kOffsetWindows:
        ASSERT_NE(access, nullptr);
        EXPECT_EQ(access->form, PacketRuleForm::kWindow);
        break;
    }
    for (const AclMode mode : kModes) {
      const bool packet = HasPacketContentProfiles(mode, row.model);
      EXPECT_EQ(packet, HasRuleSlots(mode, row.model, RuleTable::kPacket));
      EXPECT_EQ(packet,
                HasProfileSlots(AclOidPage::kModifyProfile, mode, row.model, OidArray::kPacket));
    }
    const PacketRuleModel* cpu = FindPacketRuleModel(AclMode::kCpu, row.model);
    ASSERT_NE(cpu, nullptr);
    EXPECT_EQ(cpu->form, PacketRuleForm::kCpu);
    EXPECT_FALSE(UsesChunkForm(AclMode::kCpu, row.model));
  }
}

// A model keeps IPv6 profiles where it keeps IPv6 rules. Access: the
// add-profile page loads IPv6 places exactly then. CPU: every model's CPU
// IPv6 table is read, so its places may be loaded where none may be added.
TEST(ModelTraitsTest, Ipv6ProfilesGoWithIpv6RuleTablesAndPlaces) {
  for (const ModelTraits& row : AllModelTraits()) {
    SCOPED_TRACE(row.model);
    for (const AclMode mode : kModes) {
      const bool ipv6 = HasIpv6Profiles(mode, row.model);
      EXPECT_EQ(ipv6, HasRuleSlots(mode, row.model, RuleTable::kIpv6));
      const bool places =
          HasProfileSlots(AclOidPage::kAddProfile, mode, row.model, OidArray::kIpv6);
      if (mode == AclMode::kAccess) {
        EXPECT_EQ(ipv6, places);
      } else if (ipv6) {
        EXPECT_TRUE(places);
      }
    }
  }
}

// Named profiles come with the packet content rule form that titles its
// lists with them; no model names its CPU profiles.
TEST(ModelTraitsTest, NamedProfilesGoWithTheNamedChunkRuleForm) {
  for (const ModelTraits& row : AllModelTraits()) {
    SCOPED_TRACE(row.model);
    const PacketRuleModel* access = FindPacketRuleModel(AclMode::kAccess, row.model);
    EXPECT_EQ(HasNamedProfiles(AclMode::kAccess, row.model),
              access && access->form == PacketRuleForm::kNamedChunk);
    EXPECT_FALSE(HasNamedProfiles(AclMode::kCpu, row.model));
  }
}

}  // namespace
}  // namespace corvane
