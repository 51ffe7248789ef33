/*
 * Loads the console's map and shows it in an attached tree control. Attach must come before Fill.
 * Fill resets the pending selection, then LoadRoot requests and reads the map document, clears the
 * tree and inserts the root. InsertChildren adds the nested submaps with an explicit stack, and
 * ExpandAll opens every item. LoadRoot and InsertChildren record in itemToSelect_ the item whose
 * id matches the opened submap, and Fill selects it at the end.
 */
#include "framework/map_tree/map_tree_filler.h"

#include <utility>
#include <vector>

#include "framework/console_calls/console_calls.h"
#include "framework/documents/console_settings.h"
#include "platform/ui/message_box.h"

namespace framework {
namespace {

// The own-image type takes precedence over the element's kind; only other types are told apart as
// domain or submap.
int ImageOf(const MapSubmap& submap) {
  if (submap.type == kMapTypeWithOwnImage)
    return kMapImageOwnKind;
  return submap.kind == MapElementKind::kDomain ? kMapImageDomain : kMapImageSubmap;
}

}  // namespace

CMapTreeFiller::CMapTreeFiller(std::string settingsKey, LONG openedSubmapId)
    : settingsKey_(std::move(settingsKey)), openedSubmapId_(openedSubmapId) {}

void CMapTreeFiller::Attach(CTreeCtrl* tree) {
  tree_ = tree;
}

bool CMapTreeFiller::Fill() {
  // Cleared so a failed Fill never selects an item left over from an earlier fill.
  itemToSelect_ = nullptr;
  if (!tree_)
    return false;
  const HTREEITEM root = LoadRoot();
  if (!root)
    return false;
  ExpandAll(root);
  if (itemToSelect_)
    tree_->SelectItem(itemToSelect_);
  return true;
}

HTREEITEM CMapTreeFiller::LoadRoot() {
  const MapRequest request = RequestConsoleMap();
  if (request.outcome == MapRequest::Outcome::kFailedStatus) {
    // Returns before DeleteAllItems, so after a failing status the tree keeps what it showed.
    AfxMessageBox(request.errorText, MB_OK);
    return nullptr;
  }
  if (request.outcome != MapRequest::Outcome::kDocument)
    return nullptr;

  const MapReading reading = ReadMapDocument(request.document.Get());
  // Cleared before the status is checked, so a document that cannot be read leaves an empty tree.
  tree_->DeleteAllItems();
  // A document the console got wrong shows no map at all rather than part of it.
  if (reading.status != MapStatus::kRead)
    return nullptr;

  const ConsoleMap& map = reading.map;
  const HTREEITEM root = tree_->InsertItem(map.rootIdText);
  // An empty caption keeps the root's id text.
  if (const std::string caption = ReadRootCaption(settingsKey_); !caption.empty())
    tree_->SetItemText(root, caption);
  tree_->SetItemData(root, static_cast<DWORD_PTR>(map.rootId));
  tree_->SetItemState(root, TVIS_BOLD, TVIS_BOLD);
  // The root is checked before its children are inserted, so any matching item below it replaces
  // it as the choice.
  if (map.rootId == openedSubmapId_)
    itemToSelect_ = root;
  InsertChildren(root, map);
  return root;
}

void CMapTreeFiller::InsertChildren(HTREEITEM rootItem, const ConsoleMap& map) {
  // Depth first without recursion, however deep the submaps nest. An item is
  // compared with the opened id once its whole subtree has been inserted, so
  // the last match wins: an ancestor over its descendants, a later sibling
  // over an earlier one.
  struct Level {
    const std::vector<MapSubmap>* children;
    std::size_t next;
    HTREEITEM parent;
  };
  std::vector<Level> stack{{&map.domains, 0, rootItem}};
  while (!stack.empty()) {
    Level& level = stack.back();
    // All children of this level have been inserted, so its parent's subtree is complete.
    if (level.next == level.children->size()) {
      const HTREEITEM finished = level.parent;
      stack.pop_back();
      if (!stack.empty()) {
        // The owner is the entry the enclosing level advanced past when it pushed this level,
        // hence next - 1. For Parent(9) holding Child(9), Child's level finishes first and is
        // chosen, then Parent's level finishes and replaces it.
        const MapSubmap& owner = (*stack.back().children)[stack.back().next - 1];
        if (owner.id == openedSubmapId_)
          itemToSelect_ = finished;
      }
      continue;
    }
    const MapSubmap& child = (*level.children)[level.next++];
    const int image = ImageOf(child);
    const HTREEITEM item = tree_->InsertItem(child.name, image, image, level.parent);
    tree_->SetItemData(item, static_cast<DWORD_PTR>(child.id));
    // The child's own children are inserted next, before its later siblings, which gives
    // depth-first order.
    stack.push_back({&child.children, 0, item});
  }
}

void CMapTreeFiller::ExpandAll(HTREEITEM item) {
  // An explicit stack, so nesting depth never grows the call stack. Every item is expanded,
  // whether or not it has children.
  std::vector<HTREEITEM> pending{item};
  while (!pending.empty()) {
    const HTREEITEM next = pending.back();
    pending.pop_back();
    tree_->Expand(next, TVE_EXPAND);
    for (HTREEITEM child = tree_->GetChildItem(next); child;
         child = tree_->GetNextSiblingItem(child)) {
      pending.push_back(child);
    }
  }
}

}  // namespace framework
