// The provider "Velmora.PostgreSQL": its connection string, opening only databases made for
// the engine, making one (all or nothing), one transaction per activity, and server connections
// reused without what their last user left behind. The server tests need a server (see
// postgres_server.h) and skip loudly without one.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "ado/connection.h"
#include "ado/engine/engine_pool.h"
#include "ado/postgres/postgres_provider.h"
#include "ado/postgres_server.h"
#include "ado/recordset.h"
#include "host/connection_string.h"
#include "host/object_context.h"
#include "tsql/error.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

using host::CallScope;
using host::TransactionAttribute;

// The error a call raises, as "number|description", or "" when it raises none.
template <typename Call>
std::string Raised(Call&& call) {
  // Only ComError is caught; any other exception goes through to the test.
  try {
    call();
  } catch (const ComError& error) {
    // A refused open, for example, gives "4060|Cannot open database ...", which the tests match by
    // prefix.
    return std::to_string(error.NativeError()) + "|" + error.Description();
  }
  return "";
}

TEST(PostgresProviderString, TheHostFormBecomesTheDriversForm) {
  // VELMORA_PG_DRIVER is set empty for this test; every expected ODBC string below starts with
  // Driver=PostgreSQL Unicode.
  setenv("VELMORA_PG_DRIVER", "", 1);
  struct Case {
    std::string properties;
    std::string odbc;  // or the start of the error
  };
  // The cases cover a braced password kept as it is, and a host and port split on the comma with
  // blanks trimmed. They also cover a missing Data Source or Initial Catalog, a bad or empty port,
  // and a } in the password.
  const Case cases[] = {
      {"Data Source=db.example;Initial Catalog=hr;User ID=app;Password={s3;cret}",
       "Driver=PostgreSQL Unicode;Server=db.example;Database=hr;Uid=app;Pwd={s3;cret}"},
      {"Data Source= 10.0.0.5 , 5433 ;Initial Catalog=人事", "Driver=PostgreSQL Unicode;Server=10.0.0.5;Port=5433;Database=人事"},
      {"Initial Catalog=hr", "The connection string for Velmora.PostgreSQL has no Data Source"},
      {"Data Source=db", "The connection string for Velmora.PostgreSQL has no Initial Catalog"},
      {"Data Source=db,;Initial Catalog=hr", "The Data Source \"db,\" of the connection string"},
      {"Data Source=db,54x;Initial Catalog=hr", "The Data Source \"db,54x\" of the connection string"},
      {"Data Source=db;Initial Catalog=hr;Password=a}b", "The connection's Pwd holds a \"}\""},
  };
  for (const Case& c : cases) {
    std::string got;
    try {
      got = PostgresOdbcString(host::ConnectionString(c.properties));
    } catch (const ComError& error) {
      got = error.Description();
    }
    // The ODBC string or the error description is compared by prefix, so errors need only their
    // opening words.
    EXPECT_TRUE(got.starts_with(c.odbc)) << c.properties << "\n  gave: " << got;
  }
}

class PostgresProviderTest : public ::testing::Test {
 protected:
  // Each test gets its own empty scratch database, so nothing carries over between tests.
  void SetUp() override {
    std::optional<std::string> server = testing::PostgresServer();
    if (!server) GTEST_SKIP() << testing::kNoPostgres;
    database_ = std::make_unique<testing::ScratchPostgresDatabase>(*server);
    connect_string_ = testing::PostgresProviderString(*server, database_->Name());
  }
  void TearDown() override { CloseIdleEngines(); }  // before the database is dropped

  void Create(std::vector<std::string_view> scripts) {
    // All scripts go into one call, which either makes the whole database or leaves it as it was.
    CreatePostgresDatabase(host::ConnectionString(connect_string_), scripts);
  }
  std::shared_ptr<Connection> Connect() {
    auto connection = Connection::Create();
    connection->Open(connect_string_);
    return connection;
  }
  int32_t Count(const std::string& table = "r") {
    // Opens a new connection for each count and reads the first field of the first row.
    return Connect()->Execute("SELECT count(*) FROM " + table)->Value(0).ToLong();
  }

  std::unique_ptr<testing::ScratchPostgresDatabase> database_;
  std::string connect_string_;
};

TEST_F(PostgresProviderTest, OnlyADatabaseMadeForTheEngineOpensAndOnlyAnEmptyOneIsMade) {
  // The scratch database has no engine tables yet, so opening is refused with 4060 and a message
  // naming the command that prepares one.
  std::string refused = Raised([&] { Connect(); });
  EXPECT_TRUE(refused.starts_with("4060|Cannot open database \"" + database_->Name() + "\"")) << refused;
  EXPECT_NE(refused.find("velmora init --dsn"), std::string::npos) << refused;

  // A script that fails half way leaves the database as empty as it was: it can be made again.
  std::string failed = Raised([&] { Create({"CREATE TABLE r (N int)\nGO\nINSERT INTO r VALUES ('x')"}); });
  EXPECT_TRUE(failed.starts_with("245|Conversion failed")) << failed;
  EXPECT_TRUE(Raised([&] { Connect(); }).starts_with("4060|"));

  Create({"CREATE TABLE r (N int)\nGO\nINSERT INTO r VALUES (1)"});
  EXPECT_EQ(Count(), 1);
  // Once the database holds tables, making it again is refused, even with no scripts.
  EXPECT_TRUE(Raised([&] { Create({}); }).find("already holds tables") != std::string::npos);
}

