// The storm types as the switch gives them and the page shows them.
#include "features/storm_control/storm_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace ondrel {
namespace {

TEST(StormTypes, EveryTypeTextIsWrittenAsTheFlagsItIsReadFrom) {
  const char* flags[] = {"1", "2"};
  int types = 0;
  // Covers all eight combinations of "1"/"2" for broadcast, multicast and unknown unicast. Each
  // text must map back to the same three flags, and types counts up to 8 so that none is skipped.
  for (const char* b : flags) {
    for (const char* m : flags) {
      for (const char* u : flags) {
        const std::optional<std::string_view> text = StormTypeText(b, m, u);
        ASSERT_TRUE(text);
        const std::optional<StormFlags> back = StormTypeFlags(*text);
        ASSERT_TRUE(back) << *text;
        EXPECT_EQ(back->broadcast, b);
        EXPECT_EQ(back->multicast, m);
        EXPECT_EQ(back->unknownUnicast, u);
        ++types;
      }
    }
  }
  EXPECT_EQ(types, 8);
  // Exact match only: a case change, a trailing space or a misspelling each give nothing.
  for (const char* text : {"", "none", "Broadcast ", "Strom"})
    EXPECT_FALSE(StormTypeFlags(text)) << text;
}

}  // namespace
}  // namespace ondrel
