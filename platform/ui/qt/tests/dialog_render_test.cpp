// Every dialog template of every deliverable's resource script, shown on
// screen: each control lies inside its dialog's client area, and a picture
// of each dialog is written (ORVEX_SCREENSHOT_DIR, else the build folder's
// artifacts/screenshots/<deliverable>/<dialog id>.png). The scripts are
// found when the test runs, so deliverables added later are covered too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/ui/afx.h"
#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "platform/ui/qt/window_view.h"

namespace platform::ui::qt {
namespace {

namespace fs = std::filesystem;

struct Script {
  std::string deliverable;  // the folder name below resources/
  fs::path path;
};

std::vector<Script> ResourceScripts() {
  std::vector<Script> scripts;
  for (const auto& folder : fs::directory_iterator(ORVEX_RESOURCES_DIR)) {
    if (!folder.is_directory())
      continue;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      if (file.path().extension() == ".rc")
        scripts.push_back({folder.path().filename().string(), file.path()});
    }
  }
  std::sort(scripts.begin(), scripts.end(),
            [](const Script& a, const Script& b) { return a.path < b.path; });
  return scripts;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A control outside the client area, as "<dialog> control <id> at x,y wxh".
std::vector<std::string> ControlsOutside(const WindowView& view, UINT dialogId) {
  std::vector<std::string> outside;
  const QRect client(QPoint(0, 0), view.size());
  for (const auto& [handle, control] : view.Controls()) {
    const QRect placed = control->Widget()->geometry();
    if (client.contains(placed))
      continue;
    std::ostringstream where;
    where << "dialog " << dialogId << " control " << control->Widget()->objectName().toStdString()
          << " at " << placed.x() << "," << placed.y() << " " << placed.width() << "x"
          << placed.height() << " outside " << client.width() << "x" << client.height();
    outside.push_back(where.str());
  }
  return outside;
}

TEST(DialogRender, EveryDialogOfEveryDeliverableFitsItsControlsAndIsPictured) {
  QtFrontEnd frontEnd;
  const std::vector<Script> scripts = ResourceScripts();
  ASSERT_FALSE(scripts.empty()) << "no resource scripts below " << ORVEX_RESOURCES_DIR;
  int pictured = 0;
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.path.string());
    const HINSTANCE module = resources::RegisterResourceModule(
        "render-test-" + script.deliverable + "-" + script.path.stem().string(),
        ReadText(script.path));
    ASSERT_NE(module, nullptr) << "the script does not parse";
    const resources::ResourceScript* parsed = resources::FindResources(module);
    ASSERT_NE(parsed, nullptr);
    for (const auto& [id, dialogTemplate] : parsed->dialogs) {
      const ResourceScope scope(module);
      CDialog dialog(id);
      ASSERT_TRUE(dialog.Create(id, nullptr)) << "dialog " << id;
      RunWindow window(dialog);
      window.show();
      QCoreApplication::processEvents();
      const WindowView* view = window.ActiveView();
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->Controls().size(), dialogTemplate.controls.size()) << "dialog " << id;
      for (const std::string& fault : ControlsOutside(*view, id))
        ADD_FAILURE() << fault;
      EXPECT_TRUE(tests::SaveScreenshot(window, script.deliverable, std::to_string(id)))
          << "picture of dialog " << id;
      ++pictured;
      dialog.DestroyWindow();
    }
  }
  EXPECT_GT(pictured, 0);
  EXPECT_TRUE(frontEnd.Errors().empty());
}

// A dialog of a one-dialog script, shown on screen for the life of the object.
class ShownDialog {
 public:
  ShownDialog(const std::string& moduleName, const char* script, UINT id)
      : scope_(resources::RegisterResourceModule(moduleName, script)), dialog_(id) {
    created_ = dialog_.Create(id, nullptr) != FALSE;
    if (created_) {
      window_.emplace(dialog_);
      window_->show();
    }
  }
  ~ShownDialog() {
    window_.reset();
    if (created_)
      dialog_.DestroyWindow();
  }
  ShownDialog(const ShownDialog&) = delete;
  ShownDialog& operator=(const ShownDialog&) = delete;

  [[nodiscard]] bool Shown() const { return window_.has_value(); }
  CDialog& Dialog() { return dialog_; }
  RunWindow& Window() { return *window_; }

 private:
  QtFrontEnd frontEnd_;
  ResourceScope scope_;
  CDialog dialog_;
  bool created_ = false;
  std::optional<RunWindow> window_;
};

// The check itself: a template whose control reaches past the dialog is caught.
TEST(DialogRender, AControlPastTheDialogsEdgeIsReported) {
  ShownDialog shown("render-test-outside", R"(
DIALOG 700 0 0 100 50
CAPTION "Too small"
FONT 9 "Arial"
CONTROL BUTTON 701 "Inside" 5 5 40 14
CONTROL GROUPBOX 702 "Frame" 0 0 100 50
CONTROL EDIT 703 "" 70 30 40 12
END
)",
                    700);
  ASSERT_TRUE(shown.Shown());
  const std::vector<std::string> outside = ControlsOutside(*shown.Window().ActiveView(), 700);
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_NE(outside[0].find("ctl-703"), std::string::npos) << outside[0];
}

TEST(DialogRender, EveryKindOfControlBecomesItsWidget) {
  ShownDialog shown("render-test-kinds", R"(
DIALOG 710 0 0 200 120
CONTROL EDIT 711 "one\ntwo" 5 5 80 30 MULTILINE
CONTROL EDIT 712 "single" 5 40 80 12 PASSWORD
CONTROL ICON 713 "" 100 5 20 20
CONTROL COMBOBOX 714 "" 100 40 60 80 DROPLIST
END
)",
                    710);
  ASSERT_TRUE(shown.Shown());
  RunWindow& window = shown.Window();
  auto* lines = window.findChild<QPlainTextEdit*>("ctl-711");
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->toPlainText(), "one\ntwo");
  auto* single = window.findChild<QLineEdit*>("ctl-712");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->echoMode(), QLineEdit::Password);
  EXPECT_NE(window.findChild<QLabel*>("ctl-713"), nullptr);
  auto* combo = window.findChild<QComboBox*>("ctl-714");
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->isEditable());
  EXPECT_LT(combo->height(), window.ActiveView()->height() / 2)
      << "the closed box is one line, not the dropped list's height";
  lines->setPlainText("three");
  EXPECT_EQ(shown.Dialog().GetDlgItem(711)->GetWindowText(), "three") << "typed into the control";
}

}  // namespace
}  // namespace platform::ui::qt
