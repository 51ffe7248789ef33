// The connection interface against both back-ends: SQLite files and, through
// ODBC, a throw-away PostgreSQL cluster.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/db/database.h"
#include "platform/db/testing/fault_switch.h"
#include "testing/databases/postgres_cluster.h"
#include "testing/support/temp_dir.h"

namespace platform::db {
namespace {

using testing_databases::PostgresCluster;

// The table is dropped and rebuilt in every SetUp, so each test starts empty even on the
// PostgreSQL cluster shared by the suite. Name allows 5000 characters so the 4500-character text
// below fits, and Amount is BIGINT so 5000000000, beyond 32 bits, round-trips.
const char* const kItemsTable =
    "DROP TABLE IF EXISTS items;"
    "CREATE TABLE items (Name VARCHAR(5000), Amount BIGINT, Note VARCHAR(50));";

// One connection per test, from the back-end the parameter names.
class ConnectionTest : public ::testing::TestWithParam<std::string> {
 protected:
  // The cluster is held in the static cluster_ and started on first need in SetUp; resetting it
  // here releases it once, after the last test of the suite.
  static void TearDownTestSuite() { cluster_.reset(); }

  void SetUp() override {
    // Any parameter other than "sqlite" is taken as the PostgreSQL back-end.
    if (GetParam() != "sqlite") {
      // A non-empty reason skips the test rather than failing it; GTEST_SKIP in SetUp also keeps
      // the test body from running.
      if (std::string why = testing_databases::PostgresUnavailable(); !why.empty())
        GTEST_SKIP() << why;
      // Only the first PostgreSQL test starts the cluster; later ones reuse it.
      if (!cluster_) {
        cluster_ = std::make_unique<PostgresCluster>();
        auto started = cluster_->Start();
        ASSERT_TRUE(started) << started.error().text;
      }
    }
    // Only this first connection passes create, so the SQLite file is made here and OpenAnother
    // later opens the existing file; OpenOdbc never receives the flag.
    connection_ = OpenAnother(true);
    ASSERT_TRUE(connection_);
    auto made = connection_->ExecuteScript(kItemsTable);
    ASSERT_TRUE(made) << made.error().text;
  }

  // A connection to the test's database; the first one creates the file.
  std::unique_ptr<Connection> OpenAnother(bool create = false) {
    // The password goes into secrets; the login test below checks that secrets never appear in
    // error text.
    auto opened = GetParam() == "sqlite"
                      ? OpenSqlite({.path = dir_.Path() + "/test.sqlite", .create = create})
                      : OpenOdbc({.connection_string = cluster_->OdbcConnectionString(),
                                  .secrets = {PostgresCluster::password()}});
    // EXPECT, not ASSERT, because gtest's ASSERT macros only work in functions returning void; on
    // failure nullptr is returned and callers check it with ASSERT_TRUE.
    EXPECT_TRUE(opened) << opened.error().text;
    return opened ? std::move(*opened) : nullptr;
  }

  // The three values fill the three placeholders in order; the default note, Value{}, reads back
  // as NULL.
  Result<std::int64_t> Insert(Value name, Value amount, Value note = Value{}) {
    const Value values[] = {std::move(name), std::move(amount), std::move(note)};
    return connection_->Execute("INSERT INTO items (Name, Amount, Note) VALUES (?, ?, ?)", values);
  }

  // limit caps the rows returned, and ORDER BY Amount decides which rows a cut keeps. On a failed
  // query an empty Rows comes back after a non-fatal failure is recorded.
  Rows Select(const std::string& name, std::size_t limit = 10) {
    const Value key[] = {name};
    auto rows =
        connection_->Query("SELECT * FROM items WHERE Name = ? ORDER BY Amount", key, limit);
    EXPECT_TRUE(rows) << rows.error().text;
    return rows ? *rows : Rows{};
  }

