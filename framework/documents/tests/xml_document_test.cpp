// The document wrapper: creation by class id, holding, child text.
#include "framework/documents/xml_document.h"

#include <gtest/gtest.h>

#include "framework/documents/tests/test_environment.h"

namespace framework {
namespace {

using platform::com::ComPtr;
using tests::DocumentsTest;

using XmlDocumentTest = DocumentsTest;

// After RevokeDomClass the same call fails with the registration error and also empties a wrapper
// that already held a document.
TEST_F(XmlDocumentTest, CreationNeedsTheRegisteredClass) {
  std::unique_ptr<CXmlDocument> wrapper;
  ASSERT_EQ(CXmlDocument::Create(wrapper), S_OK);
  ASSERT_TRUE(wrapper);
  ASSERT_NE(wrapper->Document(), nullptr);

  ASSERT_EQ(platform::xml::RevokeDomClass(), S_OK);
  EXPECT_EQ(CXmlDocument::Create(wrapper), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(wrapper);
}

// AddRef returns the new count, so each AddRef and Release pair probes how many references exist:
// with addRef the wrapper adds one of its own, and without it the reference detached from
// handedOver becomes the wrapper's while the one it held on shared is released.
TEST_F(XmlDocumentTest, AttachTakesOrSharesTheReference) {
  std::unique_ptr<CXmlDocument> wrapper;
  ASSERT_EQ(CXmlDocument::Create(wrapper), S_OK);
  auto shared = Parse("<a/>");
  wrapper->Attach(shared.Get(), true);
  EXPECT_EQ(wrapper->Document(), shared.Get());
  EXPECT_EQ(shared->AddRef(), 3u);  // ours, the wrapper's, this one
  shared->Release();

  ComPtr<IXMLDOMDocument> handedOver = Parse("<b/>");
  IXMLDOMDocument* raw = handedOver.Detach();
  wrapper->Attach(raw, false);
  EXPECT_EQ(shared->AddRef(), 2u);  // the wrapper let go of it
  shared->Release();
  EXPECT_EQ(raw->AddRef(), 2u);  // only the wrapper's reference, taken over
  raw->Release();
  wrapper.reset();  // releases the last reference: a leak would show under the sanitizer
}

// An unparsable XPath gives E_INVALIDARG with nodes left empty; once the wrapper holds nothing,
// both calls answer E_POINTER and nothing is written to the scratch directory, which is the
// current directory.
TEST_F(XmlDocumentTest, EmptyWrapperAndBadPathsFail) {
  std::unique_ptr<CXmlDocument> wrapper;
  ASSERT_EQ(CXmlDocument::Create(wrapper), S_OK);
  auto document = Parse("<a/>");
  wrapper->Attach(document.Get(), true);
  ComPtr<IXMLDOMNodeList> nodes;
  EXPECT_EQ(wrapper->SelectNodes("/a[", nodes), E_INVALIDARG);
  EXPECT_FALSE(nodes);
  EXPECT_TRUE(FAILED(wrapper->Save("missing-directory/file.xml")));

  wrapper->Attach(nullptr, false);
  EXPECT_EQ(wrapper->SelectNodes("/a", nodes), E_POINTER);
  EXPECT_EQ(wrapper->Save("file.xml"), E_POINTER);
  EXPECT_FALSE(std::filesystem::exists("file.xml"));
}

struct ChildTextCase {
  const char* name;
  const char* xml;  // the node is the document element
  const char* child;
  HRESULT result;
  const char* text;  // "untouched" when the text must keep its value
};

class ChildTextTest : public DocumentsTest, public testing::WithParamInterface<ChildTextCase> {};

// The text starts as untouched so each case can tell whether GetChildText wrote it.
TEST_P(ChildTextTest, ReadsFirstChildElementOrLeavesTextAlone) {
  const auto& c = GetParam();
  auto document = Parse(c.xml);
  ComPtr<IXMLDOMNode> node;
  ASSERT_EQ(document->get_documentElement(node.Put()), S_OK);
  std::string text = "untouched";
  EXPECT_EQ(CXmlDocument::GetChildText(node.Get(), c.child, text), c.result);
  EXPECT_EQ(text, c.text);
}

// Only a direct child whose name matches case for case counts; the first of several wins, its text
// joins that of its descendants (1 and 2 give 12), and an attribute of the same name is not a
// child.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChildTextTest,
    testing::Values(
        ChildTextCase{"Present", "<D><IP>10.0.0.1</IP></D>", "IP", S_OK, "10.0.0.1"},
        ChildTextCase{"Empty", "<D><IP/></D>", "IP", S_OK, ""},
        ChildTextCase{"FirstOfTwo", "<D><IP>1</IP><IP>2</IP></D>", "IP", S_OK, "1"},
        ChildTextCase{"TextOfDescendants", "<D><IP>1<x>2</x></IP></D>", "IP", S_OK, "12"},
        ChildTextCase{"Absent", "<D><ID>1</ID></D>", "IP", kNoChildElement, "untouched"},
        ChildTextCase{"OtherCase", "<D><ip>1</ip></D>", "IP", kNoChildElement, "untouched"},
        ChildTextCase{"GrandchildOnly", "<D><X><IP>1</IP></X></D>", "IP", kNoChildElement,
                      "untouched"},
        ChildTextCase{"AttributeOnly", "<D IP=\"1\"/>", "IP", kNoChildElement, "untouched"}),
    [](const auto& cases) { return std::string(cases.param.name); });

// A plain TEST without the fixture, since a null node is answered at once and no class needs
// registering.
TEST(XmlDocumentNullNodeTest, NullNodeHasNoChild) {
  std::string text = "untouched";
  EXPECT_EQ(CXmlDocument::GetChildText(nullptr, "IP", text), kNoChildElement);
  EXPECT_EQ(text, "untouched");
}

}  // namespace
}  // namespace framework
