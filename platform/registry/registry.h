// The registry as the system code knows it: three hives of keys and values,
// reached through Win32-shaped functions. Each hive lives in a text file in
// the settings directory (below), so that every process of the user sees the
// same settings and a person can read them.
//
// Keys
// - Paths are relative to the parent handle and use backslashes:
//   "Software\\Ambrel\\Function\\DeviceType". A leading backslash or an empty
//   component ("A\\\\B") is refused with ERROR_INVALID_PARAMETER; one trailing
//   backslash is ignored. A key name is 1 to 255 bytes and holds no backslash.
// - Key and value names compare case-insensitively (ASCII letters only); the
//   case given when a key or value was created is kept and reported.
// - Subkeys enumerate sorted by name, compared after turning ASCII letters to
//   upper case. Values enumerate in the order they were created.
// - Keys have no class, no security and no last-write time: classes read as
//   "", maxClassLen and securityDescriptor read as 0, and lastWriteTime
//   arguments are left untouched.
//
// Handles
// - HKEY_CLASSES_ROOT, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE are the hive
//   roots; they have every right, always exist and closing them does nothing.
// - Every other handle comes from RegOpenKeyExA or RegCreateKeyExA and must be
//   given back to RegCloseKey exactly once. An unknown or closed handle gives
//   ERROR_INVALID_HANDLE.
// - A handle names one key, not a path: once that key is deleted (by any handle
//   or process) the handle answers ERROR_KEY_DELETED, also after a key of the
//   same name has been created again. Closing it still succeeds.
// - Rights are those asked when the key was opened:
//     KEY_QUERY_VALUE         RegQueryValueExA, RegEnumValueA, RegQueryInfoKeyA
//     KEY_ENUMERATE_SUB_KEYS  RegEnumKeyExA
//     KEY_SET_VALUE           RegSetValueExA, RegDeleteValueA, RegDeleteTreeA(key, null)
//     KEY_CREATE_SUB_KEY      RegCreateKeyExA when it has to create a key
//   A missing right gives ERROR_ACCESS_DENIED. Opening, and deleting a named
//   subkey, need no right on the parent handle (the store keeps no per-key
//   security, so the check Windows makes on the deleted key always passes).
//
// Values
// - A null or empty value name is the key's default value.
// - Data are bytes of a type; nothing is converted. REG_SZ data count their
//   terminating zero, so a caller stores strlen + 1 bytes.
// - Reading with a buffer too small returns ERROR_MORE_DATA, sets *dataSize to
//   the size needed and writes nothing into the buffer: a zero-filled buffer
//   stays zero-filled. With data null the size is reported and ERROR_SUCCESS
//   returned.
//
// Errors common to every function: ERROR_INVALID_HANDLE, ERROR_KEY_DELETED,
// ERROR_BADDB (the hive file cannot be read or parsed; see LastError below),
// ERROR_CANTWRITE (the settings directory or the hive file cannot be written),
// ERROR_ACCESS_DENIED (the settings directory is writable by others or
// belongs to another user, or a symbolic link sits at a hive's lock file;
// see LastError below).
// A function that fails changes nothing.
//
// Storage
// - Settings directory: SetSettingsDirectory's argument when one was set,
//   else $ORVEX_SETTINGS_DIR, else $XDG_CONFIG_HOME/orvex (when absolute),
//   else $HOME/.config/orvex. Created (owner-only) at the first write.
// - One file per hive: "HKEY_CLASSES_ROOT.hive", "HKEY_CURRENT_USER.hive",
//   "HKEY_LOCAL_MACHINE.hive" (owner-only). A missing file is an empty hive.
// - Every operation reads the file afresh, so processes see each other's
//   writes at once. A write takes an exclusive flock on "<hive file>.lock",
//   reads the file again, applies the change, writes the whole hive to a
//   temporary file in the same directory, fsyncs it and renames it over the
//   hive file. A change that changes nothing writes nothing.
// - File format (UTF-8 text, LF line ends; comments are not kept on rewrite):
//       orvex-registry 1                      first line, required
//       # a comment                           whole lines starting with '#'
//       next-id 12                            next key id to hand out
//       []                                    the hive root (only when it has values)
//       [Software\Ambrel] id=2                a key; its parent is listed before it
//       "RootName" = sz "Main map"            REG_SZ: the text, terminating zero implied
//       @ = sz ""                             the default value
//       "Count" = dword 0x0000002a            REG_DWORD, 4 bytes
//       "Blob" = hex(3) 01 ff 20              any other type or shape: type, then bytes
//   Values belong to the key above them. In names and texts the bytes below
//   0x20, 0x7f, '%', '"' and ']' are written as %XX (two hex digits). The id
//   tells a key from a later key of the same name; a key written by hand may
//   leave it out. Keys are written in enumeration order, parents first.
// - A hive file that cannot be parsed is never written: every operation on
//   that hive returns ERROR_BADDB until the file is mended by hand.
//
// Thread-safety: every function may be called from any thread; operations
// are serialised within the process.
#pragma once