  // The cluster is shared by every parameter value; SQLite tests never create it.
  static inline std::unique_ptr<PostgresCluster> cluster_;
  testing_support::TempDir dir_;
  std::unique_ptr<Connection> connection_;
};

TEST_P(ConnectionTest, ParametersArriveAsDataAndFieldsAreFoundByName) {
  // Quotes, a semicolon, DROP TABLE and a comment marker: if spliced into SQL text this would
  // break the statement or drop the table, so finding the row again shows it travelled as bound
  // data.
  const std::string tricky = "o'brien\"; DROP TABLE items; --";
  ASSERT_TRUE(Insert(tricky, std::int64_t{5000000000}, Value{}));
  const Rows rows = Select(tricky);
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_NE(rows.Field(0, "name"), nullptr);  // case of the name does not matter
  // Field ignores ASCII case, so "NAME" finds the column on both back-ends, although PostgreSQL
  // folds unquoted names to lower case.
  EXPECT_EQ(AsText(*rows.Field(0, "NAME")), tricky);
  EXPECT_EQ(std::get<std::int64_t>(*rows.Field(0, "Amount")), 5000000000);
  EXPECT_TRUE(IsNull(*rows.Field(0, "Note")));
  // An unknown column yields nullptr, not an error.
  EXPECT_EQ(rows.Field(0, "Missing"), nullptr);
}

TEST_P(ConnectionTest, LongTextsAndNullParametersRoundTrip) {
  const std::string long_text(4500, 'x');
  // Here Amount is bound as null and Note as text, the reverse of the defaults.
  ASSERT_TRUE(Insert(long_text, Value{}, std::string("n")));
  const Rows rows = Select(long_text);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(AsText(*rows.Field(0, "Name")), long_text);
  EXPECT_TRUE(IsNull(*rows.Field(0, "Amount")));
}

TEST_P(ConnectionTest, QueriesStopAtTheRowLimitAndChangesCountRows) {
  // Three rows named "same", with amounts 0, 1 and 2.
  for (std::int64_t i = 0; i < 3; ++i)
    ASSERT_TRUE(Insert(std::string("same"), i));
  // Three rows match but limit 2 returns two; a name matching nothing returns an empty result, not
  // an error.
  EXPECT_EQ(Select("same", 2).size(), 2u);
  EXPECT_EQ(Select("nobody").size(), 0u);

  // The first placeholder is the new name, the second the WHERE key.
  const Value renamed[] = {std::string("other"), std::string("same")};
  auto changed = connection_->Execute("UPDATE items SET Name = ? WHERE Name = ?", renamed);
  ASSERT_TRUE(changed) << changed.error().text;
  // Execute returns the number of rows changed: all three "same" rows.
  EXPECT_EQ(*changed, 3);
  changed = connection_->Execute("UPDATE items SET Name = ? WHERE Name = ?", renamed);
  ASSERT_TRUE(changed) << changed.error().text;
  // No "same" rows are left, so the count is 0, which is still a success.
  EXPECT_EQ(*changed, 0);
}

TEST_P(ConnectionTest, ErrorsComeBackAsValuesAndTheConnectionGoesOn) {
  // An unknown table comes back as a failed Result with text, and the connection stays usable.
  auto bad = connection_->Query("SELECT Nothing FROM NoSuchTable", {}, 1);
  ASSERT_FALSE(bad);
  EXPECT_FALSE(bad.error().text.empty());
  const Value one[] = {std::string("only one")};
  // Two placeholders but one value: the mismatch is refused as an error value.
  EXPECT_FALSE(connection_->Execute("INSERT INTO items (Name, Amount) VALUES (?, ?)", one));
  EXPECT_TRUE(Insert(std::string("after"), std::int64_t{1}));
  EXPECT_EQ(Select("after").size(), 1u);
}

TEST_P(ConnectionTest, ATransactionKeepsItsStatementsTogetherOrNoneOfThem) {
  // Rollback discards both inserts made since BeginTransaction.
  ASSERT_TRUE(connection_->BeginTransaction());
  ASSERT_TRUE(Insert(std::string("undone"), std::int64_t{1}));
  ASSERT_TRUE(Insert(std::string("undone"), std::int64_t{2}));
  ASSERT_TRUE(connection_->Rollback());
  EXPECT_TRUE(Select("undone").empty());

  ASSERT_TRUE(connection_->BeginTransaction());
  ASSERT_TRUE(Insert(std::string("kept"), std::int64_t{1}));
  ASSERT_TRUE(Insert(std::string("kept"), std::int64_t{2}));
  ASSERT_TRUE(connection_->Commit());
  EXPECT_EQ(Select("kept").size(), 2u);
  // Back to one statement at a time.
  ASSERT_TRUE(Insert(std::string("alone"), std::int64_t{1}));
  EXPECT_EQ(Select("alone").size(), 1u);
}

TEST_P(ConnectionTest, ClosingAConnectionUndoesItsOpenTransaction) {
  // A second connection to the same database; for SQLite, the file made in SetUp.
  std::unique_ptr<Connection> other = OpenAnother();
  ASSERT_TRUE(other);
  ASSERT_TRUE(other->BeginTransaction());
  const Value row[] = {std::string("abandoned"), std::int64_t{1}};
  ASSERT_TRUE(other->Execute("INSERT INTO items (Name, Amount) VALUES (?, ?)", row));
  // Destroying the connection while its transaction is open must discard the insert.
  other.reset();
  EXPECT_TRUE(Select("abandoned").empty());
  // Nothing of it holds a lock either.
  EXPECT_TRUE(Insert(std::string("after"), std::int64_t{1}));
}

TEST_P(ConnectionTest, InjectedFaultsFailEveryCallUntilCleared) {
  auto faults = std::make_shared<FaultSwitch>();
  // The wrapper takes ownership of the fixture's connection and replaces it, so Insert and Select
  // pass through it, while the test keeps its own shared handle to the switch.
  connection_ = MakeFaultInjectingConnection(std::move(connection_), faults);
  faults->Set(true);
  // The failed insert writes nothing: Select("a") below finds only the row inserted after the
  // switch is cleared.
  auto failed = Insert(std::string("a"), std::int64_t{1});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().text, "injected fault");
  EXPECT_FALSE(connection_->Query("SELECT * FROM items", {}, 1));
  faults->Set(false);
  EXPECT_TRUE(Insert(std::string("a"), std::int64_t{1}));
  EXPECT_EQ(Select("a").size(), 1u);

