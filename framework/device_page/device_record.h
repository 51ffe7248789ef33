// One device chosen on the device selection page, as the wizard sheet carries
// it to the feature page.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace framework {

struct CDeviceRecord {
  std::string m_strIP;              // dotted address of the agent
  std::string m_strReadCommunity;   // SNMP read community
  std::string m_strWriteCommunity;  // SNMP write community
  std::string m_strDeviceType;      // device type (switch model) as the device list gives it

  friend bool operator==(const CDeviceRecord&, const CDeviceRecord&) = default;
};

// The chosen devices a wizard sheet carries from the device page to the
// feature page: a fixed room of records (10 or 20 by the selection variant)
// and the number of valid ones. Records from the count on are not read.
class CDeviceRecordStore {
 public:
  explicit CDeviceRecordStore(std::size_t room) : m_records(room) {}

  // The number of records the sheet holds at most.
  [[nodiscard]] std::size_t Room() const { return m_records.size(); }

  // Copies at most Room() records, in order, and sets the count to the number
  // copied; further records are left out.
  void Store(const std::vector<CDeviceRecord>& records) {
    std::size_t count = 0;
    for (; count < records.size() && count < m_records.size(); ++count)
      m_records[count] = records[count];
    m_nRecordCount = static_cast<int>(count);
  }

  // The room, constructed empty; its size never changes.
  std::vector<CDeviceRecord> m_records;
  int m_nRecordCount = 0;
};

}  // namespace framework
