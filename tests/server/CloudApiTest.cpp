// The cloud API over loopback, on each store: sign-in and social connect, cloud saves and their
// versions, redeem codes (also racing), analytics, and what a second user or a bad token can do.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "server/RedeemCodes.h"
#include "server/SqlDatabase.h"
#include "tests/server/CloudTestServer.h"

namespace zoomix::cloud::test {
namespace {

using nlohmann::json;

// Sends real requests to a test server and checks both the answers and the rows left in the store.
// The usual path is an account, a login that gives an access token, a connect that trades it for a
// session token, and then events sent under that session. Store calls set up codes and reveal
// effects that the API does not report. Time moves through the server's own adjustable clock, and
// the whole suite runs once for each database kind.
class CloudApiTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A skip in the base SetUp only leaves that function, so it has to be checked here before
    // store_ is used.
    if (IsSkipped()) return;
    server_ = std::make_unique<CloudTestServer>(*store_);
  }

  // Without uses the code has no overall limit, and without expiresAt it does not run out. A
  // failed assertion in here leaves just this helper; the calling test goes on.
  void AddCode(const std::string& code, std::optional<std::int64_t> uses = std::nullopt,
               std::optional<std::int64_t> expiresAt = std::nullopt) {
    // Amounts may be given as text or as numbers; CheckPayouts turns them into text, so 1500 is
    // paid out as "1500".
    const std::string payouts = CheckPayouts(R"([{"type":1,"id":7,"amount":"2"},{"type":0,"id":1,"amount":1500}])");
    ASSERT_TRUE(store_->AddCode(CodeRow{code, payouts, expiresAt, uses, 0, server_->Now()}));
  }

  std::unique_ptr<CloudTestServer> server_;
};

TEST_P(CloudApiTest, SignInConnectSaveAndLoadRoundTrip) {
  const json credentials = {{"name", "Alice"}, {"password", "correct horse"}};
  ASSERT_EQ(server_->Post("/auth/register", credentials).status, 201);
  // Names are compared without regard to case, so "alice" collides with "Alice". The password
  // differs to show that the name alone decides.
  EXPECT_EQ(server_->Post("/auth/register", {{"name", "alice"}, {"password", "another one"}}).body["errors"]["error"],
            "NAMETAKEN");
  EXPECT_EQ(server_->Post("/auth/login", {{"name", "alice"}, {"password", "wrong horse"}}).status, 401);
  // An unknown name gets the same status as a wrong password.
  EXPECT_EQ(server_->Post("/auth/login", {{"name", "nobody"}, {"password", "correct horse"}}).status, 401);
  const Answer login = server_->Post("/auth/login", credentials);
  ASSERT_EQ(login.status, 200);

  const Answer first = server_->Post("/v1/connect", {{"accessToken", login.body["accessToken"]}});
  ASSERT_EQ(first.status, 200);
  EXPECT_TRUE(first.body["newPlayer"].get<bool>());
  // The access token is not used up by connecting: a second connect opens another session for the
  // same player.
  const Answer again = server_->Post("/v1/connect", {{"accessToken", login.body["accessToken"]}});
  EXPECT_FALSE(again.body["newPlayer"].get<bool>());
  EXPECT_EQ(again.body["userId"], first.body["userId"]);

  const std::string session = first.body["authToken"];
  EXPECT_EQ(server_->Event(session, "LoadPlayer").body["errors"]["error"], "NOSAVE");
  const json record = CloudRecord(3600);
  const Answer saved = server_->Event(session, "SavePlayer", {{"data", record}});
  ASSERT_EQ(saved.status, 200) << saved.body.dump();
  EXPECT_EQ(saved.body["scriptData"]["version"], 1);
  // Loads through the second session what the first one saved, which shows that the save belongs
  // to the user and not to the session.
  const Answer loaded = server_->Event(again.body["authToken"], "LoadPlayer");
  ASSERT_EQ(loaded.status, 200);
  EXPECT_EQ(loaded.body["scriptData"]["playerData"], record);

  // After logout the session is gone; the access token still connects.
  EXPECT_EQ(server_->Post("/v1/logout", json::object(), session).status, 200);
  EXPECT_EQ(server_->Event(session, "LoadPlayer").status, 401);
}