  // Narrower: only the statements that hold a text, and the transaction
  // calls by their keywords.
  faults->FailStatementsContaining("COMMIT");
  // "BEGIN" does not hold "COMMIT", so it passes, while Commit counts as "COMMIT" and fails.
  ASSERT_TRUE(connection_->BeginTransaction());
  ASSERT_TRUE(Insert(std::string("b"), std::int64_t{1}));
  EXPECT_FALSE(connection_->Commit());
  ASSERT_TRUE(connection_->Rollback());
  // This replaces the fragment: COMMIT and SELECT pass again, and any INSERT fails.
  faults->FailStatementsContaining("INSERT");
  EXPECT_FALSE(Insert(std::string("b"), std::int64_t{1}));
  EXPECT_EQ(Select("a").size(), 1u);
  // An empty fragment fails nothing.
  faults->FailStatementsContaining("");
  EXPECT_TRUE(Select("b").empty());
}

// Each instantiation is named by its parameter, giving test names ending in /sqlite and
// /postgresql.
INSTANTIATE_TEST_SUITE_P(Backends, ConnectionTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& backend) { return backend.param; });

TEST(ValueConversion, IntegersAndTexts) {
  EXPECT_EQ(AsInt32(Value{std::int64_t{-1}}), -1);
  // 0x100000005 is 2^32 + 5, and keeping the low 32 bits leaves 5.
  EXPECT_EQ(AsInt32(Value{std::int64_t{0x100000005}}), 5);  // the low 32 bits
  EXPECT_EQ(AsInt32(Value{std::string("42")}), 42);
  EXPECT_EQ(AsInt32(Value{std::string("-7")}), -7);
  // The text must be wholly a number that fits in 32 bits: a trailing blank, an empty string or
  // 99999999999 gives nullopt.
  EXPECT_EQ(AsInt32(Value{std::string("42 ")}), std::nullopt);
  EXPECT_EQ(AsInt32(Value{std::string("")}), std::nullopt);
  EXPECT_EQ(AsInt32(Value{std::string("99999999999")}), std::nullopt);
  EXPECT_EQ(AsInt32(Value{}), std::nullopt);
  EXPECT_EQ(AsText(Value{std::int64_t{1812}}), "1812");
  EXPECT_EQ(AsText(Value{}), "");
}

