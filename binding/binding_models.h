// The switch models the binding table page and the global parameter page
// serve: per model the binding table's columns, the width of its port
// bitmaps, how Apply to Switch creates its rows (the write set), its global
// binding settings and the kinds of save its Save list offers. The port
// columns (port ID, binding state, zero IP) are the port page's table
// (port_models.h).
#pragma once

#include <span>
#include <string_view>

namespace tessmar {

// How Apply to Switch creates a binding row (one TzSnmp request a row).
enum class WriteSet {
  kNone,          // rows are neither created nor destroyed
  kThreeRecords,  // MAC, ports, row state
  kFourRecords,   // MAC, ports, row state, mode
};

// What the second global setting is, and so which box shows it and how its
// value reads: DHCP Snoop State ("1" enabled, "2" disabled) or ACL Mode
// ("2" enabled, "3" disabled).
enum class SecondGlobal { kDhcpSnoop, kAclMode };

inline constexpr int kPortsPerBitmapByte = 8;

struct BindingModel {
  std::string_view deviceType;  // compared exactly with the device type
  // The binding table's columns, in the order the readers walk them; an
  // empty Status or Mode column is one the model lacks (an empty cell).
  std::string_view ipColumn;        // IpAddress
  std::string_view macColumn;       // OCTET STRING, 6 bytes
  std::string_view portsColumn;     // OCTET STRING, the port bitmap
  std::string_view statusColumn;    // INTEGER: 1 "InActive", else "Active"
  std::string_view modeColumn;      // INTEGER: 1 "ARP", else "ACL"
  std::string_view rowStateColumn;  // INTEGER RowStatus: 4 createAndGo, 6 destroy
  int bitmapBytes;                  // 4 (ports 1-32) or 8 (ports 1-64)
  WriteSet writeSet;
  // A fixed number of ports, or 0 to count the port-ID column's rows.
  int fixedPortCount;
  // Global settings: Trap / Log first, the second as `second` says, and an
  // optional third (DHCP Snoop State) read and written with them.
  std::string_view saveOid;
  std::string_view firstGlobal;
  std::string_view secondGlobal;
  SecondGlobal second;
  std::string_view thirdGlobal;
  // The Save list's entries and the one selected.
  std::span<const std::string_view> saveEntries;
  std::string_view saveSelected;
  // The value "Log" saves with.
  std::string_view logSaveValue;

  [[nodiscard]] constexpr bool HasOids() const { return !ipColumn.empty(); }
  // The ports its port bitmaps hold, from 1.
  [[nodiscard]] constexpr int BitmapPorts() const { return bitmapBytes * kPortsPerBitmapByte; }
  [[nodiscard]] constexpr bool WritesMode() const { return writeSet == WriteSet::kFourRecords; }
  [[nodiscard]] constexpr bool AclBoxEnabled() const { return second == SecondGlobal::kAclMode; }
  [[nodiscard]] constexpr bool DhcpBoxEnabled() const {
    return second == SecondGlobal::kDhcpSnoop || !thirdGlobal.empty();
  }
};

// The table in the order it is searched (framework::FindModelWithOids).
[[nodiscard]] std::span<const BindingModel> BindingModels();

// The most ports any model's port bitmaps hold: a port above it is no
// switch's, so a row naming one is no binding entry on any switch.
[[nodiscard]] int MostBitmapPorts();

}  // namespace tessmar