TEST_F(PostgresProviderTest, ConnectionsOfOneActivityShareItsTransaction) {
  Create({"CREATE TABLE r (N int)"});
  {
    // Both connections opened inside the scope join one activity. The second sees the first's
    // uncommitted row, while a count on another thread sees none.
    CallScope scope(TransactionAttribute::kRequired);
    auto first = Connect();
    auto second = Connect();
    first->Execute("INSERT INTO r VALUES (1)");
    EXPECT_EQ(second->Execute("SELECT count(*) FROM r")->Value(0).ToLong(), 1) << "the activity's open work";
    EXPECT_EQ(std::async(std::launch::async, [&] { return Count(); }).get(), 0) << "another caller reads committed rows";
    second->Execute("CREATE TABLE made_inside (x int)");
    // Aborting the activity rolls back both the insert and the CREATE TABLE, as the next two
    // checks show.
    scope.activity().SetAbort();
    scope.Finish();
  }
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(Raised([&] { Count("made_inside"); }).starts_with("208|Invalid object name 'made_inside'"));
  {
    // Without SetAbort, finishing commits both inserts, each made on its own connection.
    CallScope scope(TransactionAttribute::kRequired);
    Connect()->Execute("INSERT INTO r VALUES (2)");
    Connect()->Execute("INSERT INTO r VALUES (3)");
    scope.Finish();
  }
  EXPECT_EQ(Count(), 2);
}

TEST_F(PostgresProviderTest, WritingTransactionsTakeTurnsAsOnTheEmbeddedFile) {
  // Two calls that each read the next free name and then use it must not both take it.
  Create({"CREATE TABLE r (N int)"});
  host::ConnectionString properties(connect_string_);
  // Two engine sessions on the same database, used directly without the connection layer.
  tsql::Session first = OpenPostgresEngine(properties);
  tsql::Session second = OpenPostgresEngine(properties);
  first.Begin();
  first.Execute("INSERT INTO r SELECT count(*) + 1 FROM r");
  // With a 200 ms wait, the second writer gives up with 1222 while the first's transaction is
  // still open.
  second.SetLockTimeout(std::chrono::milliseconds(200));
  second.Begin();
  try {
    second.Execute("INSERT INTO r SELECT count(*) + 1 FROM r");
    FAIL() << "a second writer went ahead while the first one's transaction was open";
  } catch (const tsql::Error& error) {
    EXPECT_EQ(error.Number(), 1222) << error.what();
  }
  second.Rollback();
  // After the first commits, the second's count sees that row, so the two inserts write 1 and 2
  // and count(DISTINCT N) is 2.
  first.Commit();
  second.Begin();
  second.Execute("INSERT INTO r SELECT count(*) + 1 FROM r");
  second.Commit();
  EXPECT_EQ(Connect()->Execute("SELECT count(DISTINCT N) FROM r")->Value(0).ToLong(), 2);
}

TEST_F(PostgresProviderTest, AReusedServerConnectionStartsAsANewOne) {
  Create({});
  {
    auto first = Connect();
    // Leaves a temp table and a changed isolation level behind when the connection goes back to
    // the idle pool.
    first->Execute("CREATE TABLE #mine (x int); INSERT INTO #mine VALUES (1); SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED");
  }  // back to the idle pool
  // The next connection reuses that server connection but doesn't see #mine, so it fails with 208.
  EXPECT_TRUE(Raised([&] { Connect()->Execute("SELECT x FROM #mine"); }).starts_with("208|")) << "no temp table";
}

TEST_F(PostgresProviderTest, AnActivitysServerConnectionServesTheNextCallerUnlessStillOpen) {
  Create({"CREATE TABLE r (N int)"});
  // Empties the idle pool first, so the check below sees only the server connection this activity
  // used.
  CloseIdleEngines();
  // The pool key that HasIdleEngine takes: the provider name, a bar, then the ODBC form of the
  // connection string.
  const std::string key =
      std::string(kPostgresProviderName) + "|" + PostgresOdbcString(host::ConnectionString(connect_string_));
  {
    CallScope scope(TransactionAttribute::kRequired);
    Connect()->Execute("INSERT INTO r VALUES (1)");
    scope.Finish();
  }
  EXPECT_TRUE(HasIdleEngine(key)) << "the ended activity's server connection is kept";
  CloseIdleEngines();
  std::shared_ptr<Connection> still_open;
  {
    CallScope scope(TransactionAttribute::kRequired);
    // still_open outlives the scope, so the activity's server connection can't go back to the idle
    // pool.
    still_open = Connect();
    still_open->Execute("INSERT INTO r VALUES (2)");
    scope.Finish();
  }
  EXPECT_FALSE(HasIdleEngine(key)) << "a connection of the activity still holds it";
  EXPECT_EQ(Count(), 2);
}

}  // namespace
}  // namespace velmora::ado
