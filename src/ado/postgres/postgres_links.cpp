/*
 * Links other PostgreSQL databases through postgres_fdw: foreign servers, user mappings and
 * imported schemas are made over a side connection opened lazily from the main connection string.
 * Run and Returns both open that connection on first use and turn a ComError into a tsql::Error,
 * using kEngineError when the driver gives native error 0. SetLogin and Attach both go through
 * EnsureServer, which first makes sure the extension exists. Each schema Attach imports into is
 * recorded in attached_, so that Detach and the destructor can drop it.
 */
#include "ado/postgres/postgres_links.h"

#include "ado/odbc/odbc_session.h"
#include "ado/text_util.h"
#include "host/text_case.h"
#include "tsql/catalog/catalog.h"
#include "tsql/error.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

using tsql::QuoteIdentifier;
using tsql::QuoteText;

// Lower-cased so that names differing only in case share one foreign server, e.g. "Sales" becomes
// vm_srv_sales; Attach builds the same unquoted name to look it up in pg_foreign_server.
std::string ForeignServer(const std::string& server) { return QuoteIdentifier("vm_srv_" + host::ToLowerAscii(server)); }

// `name 'value'` pairs for OPTIONS (...), leaving out empty values.
std::string Options(std::initializer_list<std::pair<const char*, std::string>> pairs) {
  std::string out;
  for (const auto& [name, value] : pairs) {
    // An empty port is left out, and when every value is empty the result is "", so CREATE SERVER
    // gets no OPTIONS clause at all.
    if (!value.empty()) out += std::string(out.empty() ? "" : ", ") + name + " " + QuoteText(value);
  }
  return out.empty() ? "" : " OPTIONS (" + out + ")";
}

}  // namespace

PostgresLinks::~PostgresLinks() {
  for (const auto& [schema, database] : attached_) {
    // Errors are swallowed because a destructor must not throw.
    try {
      Run("DROP SCHEMA IF EXISTS " + QuoteIdentifier(schema) + " CASCADE");
    } catch (...) {
      // The server may be gone; the schema only holds foreign tables.
    }
  }
}

void PostgresLinks::Run(const std::string& sql) {
  try {
    if (!side_) side_ = std::make_shared<OdbcConnection>(connection_string_);
    OdbcSession(side_).Execute(sql);
  } catch (const ComError& error) {
    throw tsql::Error(error.NativeError() != 0 ? error.NativeError() : tsql::kEngineError, error.Description());
  }
}

bool PostgresLinks::Returns(const std::string& query) {
  try {
    if (!side_) side_ = std::make_shared<OdbcConnection>(connection_string_);
    std::optional<ResultSet> rows = OdbcSession(side_).Execute(query);
    return rows && rows->rows.RowCount() > 0;
  } catch (const ComError& error) {
    throw tsql::Error(error.NativeError() != 0 ? error.NativeError() : tsql::kEngineError, error.Description());
  }
}

void PostgresLinks::EnsureExtension() {
  if (Returns("SELECT 1 FROM pg_extension WHERE extname = 'postgres_fdw'")) return;
  try {
    Run("CREATE EXTENSION IF NOT EXISTS postgres_fdw");
  } catch (const tsql::Error& error) {
    throw tsql::Error(error.Number(),
                      "Linked servers on a PostgreSQL database read other databases through the extension "
                      "postgres_fdw, which this database does not have and this login may not create: a superuser "
                      "runs CREATE EXTENSION postgres_fdw in it. (" + std::string(error.what()) + ")");
  }
}

void PostgresLinks::EnsureServer(const std::string& server, const std::string& source) {
  EnsureExtension();
  // A source of "db1, 5433" gives host "db1" and port "5433"; without a comma the whole trimmed
  // source is the host and the port stays empty.
  std::string host(TrimSpace(source));
  std::string port;
  if (size_t comma = host.find(','); comma != std::string::npos) {
    port = std::string(TrimSpace(host.substr(comma + 1)));
    host = std::string(TrimSpace(host.substr(0, comma)));
  }
  Run("CREATE SERVER IF NOT EXISTS " + ForeignServer(server) + " FOREIGN DATA WRAPPER postgres_fdw" +
      Options({{"host", host}, {"port", port}}));
}

