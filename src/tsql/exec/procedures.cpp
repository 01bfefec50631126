// The engine's stored procedures: the linked-server registry. Remote passwords are never stored
// in the catalogue, printed or traced: linked files need none, and a database server keeps them
// in its own store of secrets.
#include "tsql/error.h"
#include "tsql/exec/executor.h"
#include "tsql/parser/token.h"

namespace velmora::tsql {
namespace {

using Arguments = std::vector<std::optional<std::string>>;

std::string Argument(const Arguments& args, std::size_t index) {
  return index < args.size() && args[index] ? *args[index] : std::string();
}

// The linked servers are kept in the session's own database.
Catalog Servers(Connection& connection) { return Catalog(connection.Backend(), "main"); }

bool ServerExists(Connection& connection, const std::string& server) {
  return Servers(connection).LinkedServerSource(server).has_value();
}

Error NoSuchServer(const std::string& server) {
  return Error(15015, "The server '" + server +
                          "' does not exist. Use sp_helpserver to show available servers.");
}

void AddLinkedServer(Connection& connection, const Arguments& args) {
  std::string server = Argument(args, 0);
  if (server.empty()) throw Error(15600, "An invalid parameter or option was specified for procedure 'sp_addlinkedserver'.");
  if (ServerExists(connection, server)) throw Error(15028, "The server '" + server + "' already exists.");
  Servers(connection).InsertLinkedServer(server, Argument(args, 1), Argument(args, 2), Argument(args, 3));
}

void AddLinkedLogin(Connection& connection, const Arguments& args) {
  std::string server = Argument(args, 0);
  std::optional<std::string> source = Servers(connection).LinkedServerSource(server);
  if (!source) throw NoSuchServer(server);
  // The remote login goes to the target's own store (a file needs none), never to the catalogue.
  connection.Backend().SetLinkedLogin(server, *source, Argument(args, 3), Argument(args, 4));
  Servers(connection).SetLinkedLogin(server);
}

void DropServer(Connection& connection, const Arguments& args) {
  std::string server = Argument(args, 0);
  if (!ServerExists(connection, server)) throw NoSuchServer(server);
  connection.ForgetLinked(server);
  connection.Backend().DropLinkedServer(server);
  Servers(connection).DeleteLinkedServer(server);
}

// The server changes its list of servers only outside a user transaction.
void RefuseInTransaction(const Connection& connection, std::string_view name) {
  if (!connection.InTransaction()) return;
  throw Error(kNotInTransaction,
              "The procedure '" + std::string(name) + "' cannot be executed within a transaction.");
}

}  // namespace

void RunProcedure(Connection& connection, std::string_view name, const Arguments& args) {
  for (std::string_view registry : {"sp_addlinkedserver", "sp_addlinkedsrvlogin", "sp_dropserver"}) {
    if (EqualsIgnoreCase(name, registry)) RefuseInTransaction(connection, registry);
  }
  if (EqualsIgnoreCase(name, "sp_addlinkedserver")) return AddLinkedServer(connection, args);
  if (EqualsIgnoreCase(name, "sp_addlinkedsrvlogin")) return AddLinkedLogin(connection, args);
  if (EqualsIgnoreCase(name, "sp_dropserver")) return DropServer(connection, args);
  throw Error(2812, "Could not find stored procedure '" + std::string(name) + "'.");
}

}  // namespace velmora::tsql
