// Node selection by XPath and node lists.
#include <gtest/gtest.h>

#include <vector>

#include "platform/xml/dom.h"

namespace {

using platform::com::ComPtr;

class XPathTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::xml::CreateDocument(document_.Put()), S_OK);
    BOOL ok = FALSE;
    // IDs run 1 to 6 in document order; Submap 4 is nested in Submap 3, which is inside Domain 2,
    // while Submap 5 and Domain 6 are children of Root.
    ASSERT_EQ(document_->loadXML("<Operation><PXS><Root ID=\"1\">"
                                 "<Domain ID=\"2\"><Submap ID=\"3\"><Submap ID=\"4\"/></Submap>"
                                 "</Domain><Submap ID=\"5\"/><Domain ID=\"6\"/>"
                                 "</Root></PXS></Operation>",
                                 &ok),
              S_OK);
  }

  // Walks the list's cursor from wherever it stands until nextNode stops returning S_OK; it does
  // not reset the list first.
  std::vector<std::string> Ids(IXMLDOMNodeList* list) {
    std::vector<std::string> ids;
    ComPtr<IXMLDOMNode> node;
    while (list->nextNode(node.Put()) == S_OK) {
      std::string id;
      EXPECT_EQ(node->getAttribute("ID", &id), S_OK);
      ids.push_back(id);
    }
    return ids;
  }

  std::vector<std::string> Select(IXMLDOMNode* from, const std::string& xpath) {
    ComPtr<IXMLDOMNodeList> list;
    EXPECT_EQ(from->selectNodes(xpath, list.Put()), S_OK) << xpath;
    // A failed selection yields an empty vector after the EXPECT above records the failure.
    return list ? Ids(list.Get()) : std::vector<std::string>{};
  }

  ComPtr<IXMLDOMDocument> document_;
};

TEST_F(XPathTest, SelectsInDocumentOrderFromTheGivenNode) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Select(document_.Get(), "//Submap"), (V{"3", "4", "5"}));
  // A union comes back in document order, not operand order, so Domain 2 comes before Submap 3.
  EXPECT_EQ(Select(document_.Get(), "//Submap | //Domain"), (V{"2", "3", "4", "5", "6"}));
  // A relative path from the document node starts at its children, so Operation is the first step.
  EXPECT_EQ(Select(document_.Get(), "Operation/PXS/Root/Domain"), (V{"2", "6"}));

  ComPtr<IXMLDOMNode> domain;
  ASSERT_EQ(document_->selectSingleNode("//Domain", domain.Put()), S_OK);
  // Relative to the first Domain only its direct child Submap 3 matches; 4 is a grandchild and
  // Domain has no Domain child.
  EXPECT_EQ(Select(domain.Get(), "Submap"), (V{"3"}));
  EXPECT_EQ(Select(domain.Get(), "Domain"), (V{}));
  // An absolute path from a node starts at its document.
  EXPECT_EQ(Select(domain.Get(), "/Operation/PXS/Root"), (V{"1"}));
}

TEST_F(XPathTest, SingleNodeIsTheFirstOrNone) {
  ComPtr<IXMLDOMNode> node;
  ASSERT_EQ(document_->selectSingleNode("//Submap", node.Put()), S_OK);
  std::string id;
  ASSERT_EQ(node->getAttribute("ID", &id), S_OK);
  EXPECT_EQ(id, "3");
  // A miss returns S_FALSE and clears the node that held Submap 3.
  EXPECT_EQ(document_->selectSingleNode("//Missing", node.Put()), S_FALSE);
  EXPECT_FALSE(node);
}

TEST_F(XPathTest, MalformedPathsFailWithoutThrowing) {
  // Each of these either fails to parse or evaluates to a number or string rather than a node set,
  // and each is refused with E_INVALIDARG and a null output.
  for (const char* xpath : {"", "//", "/Operation[", "Root/@", "$undefined", "count(//Submap)",
                            "string(/)", "1 + 1", "unknown-function()"}) {
    ComPtr<IXMLDOMNodeList> list;
    EXPECT_EQ(document_->selectNodes(xpath, list.Put()), E_INVALIDARG) << xpath;
    EXPECT_FALSE(list);
    ComPtr<IXMLDOMNode> node;
    EXPECT_EQ(document_->selectSingleNode(xpath, node.Put()), E_INVALIDARG) << xpath;
    EXPECT_FALSE(node);
  }
}

TEST_F(XPathTest, ListIndexingCursorAndReset) {
  ComPtr<IXMLDOMNodeList> list;
  ASSERT_EQ(document_->selectNodes("//Domain", list.Put()), S_OK);
  LONG length = 0;
  ASSERT_EQ(list->get_length(&length), S_OK);
  EXPECT_EQ(length, 2);
  ComPtr<IXMLDOMNode> node;
  // For a list of two, -1 and 2 are both out of range.
  for (LONG outside : {-1L, 2L}) {
    EXPECT_EQ(list->get_item(outside, node.Put()), S_FALSE);
    EXPECT_FALSE(node);
  }
  EXPECT_EQ(Ids(list.Get()), (std::vector<std::string>{"2", "6"}));
  // Once past the end, the cursor stays there until reset moves it back to the first node.
  EXPECT_EQ(list->nextNode(node.Put()), S_FALSE);
  EXPECT_FALSE(node);
  ASSERT_EQ(list->reset(), S_OK);
  EXPECT_EQ(Ids(list.Get()), (std::vector<std::string>{"2", "6"}));
  EXPECT_EQ(list->get_length(nullptr), E_POINTER);
}

}  // namespace
