// The console calls against the console stand-in in this process.
#include "framework/console_calls/console_calls.h"

#include <gtest/gtest.h>

#include <optional>

#include "console/services/console_services.h"
#include "platform/registry/registry.h"
#include "testing/support/temp_dir.h"

namespace framework {
namespace {

constexpr const char* kMap = "<Operation><PXS><Root ID=\"5\"/></PXS></Operation>";
// The device list is served for submap 7 (keyed in SetUp), and the device-list test compares both
// call kinds against it.
constexpr const char* kDevices = "<DEVICELIST><DEVICEINFO><ID>1</ID></DEVICEINFO></DEVICELIST>";

class ConsoleCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings directory is set before the host is built; TearDown undoes both in reverse
    // order, destroying the host before clearing the directory.
    platform::registry::SetSettingsDirectory(settings_.Path());
    console::ConsoleData data;
    data.mapXml = kMap;
    // Device lists are keyed by submap id and error texts by status; status 3 is the failing
    // status that a later test sets.
    data.deviceLists[7] = kDevices;
    data.errorTexts[3] = "The map is being edited by another user.";
    console_.emplace(std::move(data));
    // An ASSERT in SetUp ends the test before its body runs when the host did not register.
    ASSERT_TRUE(console_->Registered());
  }
  void TearDown() override {
    console_.reset();
    platform::registry::SetSettingsDirectory("");
  }

  // Reads a returned document back as text so tests can search it; a failing get_xml is reported,
  // and the empty string is returned.
  static std::string Xml(IXMLDOMDocument* document) {
    std::string xml;
    EXPECT_EQ(document->get_xml(&xml), S_OK);
    return xml;
  }

  testing_support::TempDir settings_;
  // Held in an optional so that a test can reset it and run with no console at all.
  std::optional<console::ConsoleServicesHost> console_;
};

TEST_F(ConsoleCalls, MapStatusZeroAndOneBothGiveTheDocument) {
  // Both statuses must give the document; the streamed status names the one that failed.
  for (LONG status : {0, 1}) {
    console_->Update([&](console::ConsoleData& d) { d.mapStatus = status; });
    const MapRequest request = RequestConsoleMap();
    ASSERT_EQ(request.outcome, MapRequest::Outcome::kDocument) << status;
    ASSERT_TRUE(request.document);
    EXPECT_NE(Xml(request.document.Get()).find("Root"), std::string::npos);
  }
}

TEST_F(ConsoleCalls, AFailingMapStatusGivesTheConsolesTextAndNoDocument) {
  // 3 is the key of the error text set in SetUp, so that text must come back as errorText.
  console_->Update([](console::ConsoleData& d) { d.mapStatus = 3; });
  const MapRequest request = RequestConsoleMap();
  EXPECT_EQ(request.outcome, MapRequest::Outcome::kFailedStatus);
  EXPECT_EQ(request.status, 3);
  EXPECT_EQ(request.errorText, "The map is being edited by another user.");
  EXPECT_FALSE(request.document);
}

TEST_F(ConsoleCalls, WithoutAConsoleNothingIsAsked) {
  // Once the host is gone, each call returns its empty result.
  console_.reset();
  EXPECT_EQ(RequestConsoleMap().outcome, MapRequest::Outcome::kNoConsole);
  EXPECT_FALSE(RequestDeviceList(7, DeviceListCall::kGetSubmapDevices));
  EXPECT_FALSE(RequestSelectedDeviceIp());
}

TEST_F(ConsoleCalls, DeviceListsComeThroughTheNamedCall) {
  const auto got = RequestDeviceList(7, DeviceListCall::kGetSubmapDevices);
  const auto queried = RequestDeviceList(7, DeviceListCall::kQuerySubmapDevices);
  ASSERT_TRUE(got && queried);
  EXPECT_NE(Xml(got.Get()).find("DEVICEINFO"), std::string::npos);
  EXPECT_EQ(Xml(got.Get()), Xml(queried.Get()));
  const auto calls = console_->DeviceListRequests();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "GetSubmapDevices");
  EXPECT_EQ(calls[1].method, "QuerySubmapDevices");
  EXPECT_EQ(calls[1].submapId, 7);
}

TEST_F(ConsoleCalls, SelectedDeviceOnlyWhenTheConsoleReportsOne) {
  // SetUp reports no selected device, so the first request gives nothing.
  EXPECT_FALSE(RequestSelectedDeviceIp());
  console_->Update([](console::ConsoleData& d) { d.selectedDeviceIp = "10.1.2.3"; });
  EXPECT_EQ(RequestSelectedDeviceIp(), "10.1.2.3");
}

}  // namespace
}  // namespace framework
