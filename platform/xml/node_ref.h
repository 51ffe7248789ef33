// Internal: what a node object refers to. Not part of the DOM's interface.
#pragma once

#include <memory>
#include <pugixml.hpp>

namespace platform::xml::detail {

// A parsed tree, shared by its document object and every node and node list
// taken from it, so that each of them keeps the tree alive.
using SharedTree = std::shared_ptr<pugi::xml_document>;

// A node of a tree: an element, text, the document node, or an attribute.
struct NodeRef {
  SharedTree tree;
  pugi::xpath_node node;
};

}  // namespace platform::xml::detail
