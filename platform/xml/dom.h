// The XML DOM as the system code knows it: documents, nodes and node lists as
// reference-counted COM objects, XPath selection, attributes, element text,
// load and save. Text is UTF-8 in std::string throughout.
//
// Objects
// - Every method that hands out an interface pointer has added a reference for
//   the caller, who releases it (ComPtr does). Every node and node list holds
//   the tree it was taken from, so a node stays valid after its document and
//   every other interface on it are released.
// - Loading replaces a document's tree. Nodes taken before stay valid and go
//   on showing the tree they were taken from.
// - Node lists are snapshots taken when the list is made.
// - Nodes carry no identity: two requests for the same node give two objects.
// - Objects are not thread-safe: one thread at a time uses a document and the
//   nodes taken from it. Reference counts may be changed from any thread.
//
// Errors
// - Nothing throws across these interfaces. Out pointers are set (to null or
//   empty on failure) whenever the method returns other than E_POINTER.
// - A path that is not an XPath expression, or one whose result is not a set
//   of nodes ("count(x)"), gives E_INVALIDARG.
//
// Parsing keeps elements, attributes, text and CDATA; comments, processing
// instructions and the XML declaration are dropped, text that is only
// white space is dropped. A document type declaration is skipped: no entity
// is expanded and nothing outside the document is read.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/com/unknown.h"

// Kinds of node, as get_nodeType reports them.
enum DOMNodeType : LONG {
  NODE_INVALID = 0,
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
  NODE_DOCUMENT_TYPE = 10,
};

struct IXMLDOMNodeList;

// One node of a document: an element, an attribute (selected by XPath, e.g.
// "@ID"), text, or the document itself.
struct IXMLDOMNode : IUnknown {
  // Element and attribute names as written; "#document", "#text",
  // "#cdata-section", "#comment" for the others.
  virtual HRESULT get_nodeName(std::string* name) = 0;
  virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
  // Text content: for an element or the document, the text of every text and
  // CDATA node below it in document order, joined; for an attribute its
  // value; for a text node its text.
  virtual HRESULT get_text(std::string* text) = 0;
  // S_OK with the value; S_FALSE with "" when the node is not an element or
  // has no attribute of that name (names compare exactly).
  virtual HRESULT getAttribute(const std::string& name, std::string* value) = 0;
  // The nodes the XPath expression selects from this node, in document order.
  virtual HRESULT selectNodes(const std::string& xpath, IXMLDOMNodeList** nodes) = 0;
  // The first of them in document order; S_FALSE with null when there is none.
  virtual HRESULT selectSingleNode(const std::string& xpath, IXMLDOMNode** node) = 0;
  // S_FALSE with null for the document itself and for attributes. The parent
  // of a document's top level nodes is a node for the document (it does not
  // answer IXMLDOMDocument).
  virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;
  // Every child node, in document order (none for an attribute).
  virtual HRESULT get_childNodes(IXMLDOMNodeList** children) = 0;
  // The node written as XML, without formatting or declaration.
  virtual HRESULT get_xml(std::string* xml) = 0;
};

struct IXMLDOMNodeList : IUnknown {
  virtual HRESULT get_length(LONG* length) = 0;
  // S_FALSE with null for an index outside 0..length-1.
  virtual HRESULT get_item(LONG index, IXMLDOMNode** node) = 0;
  // The node at the list's cursor, then advances it; S_FALSE with null past the
  // end. A new list's cursor is at its first node.
  virtual HRESULT nextNode(IXMLDOMNode** node) = 0;
  // Puts the cursor back on the first node.
  virtual HRESULT reset() = 0;
};

// A document. As a node it is the document node: get_text gives all of its
// text, selectNodes runs from the document.
struct IXMLDOMDocument : IXMLDOMNode {
  // Reads and parses the file. *ok TRUE and S_OK when it is a well-formed
  // document; else *ok FALSE, S_FALSE, and the document is empty.
  virtual HRESULT load(const std::string& path, BOOL* ok) = 0;
  // The same for a text.
  virtual HRESULT loadXML(const std::string& xml, BOOL* ok) = 0;
  // Writes the document as indented UTF-8 with an XML declaration. The file is
  // created owner-only (0600) under a temporary name in the same directory,
  // flushed to disk, then renamed over `path`: readers see the old file or the
  // new one, never a part, and a failed save leaves the old file as it was.
  // Failures: HRESULT_FROM_WIN32 of ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED
  // or ERROR_CANTWRITE.
  virtual HRESULT save(const std::string& path) = 0;
  // The top element; S_FALSE with null when the document is empty.
  virtual HRESULT get_documentElement(IXMLDOMNode** element) = 0;
};

inline constexpr IID IID_IXMLDOMNode =
    platform::com::MakeGuid("{FCFD6B4C-A897-499E-9881-F7156F46A6D3}");
inline constexpr IID IID_IXMLDOMNodeList =
    platform::com::MakeGuid("{B22BABA1-8082-4566-8211-450F12C96F84}");
inline constexpr IID IID_IXMLDOMDocument =
    platform::com::MakeGuid("{024307E1-2083-4362-A174-65E7F616AA7C}");

// The document class, version 4.0. Fixed: the system code creates it by this id.
inline constexpr CLSID CLSID_DOMDocument40 =
    platform::com::MakeGuid("{88D969C0-F192-11D4-A65F-0040963251E5}");

template <>
struct InterfaceId<IXMLDOMNode> {
  static constexpr const IID& value = IID_IXMLDOMNode;
};
template <>
struct InterfaceId<IXMLDOMNodeList> {
  static constexpr const IID& value = IID_IXMLDOMNodeList;
};
template <>
struct InterfaceId<IXMLDOMDocument> {
  static constexpr const IID& value = IID_IXMLDOMDocument;
};

namespace platform::xml {

// A new empty document, with one reference for the caller.
[[nodiscard]] HRESULT CreateDocument(IXMLDOMDocument** document);

// Makes CLSID_DOMDocument40 creatable through CoCreateInstance in this process
// by registering its class object (an in-process server: found by callers that
// ask for CLSCTX_INPROC_SERVER or CLSCTX_ALL) with CoRegisterClassObject.
// A program that lets code create documents by class id calls it once at
// start-up (the console host does; tests do in their set-up). Registering
// again while registered does nothing and succeeds. Thread-safe.
[[nodiscard]] HRESULT RegisterDomClass();

// Takes the registration back; documents already created stay valid.
// CO_E_OBJNOTREG when the class is not registered. Thread-safe.
[[nodiscard]] HRESULT RevokeDomClass();

}  // namespace platform::xml
