/*
 * Holds one DOM document behind a reference-counted pointer: Create makes an empty one by class
 * id, Attach swaps in another or none, and Save and SelectNodes forward to the held document after
 * answering E_POINTER when there is none. GetChildText is static and works on any node, not only
 * on the held document.
 */
#include "framework/documents/xml_document.h"

#include <utility>

#include "platform/com/activation.h"

namespace framework {

using platform::com::ComPtr;

CXmlDocument::CXmlDocument(CreateKey, ComPtr<IXMLDOMDocument> document)
    : document_(std::move(document)) {}

HRESULT CXmlDocument::Create(std::unique_ptr<CXmlDocument>& created) {
  // Emptied first, so every failing return leaves no wrapper.
  created.reset();
  ComPtr<IXMLDOMDocument> document;
  const HRESULT hr = CoCreateInstance(CLSID_DOMDocument40, nullptr, CLSCTX_ALL, IID_IXMLDOMDocument,
                                      document.PutVoid());
  if (FAILED(hr))
    return hr;
  if (!document)
    return E_POINTER;
  // CreateKey is private, so only members can reach the public constructor that make_unique needs.
  created = std::make_unique<CXmlDocument>(CreateKey{}, std::move(document));
  return S_OK;
}

void CXmlDocument::Attach(IXMLDOMDocument* document, bool addRef) {
  document_ = addRef ? ComPtr<IXMLDOMDocument>(document) : ComPtr<IXMLDOMDocument>::Adopt(document);
}

HRESULT CXmlDocument::Save(const std::string& fileName) const {
  if (!document_)
    return E_POINTER;
  return document_->save(fileName);
}

HRESULT CXmlDocument::SelectNodes(const std::string& path, ComPtr<IXMLDOMNodeList>& nodes) const {
  nodes.Reset();
  if (!document_)
    return E_POINTER;
  const HRESULT hr = document_->selectNodes(path, nodes.Put());
  if (FAILED(hr)) {
    // Reset again so a list written before the failure is not handed out.
    nodes.Reset();
    return hr;
  }
  return nodes ? S_OK : E_POINTER;
}

HRESULT CXmlDocument::GetChildText(IXMLDOMNode* node, const std::string& name, std::string& text) {
  if (!node)
    return kNoChildElement;
  ComPtr<IXMLDOMNode> child;
  // The name is a plain element name, so as a path it selects child elements.
  if (node->selectSingleNode(name, child.Put()) != S_OK || !child)
    return kNoChildElement;
  // Read into a local so a failing get_text leaves `text` as it was.
  std::string read;
  const HRESULT hr = child->get_text(&read);
  if (SUCCEEDED(hr))
    text = std::move(read);
  return hr;
}

}  // namespace framework