void PostgresLinks::SetLogin(const std::string& server, const std::string& source, const std::string& user,
                             const std::string& password) {
  EnsureServer(server, source);
  // CREATE USER MAPPING fails when a mapping exists, so the old one is dropped first and a new
  // login replaces it.
  Run("DROP USER MAPPING IF EXISTS FOR CURRENT_USER SERVER " + ForeignServer(server));
  Run("CREATE USER MAPPING FOR CURRENT_USER SERVER " + ForeignServer(server) +
      Options({{"user", user}, {"password", password}}));
}

void PostgresLinks::DropServer(const std::string& server) {
  // Without the extension no foreign server can exist, so there is nothing to drop and no need for
  // the rights to create the extension.
  if (!Returns("SELECT 1 FROM pg_extension WHERE extname = 'postgres_fdw'")) return;
  Run("DROP SERVER IF EXISTS " + ForeignServer(server) + " CASCADE");
}

bool PostgresLinks::Attach(const tsql::LinkedDatabase& linked, const std::string& schema) {
  if (linked.database.empty()) {
    throw tsql::Error(tsql::kEngineError, "A four-part name on a PostgreSQL database names the linked server's "
                                          "database: server.database.owner.table.");
  }
  EnsureServer(linked.server, linked.source);
  const std::string server = ForeignServer(linked.server);
  // The database part of the name decides which database the server reads.
  bool has_database =
      Returns("SELECT 1 FROM pg_foreign_server WHERE srvname = " + QuoteText("vm_srv_" + host::ToLowerAscii(linked.server)) +
              " AND EXISTS (SELECT 1 FROM unnest(srvoptions) AS o WHERE o LIKE 'dbname=%')");
  // ADD fails when dbname is already set and SET fails when it is not, hence the lookup above.
  Run("ALTER SERVER " + server + " OPTIONS (" + (has_database ? "SET" : "ADD") + " dbname " +
      QuoteText(linked.database) + ")");
  // Keeps a mapping SetLogin made; otherwise adds one without options.
  Run("CREATE USER MAPPING IF NOT EXISTS FOR CURRENT_USER SERVER " + server);
  const std::string local = QuoteIdentifier(schema);
  // Dropping first lets a re-attach into the same schema start empty.
  Run("DROP SCHEMA IF EXISTS " + local + " CASCADE");
  Run("CREATE SCHEMA " + local);
  // Recorded before the imports, so a failing import still leaves the schema for Detach or the
  // destructor to drop.
  attached_[schema] = linked.database;
  Run("IMPORT FOREIGN SCHEMA public FROM SERVER " + server + " INTO " + local);
  // Any error from this import is taken as a database without the engine's catalogue; its user
  // tables stay imported.
  try {
    Run("IMPORT FOREIGN SCHEMA velmora FROM SERVER " + server + " INTO " + local);
  } catch (const tsql::Error&) {
    return false;  // not an engine database: its tables are read without the engine's catalogue
  }
  // A successful import still yields true only when __vm_meta came across.
  return Returns("SELECT 1 WHERE to_regclass(" + QuoteText(local + ".__vm_meta") + ") IS NOT NULL");
}

void PostgresLinks::Detach(const std::string& schema) {
  // A schema never attached sends nothing to the server.
  if (attached_.erase(schema) == 0) return;
  Run("DROP SCHEMA IF EXISTS " + QuoteIdentifier(schema) + " CASCADE");
}

std::optional<std::string> PostgresLinks::DatabaseOf(const std::string& schema) const {
  auto found = attached_.find(schema);
  if (found == attached_.end()) return std::nullopt;
  return found->second;
}

}  // namespace velmora::ado
