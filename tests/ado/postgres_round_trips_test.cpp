// What an engine session on a PostgreSQL server sends, and what it may leave out without changing
// the meaning: every message is a round trip, which costs more than most statements. Counts the
// messages of typical steps of a dictionary call, and checks the cases where leaving one out
// would be wrong: another session's DDL, DDL rolled back, a setting a rollback took back, a
// catalogue change while another session holds the writers' turn. Needs a server (see
// postgres_server.h); skips loudly without one.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ado/postgres/postgres_backend.h"
#include "ado/postgres_server.h"
#include "ado/scratch_database.h"
#include "tsql/engine.h"
#include "tsql/error.h"
#include "tsql/postgres/printer.h"
#include "tsql/storage_backend.h"

namespace velmora::ado {
namespace {

using namespace std::chrono_literals;

// An engine session on the server and its storage, whose messages are counted.
struct ServerSession {
  PostgresBackend* backend = nullptr;
  std::optional<tsql::Session> engine;
};

class PostgresRoundTripsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::optional<std::string> server = testing::PostgresServer();
    if (!server) return;
    database_ = new testing::ScratchPostgresDatabase(*server);
    PostgresBackend(Connect()).CreateEngineTables();
  }
  static void TearDownTestSuite() {
    delete database_;
    database_ = nullptr;
  }
  void SetUp() override {
    if (!database_) GTEST_SKIP() << testing::kNoPostgres;
    first_ = Open();
    Engine(first_).Execute("IF OBJECT_ID('t') IS NOT NULL DROP TABLE t");
    Engine(first_).Execute("IF OBJECT_ID('u') IS NOT NULL DROP TABLE u");
    Engine(first_).Execute("CREATE TABLE t (id int PRIMARY KEY, name nvarchar(20) NULL)");
    Engine(first_).Execute("CREATE TABLE u (id int PRIMARY KEY)");
  }

  static std::shared_ptr<OdbcConnection> Connect() { return std::make_shared<OdbcConnection>(database_->OdbcString()); }
  static ServerSession Open() {
    auto backend = std::make_unique<PostgresBackend>(Connect());
    ServerSession session{backend.get(), std::nullopt};
    session.engine.emplace(
        tsql::Session::Open(tsql::Target{std::move(backend), &tsql::postgres::PostgresPrinter()}));
    return session;
  }
  static tsql::Session& Engine(ServerSession& session) { return *session.engine; }
  // The error number `batch` fails with on `session`, 0 when it succeeds.
  static int Raised(ServerSession& session, const std::string& batch) {
    try {
      Engine(session).Execute(batch);
    } catch (const tsql::Error& error) {
      return error.Number();
    }
    return 0;
  }

  static testing::ScratchPostgresDatabase* database_;
  ServerSession first_;
};

testing::ScratchPostgresDatabase* PostgresRoundTripsTest::database_ = nullptr;

TEST_F(PostgresRoundTripsTest, EachStepOfACallSendsWhatItNeedsAndNoMore) {
  tsql::Session& engine = Engine(first_);
  engine.Execute("SELECT name FROM t");  // t looked up and compiled
  engine.Execute("SELECT id FROM u");
  struct Step {
    const char* what;
    std::function<void()> run;
    std::int64_t messages;
  };
  const Step steps[] = {
      // Outside a transaction: the catalogue's version (others may have changed it), the query.
      {"a compiled query", [&] { engine.Execute("SELECT name FROM t"); }, 2},
      // The session's level is set once: the server has no dirty reads, both levels read
      // committed rows there.
      {"an isolation level", [&] { engine.Execute("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"); }, 0},
      {"BEGIN TRANSACTION", [&] { engine.Begin(); }, 0},
      // The writers' turn (with BEGIN), the version read once under it, the change alone: one
      // statement on the server needs no savepoint of the engine's own.
      {"the first change", [&] { engine.Execute("INSERT INTO t VALUES (1, 'a')"); }, 3},
      {"a query under the writers' turn", [&] { engine.Execute("SELECT name FROM t"); }, 1},
      {"DDL on another table", [&] { engine.Execute("ALTER TABLE u ADD c int NULL"); }, -1},
      // What was compiled against t holds; only u is looked up again.
      {"a query of an unchanged table", [&] { engine.Execute("SELECT name FROM t WHERE id = 1"); }, 1},
      {"a query of the changed table", [&] { engine.Execute("SELECT c FROM u"); }, 2},
      {"COMMIT", [&] { engine.Commit(); }, 1},
      // Nothing to drop, nothing to set back: the pool's reset of an untouched session is free.
      {"a reset", [&] { engine.ResetState(); }, 0},
      {"a query after the reset", [&] { engine.Execute("SELECT name FROM t WHERE id = 1"); }, 2},
      // A new lock wait travels in the message that takes the writers' turn.
      {"a call with another lock wait",
       [&] {
         engine.SetLockTimeout(5s);
         engine.Begin();
         engine.Execute("INSERT INTO t VALUES (2, 'b')");
         engine.Commit();
       },
       4},
  };
  for (const Step& step : steps) {
    const std::int64_t before = first_.backend->MessagesSent();
    step.run();
    if (step.messages >= 0) {
      EXPECT_EQ(first_.backend->MessagesSent() - before, step.messages) << step.what;
    }
  }
}

