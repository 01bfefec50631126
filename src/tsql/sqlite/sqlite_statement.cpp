/*
 * Wraps prepared statements and plain SQL execution so that errors surface as tsql::Error. When
 * another connection holds a shared-cache lock, a statement waits up to this thread's lock_timeout
 * instead of failing at once. WaitForUnlock registers a callback with sqlite3_unlock_notify, and
 * OnUnlock wakes the waiter. ThrowSqliteError turns SQLite codes and messages into the server's
 * error numbers. Constraint failures go through a mapper that the engine installs.
 */
#include "tsql/sqlite/sqlite_statement.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "tsql/error.h"

namespace velmora::tsql {
namespace {

// Each thread keeps its own wait, which starts at 60 seconds.
thread_local std::chrono::milliseconds lock_timeout{std::chrono::seconds(60)};
// Stays null until SetConstraintErrorMapper runs. Release and acquire make a mapper stored on one
// thread visible to others.
std::atomic<ConstraintErrorMapper> constraint_error_mapper{nullptr};

// Shared between the waiting thread and OnUnlock. `fired` guards the wait against spurious
// wakeups.
struct UnlockWait {
  std::mutex mutex;
  std::condition_variable fired_condition;
  bool fired = false;
};

// SQLite may deliver several registered waits in one call, as an array of `count` contexts.
void OnUnlock(void** waits, int count) {
  for (int i = 0; i < count; ++i) {
    auto* wait = static_cast<UnlockWait*>(waits[i]);
    std::lock_guard lock(wait->mutex);
    wait->fired = true;
    wait->fired_condition.notify_all();
  }
}

// Waits until the connection holding the lock that blocked `db` ends its transaction.
// Returns false when the wait timed out; throws 1205 when the wait would never end.
bool WaitForUnlock(sqlite3* db) {
  UnlockWait wait;
  // sqlite3_unlock_notify refuses a registration that would deadlock, and that refusal is reported
  // as error 1205.
  if (sqlite3_unlock_notify(db, OnUnlock, &wait) != SQLITE_OK) throw DeadlockError();
  std::unique_lock lock(wait.mutex);
  if (wait.fired_condition.wait_for(lock, lock_timeout, [&] { return wait.fired; })) return true;
  // The mutex is released before unregistering, so a callback already under way can finish.
  // Unregistering keeps a late callback from touching `wait` after this frame ends.
  lock.unlock();
  sqlite3_unlock_notify(db, nullptr, nullptr);
  return false;
}


bool IsSharedCacheLock(int code) {
  // The primary result code is the low byte of an extended code. Any code whose low byte is
  // SQLITE_LOCKED counts here.
  return code == SQLITE_LOCKED_SHAREDCACHE || (code & 0xFF) == SQLITE_LOCKED;
}

}  // namespace

void SetConstraintErrorMapper(ConstraintErrorMapper mapper) {
  constraint_error_mapper.store(mapper, std::memory_order_release);
}

std::chrono::milliseconds SetStatementLockWait(std::chrono::milliseconds timeout) {
  std::chrono::milliseconds previous = lock_timeout;
  lock_timeout = timeout;
  return previous;
}

LockTimeoutScope::LockTimeoutScope(std::chrono::milliseconds timeout) : previous_(lock_timeout) {
  lock_timeout = timeout;
}
LockTimeoutScope::~LockTimeoutScope() { lock_timeout = previous_; }

void ThrowSqliteError(sqlite3* db, int code, sqlite3_stmt* statement) {
  // A lock wait that ends in failure is reported as a lock timeout.
  if ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED) throw LockTimeoutError();
  if (code == SQLITE_CONSTRAINT_NOTNULL || code == SQLITE_CONSTRAINT_PRIMARYKEY ||
      code == SQLITE_CONSTRAINT_UNIQUE) {
    // Without a mapper, these failures fall through to SQLite's own message.
    if (ConstraintErrorMapper mapper = constraint_error_mapper.load(std::memory_order_acquire)) {
      throw mapper(db, statement, code);
    }
  }
  std::string_view message = sqlite3_errmsg(db);
  // These message checks map SQLite's parser errors to the server's numbers 147, 144 and 191.
  if (message.find("misuse of aggregate") != std::string_view::npos) {
    throw Error(147, "An aggregate may not appear in the WHERE clause unless it is in a subquery "
                     "contained in a HAVING clause or a select list, and the column being "
                     "aggregated is an outer reference.");
  }
  if (message.find("aggregate functions are not allowed in the GROUP BY") != std::string_view::npos) {
    throw Error(144, "Cannot use an aggregate or a subquery in an expression used for the group "
                     "by list of a GROUP BY clause.");
  }
  if (message.find("Expression tree is too large") != std::string_view::npos ||
      message.find("parser stack overflow") != std::string_view::npos) {
    throw Error(191, "Some part of your SQL statement is nested too deeply. Rewrite the query or "
                     "break it up into smaller queries.");
  }
  throw DecodeError(message);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  while (true) {
    // Preparing is retried for as long as each shared-cache wait ends in an unlock. A timeout or
    // any other error is thrown.
    int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (code == SQLITE_OK) return;
    int extended = sqlite3_extended_errcode(db);
    if (!IsSharedCacheLock(extended)) ThrowSqliteError(db, extended);
    if (!WaitForUnlock(db)) ThrowSqliteError(db, extended);
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so `value` need only live through this call.
  sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  sqlite3_bind_null(statement_, index);
  return *this;
}

bool SqliteStatement::Step() {
  while (true) {
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    int extended = sqlite3_extended_errcode(db_);
    // Only a shared-cache lock is waited on. The statement is reset before it is stepped again.
    if (extended == SQLITE_LOCKED_SHAREDCACHE) {
      if (!WaitForUnlock(db_)) ThrowSqliteError(db_, extended);
      sqlite3_reset(statement_);
      continue;
    }
    // The statement is passed on so that a constraint mapper can report the failing key.
    ThrowSqliteError(db_, extended, statement_);
  }
}

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  // Bindings are cleared as well, so a reused statement starts with every parameter NULL.
  sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}
std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }
std::string SqliteStatement::Text(int column) const {
  // The text is fetched before its byte count. The copy uses that count, so it keeps embedded
  // NULs. A NULL column gives an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
              : std::string();
}
int SqliteStatement::ColumnCount() const { return sqlite3_column_count(statement_); }

void ExecuteSql(sqlite3* db, std::string_view sql) {
  // Runs one statement per pass. For example, "DROP TABLE t; SELECT 1" first runs "DROP TABLE t;"
  // (13 bytes) and then " SELECT 1". Any rows a statement yields are stepped through and dropped.
  while (!sql.empty()) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    if (code != SQLITE_OK) {
      int extended = sqlite3_extended_errcode(db);
      if (IsSharedCacheLock(extended) && WaitForUnlock(db)) continue;
      ThrowSqliteError(db, extended);
    }
    std::size_t used = static_cast<std::size_t>(tail - sql.data());
    // `raw` is null when the rest is only whitespace or comments. That text is skipped.
    if (raw) {
      sqlite3_finalize(raw);  // prepared once to find where the statement ends
      SqliteStatement statement(db, sql.substr(0, used));
      while (statement.Step()) {
      }
    }
    sql.remove_prefix(used);
  }
}

}  // namespace velmora::tsql
