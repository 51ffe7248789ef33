// The map tree filled from the console stand-in's map, in a dialog run
// through the scripted front end.
#include "framework/map_tree/map_tree_filler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/services/console_services.h"
#include "platform/registry/registry.h"
#include "platform/resources/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "platform/xml/dom.h"
#include "testing/support/temp_dir.h"

namespace framework {
namespace {

using platform::ui::ModalDriver;
using platform::ui::ScriptedFrontEnd;
using platform::ui::TreeItemView;

// These ids match the script: the tree control is 100 and the dialog is 300.
constexpr int kTreeId = 100;
constexpr UINT kDialogId = 300;
// The key the filler reads RootName from; SetRootName writes under it in HKEY_CURRENT_USER.
constexpr const char* kSettingsKey = "Software\\Ambrel\\OrvexNMS\\Settings";
// The dialog holds the tree and a Cancel button, id 2, which PressCancel uses to end the modal
// run.
constexpr const char* kScript =
    "DIALOG 300 0 0 200 200\n"
    "CAPTION \"Map\"\n"
    "CONTROL TREE 100 \"\" 0 0 200 180 HASBUTTONS HASLINES LINESATROOT SHOWSELALWAYS\n"
    "CONTROL BUTTON 2 \"Cancel\" 150 185 40 12\n"
    "END\n";

HINSTANCE TestResources() {
  // A function-local static, so the script is registered once per process however many tests run.
  static const HINSTANCE instance =
      platform::resources::RegisterResourceModule("MapTreeTest", kScript);
  return instance;
}

// Operation/PXS/Root around `inside`.
std::string Map(const std::string& rootId, const std::string& inside) {
  return "<Operation><PXS><Root ID=\"" + rootId + "\">" + inside + "</Root></PXS></Operation>";
}

std::string Element(const char* name, int id, const std::string& caption, int type,
                    const std::string& inside = "") {
  // Builds an element with ID, Name and Type attributes around `inside`. The caption is inserted
  // as is.
  return std::string("<") + name + " ID=\"" + std::to_string(id) + "\" Name=\"" + caption +
         "\" Type=\"" + std::to_string(type) + "\">" + inside + "</" + name + ">";
}

// What one fill showed.
struct Filled {
  // result is Fill's return value, items are the tree's items in display order with their depth,
  // and selection is the selected item's text ("" when nothing is selected).
  bool result = false;
  std::vector<TreeItemView> items;
  std::string selection;
};

// Every item with children is expanded.
void ExpectFullyExpanded(const Filled& filled, const std::string& what) {
  // Items come in display order with depths, so an item has children exactly when the next item is
  // deeper. The last item is skipped, and an empty list runs no iteration.
  for (std::size_t i = 0; i + 1 < filled.items.size(); ++i) {
    const bool hasChildren = filled.items[i + 1].depth > filled.items[i].depth;
    EXPECT_TRUE(!hasChildren || filled.items[i].expanded) << what << ": " << filled.items[i].text;
  }
}

class MapTreeFiller : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::registry::SetSettingsDirectory(settings_.Path());
    ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
    ASSERT_TRUE(TestResources());
    console_.emplace(console::ConsoleData{});
  }
  void TearDown() override {
    // Teardown runs in reverse: the console goes before the DOM class is revoked and the settings
    // directory reset.
    console_.reset();
    (void)platform::xml::RevokeDomClass();
    platform::registry::SetSettingsDirectory("");
  }

  void ServeMap(const std::string& xml, LONG status = 1) {
    console_->Update([&](console::ConsoleData& d) {
      d.mapXml = xml;
      d.mapStatus = status;
      // Each served status gets an error text, so a failing fill shows "map error N".
      d.errorTexts[status] = "map error " + std::to_string(status);
    });
  }

