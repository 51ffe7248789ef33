/*
 * Turns a device-list document into rows. The document is wrapped and optionally saved, then its
 * DEVICEINFO elements are walked in order; each is kept only when ReadRow finds all six children
 * and its TYPE is not the non-SNMP marker.
 */
#include "framework/documents/device_list.h"

#include <memory>

#include "framework/documents/xml_document.h"

namespace framework {
namespace {

constexpr const char* kDevicePath = "/DEVICELIST/DEVICEINFO";

// Reads the six children in order, stopping at the first that fails.
bool ReadRow(IXMLDOMNode* element, DeviceListRow& row) {
  const std::pair<const char*, std::string*> fields[] = {
      {"ID", &row.id},
      {"NAME", &row.name},
      {"TYPE", &row.type},
      {"IP", &row.ip},
      {"GETCOMM", &row.readCommunity},
      {"SETCOMM", &row.writeCommunity},
  };
  for (const auto& [name, value] : fields) {
    if (FAILED(CXmlDocument::GetChildText(element, name, *value)))
      return false;
  }
  return true;
}

}  // namespace

std::vector<DeviceListRow> ReadDeviceList(IXMLDOMDocument* document, DeviceListCopy copy) {
  std::vector<DeviceListRow> rows;
  std::unique_ptr<CXmlDocument> wrapper;
  if (FAILED(CXmlDocument::Create(wrapper)))
    return rows;
  wrapper->Attach(document, true);
  // The copy is saved before any element is selected, so a failed save returns no rows even from a
  // readable document.
  if (copy == DeviceListCopy::kSaveInCurrentDirectory &&
      FAILED(wrapper->Save(kReceivedDeviceListFile))) {
    return rows;
  }
  platform::com::ComPtr<IXMLDOMNodeList> elements;
  if (FAILED(wrapper->SelectNodes(kDevicePath, elements)))
    return rows;

  platform::com::ComPtr<IXMLDOMNode> element;
  // Anything but S_OK, whether the list's end or a failure, stops the loop and keeps the rows read
  // so far.
  while (elements->nextNode(element.Put()) == S_OK) {
    DeviceListRow row;
    if (!ReadRow(element.Get(), row))
      continue;
    if (row.type == kNonSnmpDeviceType)
      continue;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace framework
