// The storage target under the engine: the database the printed statements run on. The
// executor and the connection reach the target only through these calls, each made once per
// statement, transaction or session, never once per row: the loop over a result's rows and
// cells runs inside the target's own code. The embedded target is sqlite/sqlite_backend.h.
#ifndef VELMORA_TSQL_STORAGE_BACKEND_H_
#define VELMORA_TSQL_STORAGE_BACKEND_H_

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tsql/engine.h"

namespace velmora::tsql {

class SchemaTarget;

// The database a four-part name reads: the linked server as registered (its name and data
// source) and the database part of the name.
struct LinkedDatabase {
  std::string server;
  std::string source;
  std::string database;
};

// One printed statement, prepared once and run as often as its batch runs.
class PreparedStatement {
 public:
  virtual ~PreparedStatement() = default;

  // Runs the query and hands each row to `sink`, its values typed as `columns` say.
  virtual void SendRows(const std::vector<ResultColumn>& columns, ResultSink& sink) = 0;
  // Runs a data change and returns the number of rows it inserted, updated or deleted.
  virtual std::int64_t RunChange() = 0;
  // Runs a condition (one row, one column) and returns whether it holds.
  virtual bool Holds() = 0;
  // Gives the statement's parameters (each `?`, in order) the values the runs that follow use.
  virtual void Bind(const std::vector<Value>& parameters) = 0;
};

class StorageBackend {
 public:
  virtual ~StorageBackend() = default;

  // Prepares a printed statement. Throws Error (the server's number) when the target refuses it.
  virtual std::unique_ptr<PreparedStatement> Prepare(std::string_view sql) = 0;
  // Runs printed statements that return no rows.
  virtual void Execute(std::string_view sql) = 0;
  // True when the database cannot be written: the session only reads it.
  virtual bool ReadOnly() const = 0;
  // How a statement names table `name` of the engine schema `schema` ("main", "temp", or a
  // linked server's): the target decides where each schema lives.
  virtual std::string QualifiedName(std::string_view schema, std::string_view name) const = 0;
  // The server's name of the database that holds schema `schema`, as error messages show it.
  virtual std::string DatabaseName(std::string_view schema) const = 0;

  // The transaction. With `write_lock`, the write lock is taken at once, so that a writer
  // waits for another instead of failing when its first write needs the lock.
  virtual void BeginTransaction(bool write_lock) = 0;
  virtual void CommitTransaction() = 0;
  virtual void RollbackTransaction() = 0;
  // The savepoint that makes one statement atomic: begun before it runs, ended when it
  // succeeds, undone (and ended) when it fails. Undoing does nothing when the transaction has
  // ended already.
  virtual void BeginStatement() = 0;
  // Begins a statement whose only change is that of one printed statement: a query, or a data
  // change (never DDL). A target on which one statement is atomic by itself, in a transaction or
  // outside one, may open nothing. EndStatement or UndoStatement ends it as any other.
  virtual void BeginSingleStatement() { BeginStatement(); }
  virtual void EndStatement() = 0;
  virtual void UndoStatement() noexcept = 0;

  // How long a statement waits for a lock another session holds before it fails with 1222.
  virtual void SetLockTimeout(std::chrono::milliseconds timeout) = 0;
  // The same wait for the statements this thread runs from now on, until it is set again (see
  // LockWaitScope). Returns the wait it replaces.
  virtual std::chrono::milliseconds SetThreadLockWait(std::chrono::milliseconds timeout) = 0;
  // Whether reads see rows other sessions have not committed.
  virtual void SetReadUncommitted(bool on) = 0;

  // The side catalogue's version, counted up by every change of the catalogue: compiled
  // statements hold while it stays the same.
  virtual std::int64_t CatalogVersion() = 0;
  // Counts a change of the catalogue and returns the version it makes.
  virtual std::int64_t CountCatalogChange() = 0;
  // Called before a statement changes the shared catalogue (not only temporary tables): a target
  // whose writers may run side by side makes the change wait for the writers' turn. A target
  // whose transactions write one at a time anyway does nothing.
  virtual void LockCatalog() {}
  // Makes a linked server's database readable as `schema`; Detach forgets it. Returns true
  // when that database holds the engine's catalogue.
  virtual bool Attach(const LinkedDatabase& linked, const std::string& schema) = 0;
  virtual void Detach(const std::string& schema) = 0;
  // The login a linked server is reached with, given when the server is registered. A target
  // that reaches its linked databases without one (files) ignores it; one that needs it keeps it
  // in its own store of secrets, never in the engine's catalogue.
  virtual void SetLinkedLogin(const std::string& /*server*/, const std::string& /*source*/,
                              const std::string& /*user*/, const std::string& /*password*/) {}
  // Forgets whatever the target keeps for linked server `server` (after sp_dropserver).
  virtual void DropLinkedServer(const std::string& /*server*/) {}
  // The physical form of the tables, for DDL. A target without one refuses DDL statements.
  virtual SchemaTarget& Schema() {
    throw Error(kEngineError, "This database cannot create, change or drop tables through the engine yet.");
  }
  // Brings the engine's tables in `schema`, written by an earlier version of the engine, to the
  // storage read today (nothing for a current database, nor for a target with one storage form).
  virtual void UpgradeStorage(const std::string& /*schema*/) {}
  // Drops the session's temporary tables and empties its temporary catalogue. Returns true when
  // there was a table to drop.
  virtual bool DropTemporaryTables() = 0;
};

// Sets the thread's lock wait for the length of a scope.
class LockWaitScope {
 public:
  LockWaitScope(StorageBackend& backend, std::chrono::milliseconds timeout)
      : backend_(backend), previous_(backend.SetThreadLockWait(timeout)) {}
  ~LockWaitScope() { backend_.SetThreadLockWait(previous_); }
  LockWaitScope(const LockWaitScope&) = delete;
  LockWaitScope& operator=(const LockWaitScope&) = delete;

 private:
  StorageBackend& backend_;
  std::chrono::milliseconds previous_;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_STORAGE_BACKEND_H_
