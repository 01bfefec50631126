#include "tsql/sqlite/sqlite_backend.h"

#include <climits>

#include <sys/stat.h>

#include "tsql/catalog/catalog.h"
#include "tsql/error.h"
#include "tsql/sqlite/constraint_error.h"
#include "tsql/sqlite/sqlite_functions.h"
#include "tsql/types/conversion.h"
#include "tsql/types/decimal_number.h"

namespace velmora::tsql {
namespace {

// What a path names before it is opened.
enum class FileState { kMissing, kEmpty, kPresent };

struct FileFacts {
  FileState state = FileState::kMissing;
  bool writable = true;  // a file without any write permission is opened read-only
};

FileFacts FactsOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || path == ":memory:" || ::stat(path.c_str(), &info) != 0) return {};
  return {info.st_size == 0 ? FileState::kEmpty : FileState::kPresent, (info.st_mode & 0222) != 0};
}

Error CannotOpen(const std::string& path, std::string_view why) {
  return Error(kCannotOpenDatabase, "Cannot open database \"" + path + "\": " + std::string(why));
}

Error NotAnEngineDatabase(const std::string& path, std::string_view what) {
  return CannotOpen(path, std::string(what) + ", not a Velmora database; it was left unchanged. Only 'velmora init' makes a file a Velmora database.");
}

SqliteHandle OpenHandle(const std::string& path, const FileFacts& facts) {
  sqlite3* raw = nullptr;
  int flags = (facts.writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_SHAREDCACHE |
              SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  if (facts.state == FileState::kMissing) flags |= SQLITE_OPEN_CREATE;
  int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  SqliteHandle handle(raw);
  if (code != SQLITE_OK) {
    throw Error(kCannotOpenDatabase, "Cannot open database \"" + path + "\" requested by the login. " +
                                         (raw ? sqlite3_errmsg(raw) : "Out of memory."));
  }
  return handle;
}

// Refuses, before anything is written, a file that the engine would otherwise take over.
void CheckNewDatabase(const std::string& path, const FileFacts& facts, NewDatabase rule) {
  if (facts.state == FileState::kMissing && rule == NewDatabase::kRefuse) {
    throw CannotOpen(path, "the file does not exist. 'velmora init' creates a Velmora database.");
  }
  if (facts.state == FileState::kEmpty && rule != NewDatabase::kInitialize) {
    throw NotAnEngineDatabase(path, "the file is empty");
  }
}

// Whether an existing file holds the engine's catalogue (files of earlier versions do too).
void CheckEngineDatabase(sqlite3* db, const std::string& path) {
  bool engine = false;
  try {
    engine = SqliteStatement(db, "SELECT 1 FROM main.sqlite_master WHERE name = '__vm_objects'").Step();
  } catch (const Error& error) {
    if (error.Number() == 1222) throw;
    throw NotAnEngineDatabase(path, "the file is not a database");
  }
  if (!engine) throw NotAnEngineDatabase(path, "the file is another program's database");
}

// A value of column `column` of the current row as the engine gives it for `type`.
Value ReadColumn(sqlite3_stmt* statement, int column, const SqlType& type) {
  Value value = ColumnValue(statement, column, type.id);
  if (value.IsNull()) return value;
  if (IsScaled(type)) {
    // Held as an integer count of 10^-scale. A double here is what SQLite makes of an integer
    // overflow in the arithmetic that produced the value.
    if (value.IsInteger()) return Value::Text(type.id, ScaledToText(value.AsInteger(), type.scale));
    if (value.IsReal()) {
      throw OverflowError(type.id == TypeId::kDecimal || type.id == TypeId::kNumeric ? "numeric" : TypeName(type.id));
    }
    return value;
  }
  bool exact = type.id == TypeId::kDecimal || type.id == TypeId::kNumeric;
  if (exact && (value.IsReal() || value.IsInteger())) {
    double number = value.IsReal() ? value.AsReal() : static_cast<double>(value.AsInteger());
    return Value::Text(type.id, FormatNumber(number, type));
  }
  return value;
}

class SqlitePreparedStatement final : public PreparedStatement {
 public:
  SqlitePreparedStatement(sqlite3* db, std::string_view sql) : statement_(db, sql), db_(db) {}

  // Hands every row to `sink`, in one vector reused from row to row.
  void SendRows(const std::vector<ResultColumn>& columns, ResultSink& sink) override {
    statement_.Reset();
    ResetOnExit reset(statement_);
    std::vector<Value> row;
    while (statement_.Step()) {
      row.clear();
      for (std::size_t i = 0; i < columns.size(); ++i) {
        row.push_back(ReadColumn(statement_.Get(), static_cast<int>(i), columns[i].type));
      }
      sink.Row(row);
    }
  }

  std::int64_t RunChange() override {
    statement_.Reset();
    ResetOnExit reset(statement_);
    while (statement_.Step()) {
    }
    return sqlite3_changes64(db_);
  }

  bool Holds() override {
    statement_.Reset();
    ResetOnExit reset(statement_);
    return statement_.Step() && statement_.Int(0) != 0;
  }

 private:
  SqliteStatement statement_;
  sqlite3* db_;
};

}  // namespace

