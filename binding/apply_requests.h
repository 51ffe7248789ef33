// What Apply to Switch sends, as plain data: which binding rows the switch
// must lose and gain, the request that destroys a row, each port's request,
// the global settings' request and the save value. The page sends them
// (global_step.h); the rows it gains go through TzSnmp (binding_writer.h).
//
// Thread-safe: plain functions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "binding/apply_report.h"
#include "binding/binding_files.h"
#include "binding/binding_models.h"
#include "binding/port_models.h"
#include "binding/port_readers.h"
#include "framework/switch_access/switch_io.h"

namespace tessmar {

struct BindingChanges {
  std::vector<BindingEntry> toRemove;  // switch rows, in the order found
  std::vector<BindingEntry> toWrite;   // file rows, in file order
  // File rows that would change the switch and are whole but for their mode
  // (">>" copies entries without one): Apply must not leave them out unsaid.
  std::vector<BindingEntry> withoutMode;
  // The changes Apply cannot write, and why: file rows first, in file
  // order, then the switch rows a model without a write set keeps.
  std::vector<UnwrittenChange> notWritten;
  friend bool operator==(const BindingChanges&, const BindingChanges&) = default;
};

// True when `row` can be created as it stands on a switch of `model`: its
// IP is an address (Ipv4Index), its MAC 12 hexadecimal digits (MacToSend),
// its ports a port list of ports the model's bitmap holds (a row whose ports
// could not be read has none) and, where the model writes a mode, its mode
// "ARP" or "ACL".
[[nodiscard]] bool IsWritableRow(const BindingEntry& row, const BindingModel& model);

// Compares the rows of "bind.ini" with the switch's rows by IP address
// (text), MAC (its 6 bytes, MacBytes), ports (the ports named, PortSet: "1-3"
// is "1,2,3") and, where the model has a mode column and the file row names
// a mode ("ARP" or "ACL"), mode text: a mode the row does not name is the
// switch's. The copied rows carry no status. A file row whose IP the switch
// has with another MAC, other ports (or mode) is written and the switch row
// removed; a file row whose IP the switch lacks is written; a switch row
// whose IP no file row has is removed.
//
// A file row the switch holds as the person sees it (the same MAC and ports,
// or a MAC or ports not read, and the same mode or none named) is no
// change. Every other change that cannot be written is left alone, the
// switch row of its IP staying, and listed in `notWritten` with its reason:
// all of them on a model without a write set (which neither writes nor
// removes any row); a row whose IP is no address; a row whose MAC was not
// read or is not 12 hexadecimal digits, or whose ports were not read or are
// no port list of the model's bitmap; a MAC change of a switch row whose own
// MAC was not read (named as a MAC not read); a row whose mode alone changed
// on a model that creates rows without one. A row that would change the
// switch and is whole but for its mode, where the model writes one, is
// listed in `withoutMode`.
// Linear in the rows.
[[nodiscard]] BindingChanges CompareBindingTables(const std::vector<BindingEntry>& fileRows,
                                                  const std::vector<BindingEntry>& switchRows,
                                                  const BindingModel& model);

// The request that destroys a switch row (row state = 6); nothing for a row
// whose IP is no usable address.
[[nodiscard]] std::optional<framework::SetRequest> DestroyRequest(const BindingEntry& row,
                                                                  const BindingModel& model);

// One port's request: its binding state and, where the model has a zero-IP
// column, its zero-IP setting. A setting whose text is empty (not read from
// the switch) or "Other" (a state the switch holds that the page cannot
// name) is left out: the switch keeps it. Nothing for a port ID that is not
// a number, or when neither setting is left.
[[nodiscard]] std::optional<framework::SetRequest> PortRequest(const PortTessmarSetting& port,
                                                               const PortBindingModel& portModel);

// The port requests of `ports`, in their order: a port with nothing to write
// (PortRequest) has none.
struct PortWrite {
  std::string port;
  framework::SetRequest request;
  friend bool operator==(const PortWrite&, const PortWrite&) = default;
};
[[nodiscard]] std::vector<PortWrite> PortWrites(const std::vector<PortTessmarSetting>& ports,
                                                const PortBindingModel& portModel);

// The texts of the global settings' boxes; an empty text is a setting that
// was neither read from the switch nor chosen.
struct GlobalBoxes {
  std::string trapLog;
  std::string aclMode;
  std::string dhcpSnoop;
};
// The global settings' request: Trap / Log, the second global (from its
// box, in its encoding) and the third where the model has one, each only
// when its box has a text; empty when none has.
[[nodiscard]] framework::SetRequest GlobalRequest(const GlobalBoxes& boxes,
                                                  const BindingModel& model);

// The value a Save list text saves with.
[[nodiscard]] std::string SaveValue(const std::string& saveText, const BindingModel& model);

// The global settings' values as the boxes show them ("Enabled" or
// "Disabled"): the first, second and third value read from the switch; a
// value not read (empty) shows nothing.
[[nodiscard]] GlobalBoxes GlobalBoxesOf(const framework::WalkRow& values,
                                        const BindingModel& model);
// The OIDs the global settings' reader asks, in order.
[[nodiscard]] std::vector<std::string> GlobalOids(const BindingModel& model);

}  // namespace tessmar
