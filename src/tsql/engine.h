// The embedded T-SQL engine: sessions on a SQLite database file that run T-SQL batches with the
// server's meaning (rows, errors, effect on data and schema).
//
// Typical use by a data access provider:
//   tsql::Session session = tsql::Session::Open("/path/hr.db", {});
//   tsql::BatchResult result = session.Execute("select name from sysobjects where xtype='U'");
//   for (const tsql::ResultSet& set : result.sets) ...
// Every error is a tsql::Error carrying the server's number and message.
#ifndef VELMORA_TSQL_ENGINE_H_
#define VELMORA_TSQL_ENGINE_H_

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tsql/error.h"
#include "tsql/types/sql_type.h"
#include "tsql/types/value.h"

namespace velmora::tsql {

struct ResultColumn {
  std::string name;  // as the server names it: alias, column name, or "" for an expression
  SqlType type;
};

// A result set read to its end.
struct ResultSet {
  std::vector<ResultColumn> columns;
  std::vector<std::vector<Value>> rows;
};

struct BatchResult {
  std::vector<ResultSet> sets;     // one per SELECT that returns rows to the caller
  std::int64_t rows_affected = -1;  // rows changed by the last data-changing statement
};

// A lock timeout that never runs out (a century, which still adds to a clock reading without
// overflow): a blocked statement waits until the lock is released.
inline constexpr std::chrono::milliseconds kWaitWithoutLimit = std::chrono::hours(24 * 365 * 100);

// What Session::Open does with a file that does not hold an engine database yet. An existing
// file that is not one (another program's database, any other file, an empty file) is refused
// with kCannotOpenDatabase and left as it is, except where kInitialize says otherwise.
enum class NewDatabase {
  kCreateIfMissing,  // a missing file becomes a new database
  kRefuse,           // a missing file is refused too
  kInitialize,       // a missing or empty file becomes a new database (for the tool that makes them)
};

// A file that cannot be opened as an engine database: missing, or not one of the engine's.
inline constexpr int kCannotOpenDatabase = 4060;

struct SessionOptions {
  bool read_uncommitted = false;  // READ UNCOMMITTED from the start
  NewDatabase new_database = NewDatabase::kCreateIfMissing;
  // How long a statement waits for another session's lock before it fails with 1222;
  // kWaitWithoutLimit waits as long as the lock is held.
  std::chrono::milliseconds lock_timeout{std::chrono::seconds(60)};
};

// Receives the result sets of a batch row by row as they are read, so that a caller that
// converts or writes them holds no more than one row of the engine's values at a time.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  // A result set starts.
  virtual void BeginSet(const std::vector<ResultColumn>& columns) = 0;
  // The next row of the current set; its values may be moved from.
  virtual void Row(std::vector<Value>& row) = 0;
  virtual void EndSet() = 0;
};

class Connection;
struct Target;

// One session: the T-SQL view of one SQLite connection. Copies of a Session (and sessions made
// by Share) use the same connection and therefore the same transaction and temp tables: a data
// access layer hands every connection of one activity the same underlying session.
// Not thread-safe: a session is used by one thread at a time.
class Session {
 public:
  // Opens a session on the database file `path` (see NewDatabase for a file that is not an
  // engine database yet). A file without write permission is opened read-only: it can be
  // queried, and a change fails. Throws Error when the file cannot be opened.
  static Session Open(const std::string& path, const SessionOptions& options = {});
  // Opens a session on a target its caller made (a database server's storage with its
  // dialect's printer; see target.h).
  static Session Open(Target target, const SessionOptions& options = {});

  // Another handle on the same connection and transaction.
  Session Share() const { return *this; }
  // True while another handle (a copy, or one made by Share) holds the same connection.
  bool Shared() const { return connection_.use_count() > 1; }

  // Runs one batch (no GO lines). Statements run one after another; each is atomic. An error
  // ends the batch and is thrown; statements before it keep their effect.
  BatchResult Execute(std::string_view batch);
  // Runs one batch as Execute does, handing every result set to `sink` as its rows are read;
  // the result returned holds no sets. When a statement fails midway, the rows it read before
  // have reached the sink.
  BatchResult Execute(std::string_view batch, ResultSink& sink);
  // Runs a script whose batches are separated by GO lines; stops at the first error.
  BatchResult ExecuteScript(std::string_view script);
  // Runs a stored procedure with text arguments (nullopt is NULL).
  void CallProcedure(std::string_view name, const std::vector<std::optional<std::string>>& args);

  // Explicit transaction of the caller. Begin nests (a count); Commit commits at the outermost
  // level; Rollback rolls the whole transaction back. A transaction takes the database's write
  // lock before its first statement that reads or writes data, waiting for it up to that
  // statement's lock timeout: it never has to turn a read lock into a write lock, which the
  // database refuses at once while another session writes.
  void Begin();
  void Commit();
  void Rollback();
  bool InTransaction() const;

  void SetReadUncommitted(bool on);
  // How long later statements wait for another session's lock (see SessionOptions).
  void SetLockTimeout(std::chrono::milliseconds timeout);
  // Back to the state of a new session: temp tables dropped, READ COMMITTED. Throws Error
  // inside a transaction.
  void ResetState();
  const std::string& Path() const;

 private:
  explicit Session(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}
  std::shared_ptr<Connection> connection_;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_ENGINE_H_