TEST_P(CloudApiTest, EveryEventActsOnTheSessionsUserOnly) {
  const std::string alice = server_->SignUp("alice");
  const std::string bob = server_->SignUp("bob");
  ASSERT_EQ(server_->Event(alice, "SavePlayer", {{"data", CloudRecord(100)}}).status, 200);
  AddCode("ONCE", 1);

  // Bob names Alice's user id every way the body could carry it; the server goes by his token.
  const std::string aliceId = *store_->FindUserIdByAccountName("alice");
  json sneaky = {{"data", CloudRecord(1)}, {"userId", aliceId}, {"playerId", aliceId}};
  ASSERT_EQ(server_->Post("/v1/event", {{"eventKey", "SavePlayer"}, {"attributes", sneaky}, {"userId", aliceId}}, bob)
                .status,
            200);
  EXPECT_EQ(server_->Event(alice, "LoadPlayer").body["scriptData"]["playerData"], CloudRecord(100));
  // His save went to his own account: he reads back 1 while Alice still has 100.
  EXPECT_EQ(server_->Event(bob, "LoadPlayer").body["scriptData"]["playerData"], CloudRecord(1));

  ASSERT_EQ(server_->Event(bob, "ActivateRedeem", {{"code", "ONCE"}, {"userId", aliceId}}).status, 200);
  // Still the one save Alice made herself; Bob's redeem added nothing to her account.
  EXPECT_EQ(store_->ListSaves(aliceId).size(), 1u);
  // Bob used the single use up: Alice's own attempt is refused, Bob's second too.
  EXPECT_EQ(server_->Event(alice, "ActivateRedeem", {{"code", "ONCE"}}).body["errors"]["error"], "USEDCODE");
  EXPECT_EQ(server_->Event(bob, "ActivateRedeem", {{"code", "ONCE"}}).body["errors"]["error"], "USEDCODE");
}

TEST_P(CloudApiTest, ForgedWrongKindAndExpiredTokensAreRefused) {
  const json credentials = {{"name", "carol"}, {"password", "password-carol"}};
  server_->Post("/auth/register", credentials);
  const std::string access = server_->Post("/auth/login", credentials).body["accessToken"];
  const std::string session = server_->Post("/v1/connect", {{"accessToken", access}}).body["authToken"];

  EXPECT_EQ(server_->Event("", "LoadPlayer").status, 401);
  EXPECT_EQ(server_->Event("forged-token-forged-token-forged-token", "LoadPlayer").status, 401);
  // Both kinds are genuine tokens here, each offered where the other belongs, so the server has to
  // check the kind and not just whether the token exists.
  EXPECT_EQ(server_->Event(access, "LoadPlayer").status, 401) << "an access token is no session";
  EXPECT_EQ(server_->Post("/v1/connect", {{"accessToken", session}}).status, 401) << "a session is no access token";
  EXPECT_EQ(server_->Post("/v1/connect", {{"accessToken", "forged"}}).body["errors"]["error"], "NOTAUTHORIZED");

  const ServerSettings defaults;
  // One second past the session's life. The access token has to last longer, since it opens the
  // next session below. The numbers come from default settings, so the test server must run with
  // the same lifetimes.
  server_->AdvanceClock(static_cast<double>(defaults.sessionTokenSeconds) + 1);
  EXPECT_EQ(server_->Event(session, "LoadPlayer").status, 401);
  const Answer reconnect = server_->Post("/v1/connect", {{"accessToken", access}});
  ASSERT_EQ(reconnect.status, 200);
  // NOSAVE is the healthy answer here: the new session was accepted, and carol has never saved.
  EXPECT_EQ(server_->Event(reconnect.body["authToken"], "LoadPlayer").body["errors"]["error"], "NOSAVE");
  // Together with the first step the clock is now past the access token's whole life, counted from
  // the login.
  server_->AdvanceClock(static_cast<double>(defaults.accessTokenSeconds));
  EXPECT_EQ(server_->Post("/v1/connect", {{"accessToken", access}}).status, 401);
}

