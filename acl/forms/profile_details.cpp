/*
 * Turns a staged profile row into label and value pairs for the detail views of the selection,
 * confirmation and modify-profile pages. The view is picked from the row's type text, and packet
 * content is split by the same chunk rule the form uses. Every view starts with the shared head
 * rows, then reads its own field positions.
 */
#include "acl/forms/profile_details.h"

#include <array>

#include "acl/models/model_traits.h"
#include "framework/conversions/tcp_flags.h"
#include "platform/base/decimal_text.h"

namespace corvane {
namespace {

constexpr std::string_view kOn = "Enabled";
constexpr std::string_view kOff = "Disabled";

// Reading past the end of the row gives a shared empty string, so a short row shows blank values
// instead of failing. OnOff treats only "1" as Enabled; empty or any other code reads Disabled.
class Fields {
 public:
  explicit Fields(std::span<const std::string> fields) : fields_(fields) {}
  [[nodiscard]] const std::string& operator[](std::size_t k) const {
    static const std::string kEmpty;
    return k < fields_.size() ? fields_[k] : kEmpty;
  }
  [[nodiscard]] bool Is(std::size_t k, std::string_view text) const { return (*this)[k] == text; }
  [[nodiscard]] std::string OnOff(std::size_t k) const {
    return std::string(Is(k, "1") ? kOn : kOff);
  }

