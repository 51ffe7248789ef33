// ACL staging files: the INI files in the current directory through which
// the definition and rule pages hand their pending profiles and rules to the
// confirmation pages (the rows-file layout of framework/rows_file: the row
// count in "Section1"/"Item1", row i in section i under key i). A row is its
// fields, each followed by "?"; nothing in a field is escaped, so a field
// must not hold "?" (it would split the field on reading) nor a control
// character (a line break would end the row): IsStagingFieldText says which
// texts may go in, and the pages refuse the others where they are typed.
//
// A file is written whole (temporary name, then rename): a reader sees the
// old rows or the new ones. Rows are read back whatever their length.
//
// The rows of one ACL mode never reach the other. The rule files of the
// Ethernet, IPv4 and IPv6 rules are each one mode's own; the profile files
// and the packet content rule file serve both modes, and each of their rows
// names the mode that staged it ("Mode"=1 access, 2 CPU, in the row's
// section). A mode writes, reads and deletes only its own rows there, so a
// change of mode leaves the other mode's staged rows as they were. A row
// that names no mode (a file an earlier version wrote) belongs to the mode
// that opens the file, as such files always did.
//
// Thread-safe: the functions share no state (the current directory is the
// process's).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/profile_tables.h"
#include "platform/base/result.h"

namespace corvane {

// What a staging file holds. The packet content profile file has two forms
// and the packet content rule file three, chosen by model and mode; each
// form is a kind of its own.
enum class StagingKind {
  kEthernetProfiles,
  kIpv4Profiles,
  kIpv6Profiles,
  kPacketProfilesOffsetForm,
  kPacketProfilesChunkForm,
  kEthernetRules,
  kCpuEthernetRules,
  kIpv4Rules,
  kCpuIpv4Rules,
  kIpv6Rules,
  kCpuIpv6Rules,
  kPacketRulesIndexForm,
  kPacketRulesWindowForm,
  kCpuPacketRules,
};

// The modes whose pages stage a kind.
enum class StagingModes { kAccess, kCpu, kBoth };

struct StagingFile {
  StagingKind kind;
  std::string_view name;      // in the current directory
  std::size_t fieldsWritten;  // fields of a row its writer page writes
  std::size_t fieldsRead;     // fields its confirmation page reads of a row
  bool holdsRules;            // a rule file (else a profile file)
  StagingModes modes;
};

// Every kind, in StagingKind order. Fixed: the file names and field counts
// are what the confirmation pages read.
[[nodiscard]] std::span<const StagingFile> StagingFiles();
[[nodiscard]] const StagingFile& StagingFileOf(StagingKind kind);
// Whether the rows of `file` name their mode: kinds of both modes share its
// name.
[[nodiscard]] bool SharedByModes(const StagingFile& file);

using StagingRow = std::vector<std::string>;

// Whether `text` may be a field: no "?" and no control character.
[[nodiscard]] bool IsStagingFieldText(std::string_view text);

// The row value of `fields`: the first `count` fields, each followed by "?"
// (missing fields are empty).
[[nodiscard]] std::string JoinStagingFields(const StagingRow& fields, std::size_t count);
// The `count` fields of a row value: field 0 is the text before the first
// "?", field k the text between the k-th "?" and the next one (or the end of
// the value). Fields the value does not hold are empty.
[[nodiscard]] StagingRow SplitStagingFields(std::string_view value, std::size_t count);

// Replaces the rows `mode` staged in the file of `kind` with `rows`
// (fieldsWritten fields each); a file shared by both modes keeps the other
// mode's rows (those of a file that cannot be read are lost with it). Fails,
// and leaves the file as it was, when a field is not IsStagingFieldText or
// the file cannot be written; the error names the file (and the row and
// field refused).
[[nodiscard]] platform::Result<void> WriteStagingFile(StagingKind kind, AclMode mode,
                                                      std::span<const StagingRow> rows);
// The rows `mode` staged in the file of `kind`, fieldsRead fields each; none
// when the file is missing. Fails when the file exists but cannot be read.
[[nodiscard]] platform::Result<std::vector<StagingRow>> ReadStagingFile(StagingKind kind,
                                                                        AclMode mode);

// An apply: removes the rows `mode` staged in the profile files (or the rule
// files) of every form; the other mode's rows stay, and a file left without
// rows is deleted. Missing files are no error. False when a file that
// exists could not be deleted or written.
[[nodiscard]] bool DeleteProfileStagingFiles(AclMode mode);
[[nodiscard]] bool DeleteRuleStagingFiles(AclMode mode);
// The end of the wizard: deletes the profile files (or the rule files) of
// every form, both modes' rows. False as above.
[[nodiscard]] bool DeleteProfileStagingFiles();
[[nodiscard]] bool DeleteRuleStagingFiles();

}  // namespace corvane
