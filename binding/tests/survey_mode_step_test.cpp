// The survey mode page: the mode goes into SurveyMode at once, and Scan
// Mode's Next takes the range only when From is not above To.
#include "binding/survey_mode_step.h"

#include <gtest/gtest.h>

#include "binding/tests/tessmar_fixture.h"

namespace tessmar::tests {
namespace {

// The console's device answers: the binding table page reads its table.
class SurveyModePageTest : public TessmarWizardTest {
 protected:
  void SetUp() override {
    TessmarWizardTest::SetUp();
    AddSwitch("10.0.0.1", "KVN4420-10");
  }
};

TEST_F(SurveyModePageTest, EveryRunStartsInAutoScanAndAClickChangesTheModeAtOnce) {
  state_.SurveyMode = kScanMode;  // as a run before left it
  Run(kLab, [&](ModalDriver& run) {
    // The first Next leaves the opening page for the survey mode page, which must replace the
    // kScanMode left above with kAutoScan.
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.Check(kAutoScanId), BST_CHECKED);
    EXPECT_EQ(state_.SurveyMode, kAutoScan);
    // Outside Scan Mode the From and To boxes are disabled, and a blank address box reads as
    // 0.0.0.0.
    EXPECT_FALSE(run.IsEnabled(kFromIpId) || run.IsEnabled(kToIpId));
    EXPECT_EQ(run.Text(kFromIpId), "0.0.0.0");
    const auto buttons = run.Buttons();
    EXPECT_TRUE(buttons.backEnabled && buttons.nextEnabled);

    // Each radio click must set SurveyMode and the mode's text at once, without Next; only Scan
    // Mode enables the range boxes.
    const struct {
      int radio;
      int mode;
      const char* text;
    } modes[] = {
        {kManuallyId, kManually, "Manually enter a single IP-MAC-Port binding entry to switch"},
        {kScanModeId, kScanMode,
         "Enter a range of IP address and Telvor will query the specified IP range only to get "
         "the IP-MAC-Port information"},
        {kAutoScanId, kAutoScan,
         "Automatically query the selected switch's Forwarding table to generate an IP-MAC-Port "
         "binding table"},
    };
    for (const auto& m : modes) {
      ASSERT_TRUE(run.ClickButton(m.radio));
      EXPECT_EQ(state_.SurveyMode, m.mode);
      EXPECT_EQ(run.Text(kModeTextId), m.text);
      EXPECT_EQ(run.IsEnabled(kFromIpId), m.mode == kScanMode);
    }
    // Manually is clicked last so that Back can be seen to keep a mode other than the Auto Scan
    // the page starts in.
    ASSERT_TRUE(run.ClickButton(kManuallyId));
    ASSERT_TRUE(run.PressBack());
    EXPECT_EQ(state_.SurveyMode, kManually) << "Back keeps the mode";
    EXPECT_TRUE(run.PressCancel());
  });
}

TEST_F(SurveyModePageTest, ScanModeTakesARangeWhoseFromIsNotAboveTo) {
  const struct {
    const char* from;
    const char* to;
    bool taken;
    const char* fromText;
    const char* toText;
  } cases[] = {
      {"10.0.0.10", "10.0.0.9", false, "", ""},
      {"9.255.255.255", "10.0.0.0", true, "9.255.255.255", "10.0.0.0"},  // by number, not text
      {"...", "...", true, "0.0.0.0", "0.0.0.0"},                        // blank boxes
      {"10.0.0.5", "10.0.0.5", true, "10.0.0.5", "10.0.0.5"},
  };
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kScanModeId));
    for (const auto& c : cases) {
      ui_.ClearMessageBoxes();
      // Emptying both strings each round shows that a refused range stores nothing rather than
      // keeping the previous case's range.
      Sheet(run).m_strFromIp = Sheet(run).m_strToIp = "";
      ASSERT_TRUE(run.TypeText(kFromIpId, c.from));
      ASSERT_TRUE(run.TypeText(kToIpId, c.to));
      // The refusal shows a message box; the queued IDOK answers it so PressNext can return.
      if (!c.taken)
        ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.PressNext());
      EXPECT_EQ(run.ActiveIndex(), c.taken ? 2 : 1) << c.from << " " << c.to;
      EXPECT_EQ(ui_.MessageTexts(), c.taken ? std::vector<std::string>{}
                                            : std::vector<std::string>{"Invalid IP Address!"});
      EXPECT_EQ(Sheet(run).m_strFromIp, c.fromText);
      EXPECT_EQ(Sheet(run).m_strToIp, c.toText);
      EXPECT_EQ(state_.SurveyMode, kScanMode);
      // A taken range moves on to page 2, so Back returns to the mode page for the next case.
      if (c.taken) {
        ASSERT_TRUE(run.PressBack());
      }
    }
    // Another mode's Next checks nothing and keeps the last range taken.
    ASSERT_TRUE(run.TypeText(kFromIpId, "10.0.0.10"));
    ASSERT_TRUE(run.TypeText(kToIpId, "10.0.0.9"));
    ASSERT_TRUE(run.ClickButton(kAutoScanId));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), 2);
    EXPECT_EQ(Sheet(run).m_strFromIp, "10.0.0.5");
    EXPECT_TRUE(run.PressCancel());
  });
}

}  // namespace
}  // namespace tessmar::tests
