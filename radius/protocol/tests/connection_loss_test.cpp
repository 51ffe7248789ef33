// After a database error the server drops the connection and the next
// request connects again.
#include <gtest/gtest.h>

#include "radius/protocol/rdatabase.h"

namespace ixtora::tests {
namespace {

// A directory whose statements fail while `broken` is set, and which then
// reports its connection lost.
class FlakyDirectory final : public UserDirectory {
 public:
  // The state lives outside the directory so the test can still change it after CRDatabase owns
  // the directory. connects counts every Connect call that reaches the directory, and writes
  // counts only the log rows that went through.
  struct State {
    bool broken = false;
    bool reachable = true;
    int connects = 0;
    int writes = 0;
  };
  // Holds a reference, so the State must outlive the directory. In each test the State is declared
  // before the CRDatabase, so it is destroyed after it.
  explicit FlakyDirectory(State& state) : state_(state) {}

  std::string ReadDatabaseKindText() override { return "sql2005"; }
  std::optional<std::vector<std::uint8_t>> ReadInfoFile() override { return std::nullopt; }
  InstallationSettings ReadInstallationSettings() override { return {}; }
  // Each Connect resets lost_ from reachability alone, so a refused Connect still leaves
  // ConnectionLost true.
  bool Connect(DatabaseKind, const ConnectionSettings&) override {
    ++state_.connects;
    lost_ = !state_.reachable;
    return state_.reachable;
  }
  bool ConnectionLost() const override { return lost_; }
  std::optional<std::string> SelectField(std::string_view, std::string_view, std::string_view,
                                         std::string_view) override {
    if (Fails())
      return std::nullopt;
    return "value";
  }
  std::optional<UserRecord> LoadUserProfile(std::string_view) override {
    if (Fails())
      return std::nullopt;
    return UserRecord{};
  }
  std::int32_t GetAuthFlag(std::string_view) override {
    return Fails() ? kAuthFlagDatabaseError : 0;
  }
  void UpdateCardAuth(const CardAuthUpdate&) override { (void)Fails(); }
  void WriteAuthLog(const AuthLogRow&) override {
    if (!Fails())
      ++state_.writes;
  }

 private:
  // lost_ is sticky: once broken has been seen, every later operation fails even after broken is
  // cleared, until a successful Connect resets it.
  bool Fails() {
    lost_ = lost_ || state_.broken;
    return lost_;
  }
  State& state_;
  bool lost_ = false;
};

TEST(ConnectionLoss, AnyFailingOperationClearsTheConnectionAndConnectOpensANewOne) {
  using Operation = std::function<void(CRDatabase&)>;
  const std::pair<const char*, Operation> operations[] = {
      {"SelectField",
       [](CRDatabase& db) {
         std::string out;
         (void)db.SelectField("T", "K", "V", "k", 128, out);
       }},
      {"LoadUserProfile", [](CRDatabase& db) { db.LoadUserProfile("u"); }},
      {"GetAuthFlag", [](CRDatabase& db) { (void)db.GetAuthFlag("u"); }},
      {"UpdateCardAuth", [](CRDatabase& db) { db.UpdateCardAuth("u", 0); }},
      {"WriteAuthLog", [](CRDatabase& db) { db.WriteAuthLog(AuthLogRow{}); }},
  };
  // Every operation gets a fresh State and CRDatabase, so a loss from one row cannot carry into
  // the next.
  for (const auto& [name, operation] : operations) {
    FlakyDirectory::State state;
    CRDatabase db(std::make_unique<FlakyDirectory>(state));
    ASSERT_TRUE(db.Connect({}));
    // The healthy run first shows that the operation itself does not drop the connection.
    operation(db);
    EXPECT_TRUE(db.IsConnected()) << name;

    state.broken = true;
    operation(db);
    EXPECT_FALSE(db.IsConnected()) << name;
    // Until it reconnects, nothing reaches the database.
    EXPECT_EQ(db.GetAuthFlag("u"), kAuthFlagDatabaseError) << name;

    state.broken = false;
    state.reachable = false;
    EXPECT_FALSE(db.Connect({})) << name;
    state.reachable = true;
    EXPECT_TRUE(db.Connect({})) << name;
    // Three calls: the first Connect, the refused one and the successful one. The GetAuthFlag made
    // while lost must not have connected on its own.
    EXPECT_EQ(state.connects, 3) << name;
    EXPECT_EQ(db.GetAuthFlag("u"), 0) << name;
  }
}

TEST(ConnectionLoss, ARequestThatLostTheConnectionMayNotBeAnswered) {
  FlakyDirectory::State state;
  CRDatabase db(std::make_unique<FlakyDirectory>(state));
  ASSERT_TRUE(db.Connect({}));
  db.BeginRequest(CRDatabase::RequestMode::kOneTransaction);
  EXPECT_EQ(db.GetAuthFlag("u"), 0);
  EXPECT_TRUE(db.EndRequest());

  // Lost in the middle: the decision may rest on the failed read, so the
  // rest of the request does not connect again and reaches nothing.
  db.BeginRequest(CRDatabase::RequestMode::kOneTransaction);
  // broken is set only for this read and cleared right after. The directory's lost_ stays set, so
  // only the CRDatabase's own handling decides what follows.
  state.broken = true;
  EXPECT_EQ(db.GetAuthFlag("u"), kAuthFlagDatabaseError);
  state.broken = false;
  const int connects = state.connects;
  EXPECT_FALSE(db.Connect({}));
  // The unchanged count shows that Connect inside a request that lost its connection returns false
  // without reaching the directory.
  EXPECT_EQ(state.connects, connects);
  db.WriteAuthLog(AuthLogRow{});
  EXPECT_EQ(state.writes, 0);
  // False reports that the request lost its connection.
  EXPECT_FALSE(db.EndRequest());

  // The request's retry, after it ended, connects.
  ASSERT_TRUE(db.Connect({}));

  db.BeginRequest(CRDatabase::RequestMode::kOneTransaction);
  db.WriteAuthLog(AuthLogRow{});
  EXPECT_TRUE(db.EndRequest());
  EXPECT_TRUE(db.IsConnected());
}

TEST(ConnectionLoss, AMissingRowKeepsTheConnection) {
  FlakyDirectory::State state;
  CRDatabase db(std::make_unique<FlakyDirectory>(state));
  ASSERT_TRUE(db.Connect({}));
  std::string out;
  EXPECT_TRUE(db.SelectField("T", "K", "V", "k", 128, out));
  // A maximum length of 3 is shorter than the 5-byte "value", so the row counts as not found. It
  // is not an error, and connects stays at 1.
  EXPECT_FALSE(db.SelectField("T", "K", "V", "k", 3, out));  // too long: not found, no error
  EXPECT_TRUE(db.IsConnected());
  EXPECT_EQ(state.connects, 1);
}

}  // namespace
}  // namespace ixtora::tests
