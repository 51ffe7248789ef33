// What sets the seven models apart beyond their OID tables, one row per
// model: the facts the readers, writers, forms and pages would otherwise
// answer by comparing model names. Models are compared exactly (case and
// blanks count); a type no row names has the traits of none (every flag
// off, no packet content ACL, the standard rule reads).
//
// Any thread: constant data and pure functions.
#pragma once

#include <span>
#include <string_view>

#include "acl/models/profile_tables.h"

namespace corvane {

// How a model keeps its access packet content profiles and rules (the CPU
// ACL always keeps offset-form profiles and windows).
enum class PacketContent {
  kNone,           // no packet content ACL
  kItems,          // offset-form profiles; rules of content items in a table of their own
  kOffsetWindows,  // offset-form profiles; rules of offset windows
  kChunkForm,      // chunk-form profiles and rules
};

// How the modify-rule page reads a model's access Ethernet and IPv4 rules.
enum class RulePlanKind {
  kPorts4,        // every slot; ports 1-32 one by one
  kPortRanges32,  // ports as ranges of a 32-byte bitmap; slots of the
                  // columns the model lacks are not requested
};

struct ModelTraits {
  std::string_view model;
  PacketContent packetContent = PacketContent::kNone;
  bool namedProfiles = false;       // its access profiles carry a name
  bool ipv6Profiles = false;        // it keeps access IPv6 profiles
  bool cpuIpv6Profiles = false;     // profiles may be added to its CPU IPv6 table (every
                                    // model's CPU IPv6 table is read all the same)
  bool olderAccessTables = false;   // its access profile tables under .1 in place of .2
  bool protocolMask20 = false;      // IPv4 protocol ID (user) mask of 20 bytes, else 4
  bool lacksIpv4Options = false;    // access IPv4 profiles without ICMP/IGMP option columns
  bool lacksIpv4Vlan = false;       // access IPv4 profiles without the VLAN column
  bool wideRulePortBitmap = false;  // rule port bitmaps of 16 hex digits (ports 1-64), else 8
  RulePlanKind rulePlan = RulePlanKind::kPorts4;
};

// Every row, one per model of kAclModels, in its order.
[[nodiscard]] std::span<const ModelTraits> AllModelTraits();

// The row of `model`; for a type no row names, a row of no traits with an
// empty model.
[[nodiscard]] const ModelTraits& TraitsOf(std::string_view model);

// True when `model` writes its packet content profiles in chunk form in
// `mode` (access mode only); the offset form otherwise.
[[nodiscard]] bool UsesChunkForm(AclMode mode, std::string_view model);

// The kinds of profile `model` keeps in `mode`, as its row says: the
// add-profile page offers these, the readers walk them and the rule pages
// offer their rules. False for a type no row names. Every model keeps CPU
// packet content profiles; none names its CPU profiles.
[[nodiscard]] bool HasIpv6Profiles(AclMode mode, std::string_view model);
[[nodiscard]] bool HasPacketContentProfiles(AclMode mode, std::string_view model);
[[nodiscard]] bool HasNamedProfiles(AclMode mode, std::string_view model);

}  // namespace corvane
