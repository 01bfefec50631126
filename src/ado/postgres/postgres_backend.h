// The engine's storage on a PostgreSQL server: the printed statements run over one ODBC
// connection of the psqlODBC driver. Outside a transaction every statement commits on its own
// (as on the T-SQL server); inside one, each statement is a savepoint, so that a failing
// statement is undone alone and the transaction goes on. The engine's own tables live in the
// schema "velmora", user tables in "public", temporary ones in the connection's temporary schema.
#ifndef VELMORA_ADO_POSTGRES_POSTGRES_BACKEND_H_
#define VELMORA_ADO_POSTGRES_POSTGRES_BACKEND_H_

#include <chrono>
#include <memory>
#include <string>

#include "ado/odbc/odbc_session.h"
#include "ado/postgres/postgres_links.h"
#include "ado/postgres/postgres_schema.h"
#include "tsql/storage_backend.h"

namespace velmora::ado {

// The schema that holds the engine's catalogue tables on the server.
inline constexpr std::string_view kEngineSchema = "velmora";

class PostgresBackend : public tsql::StorageBackend {
 public:
  explicit PostgresBackend(std::shared_ptr<OdbcConnection> connection);

  std::unique_ptr<tsql::PreparedStatement> Prepare(std::string_view sql) override;
  void Execute(std::string_view sql) override;
  bool ReadOnly() const override { return false; }
  std::string QualifiedName(std::string_view schema, std::string_view name) const override;
  std::string DatabaseName(std::string_view schema) const override;

  void BeginTransaction(bool write_lock) override;
  void CommitTransaction() override;
  void RollbackTransaction() override;
  void BeginStatement() override;
  void EndStatement() override;
  void UndoStatement() noexcept override;

  void SetLockTimeout(std::chrono::milliseconds timeout) override;
  std::chrono::milliseconds SetThreadLockWait(std::chrono::milliseconds timeout) override;
  void SetReadUncommitted(bool on) override;

  std::int64_t CatalogVersion() override;
  void CountCatalogChange() override;
  // A linked server's database is read through postgres_fdw (see PostgresLinks).
  bool Attach(const tsql::LinkedDatabase& linked, const std::string& schema) override;
  void Detach(const std::string& schema) override;
  void SetLinkedLogin(const std::string& server, const std::string& source, const std::string& user,
                      const std::string& password) override;
  void DropLinkedServer(const std::string& server) override;
  bool DropTemporaryTables() override;
  tsql::SchemaTarget& Schema() override { return schema_; }
  // A server database is made by this version of the engine: there is nothing to upgrade.
  void UpgradeStorage(const std::string& /*schema*/) override {}

  // Makes an empty database an engine database: the schema "velmora" with the text collation,
  // the tinyint type, the engine's catalogue tables and the catalogue views over them, in one
  // transaction. Refuses a database that holds them.
  void CreateEngineTables();
  // True when the database holds the engine's catalogue.
  bool HasEngineTables();

  // The error of the last call on `statement`, which ran `sql`, as the engine raises it.
  [[noreturn]] void Raise(const OdbcHandle& statement, std::string_view sql) const;
  const OdbcConnection& Connection() const { return *connection_; }

 private:
  // Runs `sql` as it stands; raises the server's error.
  void Run(std::string_view sql);
  // Ends the transaction on the server (commit or rollback) and returns to committing each
  // statement on its own.
  void EndTransaction(bool commit);
  // The connection's own catalogue of temporary tables, made at its first use.
  void EnsureTemporaryCatalog();
  // Sets the server's lock wait when it differs from the one in force.
  void ApplyLockWait(std::chrono::milliseconds wait);

  std::shared_ptr<OdbcConnection> connection_;
  bool in_transaction_ = false;  // an explicit transaction is open
  bool statement_alone_ = false;  // a statement outside any transaction is running in its own
  PostgresSchema schema_{*this};
  PostgresLinks links_{connection_->ConnectionString()};
  bool temporary_catalog_ = false;
  std::chrono::milliseconds lock_timeout_{-1};
  std::chrono::milliseconds applied_wait_{-1};
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_POSTGRES_POSTGRES_BACKEND_H_
