/*
 * Runs T-SQL for a Session, which holds a shared Connection. Execute parses a batch cheaply, and
 * parses it again against the catalogue only once a data-touching batch has started its pending
 * transaction. It then runs each statement through an Executor while the connection records the
 * batch as running. ExecuteScript splits a script and runs each batch through Execute, merging the
 * results. Execute, CallProcedure, Begin and Commit run under a LockWaitScope built from the
 * connection's lock timeout.
 */
#include "tsql/exec/connection.h"
#include "tsql/exec/executor.h"
#include "tsql/exec/script.h"

namespace velmora::tsql {

Session Session::Open(const std::string& path, const SessionOptions& options) {
  return Session(std::make_shared<Connection>(MakeTarget(path, options), options, path));
}

// A session opened from a ready Target stores an empty path, so Path() returns an empty string for
// it.
Session Session::Open(Target target, const SessionOptions& options) {
  return Session(std::make_shared<Connection>(std::move(target), options, std::string()));
}

namespace {

// Whether a batch reads or writes data (more than session settings and transaction control).
bool TouchesData(const CompiledBatch& batch) {
  // Returns true at the first statement outside the five listed kinds. An IF or a block counts as
  // touching data without its body being looked at, and an empty batch gives false.
  for (const StatementPtr& statement : batch.statements) {
    switch (statement->kind) {
      case StatementKind::kSetIsolation:
      case StatementKind::kSetOption:
      case StatementKind::kBeginTransaction:
      case StatementKind::kCommit:
      case StatementKind::kRollback: break;
      default: return true;
    }
  }
  return false;
}

// Records the table lookups of a running batch in it for the length of its run.
class RunningBatchScope {
 public:
  RunningBatchScope(Connection& connection, CompiledBatch& batch)
      : connection_(connection), previous_(connection.RunningBatch()) {
    connection_.SetRunningBatch(&batch);
  }
  ~RunningBatchScope() { connection_.SetRunningBatch(previous_); }
  RunningBatchScope(const RunningBatchScope&) = delete;
  RunningBatchScope& operator=(const RunningBatchScope&) = delete;

 private:
  Connection& connection_;
  CompiledBatch* previous_;
};

}  // namespace

BatchResult Session::Execute(std::string_view batch) {
  LockWaitScope timeout(connection_->Backend(), connection_->Options().lock_timeout);
  // Transaction control and settings compile nothing: the catalogue's version is read only for a
  // batch that touches data, after its transaction holds the lock (the catalogue may have changed
  // while it waited).
  std::shared_ptr<CompiledBatch> compiled = connection_->Parse(batch, false);
  // The first parse is only used to decide this; for a data batch it is replaced after the
  // transaction has started.
  if (TouchesData(*compiled)) {
    connection_->StartPendingTransaction();
    compiled = connection_->Parse(batch);
  }
  BatchResult result;
  // The destructor restores the previous running batch even when a statement throws, so the
  // connection never keeps a pointer to this compiled batch after the function returns.
  RunningBatchScope running(*connection_, *compiled);
  Executor executor(*connection_, *compiled, result);
  // Statements run in order, and an exception from one ends the batch without returning the
  // result.
  for (StatementPtr& statement : compiled->statements) executor.Run(*statement);
  return result;
}

BatchResult Session::ExecuteScript(std::string_view script) {
  BatchResult all;
  for (const std::string& batch : SplitScript(script)) {
    // An exception here stops the script, and the sets gathered from earlier batches are not
    // returned.
    BatchResult result = Execute(batch);
    for (ResultSet& set : result.sets) all.sets.push_back(std::move(set));
    // The count from the last batch that reports a non-negative value wins: batches reporting 3,
    // -1 and 5 give 5, while 3 and -1 give 3.
    if (result.rows_affected >= 0) all.rows_affected = result.rows_affected;
  }
  return all;
}

void Session::CallProcedure(std::string_view name, const std::vector<std::optional<std::string>>& args) {
  LockWaitScope timeout(connection_->Backend(), connection_->Options().lock_timeout);
  // Unlike Execute, a procedure call always starts the pending transaction before it runs.
  connection_->StartPendingTransaction();
  RunProcedure(*connection_, name, args);
}

void Session::Begin() {
  LockWaitScope timeout(connection_->Backend(), connection_->Options().lock_timeout);
  connection_->Begin();
}
void Session::Commit() {
  LockWaitScope timeout(connection_->Backend(), connection_->Options().lock_timeout);
  connection_->Commit();
}
// Rollback and the calls below pass straight to the connection, with no lock-wait scope.
void Session::Rollback() { connection_->Rollback(); }
bool Session::InTransaction() const { return connection_->InTransaction(); }
void Session::SetReadUncommitted(bool on) { connection_->SetReadUncommitted(on); }
void Session::SetLockTimeout(std::chrono::milliseconds timeout) { connection_->SetLockTimeout(timeout); }
void Session::ResetState() { connection_->ResetState(); }
const std::string& Session::Path() const { return connection_->Path(); }

}  // namespace velmora::tsql
