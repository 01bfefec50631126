// The database-server provider "Velmora.PostgreSQL": every statement runs through the T-SQL
// engine, printed for a PostgreSQL server and sent over ODBC (the psqlODBC Unicode driver, or
// the driver VELMORA_PG_DRIVER names). The connection string has the host's form:
//   Provider=Velmora.PostgreSQL;Data Source=HOST[,PORT];Initial Catalog=DB;User ID=U;Password=P
// Connections opened inside a transactional activity share one server connection per
// connection string and its one open transaction, which commits or rolls back when the
// activity ends; outside such an activity each statement commits on its own. Server
// connections are kept and reused by later connections to the same database.
#ifndef VELMORA_ADO_POSTGRES_POSTGRES_PROVIDER_H_
#define VELMORA_ADO_POSTGRES_POSTGRES_PROVIDER_H_

#include <string>
#include <string_view>
#include <vector>

#include "ado/provider.h"
#include "tsql/engine.h"

namespace velmora::ado {

inline constexpr std::string_view kPostgresProviderName = "Velmora.PostgreSQL";

class PostgresProvider : public Provider {
 public:
  std::unique_ptr<Session> Open(const host::ConnectionString& properties) override;
};

// The ODBC connection string for a "Velmora.PostgreSQL" connection string. Raises ComError
// (kErrProviderNotFound) when it names no server or no database.
std::string PostgresOdbcString(const host::ConnectionString& properties);

// An engine session of its own on the server database `properties` names, for tools that run
// T-SQL through the engine themselves. Raises ComError.
tsql::Session OpenPostgresEngine(const host::ConnectionString& properties);

// Makes the empty server database `properties` names a Velmora database: the engine's
// catalogue, then `scripts` (T-SQL scripts with GO lines) run through the engine, all or
// nothing. Refuses a database that holds any table already. Raises ComError.
void CreatePostgresDatabase(const host::ConnectionString& properties, const std::vector<std::string_view>& scripts);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_POSTGRES_POSTGRES_PROVIDER_H_
