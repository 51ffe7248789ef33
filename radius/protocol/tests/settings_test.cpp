// Database kind, connection settings and the port, from the settings seam.
#include <gtest/gtest.h>

#include "radius/protocol/file_operation.h"
#include "radius/protocol/rdatabase.h"
#include "radius/protocol/rpdu.h"
#include "radius/protocol/tests/memory_directory.h"

namespace ixtora::tests {
namespace {

// Matching is by prefix and case-sensitive: "sql2000 sp4" still reads as kSqlServer2000, while
// "SQL2005", the empty text and any text matching none of the listed prefixes fall back to
// kSqlServer2000.
TEST(DatabaseKind, IsReadFromTheStartOfTheRegistryText) {
  const std::pair<const char*, DatabaseKind> cases[] = {
      {"sql2000", DatabaseKind::kSqlServer2000}, {"sql2000 sp4", DatabaseKind::kSqlServer2000},
      {"sql2005", DatabaseKind::kSqlServer2005}, {"SQL2005", DatabaseKind::kSqlServer2000},
      {"aceess2000", DatabaseKind::kFile},       {"access2000", DatabaseKind::kSqlServer2000},
      {"", DatabaseKind::kSqlServer2000},
  };
  for (const auto& [text, kind] : cases)
    EXPECT_EQ(DatabaseKindFromText(text), kind) << text;
}

// Builds the stored form of the settings file by flipping every bit of each character, so 'A'
// (0x41) is stored as 0xBE.
std::vector<std::uint8_t> Complemented(std::string_view text) {
  std::vector<std::uint8_t> out;
  for (char c : text)
    out.push_back(static_cast<std::uint8_t>(~static_cast<std::uint8_t>(c)));
  return out;
}

TEST(InfoFile, DecodesComplementedFieldsUpToTheSemicolon) {
  // Fields split at commas in the order field1, server, catalog, user_id, password; nothing after
  // the first ';' is read.
  const ConnectionSettings s = DecodeInfoFile(Complemented("f1,srv,cat,usr,pw;ignored,x"));
  EXPECT_EQ(s.field1, "f1");
  EXPECT_EQ(s.server, "srv");
  EXPECT_EQ(s.catalog, "cat");
  EXPECT_EQ(s.user_id, "usr");
  EXPECT_EQ(s.password, "pw");
}

TEST(InfoFile, KeepsNoMoreThanEachFieldHoldsAndReadsNoMoreThan256Bytes) {
  const ConnectionSettings s =
      DecodeInfoFile(Complemented("f," + std::string(200, 's') + ",c,u," + std::string(300, 'p')));
  // The server field keeps 99 of its 200 characters, yet all 201 input bytes (with the comma)
  // count toward the 256 read: 2 + 201 + 2 + 2 = 207 bytes precede the password, so it keeps 256 -
  // 207 = 49.
  EXPECT_EQ(s.server.size(), 99u);
  EXPECT_EQ(s.password.size(), 256u - (2 + 201 + 2 + 2));
}

TEST(InfoFile, EncodingRoundTripsAndRefusesWhatTheFileCannotHold) {
  const ConnectionSettings settings{"f", "db.example", "Orvex3", "radius", "p@ss word"};
  const auto stored = EncodeInfoFile(settings);
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, Complemented("f,db.example,Orvex3,radius,p@ss word;"));
  const ConnectionSettings back = DecodeInfoFile(*stored);
  EXPECT_EQ(back.server, settings.server);
  EXPECT_EQ(back.password, settings.password);

