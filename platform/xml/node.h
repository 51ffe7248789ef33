// Internal: node and node list objects.
#pragma once

#include <vector>

#include "platform/xml/dom.h"
#include "platform/xml/node_ref.h"

namespace platform::xml::detail {

// A new node object for `ref`, with one reference for the caller.
[[nodiscard]] HRESULT MakeNode(NodeRef ref, IXMLDOMNode** node);

// A new node list over `nodes` (all of `tree`), with one reference for the caller.
[[nodiscard]] HRESULT MakeNodeList(SharedTree tree, std::vector<pugi::xpath_node> nodes,
                                   IXMLDOMNodeList** list);

}  // namespace platform::xml::detail