  static void SetRootName(const std::string& name) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(
        RegSetValueExA(key, "RootName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                       static_cast<DWORD>(name.size() + 1)),
        ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // Runs `fills` fills of one tree in one dialog, with `openedId`.
  std::vector<Filled> FillTimes(LONG openedId, int fills,
                                const std::function<void(int)>& beforeFill = nullptr) {
    std::vector<Filled> seen;
    // Every fill runs in one modal dialog on the same tree control, so a later fill sees what an
    // earlier one left. beforeFill(i) runs before fill i, letting a test serve another map. Each
    // fill uses a new filler.
    ui_.ExpectModal([&](ModalDriver& run) {
      auto* tree = run.ControlAs<CTreeCtrl>(kTreeId);
      ASSERT_NE(tree, nullptr);
      for (int i = 0; i < fills; ++i) {
        if (beforeFill)
          beforeFill(i);
        CMapTreeFiller filler(kSettingsKey, openedId);
        filler.Attach(tree);
        Filled filled;
        filled.result = filler.Fill();
        filled.items = run.TreeItems(kTreeId);
        filled.selection = run.TreeSelection(kTreeId);
        seen.push_back(std::move(filled));
      }
      EXPECT_TRUE(run.PressCancel());
    });
    CDialog dialog(kDialogId);
    dialog.SetTemplateInstance(TestResources());
    (void)dialog.DoModal();
    // The stream operand is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(ui_.Errors().empty()) << ui_.Errors().front();
    return seen;
  }

  Filled FillOnce(LONG openedId) {
    auto seen = FillTimes(openedId, 1);
    // If the modal driver never ran, a default Filled with result false comes back.
    return seen.empty() ? Filled{} : seen.front();
  }

  testing_support::TempDir settings_;
  std::optional<console::ConsoleServicesHost> console_;
  ScriptedFrontEnd ui_;
};

TEST_F(MapTreeFiller, ShowsRootDomainsAndNestedSubmapsExpanded) {
  // Stray, Inner and Other must not appear, while Outer appears without its nested Domain. Type 7
  // items (Building B, Remote) are expected to show image 4 whatever their kind.
  ServeMap(
      Map("0", Element("Domain", 1, "Campus", 3,
                       Element("Submap", 2, "Building A", 3) +
                           Element("Submap", 3, "Building B", 7, Element("Submap", 4, "Lab", 3))) +
                   Element("Domain", 5, "Remote", 7) +
                   // not part of the map: a Submap right below Root, a
                   // Domain below a Domain, an unknown element
                   Element("Submap", 6, "Stray", 3) +
                   Element("Domain", 8, "Outer", 3, Element("Domain", 9, "Inner", 3)) +
                   "<Other ID=\"10\" Name=\"x\" Type=\"3\"/>"));
  const Filled filled = FillOnce(-1);
  ASSERT_TRUE(filled.result);
  struct Expected {
    int depth;
    const char* text;
    int image;
    DWORD_PTR data;
  };
  // The root shows its id text "0" with image 0 and data 0; each other item carries its ID as
  // data.
  const Expected expected[] = {
      {0, "0", 0, 0},   {1, "Campus", 2, 1}, {2, "Building A", 1, 2}, {2, "Building B", 4, 3},
      {3, "Lab", 1, 4}, {1, "Remote", 4, 5}, {1, "Outer", 2, 8},
  };
  ASSERT_EQ(filled.items.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TreeItemView& item = filled.items[i];
    EXPECT_EQ(item.depth, expected[i].depth) << i;
    EXPECT_EQ(item.text, expected[i].text) << i;
    EXPECT_EQ(item.image, expected[i].image) << item.text;
    EXPECT_EQ(item.selectedImage, item.image) << item.text;
    EXPECT_EQ(item.data, expected[i].data) << item.text;
    // Only the root is bold.
    EXPECT_EQ(item.bold, i == 0) << item.text;
  }
  ExpectFullyExpanded(filled, "whole map");
  EXPECT_EQ(filled.selection, "") << "no item carries -1";
}

TEST_F(MapTreeFiller, TheLastItemCarryingTheOpenedIdIsSelected) {
  const struct {
    const char* what;
    std::string map;
    LONG opened;
    const char* selected;
  } cases[] = {
      {"the root's own id", Map("7", Element("Domain", 1, "D", 3)), 7, "7"},
      {"an ancestor wins over its descendant",
       Map("0", Element("Domain", 9, "Parent", 3, Element("Submap", 9, "Child", 3))), 9, "Parent"},
      {"the root loses to an item below it", Map("9", Element("Domain", 9, "Domain nine", 3)), 9,
       "Domain nine"},
      {"a later sibling wins",
       Map("0", Element("Domain", 1, "D", 3,
                        Element("Submap", 4, "First", 3) + Element("Submap", 4, "Second", 3))),
       4, "Second"},
      {"a later branch wins over a deeper earlier one",
       Map("0", Element("Domain", 1, "D1", 3, Element("Submap", 4, "Deep", 3)) +
                    Element("Domain", 4, "D2", 3)),
       4, "D2"},
      {"a domain after a submap of an earlier domain",
       Map("0", Element("Domain", 1, "D1", 3, Element("Submap", 2, "S", 3)) +
                    Element("Domain", 3, "D3", 3)),
       2, "S"},
      {"nobody carries the id", Map("0", Element("Domain", 1, "D", 3)), 42, ""},
  };
  for (const auto& c : cases) {
    ServeMap(c.map);
    const Filled filled = FillOnce(c.opened);
    EXPECT_TRUE(filled.result) << c.what;
    EXPECT_EQ(filled.selection, c.selected) << c.what;
    ExpectFullyExpanded(filled, c.what);
  }
}

TEST_F(MapTreeFiller, MapStatusOneIsSuccess) {
  // Statuses 1 and 0 both give a document and raise no message box.
  ServeMap(Map("3", ""), 1);
  EXPECT_TRUE(FillOnce(3).result);
  ServeMap(Map("3", ""), 0);
  EXPECT_TRUE(FillOnce(3).result);
  EXPECT_TRUE(ui_.MessageBoxes().empty());
}

TEST_F(MapTreeFiller, AFailingStatusShowsTheConsolesTextAndKeepsTheTree) {
  ServeMap(Map("0", Element("Domain", 1, "Campus", 3)));
  // Answers the message box that the failing second fill raises.
  ui_.QueueAnswer(IDOK);
  const auto seen = FillTimes(1, 2, [&](int fill) {
    if (fill == 1)
      ServeMap(Map("0", ""), 2);
  });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].result);
  EXPECT_FALSE(seen[1].result);
  ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
  EXPECT_EQ(ui_.MessageBoxes()[0].text, "map error 2");
  EXPECT_EQ(ui_.MessageBoxes()[0].type & MB_TYPEMASK, MB_OK);
  ASSERT_EQ(seen[1].items.size(), seen[0].items.size()) << "the tree is left as it was";
  EXPECT_EQ(seen[1].items[1].text, "Campus");
  // The first fill selected Campus for opened id 1, and the failed fill left both the items and
  // the selection unchanged.
  EXPECT_EQ(seen[1].selection, "Campus");
}

