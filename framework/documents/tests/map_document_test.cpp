// Reading the map document: the tree it gives, and documents that lack a
// level or an attribute.
#include "framework/documents/map_document.h"

#include <gtest/gtest.h>

#include "framework/documents/tests/test_environment.h"

namespace framework {
namespace {

using tests::DocumentsTest;

// A well-formed map whose expected tree keeps only Domain elements directly under Root and Submap
// elements under a Domain or a Submap, so Domain 90 below a submap, Submap 92 below Root and the
// Other element must all be left out.
constexpr const char* kGoodMap =
    "<Operation><PXS><Root ID=\"1\">"
    "<Domain ID=\"2\" Name=\"Campus\" Type=\"3\">"
    "<Submap ID=\"4\" Name=\"Building A\" Type=\"7\">"
    "<Submap ID=\"5\" Name=\"Floor 1\" Type=\"1\"/>"
    "<Domain ID=\"90\" Name=\"Domain below a submap\" Type=\"1\"/>"
    "</Submap>"
    "<Submap ID=\"6\" Name=\"Building B\" Type=\"1\"/>"
    "<Other ID=\"91\" Name=\"not a map element\" Type=\"1\"/>"
    "</Domain>"
    "<Submap ID=\"92\" Name=\"Submap below Root\" Type=\"1\"/>"
    "<Domain ID=\"8\" Name=\"Branch\" Type=\"2\"/>"
    "</Root></PXS></Operation>";

// The tree as "id:name:type(children)" for compact comparison.
std::string Describe(const std::vector<MapSubmap>& items) {
  std::string text;
  for (const auto& item : items) {
    // Siblings are separated by one space and children follow their parent in parentheses, so
    // Campus with its two submaps reads D2:Campus:3(S4:... S6:...).
    if (!text.empty())
      text += " ";
    // Domains are marked D and every other kind S, so domain 8 of kGoodMap gives D8:Branch:2.
    text += (item.kind == MapElementKind::kDomain ? "D" : "S") + std::to_string(item.id) + ":" +
            item.name + ":" + std::to_string(item.type);
    // Parentheses appear only when there are children, so a leaf such as S6 ends without them.
    if (!item.children.empty())
      text += "(" + Describe(item.children) + ")";
  }
  return text;
}

using MapDocumentTest = DocumentsTest;

TEST_F(MapDocumentTest, ReadsDomainsAndNestedSubmapsOnly) {
  const auto reading = ReadMapDocument(Parse(kGoodMap).Get());
  ASSERT_EQ(reading.status, MapStatus::kRead);
  EXPECT_EQ(reading.map.rootIdText, "1");
  EXPECT_EQ(reading.map.rootId, 1);
  EXPECT_EQ(Describe(reading.map.domains),
            "D2:Campus:3(S4:Building A:7(S5:Floor 1:1) S6:Building B:1) D8:Branch:2");
}

// Replaces every occurrence (an element's start and end tag alike).
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Fails the calling test when `from` does not occur, so a damage case whose pattern no longer
  // matches kGoodMap cannot pass by leaving the document intact.
  EXPECT_NE(text.find(from), std::string::npos) << from;
  // The search resumes after the inserted text, so a replacement that contains its own pattern is
  // not matched again: replacing Root with Root2 would otherwise find Root inside Root2 at the
  // same spot forever.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

struct DamageCase {
  const char* name;
  const char* from;  // replaced everywhere in kGoodMap
  const char* to;
  MapStatus status;
};

class MapDamageTest : public DocumentsTest, public testing::WithParamInterface<DamageCase> {};

// Whatever the failure, the reading must hand back an empty map: no domains, no root text and root
// ID 0, never a partly filled tree.
TEST_P(MapDamageTest, WholeDocumentIsRejected) {
  const auto& c = GetParam();
  const auto reading = ReadMapDocument(Parse(Replace(kGoodMap, c.from, c.to)).Get());
  EXPECT_EQ(reading.status, c.status);
  EXPECT_TRUE(reading.map.domains.empty());
  EXPECT_TRUE(reading.map.rootIdText.empty());
  EXPECT_EQ(reading.map.rootId, 0);
}

// Patterns such as Operation> match the start and end tags alike, so a renamed level stays
// well-formed XML; the ID to Id case shows attribute names are matched case for case, and the
// Floor 1 cases show attributes are checked two submaps down.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapDamageTest,
    testing::Values(
        DamageCase{"OperationRenamed", "Operation>", "Operations>", MapStatus::kMissingOperation},
        DamageCase{"PxsRenamed", "PXS>", "PXS2>", MapStatus::kMissingPxs},
        DamageCase{"RootRenamed", "Root", "Root2", MapStatus::kMissingRoot},
        DamageCase{"RootWithoutId", "<Root ID=\"1\">", "<Root Id=\"1\">",
                   MapStatus::kMissingAttribute},
        DamageCase{"DomainWithoutId", "<Domain ID=\"8\"", "<Domain", MapStatus::kMissingAttribute},
        DamageCase{"DomainWithoutName", "Name=\"Branch\"", "", MapStatus::kMissingAttribute},
        DamageCase{"DomainWithoutType", "Name=\"Campus\" Type=\"3\"", "Name=\"Campus\"",
                   MapStatus::kMissingAttribute},
        DamageCase{"DeepSubmapWithoutName", "Name=\"Floor 1\"", "", MapStatus::kMissingAttribute},
        DamageCase{"DeepSubmapWithoutType", "Name=\"Floor 1\" Type=\"1\"", "Name=\"Floor 1\"",
                   MapStatus::kMissingAttribute}),
    [](const auto& cases) { return std::string(cases.param.name); });

// Submap 92 below Root and the Other element are not part of the tree, so stripping their
// attributes must not turn the reading into kMissingAttribute.
TEST_F(MapDocumentTest, IgnoredElementsNeedNoAttributes) {
  std::string map =
      Replace(kGoodMap, "<Submap ID=\"92\" Name=\"Submap below Root\" Type=\"1\"/>", "<Submap/>");
  map = Replace(map, "<Other ID=\"91\" Name=\"not a map element\" Type=\"1\"/>", "<Other/>");
  EXPECT_EQ(ReadMapDocument(Parse(map).Get()).status, MapStatus::kRead);
}

// Attributes that are present but empty count as present: the numbers read as 0 and the name stays
// empty, giving D0::0.
TEST_F(MapDocumentTest, EmptyAttributesAreRead) {
  const auto reading = ReadMapDocument(
      Parse("<Operation><PXS><Root ID=\"\"><Domain ID=\"\" Name=\"\" Type=\"\"/></Root></PXS>"
            "</Operation>")
          .Get());
  ASSERT_EQ(reading.status, MapStatus::kRead);
  EXPECT_EQ(reading.map.rootIdText, "");
  EXPECT_EQ(Describe(reading.map.domains), "D0::0");
}

// Each text goes into the root ID, a domain ID and a domain type: leading zeros, a space and a
// sign are accepted, reading stops at the first non-digit, 0x10 gives 0 since only decimal digits
// count, values past the 32-bit range stop at its limits, and rootIdText keeps the text as
// written.
TEST_F(MapDocumentTest, NumbersReadAsTheCLibraryReadsThem) {
  struct Case {
    const char* text;
    LONG value;
  };
  for (const auto& c :
       {Case{"42", 42}, Case{"0042", 42}, Case{" 7", 7}, Case{"+8", 8}, Case{"-3", -3},
        Case{"12abc", 12}, Case{"abc", 0}, Case{"", 0}, Case{"0x10", 0},
        Case{"99999999999", INT32_MAX}, Case{"-99999999999", INT32_MIN}}) {
    const std::string xml = std::string("<Operation><PXS><Root ID=\"") + c.text +
                            "\"><Domain ID=\"" + c.text + "\" Name=\"n\" Type=\"" + c.text +
                            "\"/></Root></PXS></Operation>";
    const auto reading = ReadMapDocument(Parse(xml).Get());
    ASSERT_EQ(reading.status, MapStatus::kRead) << c.text;
    EXPECT_EQ(reading.map.rootIdText, c.text);
    EXPECT_EQ(reading.map.rootId, c.value) << c.text;
    ASSERT_EQ(reading.map.domains.size(), 1u);
    EXPECT_EQ(reading.map.domains[0].id, c.value) << c.text;
    EXPECT_EQ(reading.map.domains[0].type, c.value) << c.text;
  }
}

// kOperationRoot looks for Root directly under Operation, while the default path needs PXS between
// them, so each path refuses the other's document at the level it misses.
TEST_F(MapDocumentTest, PathWithoutPxsLevel) {
  const char* withoutPxs =
      "<Operation><Root ID=\"1\"><Domain ID=\"2\" Name=\"d\" Type=\"0\"/></Root></Operation>";
  const auto reading = ReadMapDocument(Parse(withoutPxs).Get(), MapPath::kOperationRoot);
  ASSERT_EQ(reading.status, MapStatus::kRead);
  EXPECT_EQ(Describe(reading.map.domains), "D2:d:0");
  EXPECT_EQ(ReadMapDocument(Parse(withoutPxs).Get()).status, MapStatus::kMissingPxs);
  EXPECT_EQ(ReadMapDocument(Parse(kGoodMap).Get(), MapPath::kOperationRoot).status,
            MapStatus::kMissingRoot);
}

// A chain of 5000 submaps under one domain must come back whole; the walk below follows first
// children down and must end at the innermost submap, whose ID is 5000.
TEST_F(MapDocumentTest, DeepNestingIsRead) {
  constexpr int kDepth = 5000;
  std::string xml = "<Operation><PXS><Root ID=\"1\"><Domain ID=\"0\" Name=\"d\" Type=\"0\">";
  for (int i = 1; i <= kDepth; ++i)
    xml += "<Submap ID=\"" + std::to_string(i) + "\" Name=\"s\" Type=\"1\">";
  for (int i = 1; i <= kDepth; ++i)
    xml += "</Submap>";
  xml += "</Domain></Root></PXS></Operation>";
  const auto reading = ReadMapDocument(Parse(xml).Get());
  ASSERT_EQ(reading.status, MapStatus::kRead);
  const MapSubmap* item = &reading.map.domains.at(0);
  int depth = 0;
  while (!item->children.empty()) {
    item = &item->children.front();
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(item->id, kDepth);
}

// An Operation found one level down does not count, because it has to be the document element; a
// null document gets its own status.
TEST_F(MapDocumentTest, OperationMustBeTheTopElement) {
  EXPECT_EQ(ReadMapDocument(Parse(std::string("<Console>") + kGoodMap + "</Console>").Get()).status,
            MapStatus::kMissingOperation);
  EXPECT_EQ(ReadMapDocument(nullptr).status, MapStatus::kNoDocument);
}

}  // namespace
}  // namespace framework
