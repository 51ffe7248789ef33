// The guest VLAN's member-port bitmap read, shown and sent whole: every
// port of every byte is shown, the bitmap goes back in the width it was
// read in (the model's for one read as zero bytes), and a port it cannot
// hold is refused where it is entered (typing, ALL) with the highest port
// it can.
#include "features/guest_vlan/tests/guest_vlan_page_fixture.h"

namespace solvane::testing_page {
namespace {

using framework::testing_page::O;
using framework::testing_page::Octets;
using framework::testing_page::PortBeyondMapText;

const std::vector<std::string> kSortedNames = {"default", "guests", "staff"};

// On a KRT4220 (whose bitmap the page makes in 4 bytes) the guest VLAN on
// ports 1-3,5,28,33, held in 8 bytes, is shown with port 33 and survives an
// Apply with no change.
TEST_F(GuestVlanPageTest, AGuestVlanOnPort33IsShownWithItAndSurvivesAnApply) {
  const std::string bitmap = Bytes({0xE8, 0, 0, 0x10, 0x80, 0, 0, 0});
  const auto& target = AddSwitch("10.7.0.1", {.ports = bitmap});
  const Shown shown{"guests", "1-3,5,28,33", kSortedNames};
  Run({Record("10.7.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, shown));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  EXPECT_EQ(Sets(target), (Sent{{kStateOid, "2"},
                                {kNameOid, Hex("guests")},
                                {kPortsOid, "E800001080000000"},
                                {kSaveOid, "5"}}));
  Run({Record("10.7.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    EXPECT_TRUE(WaitForRead(run, page, shown)) << "read again";
  });
  EXPECT_EQ(target.Get(O(kPortsOid)), Octets(bitmap));
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

// A KRT4220 (28 ports) answering a bitmap of 2 bytes, which holds ports 1-16:
// ALL and a port typed above 16 are refused, naming 16, and change nothing;
// ports within it go out in those 2 bytes.
TEST_F(GuestVlanPageTest, APortTheBitmapCannotHoldIsRefusedWhereItIsEntered) {
  const auto& target = AddSwitch("10.7.0.2", {.ports = Bytes({0xE8, 0x01})});
  const std::string refused = PortBeyondMapText(16);
  Run({Record("10.7.0.2", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, {"guests", "1-3,5,16", kSortedNames}));
    ASSERT_TRUE(run.ClickButton(kAll));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{refused});
    EXPECT_EQ(run.Text(kEdit), "1-3,5,16");
    EXPECT_EQ(run.Text(kAll), "ALL");

    ui_.ClearMessageBoxes();
    ASSERT_TRUE(run.TypeText(kEdit, "2,17"));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{refused});
    EXPECT_EQ(run.Text(kEdit), "2,1");

    ui_.ClearMessageBoxes();
    ASSERT_TRUE(run.TypeText(kEdit, "2,16"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_TRUE(ui_.MessageTexts().empty());
    EXPECT_EQ(run.Text(kPorts), "2,16");
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  EXPECT_EQ(
      Sets(target),
      (Sent{{kStateOid, "2"}, {kNameOid, Hex("guests")}, {kPortsOid, "4001"}, {kSaveOid, "5"}}));
  Run({Record("10.7.0.2", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    EXPECT_TRUE(WaitForRead(run, page, {"guests", "2,16", kSortedNames})) << "read again";
  });
  ExpectNoUiErrors();
}

// A KRT4220 (28 ports) answering its guest VLAN's bitmap as zero bytes,
// which tell no width: the bitmap takes the model's 4 bytes, so typed ports
// and ALL are taken and go out in those 4 bytes.
TEST_F(GuestVlanPageTest, ABitmapReadAsZeroBytesTakesPortsInTheModelsWidth) {
  const auto& target = AddSwitch("10.7.0.3", {.ports = ""});
  Run({Record("10.7.0.3", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, {"guests", "", kSortedNames}));
    ASSERT_TRUE(run.TypeText(kEdit, "2,5"));
    EXPECT_EQ(run.Text(kEdit), "2,5");
    ASSERT_TRUE(run.ClickButton(kAll));
    EXPECT_EQ(run.Text(kEdit), "1-28");
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_TRUE(ui_.MessageTexts().empty());
    EXPECT_EQ(run.Text(kPorts), "1-28");
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  EXPECT_EQ(
      Sets(target),
      (Sent{
          {kStateOid, "2"}, {kNameOid, Hex("guests")}, {kPortsOid, "FFFFFFF0"}, {kSaveOid, "5"}}));
  Run({Record("10.7.0.3", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    EXPECT_TRUE(WaitForRead(run, page, {"guests", "1-28", kSortedNames})) << "read again";
  });
  EXPECT_EQ(target.Get(O(kPortsOid)), Octets(Bytes({0xFF, 0xFF, 0xFF, 0xF0})));
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace solvane::testing_page