TEST(Sqlite, CreatesTheFileAndItsLogOwnerOnly) {
  testing_support::TempDir dir;
  const std::string path = dir.Path() + "/owner.sqlite";
  const mode_t old_mask = ::umask(0);  // even a permissive umask gives owner-only files
  // The umask is process-wide, so it is restored right after the open, before any assertion can
  // leave the test early.
  auto opened = OpenSqlite({.path = path, .create = true});
  ::umask(old_mask);
  ASSERT_TRUE(opened) << opened.error().text;
  ASSERT_TRUE((*opened)->ExecuteScript("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1);"));
  // The -wal file must exist after the write, and both it and the database file must be mode 0600.
  for (const std::string& file : {path, path + "-wal"}) {
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0) << file;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
  }
}

TEST(Sqlite, RefusesAMissingFileUnlessAskedToCreateAndAFileThatIsNoDatabase) {
  testing_support::TempDir dir;
  // Without create, a missing file is refused, the error names the path, and no file is left
  // behind.
  auto missing = OpenSqlite({.path = dir.Path() + "/missing.sqlite"});
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().text.find("missing.sqlite"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/missing.sqlite"));

  // The path exists but holds 4096 bytes of 'j', not a database, so the open fails.
  EXPECT_FALSE(OpenSqlite({.path = dir.Write("junk.sqlite", std::string(4096, 'j'))}));
}

TEST(Sqlite, ACommittedRowSurvivesACrashOfTheWritingProcess) {
  testing_support::TempDir dir;
  const std::string path = dir.Path() + "/crash.sqlite";
  {
    auto opened = OpenSqlite({.path = path, .create = true});
    ASSERT_TRUE(opened) << opened.error().text;
    ASSERT_TRUE((*opened)->ExecuteScript("CREATE TABLE log (x VARCHAR(10));"));
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto opened = OpenSqlite({.path = path});
    const Value row[] = {std::string("kept")};
    // Execute outside a transaction commits at once, before the child exits.
    const bool written = opened && (*opened)->Execute("INSERT INTO log VALUES (?)", row);
    // Dies without closing anything, as a crashed server would.
    ::_exit(written ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The parent goes on only if the child exited normally with 0, meaning its insert succeeded.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // A fresh open after the writer died without closing must still find the committed row.
  auto reopened = OpenSqlite({.path = path});
  ASSERT_TRUE(reopened);
  auto rows = (*reopened)->Query("SELECT x FROM log", {}, 10);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(AsText(rows->row(0)[0]), "kept");
}

TEST(Odbc, AFailedLoginNamesNoPassword) {
  if (std::string why = testing_databases::PostgresUnavailable(); !why.empty())
    GTEST_SKIP() << why;
  PostgresCluster cluster;
  auto started = cluster.Start();
  ASSERT_TRUE(started) << started.error().text;
  std::string text = cluster.OdbcConnectionString();
  const std::string wrong = "Wrong-Pw-1234";
  // The cluster's password is swapped in the connection string for a known wrong one, so the login
  // fails and the test knows exactly which text must not leak.
  text.replace(text.find(PostgresCluster::password()), PostgresCluster::password().size(), wrong);
  auto opened = OpenOdbc({.connection_string = text, .secrets = {wrong}});
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().text.find(wrong), std::string::npos) << opened.error().text;
  // The error must not quote the connection string either.
  EXPECT_EQ(opened.error().text.find("Driver="), std::string::npos) << opened.error().text;

  // A driver path that does not exist fails the open as an error value.
  auto unreachable =
      OpenOdbc({.connection_string = "Driver=/nonexistent/driver.so;", .secrets = {}});
  EXPECT_FALSE(unreachable);
}

}  // namespace
}  // namespace platform::db
