/*
 * Mirrors a CTreeCtrl model into a QTreeWidget and maps presses on the widget back to points of
 * the model's own geometry. SyncContent takes a depth-first snapshot of every item and returns
 * early when neither the snapshot nor the selection changed. It rebuilds the widget only when item
 * handles or depths differ; otherwise it updates bold, text, expansion and selection in place.
 * Each widget item keeps its model handle in its user-role data, and ItemViewInput calls SpotOf to
 * turn a screen position into a model point.
 */
#include "platform/ui/qt/tree_view.h"

#include <QTreeWidget>
#include <optional>
#include <vector>

#include "platform/ui/qt/item_view_input.h"
#include "platform/ui/tree_ctrl.h"

namespace platform::ui::qt {
namespace {

// One item as the model has it; defaulted equality lets a whole snapshot be compared with the
// previous one in one step.
struct ItemShot {
  HTREEITEM item = nullptr;
  int depth = 0;
  QString text;
  bool bold = false;
  bool expanded = false;
  friend bool operator==(const ItemShot&, const ItemShot&) = default;
};

// Depth first, every item (the screen tree mirrors the whole control).
void Collect(const CTreeCtrl& tree, HTREEITEM item, int depth, std::vector<ItemShot>& out) {
  // Each sibling is followed at once by its whole subtree, so an item's parent is always the
  // nearest earlier entry one level shallower, which Rebuild relies on.
  for (; item; item = tree.GetNextSiblingItem(item)) {
    out.push_back({item, depth, QString::fromStdString(tree.GetItemText(item)),
                   tree.GetItemState(item, TVIS_BOLD) != 0,
                   tree.GetItemState(item, TVIS_EXPANDED) != 0});
    Collect(tree, tree.GetChildItem(item), depth + 1, out);
  }
}

HTREEITEM HandleOf(const QTreeWidgetItem* item) {
  // Reads back the handle Rebuild stored as an integer; a null item gives a null handle.
  return item ? reinterpret_cast<HTREEITEM>(item->data(0, Qt::UserRole).value<quintptr>())
              : nullptr;
}

class TreeView : public ControlView {
 public:
  TreeView(CWnd& control, QWidget* parent)
      : ControlView(control, new QTreeWidget(parent)),
        input_(tree(), control.m_hWnd,
               [this](CWnd& model, QPoint at) { return SpotOf(model, at); }) {
    tree().setHeaderHidden(true);
    // Tab leaves the tree for the next control, as in any dialog.
    tree().setTabKeyNavigation(false);
    tree().setSelectionMode(QAbstractItemView::SingleSelection);
    tree().setExpandsOnDoubleClick(false);
  }

 protected:
  void SyncContent(CWnd& control, const DialogMetrics&) override {
    auto* model = dynamic_cast<CTreeCtrl*>(&control);
    if (!model)
      return;
    std::vector<ItemShot> shot;
    Collect(*model, model->GetRootItem(), 0, shot);
    const HTREEITEM selected = model->GetSelectedItem();
    // Nothing to do when the items and the selection are as last synced.
    if (shot == shot_ && selected == selected_)
      return;
    // The widget's signals stay blocked while the model's state is copied in, so none of these
    // changes is reported by the widget as a change of its own.
    const QSignalBlocker quiet(&tree());
    // Same handles at the same depths in the same order mean the widget items still line up with
    // the snapshot by index, so only their looks need updating.
    if (!SameItems(shot))
      Rebuild(shot);
    for (std::size_t i = 0; i < shot.size(); ++i) {
      QTreeWidgetItem* item = items_[i];
      QFont font = item->font(0);
      if (font.bold() != shot[i].bold) {
        font.setBold(shot[i].bold);
        item->setFont(0, font);
      }
      if (item->text(0) != shot[i].text)
        item->setText(0, shot[i].text);
      if (item->isExpanded() != shot[i].expanded)
        item->setExpanded(shot[i].expanded);
      // Only the item whose handle equals the model's selection is selected; a null selection
      // deselects every item.
      const bool isSelected = shot[i].item == selected;
      if (item->isSelected() != isSelected)
        item->setSelected(isSelected);
      if (isSelected)
        tree().setCurrentItem(item);
    }
    shot_ = std::move(shot);
    selected_ = selected;
  }

 private:
  QTreeWidget& tree() const { return *static_cast<QTreeWidget*>(Widget()); }

  bool SameItems(const std::vector<ItemShot>& shot) const {
    if (shot.size() != shot_.size())
      return false;
    for (std::size_t i = 0; i < shot.size(); ++i) {
      if (shot[i].item != shot_[i].item || shot[i].depth != shot_[i].depth)
        return false;
    }
    return true;
  }

  void Rebuild(const std::vector<ItemShot>& shot) {
    tree().clear();
    items_.clear();
    std::vector<QTreeWidgetItem*> parents;
    for (const ItemShot& row : shot) {
      // `parents` holds the chain of open ancestors; cutting it to the row's depth leaves the
      // parent at its back. E.g. depths 0, 1, 1, 0: both depth-1 rows hang under the first row,
      // and the last row empties the chain and goes to the top level.
      parents.resize(static_cast<std::size_t>(row.depth));
      auto* item =
          parents.empty() ? new QTreeWidgetItem(&tree()) : new QTreeWidgetItem(parents.back());
      item->setText(0, row.text);
      item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(row.item)));
      items_.push_back(item);
      parents.push_back(item);
    }
  }

  // The spot of the control's own geometry that matches a screen press: the
  // item's label, or its +/- button when the press is left of the label.
  static CPoint ModelPoint(const CTreeCtrl& model, HTREEITEM item, bool onButton) {
    CRect label;
    // Without an item or its label rectangle, it points below all rows: with 5 items of height 16
    // that is (1, 81).
    if (!item || !model.GetItemRect(item, &label, TRUE)) {
      const int rows = static_cast<int>(model.GetCount());
      return CPoint(1, rows * static_cast<int>(model.GetItemHeight()) + 1);
    }
    if (onButton) {
      // Scans left of the label along its middle line for the first x at which the model's hit
      // test reports this item's button; if there is none, the label's centre is used.
      for (int x = 0; x < label.left; ++x) {
        UINT flags = 0;
        if (model.HitTest(CPoint(x, label.CenterPoint().y), &flags) == item &&
            (flags & TVHT_ONITEMBUTTON))
          return CPoint(x, label.CenterPoint().y);
      }
    }
    return label.CenterPoint();
  }

  std::optional<CPoint> SpotOf(CWnd& control, QPoint at) const {
    auto* model = dynamic_cast<CTreeCtrl*>(&control);
    if (!model)
      return std::nullopt;
    QTreeWidgetItem* item = tree().itemAt(at);
    // A press left of the item's drawn rectangle counts as a press on its expand button.
    const bool onButton = item && at.x() < tree().visualItemRect(item).left();
    return ModelPoint(*model, HandleOf(item), onButton);
  }

  std::vector<ItemShot> shot_;
  std::vector<QTreeWidgetItem*> items_;
  HTREEITEM selected_ = nullptr;
  ItemViewInput input_;
};

}  // namespace

std::unique_ptr<ControlView> MakeTreeView(CWnd& control, QWidget* parent) {
  return std::make_unique<TreeView>(control, parent);
}

}  // namespace platform::ui::qt
