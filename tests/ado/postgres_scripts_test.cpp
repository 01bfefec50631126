// The engine's .test scripts (see tsql/script_suite.h) on a PostgreSQL server: each file on a
// fresh database copied from one that holds the engine's tables. Needs a server (see
// postgres_server.h); skips loudly without one.
#include <memory>
#include <optional>
#include <string>

#include "ado/postgres/postgres_backend.h"
#include "ado/postgres_server.h"
#include "tsql/postgres/printer.h"
#include "tsql/script_suite.h"
#include "tsql/target.h"

namespace velmora::ado {
namespace {

using tsql::testing::ScriptDatabase;

// An engine session on the database `odbc` names.
tsql::Session OpenEngine(const std::string& odbc) {
  return tsql::Session::Open(
      tsql::Target{std::make_unique<PostgresBackend>(std::make_shared<OdbcConnection>(odbc)),
                   &tsql::postgres::PostgresPrinter()});
}

// A linked server reads a second database of the same server, made at the file's first use
// of it, as the server's own login; a server that trusts that login ignores the password the
// file gives, which still must never reach the catalogue.
class PostgresScriptDatabase : public ScriptDatabase {
 public:
  PostgresScriptDatabase(const std::string& server, const std::string& engine_database)
      : server_(server),
        engine_database_(engine_database),
        database_(server, engine_database),
        session_(OpenEngine(database_.OdbcString())) {}

  tsql::Session& Engine() override { return session_; }
  std::string Name() const override { return database_.Name(); }
  tsql::testing::ScriptLink Link() override {
    std::string port = testing::OdbcValue(server_, "Port");
    std::string password = testing::OdbcValue(server_, "Pwd");
    return {testing::OdbcValue(server_, "Server") + (port.empty() ? "" : "," + port), Linked().Name(),
            testing::OdbcValue(server_, "Uid"), password.empty() ? "not-asked-for" : password};
  }
  tsql::Session& LinkedEngine() override {
    Linked();
    return *linked_session_;
  }

 private:
  testing::ScratchPostgresDatabase& Linked() {
    if (!linked_) {
      linked_ = std::make_unique<testing::ScratchPostgresDatabase>(server_, engine_database_);
      linked_session_.emplace(OpenEngine(linked_->OdbcString()));
    }
    return *linked_;
  }

  std::string server_;
  std::string engine_database_;
  // Before the test's database: its session lets go of what it read through the linked server
  // before the linked database is dropped.
  std::unique_ptr<testing::ScratchPostgresDatabase> linked_;
  std::optional<tsql::Session> linked_session_;
  testing::ScratchPostgresDatabase database_;
  tsql::Session session_;
};

// The server, and the database with the engine's tables that every file's database copies,
// made at the first file and dropped when the program ends.
class PostgresScripts : public tsql::testing::ScriptBackend, public ::testing::Environment {
 public:
  std::string_view Name() const override { return "postgres"; }
  std::optional<std::string> Unavailable() const override {
    if (testing::PostgresServer()) return std::nullopt;
    return testing::kNoPostgres;
  }
  std::unique_ptr<ScriptDatabase> NewDatabase() override {
    std::string server = *testing::PostgresServer();
    if (!engine_database_) {
      engine_database_ = std::make_unique<testing::ScratchPostgresDatabase>(server);
      PostgresBackend(std::make_shared<OdbcConnection>(engine_database_->OdbcString())).CreateEngineTables();
    }
    return std::make_unique<PostgresScriptDatabase>(server, engine_database_->Name());
  }
  void TearDown() override { engine_database_.reset(); }

 private:
  std::unique_ptr<testing::ScratchPostgresDatabase> engine_database_;
};

PostgresScripts* const kPostgresScripts = [] {
  auto* backend = new PostgresScripts;
  ::testing::AddGlobalTestEnvironment(backend);
  return backend;
}();

using tsql::testing::ScriptName;
using tsql::testing::Scripts;
using tsql::testing::ScriptTest;
INSTANTIATE_TEST_SUITE_P(Postgres, ScriptTest, ::testing::ValuesIn(Scripts(*kPostgresScripts)), ScriptName);

}  // namespace
}  // namespace velmora::ado