  // Encoding refuses a ',' or ';' inside a field, which would move or cut fields when read back,
  // and a server of 100 characters, one more than decoding keeps.
  EXPECT_FALSE(EncodeInfoFile({"", "a,b", "", "", ""}));
  EXPECT_FALSE(EncodeInfoFile({"", "", "", "", "pw;x"}));
  EXPECT_FALSE(EncodeInfoFile({"", std::string(100, 's'), "", "", ""}));
}

// The settings file wins; the kind's defaults fill only what it leaves empty.
TEST(KindDefaults, FillOnlyWhatTheSettingsFileLeftEmpty) {
  const InstallationSettings installation{"dbhost", "secret-pw", "/opt/orvex", ""};
  struct Case {
    DatabaseKind kind;
    std::string file;
    ConnectionSettings expected;
  };
  // Server kinds fill each empty field but field1 from the installation's server and password, a
  // fixed catalog and the built-in login; the file kind instead puts the program directory's
  // database file in an empty server and leaves login and password empty. An empty file decodes to
  // all-empty fields, so every default applies.
  const Case cases[] = {
      {DatabaseKind::kSqlServer2005, "a,b,c,d,e;", {"a", "b", "c", "d", "e"}},
      {DatabaseKind::kSqlServer2000, "a,,,,;", {"a", "dbhost", "Orvex3", "orvex", "secret-pw"}},
      {DatabaseKind::kSqlServer2005, "", {"", "dbhost", "Orvex3", "orvex", "secret-pw"}},
      {DatabaseKind::kSqlServer2005, ",srv,,,;", {"", "srv", "Orvex3", "orvex", "secret-pw"}},
      {DatabaseKind::kFile, "", {"", "/opt/orvex/RadiusDB.sqlite", "RadiusDB", "", ""}},
      {DatabaseKind::kFile, ",/data/x.sqlite,,,;", {"", "/data/x.sqlite", "RadiusDB", "", ""}},
  };
  for (const Case& c : cases) {
    ConnectionSettings settings = DecodeInfoFile(Complemented(c.file));
    ApplyKindDefaults(c.kind, installation, settings);
    EXPECT_EQ(settings.field1, c.expected.field1) << c.file;
    EXPECT_EQ(settings.server, c.expected.server) << c.file;
    EXPECT_EQ(settings.catalog, c.expected.catalog) << c.file;
    EXPECT_EQ(settings.user_id, c.expected.user_id) << c.file;
    EXPECT_EQ(settings.password, c.expected.password) << c.file;
  }

  InstallationSettings own_login = installation;
  // A non-empty database_user replaces the built-in login for a server kind.
  own_login.database_user = "radius";
  ConnectionSettings settings;
  ApplyKindDefaults(DatabaseKind::kSqlServer2000, own_login, settings);
  EXPECT_EQ(settings.user_id, "radius");
}

TEST(Port, IsTheLeadingNumberOfPortNumber) {
  // Only leading digits count: a text starting with anything else, a value above 65535 however
  // many digits it has, and a NULL value all give port 0.
  const std::pair<std::optional<std::string>, std::uint16_t> cases[] = {
      {"1812", 1812},   {"1645 udp", 1645}, {"x1812", 0},     {"70000", 0},
      {"123456789", 0}, {"1234567890", 0},  {std::nullopt, 0}};
  for (const auto& [text, port] : cases) {
    auto db = std::make_shared<MemoryDatabase>();
    db->SetRadiusConfig(text, "s");
    CRPDU server(db->MakeDirectory());
    EXPECT_EQ(server.port(), port) << text.value_or("NULL");
  }
}

TEST(Port, WithoutOneTheServerDoesNotListen) {
  auto db = std::make_shared<MemoryDatabase>();
  db->SetRadiusConfig("none", "s");
  CRPDU server(db->MakeDirectory());
  EXPECT_EQ(CRPDU::Listen(&server), 0);
}

TEST(Factory, ServerWithoutArgumentsUsesTheProgramsDirectory) {
  auto db = MakeStandardDatabase();
  // The factory is process-wide, so the test clears it at its end; the server made with no
  // arguments after that has no directory and stays unconnected.
  CRDatabase::SetDirectoryFactory([db] { return db->MakeDirectory(); });
  {
    CRPDU server;
    EXPECT_TRUE(server.IsConnected());
    EXPECT_EQ(server.port(), 1812);
  }
  CRDatabase::SetDirectoryFactory(nullptr);
  CRPDU unconfigured;
  EXPECT_FALSE(unconfigured.IsConnected());
}

}  // namespace
}  // namespace ixtora::tests
