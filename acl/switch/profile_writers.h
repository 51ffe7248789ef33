// The profile writers of the profile confirmation page: each turns one row
// of a hidden profile list (column c = field c of the staging row, column 0
// the profile ID) into the bindings of one SetRequest, addressed through the
// page's ACL OID table (slot s at index s-1, a cell is the slot's OID, a
// point and the profile ID). Each model runs its writers of the mode in
// the order ProfileWritersOf gives.
//
// Any thread: pure functions over their arguments.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/acl_oid_table.h"
#include "acl/models/profile_tables.h"
#include "acl/staging/pending_lists.h"
#include "framework/switch_access/switch_io.h"

namespace corvane {

enum class ProfileWriter {
  kEthernet,          // access, every model but KRT4220
  kEthernetKrt4220,   // access, KRT4220: optional columns, then the name
  kCpuEthernet,       // CPU: mask state "1" is not sent
  kIpv6,              // access: KVN4420-10, KRT4310, KVN4520
  kIpv6Krt4220,       // access, KRT4220: then the name
  kIpv6ClassAndFlow,  // CPU, and access on KVN4620: class, flow label, row status
  kOffsetPacket,      // access KRT4110/4210/4310, and CPU: offset windows
  kChunkPacket,       // access KVN4420-10, KVN4620
  kChunkPacketKrt4220,
  kIpv4Full,     // access KVN4420-10
  kIpv4Kvn4520,  // access KVN4520, KVN4620
  kIpv4Krt4220,  // access KRT4220
  kIpv4Krt4110,  // access KRT4110
  kIpv4Krt4210,  // access KRT4210, KRT4310
  kCpuIpv4,      // CPU, every model
};

[[nodiscard]] ProfileList ListOf(ProfileWriter writer);

// The writers of `model` in `mode`, in the order they run; none for a model
// the wizard does not know.
[[nodiscard]] std::span<const ProfileWriter> ProfileWritersOf(AclMode mode, std::string_view model);

// The OID array of the table that holds a list's profiles.
[[nodiscard]] OidArray ArrayOf(ProfileList list);

// What a writer needs to know of the switch.
struct WriterContext {
  std::string_view model;  // the device type text, compared exactly
  int maxProfileId = 0;    // the model's highest profile ID
};

// The bindings of `row`, in the order the switch expects them. A binding
// whose slot the model's table leaves empty is left out. Nothing when the
// row's profile ID is not a decimal number from 1 to context.maxProfileId,
// or a value is not of the kind its column holds on the model
// (column_kinds.h): such a row must not be sent, and fails its switch.
[[nodiscard]] std::optional<framework::SetRequest> BuildProfileRequest(
    ProfileWriter writer, const PendingRow& row, const AclOidTable& oids,
    const WriterContext& context);

}  // namespace corvane
