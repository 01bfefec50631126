// The engine's storage on a PostgreSQL server: the printed statements run over one ODBC
// connection of the psqlODBC driver. Outside a transaction every statement commits on its own
// (as on the T-SQL server); inside one, each statement is a savepoint, so that a failing
// statement is undone alone and the transaction goes on. The engine's own tables live in the
// schema "velmora", user tables in "public", temporary ones in the connection's temporary schema.
//
// Every message to the server is a round trip, which costs more than most statements: session
// settings are sent only when they change, and then with the next statement that needs them;
// a statement's savepoint is released together with the next one's; the catalogue's version is
// read once a transaction holds the writers' turn, after which only the session itself can
// change it.
#ifndef VELMORA_ADO_POSTGRES_POSTGRES_BACKEND_H_
#define VELMORA_ADO_POSTGRES_POSTGRES_BACKEND_H_

#include <chrono>
#include <memory>
#include <optional>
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
  // One statement on the server is atomic already: outside a transaction it commits alone, and
  // inside one the driver undoes it alone when it fails (it wraps each statement in a savepoint
  // of its own, sent in the statement's message).
  void BeginSingleStatement() override {}
  void EndStatement() override;
  void UndoStatement() noexcept override;

  void SetLockTimeout(std::chrono::milliseconds timeout) override;
  std::chrono::milliseconds SetThreadLockWait(std::chrono::milliseconds timeout) override;
  void SetReadUncommitted(bool on) override;

  std::int64_t CatalogVersion() override;
  std::int64_t CountCatalogChange() override;
  // Takes the writers' turn for the transaction (or the statement running alone), so that a
  // session holding it may trust the catalogue version it has read.
  void LockCatalog() override;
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
  // Called before `sql` runs on the connection: sends the lock wait wanted now when the server
  // holds another, and marks the session as one whose temporary tables must be dropped when it
  // is reset if the text may make one.
  void BeforeStatement(std::string_view sql);
  // How many messages (each a round trip) the session has sent the server: statements, settings,
  // savepoints, commits and rollbacks.
  std::int64_t MessagesSent() const { return messages_sent_; }

 private:
  // Runs `sql` as it stands, after the settings that changed since the last statement; raises
  // the server's error.
  void Run(std::string_view sql);
  // Runs `sql` without sending a setting first; its errors are told as those of `reported` (the
  // statement itself when `sql` carries a setting before it).
  void Send(std::string_view sql, std::optional<std::string_view> reported = std::nullopt);
  // The statement that gives the server the lock wait wanted now, marked as sent; "" when the
  // server holds it already.
  std::string TakeLockWaitSetting();
  // Runs `sql`, a statement that changes a session setting, and remembers that a rollback may
  // take the setting back.
  void RunSetting(const std::string& sql);
  // Forgets the settings the server holds when a rollback may have taken them back.
  void ForgetRolledBackSettings();
  // Takes the database's writers' lock, waited for up to the lock timeout (1222).
  void TakeWritersLock();
  // Ends the transaction on the server (commit or rollback) and returns to committing each
  // statement on its own.
  void EndTransaction(bool commit);
  // The connection's own catalogue of temporary tables, made at its first use.
  void EnsureTemporaryCatalog();
  std::shared_ptr<OdbcConnection> connection_;
  bool in_transaction_ = false;  // an explicit transaction is open
  bool statement_alone_ = false;  // a statement outside any transaction is running in its own
  bool savepoint_open_ = false;   // the running statement's savepoint is open
  bool release_pending_ = false;  // the last statement's savepoint is released with the next one's
  bool writers_lock_ = false;     // the open transaction holds the writers' turn
  // The catalogue's version as read while holding the writers' turn, counted on by the session's
  // own changes; nothing when it must be read again.
  std::optional<std::int64_t> locked_version_;
  PostgresSchema schema_{*this};
  PostgresLinks links_{connection_->ConnectionString()};
  bool temporary_catalog_ = false;
  bool temporary_used_ = false;  // a temporary table may exist since the last reset
  // The lock wait the engine wants, and the one the server holds (-1: not known).
  std::chrono::milliseconds wanted_wait_{-1};
  std::chrono::milliseconds applied_wait_{-1};
  bool read_committed_set_ = false;  // the session's isolation level is set
  bool setting_in_transaction_ = false;  // a setting was changed inside the open transaction
  std::int64_t messages_sent_ = 0;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_POSTGRES_POSTGRES_BACKEND_H_