#include <string>

#include "platform/base/types.h"

struct RegistryKey;
using HKEY = RegistryKey*;

extern HKEY const HKEY_CLASSES_ROOT;
extern HKEY const HKEY_CURRENT_USER;
extern HKEY const HKEY_LOCAL_MACHINE;

using REGSAM = DWORD;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;

// Opens an existing key. A null or empty subKey opens parent's key again.
// ERROR_FILE_NOT_FOUND when a key of the path is missing; ERROR_INVALID_PARAMETER
// for a null result or a malformed path. options are ignored.
[[nodiscard]] LONG RegOpenKeyExA(HKEY parent, const char* subKey, DWORD options, REGSAM sam,
                                 HKEY* result);

// Opens subKey, creating it and any missing key above it. *disposition (may be
// null) tells REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. An empty subKey
// opens parent's key; a null one is ERROR_INVALID_PARAMETER. reserved,
// keyClass, options and security are ignored.
[[nodiscard]] LONG RegCreateKeyExA(HKEY parent, const char* subKey, DWORD reserved, char* keyClass,
                                   DWORD options, REGSAM sam, void* security, HKEY* result,
                                   DWORD* disposition);

// Releases a handle. Returns ERROR_SUCCESS for a predefined key.
LONG RegCloseKey(HKEY key);

// Reads a value (see Values above). type, data and dataSize may be null; data
// without dataSize is ERROR_INVALID_PARAMETER. ERROR_FILE_NOT_FOUND when the
// value does not exist.
[[nodiscard]] LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type,
                                    BYTE* data, DWORD* dataSize);

// Creates or replaces a value with dataSize bytes of data (data may be null
// only when dataSize is 0).
[[nodiscard]] LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type,
                                  const BYTE* data, DWORD dataSize);

// ERROR_FILE_NOT_FOUND when the value does not exist.
[[nodiscard]] LONG RegDeleteValueA(HKEY key, const char* valueName);

// Deletes a key that has no subkeys; its values go with it. A key with
// subkeys is refused with ERROR_KEY_HAS_CHILDREN (Windows says
// ERROR_ACCESS_DENIED; the distinct code tells the two causes apart).
// A null or empty subKey is ERROR_INVALID_PARAMETER; a hive root cannot be
// deleted.
[[nodiscard]] LONG RegDeleteKeyA(HKEY parent, const char* subKey);

// Deletes subKey with every key and value below it. With a null subKey,
// deletes every subkey and value of parent's key and keeps the key itself.
[[nodiscard]] LONG RegDeleteTreeA(HKEY parent, const char* subKey);

// Reports the index-th subkey in enumeration order. *nameSize is the room in
// name, counting the terminating zero; on success it becomes the name's
// length without it. A name that does not fit gives ERROR_MORE_DATA and
// leaves name and *nameSize alone. ERROR_NO_MORE_ITEMS past the last subkey.
// keyClass/classSize (may be null) receive "" and 0.
[[nodiscard]] LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize,
                                 DWORD* reserved, char* keyClass, DWORD* classSize,
                                 void* lastWriteTime);

// Reports the index-th value in creation order: name as RegEnumKeyExA does,
// type, data and dataSize as RegQueryValueExA does (all three may be null).
// When the name or the data does not fit: ERROR_MORE_DATA, nothing written
// into name or data, *dataSize set to the data's size.
[[nodiscard]] LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* nameSize,
                                 DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);

// Reports counts and longest lengths (names in bytes without the terminating
// zero, data in bytes). Every output may be null.
[[nodiscard]] LONG RegQueryInfoKeyA(HKEY key, char* keyClass, DWORD* classSize, DWORD* reserved,
                                    DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* maxClassLen,
                                    DWORD* values, DWORD* maxValueNameLen, DWORD* maxValueLen,
                                    DWORD* securityDescriptor, void* lastWriteTime);

namespace platform::registry {

// Uses directory for every hive from now on; an empty text returns to the
// default (environment). Handles already open keep naming keys by hive and
// path, so they then refer to the new directory's files. Meant for tests and
// for programs that take the directory from their command line.
void SetSettingsDirectory(std::string directory);

// The directory currently in use, resolved as described above.
[[nodiscard]] std::string SettingsDirectory();

// Why the last ERROR_BADDB of this process was returned, as
// "<file>:<line>: <reason>" (line 0 when the whole file is at fault), or why
// the settings directory or a lock file was refused (ERROR_ACCESS_DENIED: a
// directory others may write in or that belongs to another user, a symbolic
// link at a lock file), naming the path; empty before the first one. Each
// distinct reason is also written to stderr once, as are the reasons of
// ERROR_CANTWRITE.
[[nodiscard]] std::string LastError();

}  // namespace platform::registry