TEST_P(CloudApiTest, BadBodiesAreAnswered400NamingTheFieldAndChangeNothing) {
  const std::string session = server_->SignUp("dave");
  ASSERT_EQ(server_->Event(session, "SavePlayer", {{"data", CloudRecord(50)}}).status, 200);
  json noPlayer = CloudRecord(1);
  noPlayer.erase("player");
  json brokenPlayer = CloudRecord(1);
  // The player field is JSON carried as text. This text parses, but one gold value does not make a
  // player, so it is refused like a missing field.
  brokenPlayer["player"] = "{\"gold\": 1}";
  json textLastsync = CloudRecord(1);
  textLastsync["lastsync"] = "soon";
  // Brackets nested 100,000 deep would exhaust the stack of a parser that recurses without a
  // limit; the server has to answer 400 and keep running.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const struct {
    std::string body;
    // The path of the offending value. "body" stands for text that cannot be read as a JSON object
    // at all, which includes the valid array [1,2].
    std::string field;
  } cases[] = {
      {"", "body"},
      {"not json", "body"},
      {R"({"eventKey":"SavePlayer","attributes":{"data":{"player":)", "body"},
      {"[1,2]", "body"},
      {R"({"eventKey":"SavePlayer","attributes":{"data":)" + deep + "}}", "body"},
      {R"({"attributes":{}})", "eventKey"},
      {R"({"eventKey":"DeletePlayer"})", "eventKey"},
      {R"({"eventKey":"SavePlayer"})", "attributes.data"},
      {R"({"eventKey":"SavePlayer","attributes":{"data":"text"}})", "attributes.data"},
      {json{{"eventKey", "SavePlayer"}, {"attributes", {{"data", noPlayer}}}}.dump(), "attributes.data.player"},
      {json{{"eventKey", "SavePlayer"}, {"attributes", {{"data", brokenPlayer}}}}.dump(), "attributes.data.player"},
      {json{{"eventKey", "SavePlayer"}, {"attributes", {{"data", textLastsync}}}}.dump(), "attributes.data.lastsync"},
      {R"({"eventKey":"ActivateRedeem","attributes":{}})", "attributes.code"},
      {R"({"eventKey":"ActivateRedeem","attributes":{"code":12}})", "attributes.code"},
  };
  for (const auto& c : cases) {
    const Answer a = server_->PostRaw("/v1/event", c.body, session);
    EXPECT_EQ(a.status, 400) << c.body.substr(0, 80);
    EXPECT_EQ(a.body["errors"].value("field", ""), c.field) << c.body.substr(0, 80);
  }
  // For lists the path carries the index of the bad entry, counted from zero.
  EXPECT_EQ(server_->Post("/v1/analytics", {{"events", {{{"name", "Spin"}, {"time", "x"}}}}}, session)
                .body["errors"]["field"],
            "events[0].time");
  EXPECT_EQ(server_->Post("/auth/register", {{"name", "x"}, {"password", "long enough"}}).body["errors"]["field"],
            "name");
  // Two megabytes of blanks are refused for their size; had they reached the parser, the answer
  // would be 400 for the body.
  EXPECT_EQ(server_->PostRaw("/v1/event", std::string(2 * 1024 * 1024, ' '), session).status, 413);
  // The cloud copy is the one saved before all of that.
  EXPECT_EQ(server_->Event(session, "LoadPlayer").body["scriptData"]["playerData"], CloudRecord(50));
}

TEST_P(CloudApiTest, KeepsTheLastTwentyCopiesAndRestoresAnOldOneAsNewest) {
  const std::string session = server_->SignUp("erin");
  for (int i = 1; i <= 25; ++i) {
    // Versions count up by one from 1, and each save reports its own number.
    ASSERT_EQ(server_->Event(session, "SavePlayer", {{"data", CloudRecord(i)}}).body["scriptData"]["version"], i);
  }
  const std::string user = *store_->FindUserIdByAccountName("erin");
  const std::vector<SaveRow> kept = store_->ListSaves(user);
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(kept.front().version, 25);
  // The list runs from newest to oldest. Of versions 1 to 25 the last twenty are 6 to 25.
  EXPECT_EQ(kept.back().version, 6);
  EXPECT_FALSE(store_->RestoreSave(user, 5, server_->Now(), 20)) << "version 5 is no longer kept";
  // Restoring copies version 10 into a new version 26 instead of moving the old row, so the
  // numbers keep rising. The last argument is how many copies to keep.
  EXPECT_EQ(store_->RestoreSave(user, 10, server_->Now(), 20), 26);
  EXPECT_EQ(server_->Event(session, "LoadPlayer").body["scriptData"]["playerData"], CloudRecord(10));
  // The restored copy counts towards the twenty, so an older one had to make room.
  EXPECT_EQ(store_->ListSaves(user).size(), 20u);
}

