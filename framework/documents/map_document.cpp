#include "framework/documents/map_document.h"

#include <climits>
#include <cstdlib>
#include <utility>

namespace framework {
namespace {

using platform::com::ComPtr;

// The C library's long conversion, kept to the range of the console's 32-bit
// long: leading blanks and a sign accepted, reading stops at the first
// non-digit, no digits give 0, values beyond the range give its limits.
LONG ToLong(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT32_MAX)
    return INT32_MAX;
  if (value < INT32_MIN)
    return INT32_MIN;
  return static_cast<LONG>(value);
}

// The first child element `name` of `parent`; false when there is none.
bool Child(IXMLDOMNode* parent, const char* name, ComPtr<IXMLDOMNode>& child) {
  return parent->selectSingleNode(name, child.Put()) == S_OK && child;
}

bool Attribute(IXMLDOMNode* element, const char* name, std::string& value) {
  return element->getAttribute(name, &value) == S_OK;
}

// The Domain or Submap elements below one element, waiting to be read.
struct PendingChildren {
  ComPtr<IXMLDOMNode> element;
  const char* childName;
  std::vector<MapSubmap>* into;
};

MapStatus ReadItems(ComPtr<IXMLDOMNode> root, std::vector<MapSubmap>& domains) {
  std::vector<PendingChildren> pending;
  pending.push_back({std::move(root), "Domain", &domains});
  while (!pending.empty()) {
    PendingChildren next = std::move(pending.back());
    pending.pop_back();
    ComPtr<IXMLDOMNodeList> list;
    if (FAILED(next.element->selectNodes(next.childName, list.Put())) || !list) {
      return MapStatus::kNoDocument;
    }
    std::vector<ComPtr<IXMLDOMNode>> elements;
    ComPtr<IXMLDOMNode> element;
    while (list->nextNode(element.Put()) == S_OK) {
      MapSubmap item;
      item.kind = next.into == &domains ? MapElementKind::kDomain : MapElementKind::kSubmap;
      std::string id;
      std::string type;
      if (!Attribute(element.Get(), "ID", id) || !Attribute(element.Get(), "Name", item.name) ||
          !Attribute(element.Get(), "Type", type)) {
        return MapStatus::kMissingAttribute;
      }
      item.id = ToLong(id);
      item.type = ToLong(type);
      next.into->push_back(std::move(item));
      elements.push_back(element);
    }
    // `next.into` is complete: pointers to its items stay valid from here on.
    for (std::size_t i = 0; i < elements.size(); ++i) {
      pending.push_back({std::move(elements[i]), "Submap", &(*next.into)[i].children});
    }
  }
  return MapStatus::kRead;
}

MapStatus Read(IXMLDOMDocument* document, MapPath path, ConsoleMap& map) {
  if (!document)
    return MapStatus::kNoDocument;
  ComPtr<IXMLDOMNode> operation;
  if (!Child(document, "Operation", operation))
    return MapStatus::kMissingOperation;
  ComPtr<IXMLDOMNode> aboveRoot = operation;
  if (path == MapPath::kOperationPxsRoot && !Child(operation.Get(), "PXS", aboveRoot)) {
    return MapStatus::kMissingPxs;
  }
  ComPtr<IXMLDOMNode> root;
  if (!Child(aboveRoot.Get(), "Root", root))
    return MapStatus::kMissingRoot;
  if (!Attribute(root.Get(), "ID", map.rootIdText))
    return MapStatus::kMissingAttribute;
  map.rootId = ToLong(map.rootIdText);
  return ReadItems(std::move(root), map.domains);
}

}  // namespace

MapReading ReadMapDocument(IXMLDOMDocument* document, MapPath path) {
  MapReading reading;
  reading.status = Read(document, path, reading.map);
  if (reading.status != MapStatus::kRead)
    reading.map = {};
  return reading;
}

}  // namespace framework