 private:
  std::span<const std::string> fields_;
};

using Rows = std::vector<DetailRow>;

void Add(Rows& rows, std::string_view label, std::string value) {
  rows.push_back({std::string(label), std::move(value)});
}

// The name field of each view that has one.
std::optional<std::size_t> NameField(DetailView view) {
  // The offset form has no name field, because its row holds only the ID, five windows and the
  // status.
  switch (view) {
    case DetailView::kEthernet:
      return 8;
    case DetailView::kIpv4:
      return 19;
    case DetailView::kIpv6:
      return 7;
    case DetailView::kPacketChunk:
      return 14;
    case DetailView::kPacketOffset:
      return std::nullopt;
  }
  return std::nullopt;
}

std::string_view TypeText(DetailView view) {
  switch (view) {
    case DetailView::kEthernet:
      return "Ethernet";
    case DetailView::kIpv4:
      return "IPv4";
    case DetailView::kIpv6:
      return "IPv6";
    case DetailView::kPacketOffset:
    case DetailView::kPacketChunk:
      return "Packet Content";
  }
  return {};
}

void Head(Rows& rows, DetailView view, const Fields& f, const DetailContext& c) {
  const bool packet = view == DetailView::kPacketOffset;
  Add(rows, "Profile ID", f[0]);
  if (packet && c.variant == DetailVariant::kConfirmation)
    Add(rows, "Profile Pype", "Packet content");
  else if (packet && c.variant == DetailVariant::kModifyProfile)
    Add(rows, "Profile Type", "Packet content");
  else
    Add(rows, "Profile Type", std::string(TypeText(view)));
  // The lower-case "Owner type" label is used on the confirmation page, and for packet offset
  // views on any page except selection.
  const bool lowerOwner = c.variant == DetailVariant::kConfirmation ||
                          (packet && c.variant != DetailVariant::kSelection);
  Add(rows, lowerOwner ? "Owner type" : "Owner Type", c.accessMode ? "ACL" : "CPU ACL");
  const std::optional<std::size_t> name = NameField(view);
  // The name row needs a named profile, access mode and a view with a name field. It never appears
  // on the confirmation page.
  if (c.named && c.accessMode && name && c.variant != DetailVariant::kConfirmation)
    Add(rows, "ProfileName", f[*name]);
}

void Ethernet(Rows& rows, const Fields& f) {
  Add(rows, "VLAN", f.OnOff(1));
  // Field 2 is the MAC mask state: "4" shows both addresses, "3" only the source and "2" only the
  // destination.
  if (f.Is(2, "4") || f.Is(2, "3"))
    Add(rows, "Source MAC", f[3]);
  if (f.Is(2, "4") || f.Is(2, "2"))
    Add(rows, "Destination MAC", f[4]);
  Add(rows, "802.1P", f.OnOff(5));
  Add(rows, "Ethernet Type", f.OnOff(6));
}

// The port rows of TCP or UDP by their option: 1 the protocol only, 2 the
// destination mask, 3 the source mask, 4 both.
void PortRows(Rows& rows, const Fields& f, std::size_t option, std::string_view protocol,
              std::string_view sourceLabel3, std::string_view sourceLabel4,
              std::string_view destinationLabel) {
  const std::string& chosen = f[option];
  // Any other option, including empty, adds no rows at all, not even the protocol line.
  if (chosen != "1" && chosen != "2" && chosen != "3" && chosen != "4")
    return;
  Add(rows, protocol, std::string(kOn));
  // The source mask is field 11 and the destination mask field 12 for both TCP and UDP, where the
  // IPv4 form stages them.
  if (chosen == "3")
    Add(rows, sourceLabel3, "0x" + f[11]);
  if (chosen == "4")
    Add(rows, sourceLabel4, "0x" + f[11]);
  if (chosen == "2" || chosen == "4")
    Add(rows, destinationLabel, "0x" + f[12]);
}

void Ipv4(Rows& rows, const Fields& f) {
  Add(rows, "VLAN", f.OnOff(1));
  if (f.Is(2, "3") || f.Is(2, "4"))
    Add(rows, "Source IP", f[3]);
  if (f.Is(2, "2") || f.Is(2, "4"))
    Add(rows, "Destination IP", f[4]);
  Add(rows, "DSCP", f.OnOff(5));
  const std::string& protocol = f[6];
  // Field 6 selects the protocol: 2 ICMP, 3 IGMP, 4 TCP, 5 UDP, 6 protocol ID. Any other value
  // adds no protocol rows.
  if (protocol == "2") {
    const std::string& option = f[7];
    // ICMP option 1 shows ICMP alone, 2 adds TYPE, 3 adds CODE and 4 adds both.
    if (option == "1" || option == "2" || option == "3" || option == "4")
      Add(rows, "ICMP", std::string(kOn));
    if (option == "2" || option == "4")
      Add(rows, "ICMP TYPE", std::string(kOn));
    if (option == "3" || option == "4")
      Add(rows, "ICMP CODE", std::string(kOn));
  } else if (protocol == "3") {
    Add(rows, "IGMP", f.OnOff(8));
  } else if (protocol == "4") {
    PortRows(rows, f, 9, "TCP", "Tcp Source port Mask", "TCP Source port Mask",
             "TCP Destination port Mask");
    Add(rows, "TCP FLAGBIT", f.OnOff(13));
    // The value is the decimal number at the start of field 14, for example 18 for ACK (16) plus
    // SYN (2), and it is then formatted as flags. An empty field shows empty.
    Add(rows, "TCP FLAGBITmask",
        f[14].empty() ? std::string()
                      : framework::FormatTcpFlagBits(platform::DecimalPrefixValue(f[14])));
  } else if (protocol == "5") {
    PortRows(rows, f, 10, "UDP", "UDP Source port Mask", "UDP Source port Mask",
             "UDP Destination port Mask");
  } else if (protocol == "6") {
    // With the protocol ID mask on, field 16 is the ID and field 17 the user mask; otherwise only
    // the option row appears.
    if (f.Is(15, "1")) {
      Add(rows, "Protocol ID", f[16]);
      Add(rows, "User Mask ", "0x" + f[17]);
    } else {
      Add(rows, "ProtoIDOption ", std::string(kOn));
    }
  }
}

void Ipv6(Rows& rows, const Fields& f) {
  for (const auto& [field, label] :
       {std::pair<std::size_t, std::string_view>{1, "Ipv6 class"}, {2, "Ipv6 Flowlabel"}}) {
    // Traffic class and flow label show Enabled for "1" and Disabled for "2"; any other value adds
    // no row.
    if (f.Is(field, "1"))
      Add(rows, label, std::string(kOn));
    else if (f.Is(field, "2"))
      Add(rows, label, std::string(kOff));
  }
  if (f.Is(3, "3") || f.Is(3, "4"))
    Add(rows, "Source Ipv6 Mask", "0x" + f[4]);
  if (f.Is(3, "2") || f.Is(3, "4"))
    Add(rows, "Destination Ipv6 Mask ", "0x" + f[5]);
}

void PacketOffset(Rows& rows, const Fields& f, const DetailContext& c) {
  constexpr std::array<std::string_view, 5> kLabels = {
      "ContMaskOffset0to15", "ContMaskOffset16to31", "ContMaskOffset32to47", "ContMaskOffset48to63",
      "ContMaskOffset64to79"};
  // The modify-profile page shows the windows without the "0x" prefix.
  const std::string prefix = c.variant == DetailVariant::kModifyProfile ? "" : "0x";
  for (std::size_t i = 0; i < kLabels.size(); ++i)
    Add(rows, kLabels[i], prefix + f[i + 1]);
}

void PacketChunk(Rows& rows, const Fields& f) {
  for (std::size_t n = 1; n <= 4; ++n) {
    // Chunk n reads its used flag, value and mask from fields 3n-2, 3n-1 and 3n (chunk 4 uses 10,
    // 11 and 12). An unused chunk still gets its row, with an empty value.
    const bool used = f.Is(3 * n - 2, "1");
    Add(rows, "Chunk" + std::to_string(n) + ":",
        used ? "Value:" + f[3 * n - 1] + ", Mask:0x" + f[3 * n] : std::string());
  }
}

}  // namespace

std::optional<DetailView> DetailViewOf(std::string_view typeText, std::string_view model,
                                       bool accessMode) {
  // The type text must match exactly; unknown text gives no view.
  if (typeText == "Ethernet")
    return DetailView::kEthernet;
  if (typeText == "IPv4")
    return DetailView::kIpv4;
  if (typeText == "IPv6")
    return DetailView::kIpv6;
  if (typeText != "Packet Content")
    return std::nullopt;
  // Packet content is split by the same chunk-form rule as the definition page, with the access
  // flag mapped to the ACL mode.
  return UsesChunkForm(accessMode ? AclMode::kAccess : AclMode::kCpu, model)
             ? DetailView::kPacketChunk
             : DetailView::kPacketOffset;
}

std::vector<DetailRow> ProfileDetailRows(DetailView view, std::span<const std::string> fields,
                                         const DetailContext& context) {
  const Fields f(fields);
  Rows rows;
  Head(rows, view, f, context);
  switch (view) {
    case DetailView::kEthernet:
      Ethernet(rows, f);
      break;
    case DetailView::kIpv4:
      Ipv4(rows, f);
      break;
    case DetailView::kIpv6:
      Ipv6(rows, f);
      break;
    case DetailView::kPacketOffset:
      PacketOffset(rows, f, context);
      break;
    case DetailView::kPacketChunk:
      PacketChunk(rows, f);
      break;
  }
  return rows;
}

}  // namespace corvane
