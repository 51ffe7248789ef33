// Profile-string functions over INI files, the current directory and file
// deletion, in the shape the system code calls.
//
// File names
// - A relative name is relative to the process's current directory.
// - '\\' and '/' both separate directories: names that ported code builds as
//   "<current directory>\\port.ini" work unchanged. (A Linux file whose name
//   holds a backslash cannot be reached through these functions.)
//
// INI files
// - A section starts with a line "[name]"; the name is the text between '['
//   and the first ']' (or the end of the line), trimmed of blanks. A key line
//   is "key=value": the key is the text before the first '=', trimmed; lines
//   before the first section belong to no section and are never read.
//   Lines whose first non-blank character is ';' are comments; comments and
//   every other line are kept as they are when the file is rewritten.
// - Section and key names compare case-insensitively (ASCII letters). When a
//   section or a key appears twice, the first one is used.
// - A value reads trimmed of blanks (spaces and tabs), then without one pair
//   of surrounding quotes when it starts and ends with the same quote
//   character (" or ').
// - Files with CRLF and with LF line ends are read. A rewrite keeps the style
//   of the file's first line end, ends every line with it, and uses LF for a
//   new file.
// - A write reads the file, changes it, writes the whole text to a temporary
//   file in the same directory and renames it over the file (keeping the
//   file's permissions), so readers see the old or the new file, never a mix.
//   A write that changes nothing leaves the file alone. Writes in one process
//   are serialised; concurrent writers in different processes may lose each
//   other's changes (the last rename wins).
//
// Thread-safety: every function may be called from any thread; the current
// directory is process-wide, as on every platform.
#pragma once

#include "platform/base/types.h"

// Copies into out (size bytes):
// - section null: every section name, each followed by a zero, then one more
//   zero; key null: every key name of the section the same way (an empty list
//   when the section is missing). When the list does not fit it is cut at
//   size - 2 bytes, two zeros follow, and size - 2 is returned.
// - otherwise the key's value, or defaultValue (null: "") trimmed of trailing
//   blanks when the file, section or key is missing. When it does not fit it
//   is cut to size - 1 bytes and size - 1 is returned.
// Returns the number of bytes copied without the final zero. A null out or a
// size of 0 copies nothing and returns 0. A null or unreadable file reads as
// an empty file.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* out, DWORD size, const char* fileName);

// The value's leading decimal number (an optional sign, then digits; 0 when
// there are no digits; a negative number wraps as a UINT), or defaultValue
// when the key is missing.
UINT GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue,
                           const char* fileName);

// key and value given: sets the key. An existing key's line becomes
// "<key as the file spells it>=<value>" in its place; a new key line
// "<key>=<value>" goes after the last line of its section that is neither
// blank nor a comment; a new section goes at the end of the file. Section
// and key are trimmed of blanks first. value null: removes the key. key
// null: removes the section's header and every line up to the next section.
// Removing what does not exist, or setting a value that reads the same
// (equal after trimming), succeeds and leaves the file alone. The value is
// written as given. Creates the file, but not its directory.
// FALSE when fileName or section is null, when the key is empty, when the
// section holds ']', the key '=', or any of them a line break, or when the
// file cannot be read or written.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName);

// Same as GetPrivateProfileStringA(nullptr, nullptr, nullptr, out, size, fileName).
DWORD GetPrivateProfileSectionNamesA(char* out, DWORD size, const char* fileName);

// Copies the current directory with its terminating zero and returns its
// length without it. When buffer is null or size is too small, copies
// nothing and returns the size needed with the zero. 0 on failure.
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);

// Changes the process's current directory. FALSE when path is null or not an
// accessible directory.
BOOL SetCurrentDirectoryA(const char* path);

// Removes a file (not a directory). FALSE when it does not exist or cannot be
// removed.
BOOL DeleteFileA(const char* fileName);
