/*
 * Implements each IXMLDOMNode method over a NodeRef, which pairs the shared tree with a pugixml
 * XPath node that is either an attribute or a tree node. Every operation checks for an attribute
 * first and treats it apart. Names and types of tree nodes come from the kNodeKinds table. Results
 * that are nodes or lists are built through MakeNode and MakeNodeList, always with the same tree,
 * which keeps it alive.
 */
#include "platform/xml/node_operations.h"

#include <exception>
#include <new>
#include <sstream>
#include <vector>

#include "platform/xml/node.h"

namespace platform::xml::detail {
namespace {

bool IsTextNode(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Text and CDATA below `top`, in document order. Walks without recursion so
// that deeply nested documents cannot exhaust the stack.
std::string DescendantText(const pugi::xml_node& top) {
  std::string text;
  // Depth-first: step down when there is a child; otherwise climb until some node has a next
  // sibling or the walk is back at top. For a<b>y</b> the text is "y"; for an element with no
  // children the loop never runs and the text is "".
  pugi::xml_node current = top.first_child();
  while (current) {
    if (IsTextNode(current))
      text += current.value();
    if (current.first_child()) {
      current = current.first_child();
      continue;
    }
    // Climbing stops at top, so the walk never leaves the subtree it was given.
    while (current != top && !current.next_sibling())
      current = current.parent();
    if (current == top)
      break;
    current = current.next_sibling();
  }
  return text;
}

std::string EscapeAttributeValue(const char* value) {
  std::string escaped;
  // Escapes the four characters that would break a double-quoted value; a single quote passes
  // through unchanged.
  for (const char* c = value; *c; ++c) {
    switch (*c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += *c;
    }
  }
  return escaped;
}

// Runs the XPath expression from `from`. pugixml reports a malformed
// expression, and a result that is not a node set, by throwing; nothing of
// that may leave the DOM.
HRESULT Evaluate(const NodeRef& from, const std::string& xpath,
                 std::vector<pugi::xpath_node>& selected) {
  try {
    const pugi::xpath_query query(xpath.c_str());
    // An expression that does not parse, or whose result is not a node set (such as "count(x)"),
    // gives E_INVALIDARG.
    if (!query || query.return_type() != pugi::xpath_type_node_set)
      return E_INVALIDARG;
    pugi::xpath_node_set set = query.evaluate_node_set(from.node);
    // Sorting puts nodes in document order, whatever order the axis produced them in.
    set.sort();
    selected.assign(set.begin(), set.end());
    return S_OK;
  } catch (const std::bad_alloc&) {
    // Memory failure is kept apart from bad expressions, which are caught on the next line.
    return E_OUTOFMEMORY;
  } catch (const std::exception&) {
    return E_INVALIDARG;
  }
}

// What the DOM calls each kind of parsed node; a null name means the node's
// own name (elements, processing instructions, the document type).
struct NodeKind {
  pugi::xml_node_type parsed;
  DOMNodeType type;
  const char* name;
};

constexpr NodeKind kNodeKinds[] = {
    {pugi::node_element, NODE_ELEMENT, nullptr},
    {pugi::node_document, NODE_DOCUMENT, "#document"},
    {pugi::node_pcdata, NODE_TEXT, "#text"},
    {pugi::node_cdata, NODE_CDATA_SECTION, "#cdata-section"},
    {pugi::node_comment, NODE_COMMENT, "#comment"},
    {pugi::node_pi, NODE_PROCESSING_INSTRUCTION, nullptr},
    {pugi::node_doctype, NODE_DOCUMENT_TYPE, nullptr},
};

// A linear search; a kind not in the table gives null, so NodeName falls back to the node's own
// name and NodeType gives NODE_INVALID.
const NodeKind* KindOf(pugi::xml_node_type parsed) {
  for (const auto& kind : kNodeKinds) {
    if (kind.parsed == parsed)
      return &kind;
  }
  return nullptr;
}

}  // namespace

HRESULT NodeName(const NodeRef& ref, std::string* name) {
  if (!name)
    return E_POINTER;
  if (const auto attribute = ref.node.attribute()) {
    *name = attribute.name();
    return S_OK;
  }
  const pugi::xml_node node = ref.node.node();
  const NodeKind* kind = KindOf(node.type());
  *name = kind && kind->name ? kind->name : node.name();
  return S_OK;
}

HRESULT NodeType(const NodeRef& ref, DOMNodeType* type) {
  if (!type)
    return E_POINTER;
  if (ref.node.attribute()) {
    *type = NODE_ATTRIBUTE;
    return S_OK;
  }
  const NodeKind* kind = KindOf(ref.node.node().type());
  *type = kind ? kind->type : NODE_INVALID;
  return S_OK;
}

HRESULT NodeText(const NodeRef& ref, std::string* text) {
  if (!text)
    return E_POINTER;
  if (const auto attribute = ref.node.attribute()) {
    *text = attribute.value();
    return S_OK;
  }
  const pugi::xml_node node = ref.node.node();
  // Elements and the document join the text of all their descendants; text and CDATA nodes give
  // their own value.
  if (node.type() == pugi::node_element || node.type() == pugi::node_document) {
    *text = DescendantText(node);
  } else {
    *text = node.value();
  }
  return S_OK;
}

HRESULT NodeAttribute(const NodeRef& ref, const std::string& name, std::string* value) {
  if (!value)
    return E_POINTER;
  // Cleared first, so every return other than E_POINTER leaves "" unless a value is found.
  value->clear();
  const pugi::xml_node node = ref.node.node();
  // Attribute references and anything that is not an element have no attributes, so they give
  // S_FALSE.
  if (ref.node.attribute() || node.type() != pugi::node_element)
    return S_FALSE;
  const pugi::xml_attribute attribute = node.attribute(name.c_str());
  if (!attribute)
    return S_FALSE;
  *value = attribute.value();
  return S_OK;
}

HRESULT SelectNodes(const NodeRef& ref, const std::string& xpath, IXMLDOMNodeList** nodes) {
  if (!nodes)
    return E_POINTER;
  *nodes = nullptr;
  std::vector<pugi::xpath_node> selected;
  if (const HRESULT hr = Evaluate(ref, xpath, selected); FAILED(hr))
    return hr;
  return MakeNodeList(ref.tree, std::move(selected), nodes);
}

HRESULT SelectSingleNode(const NodeRef& ref, const std::string& xpath, IXMLDOMNode** node) {
  if (!node)
    return E_POINTER;
  *node = nullptr;
  std::vector<pugi::xpath_node> selected;
  if (const HRESULT hr = Evaluate(ref, xpath, selected); FAILED(hr))
    return hr;
  if (selected.empty())
    return S_FALSE;
  // After the sort, the front of the list is the first match in document order.
  return MakeNode({ref.tree, selected.front()}, node);
}

HRESULT ParentNode(const NodeRef& ref, IXMLDOMNode** parent) {
  if (!parent)
    return E_POINTER;
  *parent = nullptr;
  if (ref.node.attribute())
    return S_FALSE;
  // A top-level node's parent is the document node; the document has none, so it gives S_FALSE.
  const pugi::xml_node up = ref.node.node().parent();
  if (!up)
    return S_FALSE;
  return MakeNode({ref.tree, pugi::xpath_node(up)}, parent);
}

HRESULT ChildNodes(const NodeRef& ref, IXMLDOMNodeList** children) {
  if (!children)
    return E_POINTER;
  *children = nullptr;
  std::vector<pugi::xpath_node> nodes;
  // An attribute gets an empty list with S_OK, not a failure.
  if (!ref.node.attribute()) {
    for (const pugi::xml_node child : ref.node.node().children())
      nodes.emplace_back(child);
  }
  return MakeNodeList(ref.tree, std::move(nodes), children);
}

HRESULT NodeXml(const NodeRef& ref, std::string* xml) {
  if (!xml)
    return E_POINTER;
  if (const auto attribute = ref.node.attribute()) {
    *xml = std::string(attribute.name()) + "=\"" + EscapeAttributeValue(attribute.value()) + "\"";
    return S_OK;
  }
  std::ostringstream out;
  // Printed raw, with no indentation and no declaration.
  ref.node.node().print(out, "", pugi::format_raw | pugi::format_no_declaration);
  *xml = out.str();
  return S_OK;
}

}  // namespace platform::xml::detail
