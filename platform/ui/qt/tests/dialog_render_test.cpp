// Every dialog template of every deliverable's resource script, shown on
// screen: each control lies inside its dialog's client area and inside the
// group box it stands in (below its title, also in the pages' bold caption
// font), each label's text fits its rectangle in the font the front end
// draws it with (a face of Arial's metrics), and a picture of each dialog is
// written (ORVEX_SCREENSHOT_DIR, else the build folder's
// artifacts/screenshots/<deliverable>/<dialog id>.png). The scripts are
// found when the test runs, so deliverables added later are covered too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/ui/afx.h"
#include "platform/ui/model.h"
#include "platform/ui/qt/dialog_metrics.h"
#include "platform/ui/qt/group_frame.h"
#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "platform/ui/qt/window_view.h"

namespace platform::ui::qt {
namespace {

namespace fs = std::filesystem;

// FONT 9 "Arial" at 96 pixels per inch, and the feature pages' bold caption font.
constexpr int kTemplateFontPixels = 12;
constexpr int kCaptionFontPixels = 16;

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

std::string Where(const QWidget& widget) {
  const QRect placed = widget.geometry();
  std::ostringstream where;
  where << widget.objectName().toStdString() << " at " << placed.x() << "," << placed.y() << " "
        << placed.width() << "x" << placed.height();
  return where.str();
}

// What a user would see go wrong in a shown dialog, one line per fault:
// - a control that reaches past the dialog's client area;
// - a label whose text, wrapped at word breaks in its font, needs more room
//   than its rectangle (a line cut off, or a word wider than the label);
// - a control standing in a group box (its centre inside the box) that
//   leaves the box's inside: crosses an edge or the title.
// GCC 12 at -O3 takes the QWidget private data pointer that Qt's inline
// isHidden() reads for one that may be null, which it never is.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
std::vector<std::string> LayoutFaults(const WindowView& view, UINT dialogId) {
  std::vector<std::string> faults;
  const auto fault = [&](const std::string& what) {
    faults.push_back("dialog " + std::to_string(dialogId) + ": " + what);
  };
  const QRect client(QPoint(0, 0), view.size());
  std::vector<const GroupFrame*> groups;
  for (const auto& [handle, control] : view.Controls()) {
    const QWidget& widget = *control->Widget();
    if (widget.isHidden())
      continue;
    if (!client.contains(widget.geometry())) {
      fault(Where(widget) + " outside " + std::to_string(client.width()) + "x" +
            std::to_string(client.height()));
    }
    if (const auto* group = dynamic_cast<const GroupFrame*>(&widget))
      groups.push_back(group);
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (label && !label->text().isEmpty()) {
      // A text that ends in line breaks ends in empty lines, which draw
      // nothing: they need no room.
      QString text = label->text();
      while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
      const QRect needed = label->fontMetrics().boundingRect(
          QRect(0, 0, label->width(), std::numeric_limits<int>::max() / 2), Qt::TextWordWrap, text);
      if (needed.width() > label->width() || needed.height() > label->height()) {
        fault(Where(widget) + " \"" + label->text().toStdString() + "\" needs " +
              std::to_string(needed.width()) + "x" + std::to_string(needed.height()));
      }
    }
  }
  for (const GroupFrame* group : groups) {
    const QRect box = group->geometry();
    const QRect inside = group->InsideArea().translated(box.topLeft());
    for (const auto& [handle, control] : view.Controls()) {
      const QWidget& widget = *control->Widget();
      if (&widget == group || widget.isHidden() || !box.contains(widget.geometry().center()))
        continue;
      if (!inside.contains(widget.geometry())) {
        fault(Where(widget) + " leaves group box " + Where(*group) + " \"" +
              group->Title().toStdString() + "\"");
      }
    }
  }
  return faults;
}
#pragma GCC diagnostic pop

TEST(DialogRender, EveryDialogOfEveryDeliverableFitsItsControlsAndIsPictured) {
  QtFrontEnd frontEnd;
  // The templates' face shows in a face of its metrics (scripts/install-deps.sh
  // installs it): the texts then take the room the templates gave them.
  LOGFONT arial;
  std::strncpy(arial.lfFaceName, "Arial", LF_FACESIZE - 1);
  arial.lfHeight = -kTemplateFontPixels;
  const QString face = QFontInfo(FontFromDescription(arial)).family();
  EXPECT_TRUE(face == "Arial" || face == "Liberation Sans" || face == "Arimo")
      << "Arial is shown in " << face.toStdString() << ", whose metrics differ";
  CFont captionFont;
  ASSERT_TRUE(captionFont.CreateFont(kCaptionFontPixels, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                     ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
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
      for (const std::string& fault : LayoutFaults(*view, id))
        ADD_FAILURE() << fault;
      EXPECT_TRUE(tests::SaveScreenshot(window, script.deliverable, std::to_string(id)))
          << "picture of dialog " << id;
      // The feature pages give their group boxes' titles a bold caption font:
      // the first rows clear those titles too.
      for (CWnd* child : ChildrenOf(dialog)) {
        if (child->UiKind() == WindowKind::kGroupBox)
          child->SetFont(&captionFont);
      }
      window.Sync();
      for (const std::string& fault : LayoutFaults(*view, id))
        ADD_FAILURE() << fault << " (bold group titles)";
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

// The checks themselves: each fault of a small template is caught, and only
// that one.
TEST(DialogRender, EachLayoutFaultOfATemplateIsReported) {
  struct Case {
    const char* what;
    const char* controls;  // template lines inside a 200x80 dialog
    const char* faulty;    // the object name of the faulty control
  };
  const Case cases[] = {
      {"past the dialog's edge", R"(CONTROL EDIT 703 "" 170 30 40 12)", "ctl-703"},
      {"a label's second line cut off",
       R"(CONTROL STATIC 704 "Threshold (512-1024000) for every port" 10 30 60 10)", "ctl-704"},
      {"a word wider than its label", R"(CONTROL STATIC 705 "Threshold" 10 20 12 15)", "ctl-705"},
      {"across a group box's title", R"(CONTROL EDIT 706 "" 20 42 40 12)", "ctl-706"},
      {"across a group box's side", R"(CONTROL EDIT 707 "" 150 55 40 12)", "ctl-707"},
  };
  UINT id = 720;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const std::string script = "DIALOG " + std::to_string(id) +
                               " 0 0 200 80\nFONT 9 \"Arial\"\n"
                               "CONTROL GROUPBOX 701 \"Frame\" 5 40 170 35\n"
                               "CONTROL STATIC 702 \"Fits on one line\" 10 55 80 10\n" +
                               std::string(test.controls) + "\nEND\n";
    ShownDialog shown("render-test-fault-" + std::to_string(id), script.c_str(), id);
    ASSERT_TRUE(shown.Shown());
    const std::vector<std::string> faults = LayoutFaults(*shown.Window().ActiveView(), id);
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find(test.faulty), std::string::npos) << faults[0];
    ++id;
  }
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
