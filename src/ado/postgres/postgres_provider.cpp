#include "ado/postgres/postgres_provider.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "ado/engine/engine_error.h"
#include "ado/engine/engine_pool.h"
#include "ado/engine/engine_session.h"
#include "ado/engine/engine_transaction.h"
#include "ado/errors.h"
#include "ado/odbc/odbc_provider.h"
#include "ado/postgres/postgres_backend.h"
#include "ado/text_util.h"
#include "host/object_context.h"
#include "tsql/postgres/printer.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

constexpr const char* kDriverVariable = "VELMORA_PG_DRIVER";
constexpr const char* kDefaultDriver = "PostgreSQL Unicode";

// Idle server connections kept per database. A busy process (the HTTP door's workers) keeps
// as many as it used at once, up to this many: opening one costs 50-70 ms, more than most calls.
constexpr std::size_t kIdlePerDatabase = 64;

std::string PoolKey(const std::string& odbc) { return std::string(kPostgresProviderName) + "|" + odbc; }

[[noreturn]] void RaiseMissing(std::string_view what) {
  RaiseAdoError(kErrProviderNotFound, "The connection string for " + std::string(kPostgresProviderName) + " has no " +
                                          std::string(what) + ".");
}

// A connection to the server; a server that cannot be reached, or refuses the login, is
// reported under this provider's name with the driver's reason.
std::shared_ptr<OdbcConnection> Connect(const std::string& odbc, const host::ConnectionString& properties) {
  try {
    return std::make_shared<OdbcConnection>(odbc);
  } catch (const ComError& failure) {
    RaiseDatabaseError(kPostgresProviderName,
                       "Cannot connect to database \"" + properties.Get("Initial Catalog") + "\" on server \"" +
                           properties.Get("Data Source") + "\": " + std::string(TrimSpace(failure.Description())),
                       failure.NativeError());
  }
}

tsql::Session OpenOnServer(std::unique_ptr<PostgresBackend> backend) {
  return tsql::Session::Open(tsql::Target{std::move(backend), &tsql::postgres::PostgresPrinter()});
}

// Opens an engine session on the server database, or takes an idle one. A database that does
// not hold the engine's catalogue is refused: it was not made by `velmora init`.
tsql::Session OpenEngine(const std::string& odbc, const host::ConnectionString& properties) {
  if (std::optional<tsql::Session> idle = TakeIdleEngine(PoolKey(odbc), "")) return std::move(*idle);
  auto backend = std::make_unique<PostgresBackend>(Connect(odbc, properties));
  return WithEngineErrors(kPostgresProviderName, [&] {
    if (!backend->HasEngineTables()) {
      throw tsql::Error(tsql::kCannotOpenDatabase,
                        "Cannot open database \"" + properties.Get("Initial Catalog") +
                            "\" requested by the login. It holds no Velmora dictionary; make an empty database "
                            "one with \"velmora init --dsn\".");
    }
    return OpenOnServer(std::move(backend));
  });
}

EngineSession::Release ToPool(const std::string& odbc) {
  return [key = PoolKey(odbc)](tsql::Session engine) { ReturnIdleEngine(key, "", std::move(engine), kIdlePerDatabase); };
}

// The engine session of the activity's transaction on the database, enlisting one when the
// activity has none yet.
tsql::Session EnlistedEngine(host::Activity& activity, const std::string& odbc,
                             const host::ConnectionString& properties) {
  std::string key = PoolKey(odbc);
  if (auto existing = std::dynamic_pointer_cast<EngineTransaction>(activity.FindResource(key))) {
    return existing->Engine().Share();
  }
  // The server connection goes back to the idle pool when the activity ends: a new one costs the
  // server a process and the engine a fresh read of its catalogue.
  auto transaction =
      std::make_shared<EngineTransaction>(OpenEngine(odbc, properties), kPostgresProviderName, ToPool(odbc));
  activity.Enlist(key, transaction);
  return transaction->Engine().Share();
}

}  // namespace

