// CXmlDocument: the plug-ins' wrapper over one DOM document (class
// DOMDocument40) for saving it, selecting nodes and reading child text.
//
// Failures are returned as HRESULTs the caller has to look at; the wrapper
// never throws. A wrapper that holds no document (after Attach(nullptr))
// answers E_POINTER.
//
// Not thread-safe: one thread uses a wrapper and the nodes it hands out.
#pragma once

#include <memory>
#include <string>

#include "platform/com/unknown.h"
#include "platform/xml/dom.h"

namespace framework {

// GetChildText's answer when the node has no child element of the name. Fixed:
// callers compare against it.
inline constexpr HRESULT kNoChildElement = static_cast<HRESULT>(0x80040065u);

class CXmlDocument {
 public:
  // Makes a wrapper holding a new empty DOMDocument40, created by class id
  // through CoCreateInstance (any server kind). On failure `created` is left
  // empty and the creation's HRESULT is returned (REGDB_E_CLASSNOTREG when the
  // process has not registered the class: see platform::xml::RegisterDomClass).
  [[nodiscard]] static HRESULT Create(std::unique_ptr<CXmlDocument>& created);

  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;
  // Releases the document held.
  ~CXmlDocument() = default;

  // Releases the document held and holds `document` instead (may be null).
  // With addRef the wrapper takes a reference of its own; without it, it
  // takes over a reference the caller owned.
  void Attach(IXMLDOMDocument* document, bool addRef);

  // The document held (no reference added); null when none.
  [[nodiscard]] IXMLDOMDocument* Document() const { return document_.Get(); }

  // Saves the held document to `fileName` (see IXMLDOMDocument::save: owner-only,
  // temporary name and rename). S_OK or the failing HRESULT.
  [[nodiscard]] HRESULT Save(const std::string& fileName) const;

  // The nodes the XPath `path` selects in the held document. On failure
  // `nodes` is left empty and a failing HRESULT returned.
  [[nodiscard]] HRESULT SelectNodes(const std::string& path,
                                    platform::com::ComPtr<IXMLDOMNodeList>& nodes) const;

  // Reads the text of the first child element of `node` named `name`.
  // No such child (or a null node): kNoChildElement, `text` untouched.
  // Otherwise the result of reading the element's text; `text` is set only
  // when that result is not negative.
  [[nodiscard]] static HRESULT GetChildText(IXMLDOMNode* node, const std::string& name,
                                            std::string& text);

 private:
  struct CreateKey {
    explicit CreateKey() = default;
  };

 public:
  // For Create only (the key cannot be made outside the class).
  CXmlDocument(CreateKey, platform::com::ComPtr<IXMLDOMDocument> document);

 private:
  platform::com::ComPtr<IXMLDOMDocument> document_;
};

}  // namespace framework
