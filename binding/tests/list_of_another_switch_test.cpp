// The binding list belongs to the switch it was read from: however the
// person goes back and forth on the device page, the binding table page
// shown for another switch reads that one, and Apply writes a switch only
// what was read from it. A list restored from a file is the person's and
// goes to the switch chosen.
#include <gtest/gtest.h>

#include "binding/binding_step.h"
#include "binding/survey_mode_step.h"
#include "binding/tests/global_page_fixture.h"
#include "framework/feature_page/model_table.h"

namespace tessmar::tests {
namespace {

// Two KRT4220 in one submap: the console's 10.0.0.1, and 10.0.0.2 whose
// table binds 10.0.0.1 to another MAC and holds 10.0.0.77 besides.
class TwoTablesTest : public GlobalPageTest {
 protected:
  static constexpr const char* kSecondSwitch = "10.0.0.2";

  void SetUp() override {
    GlobalPageTest::SetUp();
    ServeDevices(kLab, {{1, "KRT4220", "10.0.0.1"}, {2, "KRT4220", kSecondSwitch}});
    OfferType("KRT4220", "KRT4220");
    first_ = &AddSwitch("10.0.0.1", "KRT4220");
    switch_ = &AddSwitch(kSecondSwitch, "KRT4220");
    model_ = framework::FindModelWithOids(BindingModels(), "KRT4220");
    Put(*switch_, kTable + std::string("2.10.0.0.1"),
        Octets(std::string("\x00\xAA\xBB\xCC\xDD\x01", 6)));
    const std::string row = ".10.0.0.77";
    Put(*switch_, kTable + ("1" + row), Address(std::string("\x0A\0\0\x4D", 4)));
    Put(*switch_, kTable + ("2" + row), Octets(std::string("\x00\x11\x22\x33\x44\x77", 6)));
    Put(*switch_, kTable + ("3" + row), Integer(1));
    Put(*switch_, kTable + ("4" + row), Octets(std::string("\x08\0\0\0\0\0\0\0", 8)));
    Put(*switch_, kTable + ("5" + row), Integer(2));
    Put(*switch_, kTable + ("6" + row), Integer(1));
  }

  // The binding list as the page shows it, address and MAC of each row.
  static Texts Listed(ModalDriver& run) {
    Texts rows;
    for (const auto& row : run.ListRows(kBindingListId))
      rows.push_back(row[kBindingIp] + " " + row[kBindingMac]);
    return rows;
  }

  platform::snmp::MemorySwitch* first_ = nullptr;
};

const Texts kFirstTable = {"10.0.0.1 001122334401", "10.0.0.2 001122334402",
                           "10.0.0.9 0011223344FF"};
const Texts kSecondTable = {"10.0.0.1 00AABBCCDD01", "10.0.0.2 001122334402",
                            "10.0.0.9 0011223344FF", "10.0.0.77 001122334477"};

// The way the person went: the first switch's table listed; Back, Back, the
// second chosen; Next, Back (the device page's Next against the one
// before no longer tells anything), Next, Next: the page lists the second
// switch's table, and Apply leaves it as it is.
TEST_F(TwoTablesTest, TheSecondSwitchGetsItsOwnList) {
  const std::vector<BindingEntry> before = ReadBack(kSecondSwitch);
  const std::vector<BindingEntry> firstBefore = ReadBack("10.0.0.1");
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Listed(run), kFirstTable);
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 1, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActivePage(), page);
    ASSERT_TRUE(WaitForBindingTable(run, *page));
    EXPECT_EQ(page->m_switch.ip, kSecondSwitch);
    EXPECT_EQ(Listed(run), kSecondTable);
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)), Texts{});
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), Texts{kApplied});
  EXPECT_TRUE(first_->SetLog().empty());
  EXPECT_EQ(ReadBack(kSecondSwitch), before);
  EXPECT_EQ(ReadBack("10.0.0.1"), firstBefore);
}

// A list restored from a file stays when the person goes on with another
// switch, and is what Apply writes there: the second switch's rows the
// file lacks go, 10.0.0.1 takes the file's MAC.
TEST_F(TwoTablesTest, ARestoredListGoesToTheSwitchChosen) {
  const std::string backup = settings_.Path() + "/backup.ini";
  ASSERT_TRUE(WriteBackup(backup, {kFirst, kSecond}));
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    ui_.QueueFileAnswer(backup);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 1, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(page->m_switch.ip, kSecondSwitch);
    EXPECT_EQ(Listed(run), (Texts{"10.0.0.1 001122334401", "10.0.0.2 001122334402"}));
    EXPECT_EQ(page->m_nPortCount, 52) << "the second switch's count";
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Joined({{"T.3.10.0.0.1=6", "T.3.10.0.0.9=6", "T.3.10.0.0.77=6"},
                      Created("10.0.0.1", "001122334401", "8000000000000000", "1"),
                      {"T.5.10.0.0.1=2"}}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(first_->SetLog().empty());
  EXPECT_EQ(
      ReadBack(kSecondSwitch),
      (std::vector<BindingEntry>{{"10.0.0.1", "001122334401", "1", "Active", "ARP"}, kHeldSecond}));
}

}  // namespace
}  // namespace tessmar::tests
