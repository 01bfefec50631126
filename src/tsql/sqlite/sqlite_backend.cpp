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
    Start();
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
    Start();
    ResetOnExit reset(statement_);
    while (statement_.Step()) {
    }
    return sqlite3_changes64(db_);
  }

  bool Holds() override {
    Start();
    ResetOnExit reset(statement_);
    return statement_.Step() && statement_.Int(0) != 0;
  }

  void Bind(const std::vector<Value>& parameters) override { parameters_ = parameters; }

 private:
  // Back to the first row, with the parameters bound (a reset clears them).
  void Start() {
    statement_.Reset();
    sqlite3_stmt* raw = statement_.Get();
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
      const Value& value = parameters_[i];
      int index = static_cast<int>(i) + 1;
      if (value.IsInteger()) {
        statement_.Bind(index, value.AsInteger());
      } else if (value.IsText()) {
        statement_.Bind(index, value.AsText());
      } else if (value.IsReal()) {
        sqlite3_bind_double(raw, index, value.AsReal());
      } else if (value.IsBinary()) {
        sqlite3_bind_blob(raw, index, value.AsBinary().data(), static_cast<int>(value.AsBinary().size()),
                          SQLITE_TRANSIENT);
      } else {
        statement_.BindNull(index);
      }
    }
  }

  SqliteStatement statement_;
  sqlite3* db_;
  std::vector<Value> parameters_;
};

// The engine tables of `schema`, made when missing; main also holds the type table, filled once
// a file (a file made before it existed gets its rows on its next open).
void EnsureEngineTables(sqlite3* db, std::string_view schema) {
  std::string s = QuoteIdentifier(schema);
  if (schema == "main") {
    ExecuteSql(db,
               "CREATE TABLE IF NOT EXISTS main.__vm_types(xusertype INTEGER PRIMARY KEY, "
               "name TEXT NOT NULL COLLATE VZH, xtype INTEGER NOT NULL, length INTEGER NOT NULL, "
               "xprec INTEGER NOT NULL, xscale INTEGER NOT NULL, variable INTEGER NOT NULL)");
    if (!SqliteStatement(db, "SELECT 1 FROM main.__vm_types").Step()) {
      ExecuteSql(db, "INSERT INTO main.__vm_types(name, xtype, xusertype, length, xprec, xscale, "
                     "variable) VALUES " + std::string(Catalog::TypeRows()));
    }
  }
  ExecuteSql(db,
             "CREATE TABLE IF NOT EXISTS " + s + ".__vm_objects(id INTEGER PRIMARY KEY, "
             "name TEXT NOT NULL COLLATE VZH, xtype TEXT NOT NULL, parent_obj INTEGER NOT NULL "
             "DEFAULT 0, uid INTEGER NOT NULL DEFAULT 1, crdate TEXT NOT NULL, definition TEXT, "
             "enabled INTEGER NOT NULL DEFAULT 1);"
             "CREATE INDEX IF NOT EXISTS " + s + ".__vm_objects_name ON __vm_objects(name);"
             "CREATE TABLE IF NOT EXISTS " + s + ".__vm_columns(object_id INTEGER NOT NULL, "
             "colid INTEGER NOT NULL, name TEXT NOT NULL COLLATE VZH, type_id INTEGER NOT NULL, "
             "xtype INTEGER NOT NULL, length INTEGER NOT NULL, char_length INTEGER NOT NULL, "
             "prec INTEGER NOT NULL, scale INTEGER NOT NULL, nullable INTEGER NOT NULL, "
             "default_id INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(object_id, colid));"
             "CREATE TABLE IF NOT EXISTS " + s + ".__vm_references(constid INTEGER PRIMARY KEY, "
             "fkeyid INTEGER NOT NULL, rkeyid INTEGER NOT NULL, fkey_columns TEXT NOT NULL, "
             "rkey_columns TEXT NOT NULL);"
             "CREATE TABLE IF NOT EXISTS " + s + ".__vm_servers(srvid INTEGER PRIMARY KEY, "
             "srvname TEXT NOT NULL UNIQUE COLLATE VZH, srvproduct TEXT, providername TEXT, "
             "datasource TEXT, has_login INTEGER NOT NULL DEFAULT 0);"
             "CREATE TABLE IF NOT EXISTS " + s + ".__vm_indexes(id INTEGER PRIMARY KEY, "
             "table_id INTEGER NOT NULL, name TEXT NOT NULL COLLATE VZH, is_unique INTEGER NOT NULL, "
             "key_columns TEXT NOT NULL, key_orders TEXT NOT NULL);");
}

}  // namespace

SqliteBackend::SqliteBackend(const std::string& path, const SessionOptions& options)
    : collation_(std::make_unique<Collation>()) {
  SetConstraintErrorMapper(&ConstraintError);
  FileFacts facts = FactsOf(path);
  CheckNewDatabase(path, facts, options.new_database);
  db_ = OpenHandle(path, facts);
  sqlite3* db = db_.get();
  schema_ = std::make_unique<SqliteSchema>(db, *this);
  RegisterEngineFunctions(db, *collation_);
  RegisterGuidCollation(db);
  SetLockTimeout(options.lock_timeout);
  sqlite3_extended_result_codes(db, 1);
  LockTimeoutScope timeout(options.lock_timeout);
  if (facts.state == FileState::kPresent) CheckEngineDatabase(db, path);
  ExecuteSql(db, "PRAGMA foreign_keys = OFF");
  if (ReadOnly()) {
    // Nothing may be written: the file is queried as it stands.
    EnsureEngineTables(db, "temp");
    SetConstraintCatalog(db, this);
    return;
  }
  // WAL for crash safety; another connection of the process may hold the file in a
  // transaction, in which case the mode it already has stays.
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  ExecuteSql(db, "PRAGMA synchronous = NORMAL");
  EnsureEngineTables(db, "main");
  ExecuteSql(db, "CREATE TABLE IF NOT EXISTS main.__vm_meta(version INTEGER NOT NULL)");
  // Only a new file needs its version row: an insert, even one that adds nothing, would take
  // the write lock and make every new session wait for any open transaction on the file.
  if (!SqliteStatement(db, "SELECT 1 FROM main.__vm_meta").Step()) {
    ExecuteSql(db, "INSERT INTO main.__vm_meta VALUES (0)");
  }
  EnsureEngineTables(db, "temp");
  SetConstraintCatalog(db, this);
}

SqliteBackend::~SqliteBackend() {
  SetConstraintCatalog(db_.get(), nullptr);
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

std::int64_t SqliteBackend::CountCatalogChange() {
  ExecuteSql(Db(), "UPDATE main.__vm_meta SET version = version + 1");
  return CatalogVersion();
}

bool SqliteBackend::Attach(const LinkedDatabase& linked, const std::string& schema) {
  SqliteStatement attach(Db(), "ATTACH DATABASE ?1 AS " + QuoteIdentifier(schema));
  attach.Bind(1, linked.source);
  attach.Step();
  return SqliteStatement(Db(), "SELECT 1 FROM " + QuoteIdentifier(schema) +
                                   ".sqlite_master WHERE name = '__vm_objects'").Step();
}

std::string SqliteBackend::QualifiedName(std::string_view schema, std::string_view name) const {
  return QuoteIdentifier(schema) + "." + QuoteIdentifier(name);
}

std::string SqliteBackend::DatabaseName(std::string_view schema) const { return tsql::DatabaseName(Db(), schema); }

std::chrono::milliseconds SqliteBackend::SetThreadLockWait(std::chrono::milliseconds timeout) {
  return SetStatementLockWait(timeout);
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
