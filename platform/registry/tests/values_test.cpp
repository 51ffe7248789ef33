// Values: the caller's buffer size, names, types and their text form.
#include <array>

#include "platform/registry/string_value.h"
#include "platform/registry/tests/registry_fixture.h"

namespace platform::registry::tests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The callers read into a zero-filled buffer of 60 bytes and treat a value
// that does not fit as empty.
constexpr DWORD kCallerRoom = 60;

// One length of REG_SZ text, stored and then read back into the 60-byte buffer, with the status
// that read should give.
struct SizeCase {
  std::size_t textLength;  // REG_SZ data are textLength + 1 bytes
  LONG expected;
};

TEST_F(RegistryTest, AValueThatDoesNotFitReportsItsSizeAndLeavesTheBufferAlone) {
  OwnedKey key = Create(HKEY_CURRENT_USER, "Software\\Ambrel\\OrvexNMS\\Settings");
  // 59 characters plus the zero fill the 60 bytes exactly; 60 characters need 61 bytes and fail.
  const SizeCase cases[] = {
      {0, ERROR_SUCCESS},    {58, ERROR_SUCCESS},
      {59, ERROR_SUCCESS},  // exactly 60 bytes with the terminating zero
      {60, ERROR_MORE_DATA}, {500, ERROR_MORE_DATA},
  };
  for (const SizeCase& c : cases) {
    const std::string text(c.textLength, 'r');
    SetString(key.get(), "RootName", text);
    // Zero-filled, so a read that writes nothing leaves the empty text checked below.
    std::array<BYTE, kCallerRoom> buffer{};
    DWORD size = kCallerRoom;
    DWORD type = REG_NONE;
    EXPECT_EQ(RegQueryValueExA(key.get(), "RootName", nullptr, &type, buffer.data(), &size),
              c.expected)
        << c.textLength;
    // The required size is reported whether or not the data fitted; for example 500 characters
    // give 501.
    EXPECT_EQ(size, c.textLength + 1) << c.textLength;
    EXPECT_EQ(type, REG_SZ);
    const std::string read(reinterpret_cast<const char*>(buffer.data()));
    EXPECT_EQ(read, c.expected == ERROR_SUCCESS ? text : "") << c.textLength;

    // A null data pointer asks only for the size, and that succeeds at any length.
    DWORD sizeOnly = 0;
    EXPECT_EQ(RegQueryValueExA(key.get(), "RootName", nullptr, nullptr, nullptr, &sizeOnly),
              ERROR_SUCCESS);
    EXPECT_EQ(sizeOnly, c.textLength + 1);
  }
}

// Expects ReadStringValue to give text only for REG_SZ values whose data fit in the room, and
// nullopt for values that are too long, of another type or missing, and for keys that are missing
// or null, both through an open key and through a root plus path.
TEST_F(RegistryTest, ReadStringValueGivesOnlyTextThatFits) {
  OwnedKey key = Create(HKEY_CURRENT_USER, "Software\\Ambrel\\OrvexNMS\\Settings");
  const std::string fits(kCallerRoom - 1, 'f');
  SetString(key.get(), "Fits", fits);
  // 60 characters plus the zero are 61 bytes, one more than the room.
  SetString(key.get(), "TooLong", std::string(kCallerRoom, 'l'));
  SetString(key.get(), nullptr, "default");
  // Text that fills the room with no terminating zero of its own.
  const std::string unterminated(kCallerRoom, 'u');
  // Exactly 60 bytes with no zero fit, and the whole 60 characters are expected back.
  ASSERT_EQ(RegSetValueExA(key.get(), "Unterminated", 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(unterminated.data()), kCallerRoom),
            ERROR_SUCCESS);
  const DWORD number = 1;
  ASSERT_EQ(RegSetValueExA(key.get(), "Number", 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&number), sizeof number),
            ERROR_SUCCESS);

  struct Case {
    const char* name;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"Fits", fits},       {"TooLong", std::nullopt}, {"Unterminated", unterminated},
      {nullptr, "default"}, {"Number", std::nullopt},  {"Missing", std::nullopt},
  };
  for (const Case& c : cases) {
    const char* label = c.name ? c.name : "(default)";
    EXPECT_EQ(ReadStringValue(key.get(), c.name, kCallerRoom), c.expected) << label;
    EXPECT_EQ(ReadStringValue(HKEY_CURRENT_USER, "Software\\Ambrel\\OrvexNMS\\Settings", c.name,
                              kCallerRoom),
              c.expected)
        << label << " by path";
  }
  // A null key gives nullopt instead of a crash or a status.
  EXPECT_EQ(ReadStringValue(nullptr, "Fits", kCallerRoom), std::nullopt);
  EXPECT_EQ(ReadStringValue(HKEY_CURRENT_USER, "Software\\Missing", "Fits", kCallerRoom),
            std::nullopt);
}