TEST_P(CloudApiTest, RedeemCodesPayOncePerUserUntilUsedUpOrExpired) {
  const std::string frank = server_->SignUp("frank");
  const std::string gina = server_->SignUp("gina");
  const std::string hank = server_->SignUp("hank");
  AddCode("WELCOME");
  AddCode("TWICE", 2);
  AddCode("OLD", std::nullopt, server_->Now() + 60);

  // Codes are matched without regard to case: this finds WELCOME.
  const Answer paid = server_->Event(frank, "ActivateRedeem", {{"code", "welcome"}});
  ASSERT_EQ(paid.status, 200);
  EXPECT_EQ(paid.body["scriptData"]["data"],
            json::parse(R"([{"type":1,"id":7,"amount":"2"},{"type":0,"id":1,"amount":"1500"}])"));
  // WELCOME has no overall limit, so this refusal comes from the once-per-user rule; gina is still
  // paid on the next line.
  EXPECT_EQ(server_->Event(frank, "ActivateRedeem", {{"code", "WELCOME"}}).body["errors"]["error"], "USEDCODE");
  EXPECT_EQ(server_->Event(gina, "ActivateRedeem", {{"code", "WELCOME"}}).status, 200);
  EXPECT_EQ(server_->Event(frank, "ActivateRedeem", {{"code", "NOPE"}}).body["errors"]["error"], "INVALIDCODE");
  // Text that could not be a code gets the same error as an unknown code.
  EXPECT_EQ(server_->Event(frank, "ActivateRedeem", {{"code", "NO PE!"}}).body["errors"]["error"], "INVALIDCODE");

  EXPECT_EQ(server_->Event(frank, "ActivateRedeem", {{"code", "TWICE"}}).status, 200);
  EXPECT_EQ(server_->Event(gina, "ActivateRedeem", {{"code", "TWICE"}}).status, 200);
  // Hank never used this code, but frank and gina took both uses. "Used by you" and "used up"
  // share one error name.
  EXPECT_EQ(server_->Event(hank, "ActivateRedeem", {{"code", "TWICE"}}).body["errors"]["error"], "USEDCODE");

  EXPECT_EQ(server_->Event(frank, "ActivateRedeem", {{"code", "OLD"}}).status, 200);
  // Brings the clock to the expiry time itself, which already counts as expired.
  server_->AdvanceClock(60);
  EXPECT_EQ(server_->Event(gina, "ActivateRedeem", {{"code", "OLD"}}).body["errors"]["error"], "EXPIREDCODE");

  for (const CodeRow& c : store_->ListCodes()) {
    if (c.code == "TWICE" || c.code == "WELCOME") {
      // Frank and gina each redeemed both codes. The refused attempts, frank's repeat and hank's,
      // must not raise the count.
      EXPECT_EQ(c.used, 2) << c.code;
    }
  }
}

// Fires `count` redeems of one code at once, each on a connection of its own; returns how many paid.
int RaceRedeems(const std::vector<const CloudTestServer*>& servers, const std::vector<std::string>& sessions,
                const std::string& code, int count) {
  std::atomic<int> paid{0};
  std::atomic<int> refused{0};
  // A starting gate: each thread adds itself and spins until all have arrived, so the requests go
  // out together and not as the threads happen to start.
  std::atomic<int> ready{0};
  std::mutex oddMutex;
  std::string odd;
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i) {
    threads.emplace_back([&, i] {
      // Servers and sessions are dealt out in turn. With 2 servers, 8 sessions and 32 threads,
      // session 3 is used by threads 3, 11, 19 and 27, all on the second server, so the race
      // across servers is between different users.
      const CloudTestServer& server = *servers[static_cast<std::size_t>(i) % servers.size()];
      const std::string& session = sessions[static_cast<std::size_t>(i) % sessions.size()];
      ready.fetch_add(1);
      while (ready.load() < count) std::this_thread::yield();
      const Answer a = server.Event(session, "ActivateRedeem", {{"code", code}});
      if (a.status == 200) paid.fetch_add(1);
      if (a.status == 409 && a.body["errors"]["error"] == "USEDCODE") {
        refused.fetch_add(1);
      } else if (a.status != 200) {
        std::lock_guard lock(oddMutex);
        // Keeps just the latest unexpected answer, enough to explain a failed sum. Several threads
        // may write it, hence the lock.
        odd = std::to_string(a.status) + " " + a.body.dump();
      }
    });
  }
  // The threads use this function's locals by reference, so they must all end before it returns.
  // After the join, odd can be read without the lock.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(paid.load() + refused.load(), count) << "every request is answered paid or used; also: " << odd;
  return paid.load();
}

