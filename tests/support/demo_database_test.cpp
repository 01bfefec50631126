#include "support/demo_database_test.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "ado/engine/engine_pool.h"
#include "ado/postgres/postgres_backend.h"
#include "schema/scripts.h"
#include "support/postgres_server.h"
#include "tsql/postgres/printer.h"
#include "tsql/target.h"

namespace velmora::testing {
namespace {

// The values of `row` joined by "|", Null as "NULL".
std::string Joined(const std::vector<tsql::Value>& row) {
  std::string text;
  for (size_t i = 0; i < row.size(); ++i) text += (i ? "|" : "") + (row[i].IsNull() ? "NULL" : row[i].ToString());
  return text;
}

std::shared_ptr<ado::OdbcConnection> ConnectTo(const std::string& server, const std::string& database) {
  return std::make_shared<ado::OdbcConnection>(server + ";Database=" + database);
}

tsql::Session OpenOnServer(const std::string& server, const std::string& database) {
  return tsql::Session::Open(tsql::Target{std::make_unique<ado::PostgresBackend>(ConnectTo(server, database)),
                                          &tsql::postgres::PostgresPrinter()});
}

// The name of the template database of this test program: the scripts and the program itself
// (its path and modification time) choose it, so that every test of one build shares it and a
// rebuilt program, whose engine may lay tables out differently, makes its own.
std::string TemplateName() {
  std::string identity(schema::HostScript());
  identity += schema::DemoScript();
  char exe[4096];
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length > 0) {
    identity.append(exe, static_cast<size_t>(length));
    struct stat info {};
    if (stat(std::string(exe, static_cast<size_t>(length)).c_str(), &info) == 0) {
      identity += std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
    }
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016zx", std::hash<std::string>()(identity));
  return std::string("velmora_demo_") + hex;
}

// The template database holding the host schema and the demo rows, built through the engine as
// `velmora init --dsn --demo` builds it. Built once on the server: the test processes of one
// run take turns under an advisory lock, and a template appears under its name only when whole.
const std::string& DemoTemplate(const std::string& server) {
  static const std::string name = TemplateName();
  static bool ready = false;
  if (ready) return name;
  auto admin = ConnectTo(server, "postgres");
  ado::OdbcSession session(admin);
  constexpr const char* kBuildLock = "74110";
  session.Execute(std::string("SELECT pg_advisory_lock(") + kBuildLock + ")");
  auto found = session.Execute("SELECT datname FROM pg_database WHERE datname = '" + name + "'");
  if (!found || found->rows.RowCount() == 0) {
    const std::string building = name + "_" + std::to_string(getpid());
    session.Execute("DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
    session.Execute("CREATE DATABASE " + building + " TEMPLATE template0 ENCODING 'UTF8'");
    ado::PostgresBackend(ConnectTo(server, building)).CreateEngineTables();
    {
      tsql::Session demo = OpenOnServer(server, building);
      demo.ExecuteScript(schema::HostScript());
      demo.ExecuteScript(schema::DemoScript());
    }
    session.Execute("ALTER DATABASE " + building + " RENAME TO " + name);
  }
  session.Execute(std::string("SELECT pg_advisory_unlock(") + kBuildLock + ")");
  ready = true;
  return name;
}

}  // namespace

void DemoDatabaseTest::SetUp() {
  ScratchTest::SetUp();
  if (CurrentBackend() == Backend::kPostgres && !PostgresServer()) GTEST_SKIP() << kNoPostgres;
}

void DemoDatabaseTest::TearDown() {
  server_sessions_.clear();
  ado::CloseIdleEngines();  // the connections the test's calls kept, before their databases go
  for (const std::string& database : server_databases_) {
    try {
      AdministerPostgres(*PostgresServer(), "DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the test database " << database << " could not be dropped: " << error.what();
    }
  }
  server_databases_.clear();
  ScratchTest::TearDown();
}

Backend DemoDatabaseTest::CurrentBackend() const {
  // A TEST_F test of a parameterized fixture has no parameter to read.
  return ::testing::UnitTest::GetInstance()->current_test_info()->value_param() ? GetParam() : Backend::kSqlite;
}

std::string DemoDatabaseTest::MakeDatabase(const std::string& name) const {
  if (CurrentBackend() == Backend::kPostgres) {
    static int made = 0;
    const std::string server = *PostgresServer();
    const std::string& demo = DemoTemplate(server);
    std::string database = "velmora_t" + std::to_string(getpid()) + "_" + std::to_string(++made);
    AdministerPostgres(server, "CREATE DATABASE " + database + " TEMPLATE " + demo);
    server_databases_.push_back(database);
    return database;
  }
  std::string path = Path(name).string();
  tsql::Session session = tsql::Session::Open(path);
  session.ExecuteScript(schema::HostScript());
  session.ExecuteScript(schema::DemoScript());
  return path;
}

std::string DemoDatabaseTest::MakeEmptyDatabase(const std::string& name, const std::string& server_encoding) const {
  if (CurrentBackend() == Backend::kSqlite) return Path(name).string();
  static int made = 0;
  std::string database = "velmora_e" + std::to_string(getpid()) + "_" + std::to_string(++made);
  // The cluster's UTF-8 locale goes with UTF-8 only.
  std::string locale = server_encoding == "UTF8" ? "" : " LC_COLLATE 'C' LC_CTYPE 'C'";
  AdministerPostgres(*PostgresServer(),
                     "CREATE DATABASE " + database + " TEMPLATE template0 ENCODING '" + server_encoding + "'" + locale);
  server_databases_.push_back(database);
  return database;
}

std::string DemoDatabaseTest::ConnectStringOf(const std::string& db, const std::string& extra) const {
  if (CurrentBackend() == Backend::kPostgres) return PostgresProviderString(*PostgresServer(), db) + extra;
  return "Provider=Velmora.SQLite;Data Source=" + db + extra;
}

std::string DemoDatabaseTest::DsnOf(const std::string& db, std::string_view language, const std::string& extra) const {
  return "ConnectString={" + ConnectStringOf(db, extra) + "};LANGUAGE=" + std::string(language) + ";UserID=7";
}

std::string DemoDatabaseTest::FileDsn(const std::string& path, std::string_view language, const std::string& extra) {
  return "ConnectString={Provider=Velmora.SQLite;Data Source=" + path + extra + "};LANGUAGE=" + std::string(language) +
         ";UserID=7";
}

tsql::Session DemoDatabaseTest::OpenSession(const std::string& db) const {
  if (CurrentBackend() == Backend::kPostgres) return OpenOnServer(*PostgresServer(), db);
  return tsql::Session::Open(db);
}

template <class Use>
auto DemoDatabaseTest::WithSession(const std::string& db, Use&& use) const {
  if (CurrentBackend() == Backend::kPostgres) {
    std::unique_ptr<tsql::Session>& session = server_sessions_[db];
    if (!session) session = std::make_unique<tsql::Session>(OpenSession(db));
    return use(*session);
  }
  tsql::Session session = OpenSession(db);
  return use(session);
}

void DemoDatabaseTest::Exec(const std::string& db, const std::string& script) const {
  WithSession(db, [&](tsql::Session& session) { session.ExecuteScript(script); });
}

std::vector<std::vector<tsql::Value>> DemoDatabaseTest::QueryValues(const std::string& db,
                                                                    const std::string& query) const {
  return WithSession(db, [&](tsql::Session& session) {
    std::vector<std::vector<tsql::Value>> rows;
    for (auto& set : session.Execute(query).sets) {
      for (auto& row : set.rows) rows.push_back(std::move(row));
    }
    return rows;
  });
}

std::vector<std::string> DemoDatabaseTest::Query(const std::string& db, const std::string& query) const {
  std::vector<std::string> rows;
  for (const auto& row : QueryValues(db, query)) rows.push_back(Joined(row));
  return rows;
}

}  // namespace velmora::testing
