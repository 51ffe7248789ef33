// The tree control: structure, geometry, the user's presses and keys.
#include <gtest/gtest.h>

#include "platform/ui/model.h"
#include "platform/ui/tests/controls_fixture.h"

namespace platform::ui::tests {
namespace {

class TreeTest : public ControlsDialogTest {
 protected:
  // Builds Root > Domain > {First, Submap}. TVI_FIRST puts First ahead of Submap, which was
  // inserted earlier. Both parents are expanded, so all four rows show.
  TreeTest() {
    tree().ModifyStyle(0, TVS_LINESATROOT);
    root_ = tree().InsertItem("Root");
    domain_ = tree().InsertItem("Domain", 2, 2, root_);
    submap_ = tree().InsertItem("Submap", 1, 1, domain_);
    tree().InsertItem("First", 1, 1, domain_, TVI_FIRST);
    tree().Expand(root_, TVE_EXPAND);
    tree().Expand(domain_, TVE_EXPAND);
    // Setup itself may log events; clearing them leaves each test only its own.
    dialog_.events.clear();
  }
  CTreeCtrl& tree() { return dialog_.m_tree; }
  // TRUE asks for the label's rectangle alone, so its centre hits TVHT_ONITEMLABEL.
  CPoint LabelCentre(HTREEITEM item) {
    CRect rect;
    EXPECT_TRUE(tree().GetItemRect(item, &rect, TRUE));
    return rect.CenterPoint();
  }
  HTREEITEM root_;
  HTREEITEM domain_;
  HTREEITEM submap_;
};

// The parent records the selection it sees at the click notification. "Root" there proves the
// click was reported before the selection moved to Submap.
TEST_F(TreeTest, ClickIsToldBeforeTheSelectionMoves) {
  tree().SelectItem(root_);
  dialog_.events.clear();
  ASSERT_TRUE(PressMouse(tree(), LabelCentre(submap_)));
  EXPECT_EQ(dialog_.events, (std::vector<std::string>{"tree click", "tree selected Submap"}));
  EXPECT_EQ(dialog_.treeSelectionAtClick, "Root");
  EXPECT_EQ(tree().GetSelectedItem(), submap_);
}

TEST_F(TreeTest, StructureAndGeometry) {
  EXPECT_EQ(tree().GetCount(), 4u);
  const HTREEITEM first = tree().GetChildItem(domain_);
  EXPECT_EQ(tree().GetItemText(first), "First");
  EXPECT_EQ(tree().GetNextSiblingItem(first), submap_);
  EXPECT_EQ(tree().GetParentItem(submap_), domain_);
  EXPECT_EQ(tree().GetParentItem(root_), nullptr);

  // Rows of 16 px: Root, Domain, First, Submap.
  UINT flags = 0;
  // Submap is the fourth row, index 3, so y = 50 falls inside it. At x = 1 the hit lands in the
  // indent, and y = 66 lies below the last row.
  EXPECT_EQ(tree().HitTest(CPoint(LabelCentre(submap_).x, 3 * 16 + 2), &flags), submap_);
  EXPECT_EQ(flags, TVHT_ONITEMLABEL);
  EXPECT_EQ(tree().HitTest(CPoint(1, 3 * 16 + 2), &flags), submap_);
  EXPECT_EQ(flags, TVHT_ONITEMINDENT);
  EXPECT_EQ(tree().HitTest(CPoint(5, 4 * 16 + 2), &flags), nullptr);
  EXPECT_EQ(flags, TVHT_NOWHERE);

  // The +/- button of Domain collapses it: its children leave the rows.
  const int buttonX = 2 * static_cast<int>(tree().GetIndent()) - 5;
  EXPECT_EQ(tree().HitTest(CPoint(buttonX, 16 + 2), &flags), domain_);
  EXPECT_EQ(flags, TVHT_ONITEMBUTTON);
  ASSERT_TRUE(PressMouse(tree(), CPoint(buttonX, 16 + 2)));
  EXPECT_EQ(tree().GetItemState(domain_, TVIS_EXPANDED), 0u);
  CRect hidden;
  EXPECT_FALSE(tree().GetItemRect(submap_, &hidden, TRUE));
  // Pressing the button collapses Domain without selecting it, so nothing becomes selected.
  EXPECT_EQ(tree().GetSelectedItem(), nullptr);

  tree().SetItemState(root_, TVIS_BOLD, TVIS_BOLD);
  EXPECT_EQ(tree().GetItemState(root_, TVIS_BOLD), TVIS_BOLD);
  tree().SelectItem(submap_);  // selecting opens the ancestors
  EXPECT_NE(tree().GetItemState(domain_, TVIS_EXPANDED), 0u);
  // Deleting Domain also removes First and the selected Submap. That clears the selection and
  // leaves only Root.
  ASSERT_TRUE(tree().DeleteItem(domain_));
  EXPECT_EQ(tree().GetSelectedItem(), nullptr);
  EXPECT_EQ(tree().GetCount(), 1u);
  EXPECT_EQ(tree().InsertItem("orphan", submap_), nullptr);  // a deleted parent
}

// VK_DOWN moves the selection to the next visible row, from Root to Domain, and the parent logs
// the change.
TEST_F(TreeTest, KeysAndTheDriverPath) {
  tree().SelectItem(root_);
  ASSERT_TRUE(PressKey(tree(), VK_DOWN));
  EXPECT_EQ(tree().GetSelectedItem(), domain_);
  EXPECT_EQ(dialog_.events.back(), "tree selected Domain");
}

}  // namespace
}  // namespace platform::ui::tests
