// Reading the console's device-list document of a submap: one row per
// SNMP device of the submap.
//
// The document: "/DEVICELIST/DEVICEINFO" selects one element per device, whose
// child elements ID, NAME, TYPE, IP, GETCOMM and SETCOMM hold the values as
// their text.
#pragma once

#include <string>
#include <vector>

#include "platform/xml/dom.h"

namespace framework {

// One device of the list, texts as the document gives them.
struct DeviceListRow {
  std::string id;              // ID: decimal device id
  std::string name;            // NAME
  std::string type;            // TYPE: the switch model, compared exactly elsewhere
  std::string ip;              // IP: dotted address of the agent
  std::string readCommunity;   // GETCOMM
  std::string writeCommunity;  // SETCOMM

  friend bool operator==(const DeviceListRow&, const DeviceListRow&) = default;
};

// How the device pages differ in reading the list.
enum class DeviceListCopy {
  // The list is only read.
  kNone,
  // The document is first saved as received to kReceivedDeviceListFile in the
  // current directory (owner-only, replacing an earlier file). The file is
  // never read back.
  kSaveInCurrentDirectory,
};

// Fixed: the name of the saved copy.
inline constexpr const char* kReceivedDeviceListFile = "RListDeviceFromGroup.xml";

// The TYPE of devices without SNMP, compared exactly (case matters).
inline constexpr const char* kNonSnmpDeviceType = "NonSNMPDevice";

// The devices of `document` in document order. An element that lacks one of
// the six children, and one of type kNonSnmpDeviceType, is skipped. Any
// failure of the document wrapper (creating it, saving the copy, selecting
// the elements) ends the reading without a message and keeps the rows read
// before it: a copy that cannot be saved gives an empty list. The caller keeps
// its reference on `document` (may be null: empty list).
[[nodiscard]] std::vector<DeviceListRow> ReadDeviceList(IXMLDOMDocument* document,
                                                        DeviceListCopy copy);

}  // namespace framework