TEST_F(PostgresRoundTripsTest, CompiledStatementsFollowOtherSessionsDdlAndForgetDdlRolledBack) {
  ServerSession second = Open();
  Engine(first_).Execute("SELECT * FROM t");
  Engine(second).Execute("ALTER TABLE t ADD extra int NULL");
  EXPECT_EQ(Raised(first_, "SELECT extra FROM t"), 0) << "another session's column";

  Engine(first_).Begin();
  Engine(first_).Execute("ALTER TABLE t ADD later int NULL");
  EXPECT_EQ(Raised(first_, "SELECT later FROM t"), 0);
  Engine(first_).Rollback();
  EXPECT_EQ(Raised(first_, "SELECT later FROM t"), 207) << "a column rolled back";
  EXPECT_EQ(Raised(second, "SELECT later FROM t"), 207);

  // A DDL statement that fails is undone with what it compiled.
  Engine(first_).Begin();
  Engine(first_).Execute("INSERT INTO u VALUES (1)");
  EXPECT_NE(Raised(first_, "ALTER TABLE u ADD CONSTRAINT fk_u FOREIGN KEY (id) REFERENCES t (id)"), 0);
  EXPECT_EQ(Raised(first_, "SELECT id FROM u"), 0);
  Engine(first_).Commit();
}

TEST_F(PostgresRoundTripsTest, ACatalogueChangeWaitsForTheWritersTurnEvenOutsideATransaction) {
  ServerSession second = Open();
  Engine(second).SetLockTimeout(200ms);
  Engine(first_).Begin();
  Engine(first_).Execute("INSERT INTO t VALUES (1, 'a')");  // holds the writers' turn
  EXPECT_EQ(Raised(second, "CREATE TABLE v (id int)"), 1222);
  Engine(first_).Commit();
  EXPECT_EQ(Raised(second, "CREATE TABLE v (id int)"), 0);
  EXPECT_EQ(Raised(first_, "SELECT id FROM v"), 0);
  Engine(second).Execute("DROP TABLE v");
}

TEST_F(PostgresRoundTripsTest, ALockWaitARollbackTookBackIsSentAgain) {
  PostgresBackend backend(Connect());
  backend.SetLockTimeout(1500ms);
  backend.BeginTransaction(false);
  backend.Execute("SELECT 1");  // the wait is set inside the transaction
  backend.RollbackTransaction();  // and the server takes it back
  struct Setting : tsql::ResultSink {
    std::string text;
    void BeginSet(const std::vector<tsql::ResultColumn>&) override {}
    void Row(std::vector<tsql::Value>& row) override { text = row[0].AsText(); }
    void EndSet() override {}
  } setting;
  backend.Prepare("SELECT current_setting('lock_timeout')")
      ->SendRows({{"lock_timeout", tsql::SqlType::Of(tsql::TypeId::kNVarChar)}}, setting);
  EXPECT_EQ(setting.text, "1500ms");
}

}  // namespace
}  // namespace velmora::ado
