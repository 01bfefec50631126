// The embedded target: a SQLite database file opened with the engine's functions and collation,
// holding the side catalogue's tables beside the user's tables.
#ifndef VELMORA_TSQL_SQLITE_SQLITE_BACKEND_H_
#define VELMORA_TSQL_SQLITE_SQLITE_BACKEND_H_

#include <sqlite3.h>

#include <memory>
#include <string>

#include "tsql/engine.h"
#include "tsql/sqlite/sqlite_schema.h"
#include "tsql/sqlite/sqlite_statement.h"
#include "tsql/storage_backend.h"
#include "tsql/types/collation.h"

namespace velmora::tsql {

class SqliteBackend final : public StorageBackend {
 public:
  // Opens `path` as `options` allow (a missing or empty file only when they say so, another
  // program's database never) and makes sure the side catalogue's tables are there. Throws
  // Error 4060 when the file cannot be used.
  SqliteBackend(const std::string& path, const SessionOptions& options);
  ~SqliteBackend() override;
  SqliteBackend(const SqliteBackend&) = delete;
  SqliteBackend& operator=(const SqliteBackend&) = delete;

  sqlite3* Db() const { return db_.get(); }

  std::unique_ptr<PreparedStatement> Prepare(std::string_view sql) override;
  void Execute(std::string_view sql) override;
  bool ReadOnly() const override;
  void BeginTransaction(bool write_lock) override;
  void CommitTransaction() override;
  void RollbackTransaction() override;
  void BeginStatement() override;
  void EndStatement() override;
  void UndoStatement() noexcept override;
  std::string QualifiedName(std::string_view schema, std::string_view name) const override;
  std::string DatabaseName(std::string_view schema) const override;
  void SetLockTimeout(std::chrono::milliseconds timeout) override;
  std::chrono::milliseconds SetThreadLockWait(std::chrono::milliseconds timeout) override;
  void SetReadUncommitted(bool on) override;
  std::int64_t CatalogVersion() override;
  std::int64_t CountCatalogChange() override;
  // A linked server's data source is a database file; the database part of the name is not used.
  bool Attach(const LinkedDatabase& linked, const std::string& schema) override;
  SchemaTarget& Schema() override { return *schema_; }
  void UpgradeStorage(const std::string& schema) override { schema_->UpgradeStorage(schema); }
  void Detach(const std::string& schema) override;
  bool DropTemporaryTables() override;

 private:
  SqliteStatement& Prepared(std::unique_ptr<SqliteStatement>& slot, std::string_view sql);

  std::unique_ptr<Collation> collation_;  // declared before db_: outlives the handle
  SqliteHandle db_;
  std::unique_ptr<SqliteSchema> schema_;
  std::unique_ptr<SqliteStatement> version_query_;
  std::unique_ptr<SqliteStatement> savepoint_;
  std::unique_ptr<SqliteStatement> release_;
  std::unique_ptr<SqliteStatement> rollback_to_;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_SQLITE_SQLITE_BACKEND_H_
