// The switches' ACL profile tables per model, as data: which column OIDs
// each page's loader puts into its ACL OID table for the access and the CPU
// ACL, the add-profile page's per-model extras and the save-configuration
// SET. Models are compared exactly (case and blanks count); a type no row
// names gets nothing: no OIDs, no extras, no SET.
//
// Any thread: everything here is constant data and pure functions.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/acl_oid_table.h"

namespace corvane {

// The seven models the ACL wizard works on.
inline constexpr std::string_view kAclModels[] = {"KVN4420-10", "KRT4110", "KRT4210", "KRT4310",
                                                  "KVN4520",    "KVN4620", "KRT4220"};
// True for one of the seven models, exactly.
[[nodiscard]] bool IsAclModel(std::string_view model);

// The pages that keep an ACL OID table.
enum class AclOidPage {
  kAddProfile,      // CACLStep2
  kRuleProfile,     // CACLStep4
  kModifyProfile,   // CACLModifyProfile
  kProfileConfirm,  // CACLApply
  kModifyRule,      // CACLModifyRule: its profile slots
};
inline constexpr AclOidPage kAclOidPages[] = {AclOidPage::kAddProfile, AclOidPage::kRuleProfile,
                                              AclOidPage::kModifyProfile,
                                              AclOidPage::kProfileConfirm, AclOidPage::kModifyRule};

enum class AclMode { kAccess, kCpu };

// The loader of `page` in `mode`: empties `table`, then sets the slots the
// model's tables name; every other slot stays empty, whatever an earlier
// load of another model or mode put there. False (the table left empty) for
// a model no row names.
bool LoadAclOids(AclOidPage page, AclMode mode, std::string_view model, AclOidTable& table);

// What the add-profile page sets up per model besides its OIDs and the
// kinds of profile the model keeps (model_traits.h).
struct AddProfileExtras {
  int maxProfileId = 0;  // the IDs offered are 1 to this, less those in use

  friend bool operator==(const AddProfileExtras&, const AddProfileExtras&) = default;
};
[[nodiscard]] std::optional<AddProfileExtras> AddProfileExtrasOf(AclMode mode,
                                                                 std::string_view model);

// The types of profile, each with a profile table of its own and a rule
// table of its own.
enum class ProfileType { kEthernet, kIpv4, kIpv6, kPacketContent };
inline constexpr ProfileType kProfileTypes[] = {ProfileType::kEthernet, ProfileType::kIpv4,
                                                ProfileType::kIpv6, ProfileType::kPacketContent};

// The row status column OID (without index) of `model`'s profile table of
// `kind` in `mode`: in the access mode the access table of that kind where
// the model keeps one (model_traits.h; KRT4210's older tables, packet content
// in chunk or offset form as the model writes it), in the CPU mode the CPU
// table of that kind, the IPv6 one also where no profile may be added to
// it. Nothing for a kind the model keeps no table of, or a model no row
// names.
[[nodiscard]] std::optional<std::string> ProfileStatusColumn(AclMode mode, std::string_view model,
                                                             ProfileType kind);

// ProfileStatusColumn of every kind `model` has a table of in `mode`, in the
// order of kProfileTypes. A profile ID is in use on a switch when any of
// them holds a row at it. Nothing for a model no row names.
[[nodiscard]] std::vector<std::string> ProfileStatusColumns(AclMode mode, std::string_view model);

// The SET that asks a switch to save its configuration.
struct SaveConfigurationSet {
  std::string_view oid;
  std::string_view value;  // INTEGER, as decimal text
};
[[nodiscard]] std::optional<SaveConfigurationSet> SaveConfigurationOf(AclMode mode,
                                                                      std::string_view model);

}  // namespace corvane
