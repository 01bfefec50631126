// Linked servers on a PostgreSQL database: a four-part name reads another database through
// postgres_fdw. Each linked server is a foreign server ("vm_srv_<name>", host and port from its
// data source, the database from the four-part name) with the user mapping its login gave; a
// database read through it is imported into a schema of its own (the name the engine chose),
// its user tables and, when it is an engine database, its catalogue beside them, so that the
// engine resolves and prints its tables as it does the local ones.
//
// The foreign servers, mappings and schemas are made on a connection of their own that commits
// at once: what the main connection's transaction later rolls back does not take them along,
// and the engine's record of what it attached stays true.
#ifndef VELMORA_ADO_POSTGRES_POSTGRES_LINKS_H_
#define VELMORA_ADO_POSTGRES_POSTGRES_LINKS_H_

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "tsql/storage_backend.h"

namespace velmora::ado {

class OdbcConnection;

class PostgresLinks {
 public:
  // `connection_string`: the ODBC string of the main connection (the side connection uses it).
  explicit PostgresLinks(std::string connection_string) : connection_string_(std::move(connection_string)) {}
  // Drops the schemas this connection imported.
  ~PostgresLinks();
  PostgresLinks(const PostgresLinks&) = delete;
  PostgresLinks& operator=(const PostgresLinks&) = delete;

  // Makes the foreign server of `server` and maps the current user to `user` and `password`.
  // Throws tsql::Error.
  void SetLogin(const std::string& server, const std::string& source, const std::string& user,
                const std::string& password);
  // Drops the foreign server of `server`, its mapping and whatever was imported through it.
  void DropServer(const std::string& server);
  // Imports `linked.database` into `schema`; true when it holds the engine's catalogue. Throws
  // tsql::Error with the reason when it cannot be reached.
  bool Attach(const tsql::LinkedDatabase& linked, const std::string& schema);
  void Detach(const std::string& schema);
  // The database read through `schema`, or nothing for a schema that is not a linked one.
  std::optional<std::string> DatabaseOf(const std::string& schema) const;

 private:
  // Runs `sql` on the side connection, opened on first use; throws tsql::Error.
  void Run(const std::string& sql);
  // True when `query` returns a row.
  bool Returns(const std::string& query);
  void EnsureExtension();
  // Makes the foreign server of `server` reach `source` ("HOST[,PORT]") unless it exists.
  void EnsureServer(const std::string& server, const std::string& source);

  std::string connection_string_;
  std::shared_ptr<OdbcConnection> side_;
  std::map<std::string, std::string> attached_;  // schema -> database
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_POSTGRES_POSTGRES_LINKS_H_