SqliteBackend::SqliteBackend(const std::string& path, const SessionOptions& options)
    : collation_(std::make_unique<Collation>()) {
  SetConstraintErrorMapper(&ConstraintError);
  FileFacts facts = FactsOf(path);
  CheckNewDatabase(path, facts, options.new_database);
  db_ = OpenHandle(path, facts);
  sqlite3* db = db_.get();
  RegisterEngineFunctions(db, *collation_);
  RegisterGuidCollation(db);
  SetLockTimeout(options.lock_timeout);
  sqlite3_extended_result_codes(db, 1);
  LockTimeoutScope timeout(options.lock_timeout);
  if (facts.state == FileState::kPresent) CheckEngineDatabase(db, path);
  ExecuteSql(db, "PRAGMA foreign_keys = OFF");
  if (ReadOnly()) {
    // Nothing may be written: the file is queried as it stands.
    Catalog::EnsureSchema(db, "temp");
    return;
  }
  // WAL for crash safety; another connection of the process may hold the file in a
  // transaction, in which case the mode it already has stays.
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  ExecuteSql(db, "PRAGMA synchronous = NORMAL");
  Catalog::EnsureSchema(db, "main");
  ExecuteSql(db, "CREATE TABLE IF NOT EXISTS main.__vm_meta(version INTEGER NOT NULL)");
  // Only a new file needs its version row: an insert, even one that adds nothing, would take
  // the write lock and make every new session wait for any open transaction on the file.
  if (!SqliteStatement(db, "SELECT 1 FROM main.__vm_meta").Step()) {
    ExecuteSql(db, "INSERT INTO main.__vm_meta VALUES (0)");
  }
  Catalog::EnsureSchema(db, "temp");
}

SqliteBackend::~SqliteBackend() {
  version_query_.reset();  // finalized before the handle closes
  savepoint_.reset();
  release_.reset();
  rollback_to_.reset();
}

std::unique_ptr<PreparedStatement> SqliteBackend::Prepare(std::string_view sql) {
  return std::make_unique<SqlitePreparedStatement>(Db(), sql);
}

void SqliteBackend::Execute(std::string_view sql) { ExecuteSql(Db(), sql); }

bool SqliteBackend::ReadOnly() const { return sqlite3_db_readonly(Db(), "main") == 1; }

void SqliteBackend::BeginTransaction(bool write_lock) { ExecuteSql(Db(), write_lock ? "BEGIN IMMEDIATE" : "BEGIN"); }

void SqliteBackend::CommitTransaction() { ExecuteSql(Db(), "COMMIT"); }

void SqliteBackend::RollbackTransaction() { ExecuteSql(Db(), "ROLLBACK"); }

SqliteStatement& SqliteBackend::Prepared(std::unique_ptr<SqliteStatement>& slot, std::string_view sql) {
  if (!slot) slot = std::make_unique<SqliteStatement>(Db(), sql);
  slot->Reset();
  return *slot;
}

void SqliteBackend::BeginStatement() {
  SqliteStatement& savepoint = Prepared(savepoint_, "SAVEPOINT vm_statement");
  ResetOnExit reset(savepoint);
  savepoint.Step();
}

void SqliteBackend::EndStatement() {
  SqliteStatement& release = Prepared(release_, "RELEASE vm_statement");
  ResetOnExit reset(release);
  release.Step();
}

void SqliteBackend::UndoStatement() noexcept {
  try {
    SqliteStatement& rollback = Prepared(rollback_to_, "ROLLBACK TO vm_statement");
    rollback.Step();
    rollback.Reset();
    EndStatement();
  } catch (const std::exception&) {
    // The transaction is already gone (for example after a failed COMMIT): nothing to undo.
  }
}

void SqliteBackend::SetLockTimeout(std::chrono::milliseconds timeout) {
  // SQLite's own wait (locks of other processes) takes milliseconds as an int.
  auto busy = std::min<std::chrono::milliseconds::rep>(timeout.count(), INT_MAX);
  sqlite3_busy_timeout(Db(), static_cast<int>(busy));
}

void SqliteBackend::SetReadUncommitted(bool on) {
  ExecuteSql(Db(), on ? "PRAGMA read_uncommitted = 1" : "PRAGMA read_uncommitted = 0");
}

std::int64_t SqliteBackend::CatalogVersion() {
  SqliteStatement& version = Prepared(version_query_, "SELECT version FROM main.__vm_meta");
  ResetOnExit reset(version);
  return version.Step() ? version.Int(0) : 0;
}

void SqliteBackend::CountCatalogChange() { ExecuteSql(Db(), "UPDATE main.__vm_meta SET version = version + 1"); }

void SqliteBackend::Attach(const std::string& file, const std::string& schema) {
  SqliteStatement attach(Db(), "ATTACH DATABASE ?1 AS " + QuoteIdentifier(schema));
  attach.Bind(1, file);
  attach.Step();
}

void SqliteBackend::Detach(const std::string& schema) {
  sqlite3_exec(Db(), ("DETACH DATABASE " + QuoteIdentifier(schema)).c_str(), nullptr, nullptr, nullptr);
}

bool SqliteBackend::DropTemporaryTables() {
  std::vector<std::string> temp_tables;
  bool user_tables = false;
  {
    SqliteStatement list(Db(), "SELECT name FROM temp.sqlite_master WHERE type = 'table'");
    while (list.Step()) {
      temp_tables.push_back(list.Text(0));
      user_tables = user_tables || !Catalog::IsEngineTable(temp_tables.back());
    }
  }
  if (!user_tables) return false;
  // The engine's own temp catalogue stays, emptied of the tables it described.
  for (const std::string& table : temp_tables) {
    ExecuteSql(Db(), (Catalog::IsEngineTable(table) ? "DELETE FROM temp." : "DROP TABLE temp.") +
                         QuoteIdentifier(table));
  }
  return true;
}

}  // namespace velmora::tsql