TEST_P(CloudApiTest, FiftyConcurrentRedeemsOfOneUserPayOnce) {
  const std::string session = server_->SignUp("ivan");
  AddCode("RUSH");
  // RUSH has no use limit, so the once-per-user rule alone has to hold fifty attempts down to one
  // payment.
  EXPECT_EQ(RaceRedeems({server_.get()}, {session}, "RUSH", 50), 1);
  // The stored count must agree with the answers: 49 refusals leave no trace in it.
  EXPECT_EQ(store_->ListCodes().front().used, 1);
}

TEST_P(CloudApiTest, TwoServersOnOneDatabasePayASingleUseCodeOnce) {
  // A second server with a store of its own on the same database, as a second process would be.
  const std::unique_ptr<Store> secondStore = database_->Open();
  const CloudTestServer second(*secondStore);
  std::vector<std::string> sessions;
  // Everyone signs up on the first server. Half of the sessions are then used on the second, which
  // knows them through the shared database.
  for (int i = 0; i < 8; ++i) sessions.push_back(server_->SignUp("racer" + std::to_string(i)));
  AddCode("SOLO", 1);
  // The servers share no store object, so the single use has to be guarded in the database itself;
  // a lock inside one store would let each server pay once.
  EXPECT_EQ(RaceRedeems({server_.get(), &second}, sessions, "SOLO", 32), 1);
}

TEST_P(CloudApiTest, AnalyticsAreStoredPerUserAndCounted) {
  const std::string session = server_->SignUp("judy");
  // The second event has no parameters; they are optional.
  const json batch = {{"events",
                       {{{"name", "Spin"}, {"time", 1}, {"parameters", {{"spinMethod", "SpinFree"}}}},
                        {{"name", "Spin"}, {"time", 2}},
                        {{"name", "UnlockAnimal"}, {"time", 3}, {"parameters", {{"animalId", 4}}}}}}};
  const Answer a = server_->Post("/v1/analytics", batch, session);
  ASSERT_EQ(a.status, 200);
  EXPECT_EQ(a.body["stored"], 3);
  const auto counts = store_->EventCounts();
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0], (std::pair<std::string, std::int64_t>{"Spin", 2}));
  EXPECT_EQ(counts[1], (std::pair<std::string, std::int64_t>{"UnlockAnimal", 1}));
  // The same batch without a session is refused, since events are stored under a user.
  EXPECT_EQ(server_->Post("/v1/analytics", batch).status, 401);
}

TEST_P(CloudApiTest, MigratingAgainKeepsTheDataAndANewerSchemaIsRefused) {
  const std::string session = server_->SignUp("kate");
  ASSERT_EQ(server_->Event(session, "SavePlayer", {{"data", CloudRecord(7)}}).status, 200);
  // Opening a database that is already up to date goes through the migration step again and must
  // leave the rows alone.
  const std::unique_ptr<Store> reopened = database_->Open();
  EXPECT_EQ(reopened->ListSaves(*reopened->FindUserIdByAccountName("kate")).size(), 1u);
  const std::int64_t version = reopened->SchemaVersion();
  EXPECT_GE(version, 3);
  // A database a newer server has upgraded.
  // (Marked by hand: the store has no call for it.)
  {
    auto db = GetParam() == "sqlite" ? OpenSqliteDatabase(database_->Url().substr(7))
                                     : OpenPostgresDatabase(database_->Url(), 1);
    // Writes one version above the current one into the table that records applied migrations, so
    // the next Open finds a schema it does not know.
    db->Acquire()->Exec("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, 0)",
                        {std::to_string(version + 1)});
  }
  try {
    // Expected to throw. If it returns, the line below records the failure; the catch also checks
    // the message, so another SQL error does not pass for the refusal.
    database_->Open();
    ADD_FAILURE() << "a newer schema was accepted";
  } catch (const SqlError& e) {
    EXPECT_NE(std::string(e.what()).find("newer than this server"), std::string::npos) << e.what();
  }
}

// Runs each test above once per name and uses the name as the suffix of the test. GetParam returns
// the same text.
INSTANTIATE_TEST_SUITE_P(Stores, CloudApiTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace zoomix::cloud::test
