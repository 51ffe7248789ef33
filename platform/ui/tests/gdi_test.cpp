// Fonts, cursors, icons and image lists: what the window layer records for front ends.
#include <gtest/gtest.h>

#include "platform/ui/model.h"
#include "platform/ui/tests/controls_fixture.h"

namespace platform::ui::tests {
namespace {

// The fixture supplies dialog_ with its controls already created.
class GdiTest : public ControlsDialogTest {};

TEST_F(GdiTest, FontsCursorsAndIconsAreRecorded) {
  CFont bold;
  ASSERT_TRUE(bold.CreateFont(16, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, ANSI_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, "Arial"));
  // SetFont stores the CFont pointer and records its LOGFONT, which FontOf reads back.
  CWnd* label = dialog_.GetDlgItem(kLabel);
  label->SetFont(&bold);
  EXPECT_EQ(label->GetFont(), &bold);
  ASSERT_TRUE(FontOf(*label));
  EXPECT_EQ(FontOf(*label)->lfWeight, FW_BOLD);
  EXPECT_EQ(FontOf(*label)->lfHeight, 16);

  CWnd* edit = dialog_.GetDlgItem(kEdit);
  // WM_SETFONT carries only the raw handle, yet GetFont maps it back to the same CFont object.
  edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(bold.GetSafeHandle()), TRUE);
  EXPECT_EQ(edit->GetFont(), &bold);

  // The count only grows, so the test compares against its starting value: CWaitCursor and
  // IDC_APPSTARTING each add one, giving shown + 2.
  const int shown = WaitCursorShowCount();
  {
    CWaitCursor wait;
    EXPECT_TRUE(IsWaitCursorShown());
  }
  EXPECT_FALSE(IsWaitCursorShown());
  SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
  EXPECT_TRUE(IsWaitCursorShown());
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  EXPECT_FALSE(IsWaitCursorShown());
  EXPECT_EQ(WaitCursorShowCount(), shown + 2);

  // DescribeIcon recovers the resource id and module name from the icon handle.
  const HICON icon = LoadIcon(TestModule(), MAKEINTRESOURCE(206));
  dialog_.SetIcon(icon, TRUE);
  EXPECT_EQ(DescribeIcon(dialog_.GetIcon(TRUE)).id, 206u);
  EXPECT_EQ(DescribeIcon(dialog_.GetIcon(TRUE)).module, "ui-test-module");

  CImageList images;
  ASSERT_TRUE(images.Create(202, 16, 1, RGB(255, 255, 255)));
  EXPECT_EQ(images.BitmapId(), 202u);
  EXPECT_EQ(images.MaskColour(), RGB(255, 255, 255));
}

}  // namespace
}  // namespace platform::ui::tests
