// The detail view of one ACL profile: label/value rows built from the
// profile's fields (a hidden data list's row, field 0 the profile ID), one
// routine for every page that shows profiles. The pages differ only in a
// few labels and values, given by DetailVariant.
//
// Any thread; pure functions.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The pages' variants of the views.
enum class DetailVariant {
  kSelection,      // add-profile and rule profile selection pages
  kModifyProfile,  // packet view: "Owner type", "Packet content", masks without "0x"
  kModifyRule,     // packet view: "Owner type"
  kConfirmation,   // "Owner type" everywhere, no name row; packet view "Profile Pype"
};

// The views, one per profile type and form.
enum class DetailView { kEthernet, kIpv4, kIpv6, kPacketOffset, kPacketChunk };

// The view of a profile type text ("Ethernet", "IPv4", "IPv6", "Packet
// Content"): packet content in the chunk form for the models whose access
// tables have it, in the access mode; nothing for another text.
[[nodiscard]] std::optional<DetailView> DetailViewOf(std::string_view typeText,
                                                     std::string_view model, bool accessMode);

struct DetailRow {
  std::string label;
  std::string value;

  friend bool operator==(const DetailRow&, const DetailRow&) = default;
  // Test failures print a row as {"label", "value"}.
  friend void PrintTo(const DetailRow& row, std::ostream* out) {
    *out << "{\"" << row.label << "\", \"" << row.value << "\"}";
  }
};

struct DetailContext {
  DetailVariant variant = DetailVariant::kSelection;
  bool accessMode = true;
  // The profiles carry names (KRT4220 in the access mode).
  bool named = false;
};

// The rows of `view` for `fields`; a field the row lacks reads as empty.
[[nodiscard]] std::vector<DetailRow> ProfileDetailRows(DetailView view,
                                                       std::span<const std::string> fields,
                                                       const DetailContext& context);

}  // namespace corvane
