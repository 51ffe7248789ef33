// CMapTreeFiller: fills a page's tree control with the console's map (the
// root submap, its domains and their nested submaps, each item carrying its
// submap id as item data) and selects the submap the console last reported
// as opened.
//
// Used on the UI thread that owns the tree. The filler does not own the tree;
// the tree must outlive every Fill.
#pragma once

#include <string>

#include "framework/documents/map_document.h"
#include "platform/ui/tree_ctrl.h"

namespace framework {

// Image list indexes of the map tree.
inline constexpr int kMapImageRoot = 0;
inline constexpr int kMapImageSubmap = 1;
inline constexpr int kMapImageDomain = 2;
inline constexpr int kMapImageOwnKind = 4;  // any item whose Type is kMapTypeWithOwnImage

class CMapTreeFiller {
 public:
  // `settingsKey`: where the root's caption (RootName) is read; `openedSubmapId`:
  // the submap to select.
  CMapTreeFiller(std::string settingsKey, LONG openedSubmapId);

  // Remembers the tree to fill.
  void Attach(CTreeCtrl* tree);

  // Fills the tree from the console's map, expands every item and selects the
  // item of the opened submap (the last one that carries its id; none when no
  // item does). Selecting does not notify the page. False when the map could
  // not be loaded: after a failing map status the console's error text has
  // been shown in a message box and the tree is unchanged; after a map
  // document that lacks a required element or attribute the tree is empty.
  [[nodiscard]] bool Fill();

 private:
  HTREEITEM LoadRoot();
  void InsertChildren(HTREEITEM rootItem, const ConsoleMap& map);
  void ExpandAll(HTREEITEM item);

  std::string settingsKey_;
  LONG openedSubmapId_;
  CTreeCtrl* tree_ = nullptr;
  HTREEITEM itemToSelect_ = nullptr;
};

}  // namespace framework
