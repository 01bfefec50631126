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

class PostgresScriptDatabase : public ScriptDatabase {
 public:
  PostgresScriptDatabase(const std::string& server, const std::string& engine_database)
      : database_(server, engine_database),
        session_(tsql::Session::Open(
            tsql::Target{std::make_unique<PostgresBackend>(std::make_shared<OdbcConnection>(database_.OdbcString())),
                         &tsql::postgres::PostgresPrinter()})) {}

  tsql::Session& Engine() override { return session_; }
  // Files of linked servers are not run on the server.
  std::string Folder() const override { return {}; }
  std::string Name() const override { return database_.Name(); }

 private:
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
