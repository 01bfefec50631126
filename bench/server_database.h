// The PostgreSQL server a benchmark runs against, a database of its own on it, and the plain ODBC
// connection of the hand-written baselines.
//
// The server is the one VELMORA_TEST_PG names (an ODBC connection string without a database, as
// `scripts/pg_cluster.sh start` prints it); without one a benchmark says so and measures nothing.
#ifndef VELMORA_BENCH_SERVER_DATABASE_H_
#define VELMORA_BENCH_SERVER_DATABASE_H_

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ado/engine/engine_pool.h"
#include "ado/odbc/odbc_session.h"
#include "ado/postgres/postgres_provider.h"
#include "host/connection_string.h"
#include "support/postgres_access.h"

namespace velmora::bench {

// The server's ODBC connection string, or nothing after telling `program`'s caller why.
inline std::optional<std::string> BenchServer(const char* program) {
  if (std::optional<std::string> server = testing::PostgresServer()) return server;
  std::fprintf(stderr,
               "%s: VELMORA_TEST_PG is unset, nothing measured (eval \"$(scripts/pg_cluster.sh start)\" as root "
               "first)\n",
               program);
  return std::nullopt;
}

// A database created on the server for one benchmark process and dropped when it ends.
class ServerDatabase {
 public:
  // An empty database, or a copy of `original` (which no one may be connected to).
  ServerDatabase(std::string server, std::string_view name, const ServerDatabase* original = nullptr)
      : server_(std::move(server)), name_("velmora_bench_" + std::string(name) + "_" + std::to_string(::getpid())) {
    Administer("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    Administer("CREATE DATABASE " + name_ + " TEMPLATE " + (original ? original->name_ : "template0") +
               " ENCODING 'UTF8'");
  }
  ~ServerDatabase() {
    ado::CloseIdleEngines();
    try {
      Administer("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (...) {
      // a throwaway cluster goes away with its folder anyway
    }
  }
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;

  // The database through the ODBC driver, as a hand-written program reaches it.
  std::string OdbcString() const { return server_ + ";Database=" + name_; }

  // The database through the provider "Velmora.PostgreSQL".
  std::string ConnectString() const { return testing::PostgresProviderString(server_, name_); }

  // The properties string a dictionary call takes.
  std::string Dsn(std::string_view extra = "") const {
    return "ConnectString={" + ConnectString() + "};LANGUAGE=CHS" + std::string(extra);
  }

  // Makes the database a Velmora database with the engine's catalogue and nothing else.
  void CreateEmpty() const { ado::CreatePostgresDatabase(host::ConnectionString(ConnectString()), {}); }

  // An engine session of its own on the database.
  tsql::Session OpenEngine() const { return ado::OpenPostgresEngine(host::ConnectionString(ConnectString())); }

 private:
  void Administer(const std::string& sql) const { testing::AdministerPostgres(server_, sql); }

  std::string server_;
  std::string name_;
};

// The hand-written side's connection: statements sent through the driver as they are written,
// every cell read as text and kept, as a caller of the driver must.
class HandServerConnection {
 public:
  using Rows = std::vector<std::vector<std::optional<std::string>>>;

  explicit HandServerConnection(const std::string& odbc) : connection_(odbc) {}

  // Every row of `sql`. Raises ComError with the driver's message.
  Rows Query(const std::string& sql) {
    ado::OdbcHandle statement(SQL_HANDLE_STMT, connection_.Handle().get());
    Execute(statement, sql);
    SQLSMALLINT columns = 0;
    statement.Check(SQLNumResultCols(statement.get(), &columns));
    const auto check = [&statement](SQLRETURN rc) { statement.Check(rc); };
    Rows rows;
    std::string text;
    for (;;) {
      SQLRETURN rc = SQLFetch(statement.get());
      if (rc == SQL_NO_DATA) break;
      statement.Check(rc);
      auto& row = rows.emplace_back(static_cast<std::size_t>(columns));
      for (SQLSMALLINT i = 0; i < columns; ++i) {
        if (ado::ReadOdbcText(statement, static_cast<SQLUSMALLINT>(i + 1), text, check)) row[i] = text;
      }
    }
    return rows;
  }

  // Runs `sql`, a statement without rows.
  void Run(const std::string& sql) {
    ado::OdbcHandle statement(SQL_HANDLE_STMT, connection_.Handle().get());
    Execute(statement, sql);
  }

  void Begin() { connection_.SetAutoCommit(false); }
  void Commit() {
    connection_.EndTransaction(true);
    connection_.SetAutoCommit(true);
  }

 private:
  static void Execute(const ado::OdbcHandle& statement, const std::string& sql) {
    SQLRETURN rc = SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.data())),
                                 static_cast<SQLINTEGER>(sql.size()));
    if (rc != SQL_NO_DATA) statement.Check(rc);
  }

  ado::OdbcConnection connection_;
};

}  // namespace velmora::bench

#endif  // VELMORA_BENCH_SERVER_DATABASE_H_
