// Internal to the tree control: its items and their order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/basic_types.h"
#include "platform/ui/tree_items.h"

class CImageList;

namespace platform::ui::tree_detail {

struct Node {
  std::string text;
  int image = 0;
  int selectedImage = 0;
  UINT state = 0;  // TVIS_BOLD | TVIS_EXPANDED (selection is the tree's caret)
  DWORD_PTR data = 0;
  HTREEITEM parent = nullptr;  // null: top level
  std::vector<HTREEITEM> children;
};

// The item `step` places after `item` among `siblings`; null past either end
// or when `item` is not among them.
inline HTREEITEM Neighbour(const std::vector<HTREEITEM>& siblings, HTREEITEM item, int step) {
  const auto it = std::find(siblings.begin(), siblings.end(), item);
  if (it == siblings.end())
    return nullptr;
  const auto index = static_cast<int>(it - siblings.begin()) + step;
  return index >= 0 && index < static_cast<int>(siblings.size())
             ? siblings[static_cast<std::size_t>(index)]
             : nullptr;
}

struct TreeData {
  static constexpr int kDefaultItemHeight = 16;
  static constexpr UINT kDefaultIndent = 19;

  std::map<HTREEITEM, Node> nodes;
  std::vector<HTREEITEM> topLevel;
  std::uintptr_t lastHandle = 0;
  HTREEITEM selected = nullptr;
  int itemHeight = kDefaultItemHeight;
  UINT indent = kDefaultIndent;
  CImageList* images[3] = {};

  Node* Find(HTREEITEM item) {
    const auto it = nodes.find(item);
    return it == nodes.end() ? nullptr : &it->second;
  }
  const Node* Find(HTREEITEM item) const { return const_cast<TreeData*>(this)->Find(item); }
  std::vector<HTREEITEM>* SiblingsOf(HTREEITEM parent) {
    if (!parent)
      return &topLevel;
    Node* node = Find(parent);
    return node ? &node->children : nullptr;
  }
  // The item `step` places after `item` among its siblings; null past either
  // end, or for an item the tree does not hold.
  HTREEITEM SiblingOf(HTREEITEM item, int step) {
    const Node* node = Find(item);
    const std::vector<HTREEITEM>* siblings = node ? SiblingsOf(node->parent) : nullptr;
    return siblings ? Neighbour(*siblings, item, step) : nullptr;
  }
  int Depth(HTREEITEM item) const {
    int depth = 0;
    for (const Node* node = Find(item); node && node->parent; node = Find(node->parent))
      ++depth;
    return depth;
  }
  // Items whose ancestors are all expanded, in display order.
  void CollectVisible(const std::vector<HTREEITEM>& items, std::vector<HTREEITEM>& out) const {
    for (HTREEITEM item : items) {
      out.push_back(item);
      const Node* node = Find(item);
      if (node && (node->state & TVIS_EXPANDED))
        CollectVisible(node->children, out);
    }
  }
  std::vector<HTREEITEM> Visible() const {
    std::vector<HTREEITEM> out;
    CollectVisible(topLevel, out);
    return out;
  }
  void Erase(HTREEITEM item) {
    Node* node = Find(item);
    if (!node)
      return;
    for (HTREEITEM child : std::vector<HTREEITEM>(node->children))
      Erase(child);
    if (selected == item)
      selected = nullptr;
    nodes.erase(item);
  }
};

}  // namespace platform::ui::tree_detail