std::string PostgresOdbcString(const host::ConnectionString& properties) {
  std::string source(TrimSpace(properties.Get("Data Source")));
  std::string database(TrimSpace(properties.Get("Initial Catalog")));
  if (source.empty()) RaiseMissing("Data Source naming the server (HOST or HOST,PORT)");
  if (database.empty()) RaiseMissing("Initial Catalog naming the database");
  std::string host = source;
  std::string port;
  if (size_t comma = source.find(','); comma != std::string::npos) {
    host = std::string(TrimSpace(source.substr(0, comma)));
    port = std::string(TrimSpace(source.substr(comma + 1)));
    if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos) {
      RaiseAdoError(kErrInvalidArgument, "The Data Source \"" + source + "\" of the connection string for " +
                                             std::string(kPostgresProviderName) +
                                             " has no port number after its comma.");
    }
  }
  const char* driver = std::getenv(kDriverVariable);
  std::string odbc;
  AddOdbcPair(odbc, "Driver", driver && *driver ? driver : kDefaultDriver);
  AddOdbcPair(odbc, "Server", host);
  AddOdbcPair(odbc, "Port", port);
  AddOdbcPair(odbc, "Database", database);
  AddOdbcPair(odbc, "Uid", properties.Get("User ID"));
  AddOdbcPair(odbc, "Pwd", properties.Get("Password"));
  // Statements go to the server as plain queries with their parameters written in: a server-side
  // prepared statement costs a message to make and another to drop, and the driver's savepoint
  // that undoes a failed statement alone then travels in the statement's own message instead of
  // one of its own. The engine keeps what it compiles, not the server.
  AddOdbcPair(odbc, "UseServerSidePrepare", "0");
  return odbc;
}

std::unique_ptr<Session> PostgresProvider::Open(const host::ConnectionString& properties) {
  std::string odbc = PostgresOdbcString(properties);
  host::Activity* activity = host::Activity::Current();
  if (activity != nullptr && activity->Transactional()) {
    return std::make_unique<EngineSession>(EnlistedEngine(*activity, odbc, properties), kPostgresProviderName);
  }
  return std::make_unique<EngineSession>(OpenEngine(odbc, properties), kPostgresProviderName, ToPool(odbc));
}

tsql::Session OpenPostgresEngine(const host::ConnectionString& properties) {
  return OpenEngine(PostgresOdbcString(properties), properties);
}

void CreatePostgresDatabase(const host::ConnectionString& properties, const std::vector<std::string_view>& scripts) {
  auto backend = std::make_unique<PostgresBackend>(Connect(PostgresOdbcString(properties), properties));
  PostgresBackend& storage = *backend;
  WithEngineErrors(kPostgresProviderName, [&] {
    if (storage.Prepare("SELECT 1 FROM information_schema.tables WHERE table_schema NOT IN "
                        "('pg_catalog', 'information_schema') LIMIT 1")
            ->Holds()) {
      throw tsql::Error(1801, "Database \"" + properties.Get("Initial Catalog") +
                                  "\" already holds tables; a Velmora database is made in an empty one.");
    }
    // Names in Chinese need UTF-8, and the engine's collation cannot be made in another encoding.
    if (storage.Prepare("SELECT 1 FROM pg_database WHERE datname = current_database() AND encoding <> "
                        "pg_char_to_encoding('UTF8')")
            ->Holds()) {
      throw tsql::Error(1801, "Database \"" + properties.Get("Initial Catalog") +
                                  "\" is not encoded in UTF-8; a Velmora database is made in one that is "
                                  "(CREATE DATABASE ... TEMPLATE template0 ENCODING 'UTF8').");
    }
    storage.CreateEngineTables();
    try {
      tsql::Session session = OpenOnServer(std::move(backend));
      session.Begin();
      for (std::string_view script : scripts) session.ExecuteScript(script);
      session.Commit();
    } catch (...) {
      // The scripts' work was rolled back with their transaction; the catalogue made before
      // them goes too, leaving the database as empty as it was.
      try {
        auto cleanup = std::make_unique<PostgresBackend>(Connect(PostgresOdbcString(properties), properties));
        cleanup->Execute("DROP SCHEMA " + std::string(kEngineSchema) + " CASCADE");
      } catch (...) {
      }
      throw;
    }
  });
}

}  // namespace velmora::ado
