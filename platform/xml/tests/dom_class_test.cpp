// Creating documents by class id through the process's class table.
#include <gtest/gtest.h>

#include "platform/com/activation.h"
#include "platform/xml/dom.h"

namespace {

using platform::com::ComPtr;

class DomClassTest : public testing::Test {
 protected:
  // Revokes after every test so no registration carries over into the next; the result is ignored
  // because a test may already have revoked.
  void TearDown() override { (void)platform::xml::RevokeDomClass(); }

  static HRESULT Create(DWORD context, ComPtr<IXMLDOMDocument>& document) {
    return CoCreateInstance(CLSID_DOMDocument40, nullptr, context, IID_IXMLDOMDocument,
                            document.PutVoid());
  }
};

TEST_F(DomClassTest, CreatableOnlyWhileRegistered) {
  ComPtr<IXMLDOMDocument> document;
  // Before registration the class id is unknown to CoCreateInstance.
  EXPECT_EQ(Create(CLSCTX_ALL, document), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(document);

  ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
  // A second registration succeeds without adding another one, which the single successful
  // revocation below bears out.
  ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);  // again: still one registration
  for (DWORD context : {CLSCTX_ALL, CLSCTX_INPROC_SERVER}) {
    ASSERT_EQ(Create(context, document), S_OK);
    BOOL ok = FALSE;
    EXPECT_EQ(document->loadXML("<a>b</a>", &ok), S_OK);
  }
  // The class is registered in-process only, so a local-server request finds nothing.
  EXPECT_EQ(Create(CLSCTX_LOCAL_SERVER, document), REGDB_E_CLASSNOTREG);

  ASSERT_EQ(Create(CLSCTX_ALL, document), S_OK);
  ASSERT_EQ(platform::xml::RevokeDomClass(), S_OK);
  // The second revocation fails because only one registration was ever made.
  EXPECT_EQ(platform::xml::RevokeDomClass(), CO_E_OBJNOTREG);
  ComPtr<IXMLDOMDocument> after;
  EXPECT_EQ(Create(CLSCTX_ALL, after), REGDB_E_CLASSNOTREG);
  // A document created before the revocation stays usable.
  BOOL ok = FALSE;
  EXPECT_EQ(document->loadXML("<a>b</a>", &ok), S_OK);
}

TEST_F(DomClassTest, ClassObjectRefusesAggregationAndForeignInterfaces) {
  ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(CLSID_DOMDocument40, CLSCTX_ALL, nullptr, IID_IClassFactory,
                             factory.PutVoid()),
            S_OK);
  ComPtr<IXMLDOMDocument> document;
  ComPtr<IXMLDOMDocument> outer;
  ASSERT_EQ(platform::xml::CreateDocument(outer.Put()), S_OK);
  // A non-null outer object is refused, since the class cannot be aggregated.
  EXPECT_EQ(factory->CreateInstance(outer.Get(), IID_IXMLDOMDocument, document.PutVoid()),
            CLASS_E_NOAGGREGATION);
  ComPtr<IXMLDOMNodeList> list;
  // The factory makes documents only, so it gives out a document's interfaces, the node interface
  // among them, and no node list.
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IXMLDOMNodeList, list.PutVoid()), E_NOINTERFACE);
  ComPtr<IXMLDOMNode> node;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IXMLDOMNode, node.PutVoid()), S_OK);
}

}  // namespace