TEST_F(MapTreeFiller, ABrokenDocumentLeavesAnEmptyTree) {
  ServeMap(Map("0", Element("Domain", 1, "Campus", 3)));
  const auto seen = FillTimes(-1, 2, [&](int fill) {
    if (fill == 1)
      ServeMap("<Operation><Root ID=\"0\"/></Operation>");  // no PXS
  });
  ASSERT_EQ(seen.size(), 2u);
  // The root plus Campus.
  EXPECT_EQ(seen[0].items.size(), 2u);
  EXPECT_FALSE(seen[1].result);
  // The tree is emptied without a message box, unlike a failing status.
  EXPECT_TRUE(seen[1].items.empty());
  EXPECT_TRUE(ui_.MessageBoxes().empty());
}

TEST_F(MapTreeFiller, RootNameReplacesTheRootCaptionWhenItFits) {
  ServeMap(Map("12", ""));
  const struct {
    std::optional<std::string> rootName;
    const char* caption;
  } cases[] = {
      {std::nullopt, "12"},
      {"", "12"},
      {"Headquarters", "Headquarters"},
      {std::string(59, 'x'), nullptr},  // 59 bytes and the terminator fit
      {std::string(60, 'y'), "12"},     // 61 bytes do not
  };
  for (const auto& c : cases) {
    // A case without a value writes nothing, so the previous value stays.
    if (c.rootName)
      SetRootName(*c.rootName);
    const Filled filled = FillOnce(-1);
    ASSERT_FALSE(filled.items.empty());
    EXPECT_EQ(filled.items[0].text, c.caption ? std::string(c.caption) : *c.rootName);
    EXPECT_EQ(filled.items[0].data, 12u) << "the id stays the item data";
  }
}

}  // namespace
}  // namespace framework
