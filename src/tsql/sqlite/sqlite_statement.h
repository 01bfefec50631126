// RAII wrappers over SQLite handles, with lock waits that wait instead of failing at once.
#ifndef VELMORA_TSQL_SQLITE_SQLITE_STATEMENT_H_
#define VELMORA_TSQL_SQLITE_SQLITE_STATEMENT_H_

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tsql/error.h"

namespace velmora::tsql {

struct SqliteCloser {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// Sets how long statements of this thread wait for a lock held by another connection of the
// process before failing with error 1222. The previous value is restored by the destructor.
class LockTimeoutScope {
 public:
  explicit LockTimeoutScope(std::chrono::milliseconds timeout);
  ~LockTimeoutScope();
  LockTimeoutScope(const LockTimeoutScope&) = delete;
  LockTimeoutScope& operator=(const LockTimeoutScope&) = delete;

 private:
  std::chrono::milliseconds previous_;
};

// A prepared statement. Errors are thrown as tsql::Error: engine errors raised inside functions
// keep their number; constraint failures are mapped to the server's numbers by the caller.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, std::string_view value);
  SqliteStatement& BindNull(int index);

  // Advances to the next row: true when there is one. Waits for locks (see LockTimeoutScope).
  bool Step();
  void Reset();

  bool IsNull(int column) const;
  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  int ColumnCount() const;
  sqlite3_stmt* Get() const { return statement_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// Sets this thread's wait (see LockTimeoutScope) until it is set again; returns the one it replaces.
std::chrono::milliseconds SetStatementLockWait(std::chrono::milliseconds timeout);

// Resets a statement when the scope ends, so that a statement that failed midway holds no
// locks on the shared cache.
class ResetOnExit {
 public:
  explicit ResetOnExit(SqliteStatement& statement) : statement_(statement) {}
  ~ResetOnExit() { statement_.Reset(); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  SqliteStatement& statement_;
};

// Tells a NOT NULL, PRIMARY KEY or UNIQUE failure (extended `code`) of `statement` as the server
// tells it. The side catalogue names the constraint, and it sits above this file, so the engine
// installs the mapper when it opens a connection; until then SQLite's message is reported.
using ConstraintErrorMapper = Error (*)(sqlite3* db, sqlite3_stmt* statement, int code);
void SetConstraintErrorMapper(ConstraintErrorMapper mapper);

// Runs SQL without results (several statements allowed). Throws tsql::Error.
void ExecuteSql(sqlite3* db, std::string_view sql);
// Throws the error SQLite reported for `code` on `db`; `statement`, when given, is the one that
// failed (a duplicate key is then reported with its value).
[[noreturn]] void ThrowSqliteError(sqlite3* db, int code, sqlite3_stmt* statement = nullptr);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_SQLITE_SQLITE_STATEMENT_H_