TEST_F(RegistryTest, ValueNamesIgnoreCaseAndTheDefaultValueHasTwoSpellings) {
  OwnedKey key = Create(HKEY_CURRENT_USER, "Software");
  SetString(key.get(), "RootName", "first");
  // Writing under another spelling replaces the value but keeps the name "RootName", as
  // enumeration shows below.
  SetString(key.get(), "ROOTNAME", "second");
  SetString(key.get(), nullptr, "default");
  EXPECT_EQ(ReadString(key.get(), "rootname"), "second");
  // An empty name and a null name both reach the default value.
  EXPECT_EQ(ReadString(key.get(), ""), "default");

  char name[32];
  DWORD nameSize = sizeof(name);
  ASSERT_EQ(RegEnumValueA(key.get(), 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, nameSize), "RootName");

  EXPECT_EQ(RegDeleteValueA(key.get(), "rootNAME"), ERROR_SUCCESS);
  // The value is gone under every spelling after one delete.
  EXPECT_EQ(RegDeleteValueA(key.get(), "RootName"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExA(key.get(), "RootName", nullptr, nullptr, nullptr, nullptr),
            ERROR_FILE_NOT_FOUND);
}

struct StoredValue {
  std::string name;
  DWORD type;
  std::vector<BYTE> data;
};

// The callers pass string_views with explicit lengths, so embedded zeros are kept.
std::vector<BYTE> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Names and data that need escaping, odd shapes of REG_SZ and REG_DWORD, and
// other types: each must come back byte for byte after the hive has been
// written as text and parsed again.
const StoredValue kAwkwardValues[] = {
    {"Plain", REG_SZ, Bytes(std::string_view("Main map\0", 9))},
    {"", REG_SZ, Bytes(std::string_view("\0", 1))},
    {"50% \"quoted\" ]", REG_SZ, Bytes(std::string_view("a%b\"c]d\r\n\te\x7f\0", 13))},
    {"NoTerminator", REG_SZ, Bytes("abc")},
    {"InnerZero", REG_SZ, Bytes(std::string_view("a\0b\0", 4))},
    {"Empty", REG_SZ, {}},
    {"Count", REG_DWORD, {0x2a, 0x00, 0x00, 0x80}},
    {"ShortDword", REG_DWORD, {0x01, 0x02}},
    {"Blob", REG_BINARY, {0x00, 0xff, 0x20}},
    {"Nothing", REG_NONE, {}},
    {"Utf8 \xc3\xa9", 0xdeadbeef, Bytes("\xc3\xa9")},
};

TEST_F(RegistryTest, ValuesSurviveTheTextFormByteForByte) {
  {
    // ']' and '%' in the key name must be escaped in the text form.
    OwnedKey key = Create(HKEY_CURRENT_USER, "Software\\Odd]Name%");
    for (const StoredValue& v : kAwkwardValues) {
      ASSERT_EQ(RegSetValueExA(key.get(), v.name.c_str(), 0, v.type, v.data.data(),
                               static_cast<DWORD>(v.data.size())),
                ERROR_SUCCESS)
          << v.name;
    }
  }
  // Rewriting the text by hand (a comment more) makes the next read parse it.
  WriteHiveText(HiveText() + "# touched\n");

  // Opened under other case to also check case-insensitive lookup after the re-parse.
  OwnedKey key = Open(HKEY_CURRENT_USER, "Software\\odd]name%", KEY_READ);
  // Values are expected back in the order they were set.
  for (DWORD index = 0; index < std::size(kAwkwardValues); ++index) {
    const StoredValue& expected = kAwkwardValues[index];
    char name[64];
    DWORD nameSize = sizeof(name);
    DWORD type = 0;
    std::array<BYTE, 64> data{};
    // 64 bytes is more than any entry in kAwkwardValues needs.
    DWORD dataSize = data.size();
    ASSERT_EQ(
        RegEnumValueA(key.get(), index, name, &nameSize, nullptr, &type, data.data(), &dataSize),
        ERROR_SUCCESS);
    EXPECT_EQ(std::string(name, nameSize), expected.name);
    EXPECT_EQ(type, expected.type) << expected.name;
    EXPECT_EQ(std::vector<BYTE>(data.begin(), data.begin() + dataSize), expected.data)
        << expected.name;
  }
  // The bytes 2a 00 00 80, least significant first, are written as 0x8000002a.
  EXPECT_THAT(HiveText(), HasSubstr("\"Count\" = dword 0x8000002a\n"));
  // ']' is written as %5d and '%' as %25, the hex of their ASCII codes.
  EXPECT_THAT(HiveText(), HasSubstr("[Software\\Odd%5dName%25]"));
}

TEST_F(RegistryTest, QueryInfoReportsCountsAndLongestSizes) {
  OwnedKey key = Create(HKEY_CURRENT_USER, "Software");
  SetString(key.get(), "A", "12345");
  SetString(key.get(), "Longer", "1");
  Create(key.get(), "Sub");
  // Filled with 9 so an output that is never written would show.
  DWORD subKeys = 9, maxSubKey = 9, maxClass = 9, values = 9, maxName = 9, maxData = 9,
        security = 9;
  // The '#' fill shows that the class is actually written, as an empty string.
  char keyClass[8] = "#######";
  DWORD classSize = sizeof(keyClass);
  ASSERT_EQ(RegQueryInfoKeyA(key.get(), keyClass, &classSize, nullptr, &subKeys, &maxSubKey,
                             &maxClass, &values, &maxName, &maxData, &security, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(keyClass), "");
  // Traced: one subkey; "Sub" is 3 long; no class; two values; "Longer" is the longest name at 6;
  // "12345" plus its zero is the longest data at 6; no security data.
  EXPECT_THAT(
      (std::array{classSize, subKeys, maxSubKey, maxClass, values, maxName, maxData, security}),
      ElementsAre(0u, 1u, 3u, 0u, 2u, 6u, 6u, 0u));
}

}  // namespace
}  // namespace platform::registry::tests
