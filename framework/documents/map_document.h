// Reading the console's map document into a plain tree, from which the map
// tree control is filled.
//
// The document: the top element Operation, its child PXS, its child Root
// (attribute ID: the root submap's id); the children of Root named Domain, and
// below every Domain nested Submap elements to any depth. Domain and Submap
// carry the attributes ID, Name and Type. Elements of other names, a Submap
// directly below Root and a Domain below a Domain or Submap are not part of
// the map.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/xml/dom.h"

namespace framework {

// The Type that marks a kind the tree draws with its own image.
inline constexpr LONG kMapTypeWithOwnImage = 7;

enum class MapElementKind { kDomain, kSubmap };

// A Domain or Submap element.
struct MapSubmap {
  MapElementKind kind = MapElementKind::kSubmap;
  LONG id = 0;                      // ID, read as the C library's long conversion reads it
  std::string name;                 // Name: the caption
  LONG type = 0;                    // Type, read the same way as ID
  std::vector<MapSubmap> children;  // its Submap elements, in document order
};

struct ConsoleMap {
  std::string rootIdText;          // Root's ID as written: the root's caption without a RootName
  LONG rootId = 0;                 // and its value
  std::vector<MapSubmap> domains;  // the Domain children of Root, in document order
};

enum class MapStatus {
  kRead,
  kNoDocument,  // null document, or the DOM failed while reading
  kMissingOperation,
  kMissingPxs,
  kMissingRoot,
  kMissingAttribute,  // Root without ID, or a Domain or Submap without ID, Name or Type
};

// Which elements lead to Root.
enum class MapPath {
  kOperationPxsRoot,  // Operation, PXS, Root: the feature plug-ins
  kOperationRoot,     // Operation, Root: readers that skip the PXS level
};

struct MapReading {
  MapStatus status = MapStatus::kNoDocument;
  // Filled only when status is kRead. Any error in the document makes the
  // whole document unreadable: nothing of it is shown, rather than a map that
  // silently lacks a branch.
  ConsoleMap map;
};

// Reads `document` (the caller keeps its reference; may be null). The reading
// itself does not recurse, however deep the Submap elements nest.
[[nodiscard]] MapReading ReadMapDocument(IXMLDOMDocument* document,
                                         MapPath path = MapPath::kOperationPxsRoot);

}  // namespace framework
