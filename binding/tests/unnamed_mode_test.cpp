// A binding row that names no mode (its Mode cell empty, as Backup writes a
// row ">>" moved in) keeps the mode the switch holds: the editor shows no
// Mode for it and Update leaves none, in every survey mode, and Apply takes
// the row alike but for its mode as no change, or gives the switch's mode
// back to a binding it creates again. Played through the pages on the
// in-memory agent; each switch's SET log and its table read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "binding/binding_step.h"
#include "binding/global_step.h"
#include "binding/survey_mode_step.h"
#include "binding/tests/global_page_fixture.h"

namespace tessmar::tests {
namespace {

// 10.0.0.2 as the switches hold it, InActive ACL on ports 2-3, restored
// from a backup that names neither its status nor its mode.
class UnnamedModeTest : public GlobalPageTest {
 protected:
  static constexpr int kSecondRow = 1;
  const std::vector<std::string> kRestoredSecond = {"10.0.0.2", "001122334402", "2-3", "", ""};

  // A backup of the switch's own rows, 10.0.0.2's status and mode left out.
  std::string BackupWithoutTheMode() const {
    std::vector<BindingEntry> rows = ReadBack();
    for (BindingEntry& row : rows) {
      if (row.ip == "10.0.0.2")
        row.status = row.mode = {};
    }
    const std::string backup = settings_.Path() + "/backup.ini";
    EXPECT_TRUE(WriteBackup(backup, rows));
    return backup;
  }

  // The binding table page in `mode`, the backup restored.
  bool RestoreOnThePage(ModalDriver& run, int mode, const std::string& backup) {
    if (OpenBindingPage(run, mode) == nullptr)
      return false;
    ui_.QueueFileAnswer(backup);
    EXPECT_TRUE(run.ClickButton(kRestoreId));
    const auto rows = run.ListRows(kBindingListId);
    EXPECT_EQ(rows.size(), 3u);
    return rows.size() == 3u && rows[kSecondRow] == kRestoredSecond;
  }

  // A click on 10.0.0.2: its boxes filled, the Mode combo with no entry.
  static void ClickTheSecond(ModalDriver& run) {
    ASSERT_TRUE(run.ClickListCell(kBindingListId, kSecondRow, kBindingMac));
    EXPECT_EQ(run.Text(kEditorIpId), "10.0.0.2");
    EXPECT_EQ(run.Text(kEditorModeId), "") << "a mode the row does not name";
  }
};

struct UnnamedCase {
  const char* name;
  const char* model;
  int surveyMode;
  // Update with no Mode chosen, after typing these ports (Manually) or none
  // (the Mode-only Update of the survey modes); null: no Update.
  std::optional<const char*> updatePorts;
  Texts sets;  // the binding table's SETs of Apply
  std::string message;
  BindingEntry held;  // 10.0.0.2 read back
  friend void PrintTo(const UnnamedCase& c, std::ostream* out) { *out << c.name; }
};

const BindingEntry kSecondAsHeld = {"10.0.0.2", "001122334402", "2-3", "InActive", "ACL"};
const BindingEntry kSecondOnFourPorts = {"10.0.0.2", "001122334402", "2-4", "InActive", "ACL"};

const UnnamedCase kUnnamedCases[] = {
    // The row alike but for its mode: no change, nothing said of it.
    {"KRT4210Unchanged", "KRT4210", kManually, std::nullopt, {}, kApplied, kSecondAsHeld},
    {"KRT4220Unchanged", "KRT4220", kManually, std::nullopt, {}, kApplied, kSecondAsHeld},
    // Its ports edited: created again, the switch's status and mode given back.
    {"KRT4210Ports",
     "KRT4210",
     kManually,
     "2-4",
     {"T.3.10.0.0.2=6", "T.2.10.0.0.2=001122334402", "T.4.10.0.0.2=70000000", "T.3.10.0.0.2=4",
      "T.5.10.0.0.2=1", "T.6.10.0.0.2=2"},
     kApplied,
     kSecondOnFourPorts},
    {"KVN4620Ports",
     "KVN4620",
     kManually,
     "2-4",
     {"T.3.10.0.0.2=6", "T.2.10.0.0.2=001122334402", "T.4.10.0.0.2=7000000000000000",
      "T.3.10.0.0.2=4", "T.5.10.0.0.2=1", "T.6.10.0.0.2=2"},
     kApplied,
     kSecondOnFourPorts},
    // The Mode-only Update of Auto Scan with no Mode chosen changes nothing.
    {"KRT4210AutoScanUpdate", "KRT4210", kAutoScan, "", {}, kApplied, kSecondAsHeld},
    {"KRT4220AutoScanUpdate", "KRT4220", kAutoScan, "", {}, kApplied, kSecondAsHeld},
};

class UnnamedModeCaseTest : public UnnamedModeTest,
                            public ::testing::WithParamInterface<UnnamedCase> {};

TEST_P(UnnamedModeCaseTest, TheSwitchKeepsItsMode) {
  const UnnamedCase& c = GetParam();
  UseModel(c.model);
  const std::string backup = BackupWithoutTheMode();
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(RestoreOnThePage(run, c.surveyMode, backup));
    if (c.updatePorts) {
      ClickTheSecond(run);
      if (c.surveyMode == kManually) {
        ASSERT_TRUE(run.TypeText(kEditorPortId, *c.updatePorts));
      }
      ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
      EXPECT_EQ(run.ListRows(kBindingListId).at(kSecondRow)[kBindingMode], "");
    }
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)), c.sets);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), Texts{c.message});
  EXPECT_EQ(HeldBinding("10.0.0.2"), c.held);
}

INSTANTIATE_TEST_SUITE_P(Models, UnnamedModeCaseTest, ::testing::ValuesIn(kUnnamedCases),
                         &CaseName<UnnamedCase>);

// KRT4220 creates a binding with its mode: 10.0.0.2's ports edited with no
// Mode chosen stop Apply, nothing sent. Back on the page, the row still
// shows no Mode; once the person chooses one, Apply writes it.
TEST_F(UnnamedModeTest, WhereTheCreateNamesTheModeThePersonChoosesIt) {
  UseModel("KRT4220");
  const std::string backup = BackupWithoutTheMode();
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(RestoreOnThePage(run, kManually, backup));
    ClickTheSecond(run);
    ASSERT_TRUE(run.TypeText(kEditorPortId, "2-4"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(Apply(run), Texts{});
    EXPECT_EQ(ui_.MessageTexts(), Texts{TessmarString(kBindingsWithoutModeMessage) + "10.0.0.2."});

    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressBack());
    ASSERT_EQ(run.ActiveIndex(), kBindingPage);
    const auto rows = run.ListRows(kBindingListId);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[kSecondRow],
              (std::vector<std::string>{"10.0.0.2", "001122334402", "2-4", "", ""}));
    ClickTheSecond(run);
    ASSERT_TRUE(run.PickCombo(kEditorModeId, "ACL"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Joined({{"T.3.10.0.0.2=6"},
                      Created("10.0.0.2", "001122334402", "7000000000000000", "2"),
                      {"T.5.10.0.0.2=1"}}));
    EXPECT_EQ(ui_.MessageTexts().back(), kApplied);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(HeldBinding("10.0.0.2"), kSecondOnFourPorts);
}

}  // namespace
}  // namespace tessmar::tests
