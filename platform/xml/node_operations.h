// Internal: the IXMLDOMNode methods, written once for node objects and for
// document objects (which are the document node). Each behaves as dom.h says
// for the method of the same name; out pointers are checked here.
#pragma once

#include <string>

#include "platform/xml/dom.h"
#include "platform/xml/node_ref.h"

namespace platform::xml::detail {

[[nodiscard]] HRESULT NodeName(const NodeRef& ref, std::string* name);
[[nodiscard]] HRESULT NodeType(const NodeRef& ref, DOMNodeType* type);
[[nodiscard]] HRESULT NodeText(const NodeRef& ref, std::string* text);
[[nodiscard]] HRESULT NodeAttribute(const NodeRef& ref, const std::string& name,
                                    std::string* value);
[[nodiscard]] HRESULT SelectNodes(const NodeRef& ref, const std::string& xpath,
                                  IXMLDOMNodeList** nodes);
[[nodiscard]] HRESULT SelectSingleNode(const NodeRef& ref, const std::string& xpath,
                                       IXMLDOMNode** node);
[[nodiscard]] HRESULT ParentNode(const NodeRef& ref, IXMLDOMNode** parent);
[[nodiscard]] HRESULT ChildNodes(const NodeRef& ref, IXMLDOMNodeList** children);
[[nodiscard]] HRESULT NodeXml(const NodeRef& ref, std::string* xml);

// Forwards every IXMLDOMNode method to the operations above, for the node
// that Ref() names at the time of the call.
template <class Interface>
class NodeMethods : public Interface {
 public:
  HRESULT get_nodeName(std::string* name) override { return NodeName(Ref(), name); }
  HRESULT get_nodeType(DOMNodeType* type) override { return NodeType(Ref(), type); }
  HRESULT get_text(std::string* text) override { return NodeText(Ref(), text); }
  HRESULT getAttribute(const std::string& name, std::string* value) override {
    return NodeAttribute(Ref(), name, value);
  }
  HRESULT selectNodes(const std::string& xpath, IXMLDOMNodeList** nodes) override {
    return SelectNodes(Ref(), xpath, nodes);
  }
  HRESULT selectSingleNode(const std::string& xpath, IXMLDOMNode** node) override {
    return SelectSingleNode(Ref(), xpath, node);
  }
  HRESULT get_parentNode(IXMLDOMNode** parent) override { return ParentNode(Ref(), parent); }
  HRESULT get_childNodes(IXMLDOMNodeList** children) override {
    return ChildNodes(Ref(), children);
  }
  HRESULT get_xml(std::string* xml) override { return NodeXml(Ref(), xml); }

 protected:
  virtual NodeRef Ref() const = 0;
};

}  // namespace platform::xml::detail
