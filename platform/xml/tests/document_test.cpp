// Loading, reading and lifetime of documents and nodes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/xml/dom.h"

namespace {

using platform::com::ComPtr;

// The first DEVICEINFO carries an empty attribute and an escaped ampersand; the second mixes text,
// a CDATA section and a child element inside NAME so that text joining can be checked.
constexpr const char* kDeviceList =
    "<DEVICELIST>"
    "<DEVICEINFO kind=\"switch\" empty=\"\"><ID>7</ID><NAME>Core &amp; Edge</NAME></DEVICEINFO>"
    "<DEVICEINFO><ID>8</ID><NAME>a<![CDATA[<b>]]>c<X>d</X></NAME></DEVICEINFO>"
    "</DEVICELIST>";

ComPtr<IXMLDOMDocument> NewDocument() {
  ComPtr<IXMLDOMDocument> document;
  EXPECT_EQ(platform::xml::CreateDocument(document.Put()), S_OK);
  return document;
}

// Fails the calling test unless the text loads as a well-formed document.
ComPtr<IXMLDOMDocument> Parsed(const std::string& xml) {
  auto document = NewDocument();
  BOOL ok = FALSE;
  EXPECT_EQ(document->loadXML(xml, &ok), S_OK);
  EXPECT_EQ(ok, TRUE);
  return document;
}

ComPtr<IXMLDOMNode> Single(IXMLDOMNode* from, const std::string& xpath) {
  ComPtr<IXMLDOMNode> node;
  EXPECT_EQ(from->selectSingleNode(xpath, node.Put()), S_OK) << xpath;
  return node;
}

std::string Text(IXMLDOMNode* node) {
  // Preset to a value no call returns, so that an output left untouched shows as a mismatch.
  std::string text = "unset";
  EXPECT_EQ(node->get_text(&text), S_OK);
  return text;
}

struct ParseCase {
  const char* name;
  const char* xml;
  bool wellFormed;
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, AcceptsOnlyWellFormedDocumentsAndEmptiesTheDocumentOtherwise) {
  // The document first holds an earlier tree, so a failed load must be seen to empty it rather
  // than keep the old one.
  auto document = Parsed("<Earlier/>");
  // Neither TRUE nor FALSE, so the check below shows that loadXML always writes the flag.
  BOOL ok = -1;
  const HRESULT hr = document->loadXML(GetParam().xml, &ok);
  EXPECT_EQ(hr, GetParam().wellFormed ? S_OK : S_FALSE);
  EXPECT_EQ(ok, GetParam().wellFormed ? TRUE : FALSE);
  ComPtr<IXMLDOMNode> top;
  EXPECT_EQ(document->get_documentElement(top.Put()), GetParam().wellFormed ? S_OK : S_FALSE);
  EXPECT_EQ(static_cast<bool>(top), GetParam().wellFormed);
}

// The last argument names each instantiation after its case, so a failure reports which input
// broke.
INSTANTIATE_TEST_SUITE_P(Documents, ParseTest,
                         testing::Values(ParseCase{"Minimal", "<a/>", true},
                                         ParseCase{"WithDeclarationAndComment",
                                                   "<?xml version=\"1.0\"?><!--c--><a/>", true},
                                         ParseCase{"Empty", "", false},
                                         ParseCase{"OnlyComment", "<!-- nothing -->", false},
                                         ParseCase{"Unclosed", "<a><b></a>", false},
                                         ParseCase{"TwoTopElements", "<a/><b/>", false},
                                         ParseCase{"TextBesideTop", "text<a/>", false},
                                         ParseCase{"BadAttribute", "<a x=1/>", false}),
                         [](const auto& cases) { return std::string(cases.param.name); });

TEST(DocumentTest, ReadsNamesTextAndAttributes) {
  auto document = Parsed(kDeviceList);
  auto first = Single(document.Get(), "/DEVICELIST/DEVICEINFO");
  std::string name;
  EXPECT_EQ(first->get_nodeName(&name), S_OK);
  EXPECT_EQ(name, "DEVICEINFO");
  EXPECT_EQ(Text(Single(first.Get(), "NAME").Get()), "Core & Edge");
  // Element text joins text and CDATA of every descendant, in order.
  auto second = Single(document.Get(), "/DEVICELIST/DEVICEINFO[2]/NAME");
  EXPECT_EQ(Text(second.Get()), "a<b>cd");
  // The document's text joins every ID and NAME in order: "7", "Core & Edge", "8", "a<b>cd".
  EXPECT_EQ(Text(document.Get()), "7Core & Edge8a<b>cd");

  std::string value = "unset";
  EXPECT_EQ(first->getAttribute("kind", &value), S_OK);
  EXPECT_EQ(value, "switch");
  EXPECT_EQ(first->getAttribute("empty", &value), S_OK);
  EXPECT_EQ(value, "");
  // Reset so that the next line shows a miss clearing the output to empty; names are matched
  // case-sensitively, so "KIND" is not found.
  value = "unset";
  EXPECT_EQ(first->getAttribute("KIND", &value), S_FALSE);
  EXPECT_EQ(value, "");
  EXPECT_EQ(first->getAttribute("missing", &value), S_FALSE);
  // The document node has no attributes, so any name is a miss.
  EXPECT_EQ(document->getAttribute("kind", &value), S_FALSE);
}

TEST(DocumentTest, AttributeNodesSelectedByPath) {
  auto document = Parsed(kDeviceList);
  auto attribute = Single(document.Get(), "/DEVICELIST/DEVICEINFO/@kind");
  std::string name;
  DOMNodeType type = NODE_INVALID;
  ASSERT_EQ(attribute->get_nodeName(&name), S_OK);
  ASSERT_EQ(attribute->get_nodeType(&type), S_OK);
  EXPECT_EQ(name, "kind");
  EXPECT_EQ(type, NODE_ATTRIBUTE);
  EXPECT_EQ(Text(attribute.Get()), "switch");
  ComPtr<IXMLDOMNode> parent;
  // A node selected as an attribute reports no parent, with S_FALSE and a null result.
  EXPECT_EQ(attribute->get_parentNode(parent.Put()), S_FALSE);
  EXPECT_FALSE(parent);
}

TEST(DocumentTest, WalksParentsAndChildren) {
  auto document = Parsed("<r><a/>text<b/></r>");
  ComPtr<IXMLDOMNode> top;
  ASSERT_EQ(document->get_documentElement(top.Put()), S_OK);
  ComPtr<IXMLDOMNodeList> children;
  ASSERT_EQ(top->get_childNodes(children.Put()), S_OK);
  LONG length = 0;
  ASSERT_EQ(children->get_length(&length), S_OK);
  ASSERT_EQ(length, 3);
  const DOMNodeType expected[] = {NODE_ELEMENT, NODE_TEXT, NODE_ELEMENT};
  for (LONG i = 0; i < length; ++i) {
    ComPtr<IXMLDOMNode> child;
    ASSERT_EQ(children->get_item(i, child.Put()), S_OK);
    DOMNodeType type = NODE_INVALID;
    ASSERT_EQ(child->get_nodeType(&type), S_OK);
    EXPECT_EQ(type, expected[i]);
  }

  ComPtr<IXMLDOMNode> parent;
  ASSERT_EQ(top->get_parentNode(parent.Put()), S_OK);
  DOMNodeType type = NODE_INVALID;
  ASSERT_EQ(parent->get_nodeType(&type), S_OK);
  EXPECT_EQ(type, NODE_DOCUMENT);
  ComPtr<IXMLDOMNode> none;
  // Both the document element's parent and the document itself have no parent above them.
  EXPECT_EQ(parent->get_parentNode(none.Put()), S_FALSE);
  EXPECT_EQ(document->get_parentNode(none.Put()), S_FALSE);
  EXPECT_FALSE(none);
}

// Nodes and lists share the parsed tree, so they keep it alive after a reload or after the
// document is released.
TEST(DocumentTest, NodesOutliveTheirDocumentAndAReload) {
  auto document = Parsed(kDeviceList);
  auto name = Single(document.Get(), "/DEVICELIST/DEVICEINFO/NAME");
  ComPtr<IXMLDOMNodeList> list;
  ASSERT_EQ(document->selectNodes("//ID", list.Put()), S_OK);

  BOOL ok = FALSE;
  // loadXML gives the document a new tree, while name still refers to the old one.
  ASSERT_EQ(document->loadXML("<Other/>", &ok), S_OK);
  EXPECT_EQ(Text(name.Get()), "Core & Edge");
  document.Reset();

  EXPECT_EQ(Text(name.Get()), "Core & Edge");
  ComPtr<IXMLDOMNode> parent;
  ASSERT_EQ(name->get_parentNode(parent.Put()), S_OK);
  EXPECT_EQ(Text(Single(parent.Get(), "ID").Get()), "7");
  ComPtr<IXMLDOMNode> second;
  // Item 1 is the second ID in document order, from the second DEVICEINFO.
  ASSERT_EQ(list->get_item(1, second.Put()), S_OK);
  EXPECT_EQ(Text(second.Get()), "8");
}

TEST(DocumentTest, XmlOfNodesAndAttributesParsesBackToTheSameContent) {
  auto document = Parsed("<r a=\"x&quot;&lt;\"><b>1 &amp; 2</b></r>");
  std::string xml;
  ASSERT_EQ(document->get_xml(&xml), S_OK);
  auto copy = Parsed(xml);
  std::string value;
  ASSERT_EQ(Single(copy.Get(), "/r")->getAttribute("a", &value), S_OK);
  EXPECT_EQ(value, "x\"<");
  EXPECT_EQ(Text(Single(copy.Get(), "/r/b").Get()), "1 & 2");

  // An attribute's XML is its name and quoted value, with the quote and the less-than sign escaped
  // as in the source.
  ASSERT_EQ(Single(document.Get(), "/r/@a")->get_xml(&xml), S_OK);
  EXPECT_EQ(xml, "a=\"x&quot;&lt;\"");
}

TEST(DocumentTest, LoadsFilesAndReportsUnreadableOnes) {
  const auto directory =
      std::filesystem::temp_directory_path() / ("xml-load-" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  const auto good = directory / "good.xml";
  // The declared UTF-8 text holds non-ASCII bytes that must come back byte for byte from get_text.
  std::ofstream(good) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<m>\xC3\xA9t\xC3\xA9</m>\n";
  const auto truncated = directory / "truncated.xml";
  std::ofstream(truncated) << "<m><n>";

  auto document = NewDocument();
  BOOL ok = FALSE;
  EXPECT_EQ(document->load(good.string(), &ok), S_OK);
  EXPECT_EQ(ok, TRUE);
  EXPECT_EQ(Text(document.Get()), "\xC3\xA9t\xC3\xA9");
  // A truncated file, a missing file and a directory each fail with S_FALSE and leave ok FALSE.
  for (const auto& bad : {truncated, directory / "missing.xml", directory}) {
    EXPECT_EQ(document->load(bad.string(), &ok), S_FALSE) << bad;
    EXPECT_EQ(ok, FALSE);
  }
  std::filesystem::remove_all(directory);
}

TEST(DocumentTest, DoctypeEntitiesAreNotExpanded) {
  auto document = NewDocument();
  BOOL ok = FALSE;
  ASSERT_EQ(
      document->loadXML("<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>", &ok),
      S_OK);
  // The entity names a system file whose lines begin with user names such as root, so finding
  // "root:" would mean the file was read.
  EXPECT_EQ(Text(document.Get()).find("root:"), std::string::npos);
}

TEST(DocumentTest, AnswersItsInterfacesOnly) {
  auto document = NewDocument();
  ComPtr<IXMLDOMNode> asNode;
  EXPECT_EQ(document.As(asNode), S_OK);
  ComPtr<IXMLDOMNodeList> asList;
  // The document answers the node interface but not the node list interface.
  EXPECT_EQ(document.As(asList), E_NOINTERFACE);
  ComPtr<IXMLDOMNode> top;
  // A new document has no top element until something is loaded.
  EXPECT_EQ(document->get_documentElement(top.Put()), S_FALSE);
  EXPECT_EQ(document->get_documentElement(nullptr), E_POINTER);
  EXPECT_EQ(document->get_text(nullptr), E_POINTER);
}

}  // namespace
