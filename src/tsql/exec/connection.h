// One session's connection as the engine uses it: the storage target it runs statements on, the
// side catalogue's schemas (main, temp, attached linked servers), the transaction depth, the
// isolation setting and the compiled-statement cache. Internal to the engine; Session is its
// public face.
#ifndef VELMORA_TSQL_EXEC_CONNECTION_H_
#define VELMORA_TSQL_EXEC_CONNECTION_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tsql/binder/binder.h"
#include "tsql/engine.h"
#include "tsql/storage_backend.h"
#include "tsql/target.h"

namespace velmora::tsql {

// A parsed batch and, per statement, what was compiled for it.
struct CompiledStatement {
  std::string sql;
  std::vector<ResultColumn> columns;
  std::unique_ptr<PreparedStatement> prepared;
  // Further statements whose rows follow those of `prepared` (a long UNION ALL run in parts).
  std::vector<std::unique_ptr<PreparedStatement>> more_parts;
};

struct CompiledBatch {
  std::vector<StatementPtr> statements;
  std::unordered_map<const Statement*, CompiledStatement> compiled;
  // The tables its statements looked up (keys of the connection's table cache): a change of one
  // of them drops the batch.
  std::vector<std::string> tables;
};

class Connection : public TableResolver {
 public:
  // Runs on `target`, whose database is the file `path` ("" for a server), bringing the
  // engine's tables of an earlier version to today's storage (and each linked server's file
  // when it is attached).
  Connection(Target target, const SessionOptions& options, std::string path);
  ~Connection() override;

  // The storage target the executor runs printed statements on.
  StorageBackend& Backend() const { return *backend_; }
  // The printer of the target's dialect.
  const Printer& Print() const { return *printer_; }
  const std::string& Path() const { return path_; }
  const SessionOptions& Options() const { return options_; }

  // Table lookup for the binder: #temp names in temp, four-part names in the linked server's
  // attached file, everything else in main.
  std::optional<TableInfo> FindTable(const ObjectName& name) override;
  // The schema a linked server's database `database` is read through, attaching it on first
  // use.
  std::string LinkedSchema(const std::string& server, const std::string& database, std::size_t position);
  // Detaches a linked server's databases that this connection attached.
  void ForgetLinked(const std::string& server);

  // The parsed batch for `text`, from the cache when the catalogue has not changed. Without
  // `check_catalogue`, the catalogue's version is not read: the batch is fit only for statements
  // that compile nothing against the catalogue (transaction control, settings).
  std::shared_ptr<CompiledBatch> Parse(std::string_view text, bool check_catalogue = true);
  // Drops every compiled statement and table lookup (after rollbacks and failed statements).
  void InvalidateCache();
  // Records that this connection's DDL changed `tables`: the lookups of those tables and the
  // batches compiled against them are dropped, and a change beyond temp tables counts up the
  // shared catalogue's version, which other connections see. When another connection changed
  // the catalogue too since this one read its version, every compiled statement is dropped.
  void CatalogChanged(const std::vector<const ObjectName*>& tables);
  // The batch whose statements are being compiled, which table lookups are recorded in; null
  // outside a batch.
  void SetRunningBatch(CompiledBatch* batch) { running_ = batch; }
  CompiledBatch* RunningBatch() const { return running_; }

  // Begin counts a level; the outermost one starts the SQLite transaction only when its first
  // statement that touches data runs (StartPendingTransaction), with the write lock taken at
  // once, so that it waits for another writer instead of failing when it upgrades. A session
  // reading uncommitted data (or a read-only file) begins without the write lock.
  void Begin();
  void Commit();
  void Rollback();
  bool InTransaction() const { return depth_ > 0; }
  // True when a transaction was begun and its SQLite transaction is not started yet.
  bool TransactionPending() const { return begin_pending_; }
  // Starts a pending transaction, waiting for the write lock up to the lock timeout (1222 then).
  void StartPendingTransaction();
  void SetReadUncommitted(bool on);
  void SetLockTimeout(std::chrono::milliseconds timeout);
  // Drops every temp table and returns to READ COMMITTED and the default lock timeout.
  void ResetState();

  // Where the result sets of the running batch go; null: into its BatchResult.
  ResultSink* Sink() const { return sink_; }
  void SetSink(ResultSink* sink) { sink_ = sink; }

  // The savepoint around one statement.
  void BeginStatement() { backend_->BeginStatement(); }
  void BeginSingleStatement() { backend_->BeginSingleStatement(); }
  void EndStatement() { backend_->EndStatement(); }
  void UndoStatement() noexcept { backend_->UndoStatement(); }

 private:
  // Drops the lookups cached under keys that may name a table of `changed` (keys of tables_) and
  // the batches compiled against them.
  void ForgetTables(const std::vector<std::string>& changed);

  std::string path_;
  SessionOptions options_;
  std::unique_ptr<StorageBackend> backend_;
  const Printer* printer_;
  int depth_ = 0;
  bool begin_pending_ = false;
  int attached_count_ = 0;
  // lower-case server name and database, joined by \x1f -> schema
  std::map<std::string, std::string> linked_schemas_;
  std::unordered_map<std::string, std::shared_ptr<CompiledBatch>> cache_;
  std::unordered_map<std::string, std::optional<TableInfo>> tables_;  // schema + name -> table
  std::int64_t cache_version_ = -1;
  ResultSink* sink_ = nullptr;
  CompiledBatch* running_ = nullptr;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_EXEC_CONNECTION_H_
