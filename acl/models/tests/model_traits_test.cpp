// The traits rows: one per model, found by the exact model text, and in
// step with what the add-profile extras say of the same models.
#include "acl/models/model_traits.h"

#include <gtest/gtest.h>

#include <iterator>

namespace corvane {
namespace {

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
    EXPECT_FALSE(UsesChunkForm(AclMode::kAccess, text)) << text;
  }
}

TEST(ModelTraitsTest, PacketContentAndNamesAgreeWithTheAddProfileExtras) {
  for (const ModelTraits& row : AllModelTraits()) {
    const std::optional<AddProfileExtras> extras = AddProfileExtrasOf(AclMode::kAccess, row.model);
    ASSERT_TRUE(extras) << row.model;
    EXPECT_EQ(extras->packetEnabled, row.packetContent != PacketContent::kNone) << row.model;
    EXPECT_EQ(extras->nameShown, row.namedProfiles) << row.model;
  }
}

TEST(ModelTraitsTest, ChunkFormIsTheAccessModeOfTheChunkModels) {
  for (const ModelTraits& row : AllModelTraits()) {
    const bool chunks =
        row.model == "KVN4420-10" || row.model == "KVN4620" || row.model == "KRT4220";
    EXPECT_EQ(UsesChunkForm(AclMode::kAccess, row.model), chunks) << row.model;
    EXPECT_FALSE(UsesChunkForm(AclMode::kCpu, row.model)) << row.model;
  }
}

}  // namespace
}  // namespace corvane
