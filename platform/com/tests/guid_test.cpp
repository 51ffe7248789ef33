// GUIDs in their registry form.
#include "platform/com/guid.h"

#include <gtest/gtest.h>

namespace platform::com {
namespace {

TEST(Guid, ParsesAndFormatsTheRegistryForm) {
  constexpr GUID g = MakeGuid("{57304FB0-D14C-41D1-8D13-122D404685C5}");
  // Data1 to Data3 hold the first three groups as numbers; Data4 holds the last two groups byte by
  // byte.
  EXPECT_EQ(g.Data1, 0x57304FB0u);
  EXPECT_EQ(g.Data2, 0xD14Cu);
  EXPECT_EQ(g.Data3, 0x41D1u);
  EXPECT_EQ(g.Data4[0], 0x8D);
  EXPECT_EQ(g.Data4[7], 0xC5);
  EXPECT_EQ(FormatGuid(g), "{57304FB0-D14C-41D1-8D13-122D404685C5}");
  // Lowercase text without braces parses to the same GUID.
  EXPECT_EQ(ParseGuid("57304fb0-d14c-41d1-8d13-122d404685c5"), g);
}

TEST(Guid, RefusesMalformedText) {
  // The cases are empty text, an unclosed brace, no hyphens, a non-hex digit, an underscore for a
  // hyphen and parentheses for braces.
  for (const char* text :
       {"", "{57304FB0-D14C-41D1-8D13-122D404685C5", "57304FB0D14C41D18D13122D404685C5",
        "{57304FB0-D14C-41D1-8D13-122D404685CG}", "{57304FB0-D14C-41D1-8D13_122D404685C5}",
        "(57304FB0-D14C-41D1-8D13-122D404685C5)"}) {
    EXPECT_FALSE(ParseGuid(text)) << text;
  }
}

}  // namespace
}  // namespace platform::com
