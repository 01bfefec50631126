#include "tsql/exec/connection.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include <sys/stat.h>

#include "tsql/error.h"
#include "tsql/parser/parser.h"
#include "tsql/parser/token.h"
#include "tsql/sqlite/constraint_error.h"
#include "tsql/sqlite/sqlite_functions.h"

namespace velmora::tsql {
namespace {

constexpr std::size_t kMaxCachedBatches = 512;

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

}  // namespace

Connection::Connection(const std::string& path, const SessionOptions& options, StorageUpgrade upgrade)
    : path_(path), options_(options), upgrade_(upgrade), collation_(std::make_unique<Collation>()) {
  SetConstraintErrorMapper(&ConstraintError);
  FileFacts facts = FactsOf(path);
  CheckNewDatabase(path, facts, options.new_database);
  db_ = OpenHandle(path, facts);
  sqlite3* db = db_.get();
  RegisterEngineFunctions(db, *collation_);
  RegisterGuidCollation(db);
  SetLockTimeout(options_.lock_timeout);
  sqlite3_extended_result_codes(db, 1);
  LockTimeoutScope timeout(options_.lock_timeout);
  if (facts.state == FileState::kPresent) CheckEngineDatabase(db, path);
  ExecuteSql(db, "PRAGMA foreign_keys = OFF");
  if (sqlite3_db_readonly(db, "main") == 1) {
    // Nothing may be written: the file is queried as it stands.
    Catalog::EnsureSchema(db, "temp");
    SetReadUncommitted(options_.read_uncommitted);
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
  upgrade_(*this, "main");
  SetReadUncommitted(options_.read_uncommitted);
}

Connection::~Connection() {
  cache_.clear();  // finalize prepared statements before the handle closes
  version_query_.reset();
  savepoint_.reset();
  release_.reset();
  rollback_to_.reset();
  if (depth_ > 0 && db_) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<TableInfo> Connection::FindTable(const ObjectName& name) {
  std::string schema = name.IsTemp() ? "temp"
                       : name.server.empty() ? "main"
                                             : LinkedSchema(name.server, name.position);
  std::string key = schema + '\x1f' + ToLowerAscii(name.object);
  if (auto found = tables_.find(key); found != tables_.end()) return found->second;
  std::optional<TableInfo> table = Catalog(Db(), schema).FindTable(name.object);
  tables_.emplace(std::move(key), table);
  return table;
}

std::string Connection::LinkedSchema(const std::string& server, std::size_t position) {
  std::string key = ToLowerAscii(server);
  if (auto found = linked_schemas_.find(key); found != linked_schemas_.end()) return found->second;
  SqliteStatement lookup(Db(), "SELECT datasource FROM main.__vm_servers WHERE srvname = ?1");
  lookup.Bind(1, server);
  if (!lookup.Step()) {
    throw Error(7202, "Could not find server '" + server +
                          "' in sys.servers. Verify that the correct server name was specified.",
                position);
  }
  std::string file = lookup.Text(0);
  std::error_code ignored;
  if (std::filesystem::weakly_canonical(file, ignored) ==
      std::filesystem::weakly_canonical(path_, ignored)) {
    linked_schemas_[key] = "main";  // a server that loops back to this database
    return "main";
  }
  std::string schema = "link_" + std::to_string(++attached_count_);
  SqliteStatement attach(Db(), "ATTACH DATABASE ?1 AS " + QuoteIdentifier(schema));
  attach.Bind(1, file);
  try {
    attach.Step();
  } catch (const Error& error) {
    throw Error(7303, "Cannot open the data source of linked server \"" + server + "\" (\"" + file +
                          "\"): " + error.what(), position);
  }
  // A file of this engine written by an earlier version is read as it is stored today.
  if (SqliteStatement(Db(), "SELECT 1 FROM " + QuoteIdentifier(schema) +
                                ".sqlite_master WHERE name = '__vm_objects'").Step()) {
    upgrade_(*this, schema);
  }
  linked_schemas_[key] = schema;
  return schema;
}

void Connection::ForgetLinked(const std::string& server) {
  tables_.clear();
  auto found = linked_schemas_.find(ToLowerAscii(server));
  if (found == linked_schemas_.end()) return;
  if (found->second == "main") {
    linked_schemas_.erase(found);
    return;
  }
  sqlite3_exec(Db(), ("DETACH DATABASE " + QuoteIdentifier(found->second)).c_str(), nullptr, nullptr,
               nullptr);
  linked_schemas_.erase(found);
}

std::int64_t Connection::CatalogVersion() {
  if (!version_query_) {
    version_query_ = std::make_unique<SqliteStatement>(Db(), "SELECT version FROM main.__vm_meta");
  }
  version_query_->Reset();
  ResetOnExit reset(*version_query_);
  return version_query_->Step() ? version_query_->Int(0) : 0;
}

std::shared_ptr<CompiledBatch> Connection::Parse(std::string_view text) {
  std::int64_t version = CatalogVersion();
  if (version != cache_version_) {
    cache_.clear();
    tables_.clear();
    cache_version_ = version;
  }
  std::string key(text);
  if (auto found = cache_.find(key); found != cache_.end()) return found->second;
  auto batch = std::make_shared<CompiledBatch>();
  batch->statements = ParseBatch(text);
  if (cache_.size() >= kMaxCachedBatches) cache_.clear();
  cache_.emplace(std::move(key), batch);
  return batch;
}

void Connection::InvalidateCache() {
  cache_.clear();
  tables_.clear();
  cache_version_ = -1;
}

void Connection::CatalogChanged() {
  ExecuteSql(Db(), "UPDATE main.__vm_meta SET version = version + 1");
  InvalidateCache();
}

void Connection::Begin() {
  if (depth_++ == 0) begin_pending_ = true;
}

void Connection::StartPendingTransaction() {
  if (!begin_pending_) return;
  // A session reading uncommitted data waits for no lock, and a read-only file has no write
  // lock to take: their transactions begin without one.
  bool reads_only = options_.read_uncommitted || sqlite3_db_readonly(Db(), "main") == 1;
  ExecuteSql(Db(), reads_only ? "BEGIN" : "BEGIN IMMEDIATE");
  begin_pending_ = false;
}

void Connection::Commit() {
  if (depth_ == 0) {
    throw Error(3902, "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  }
  if (depth_ == 1 && !begin_pending_) ExecuteSql(Db(), "COMMIT");
  if (--depth_ == 0) begin_pending_ = false;
}

void Connection::Rollback() {
  if (depth_ == 0) {
    throw Error(3903, "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  }
  depth_ = 0;
  bool started = !begin_pending_;
  begin_pending_ = false;
  InvalidateCache();
  if (started) ExecuteSql(Db(), "ROLLBACK");
}

SqliteStatement& Connection::Prepared(std::unique_ptr<SqliteStatement>& slot, std::string_view sql) {
  if (!slot) slot = std::make_unique<SqliteStatement>(Db(), sql);
  slot->Reset();
  return *slot;
}

void Connection::BeginStatement() {
  SqliteStatement& savepoint = Prepared(savepoint_, "SAVEPOINT vm_statement");
  ResetOnExit reset(savepoint);
  savepoint.Step();
}

void Connection::EndStatement() {
  SqliteStatement& release = Prepared(release_, "RELEASE vm_statement");
  ResetOnExit reset(release);
  release.Step();
}

void Connection::UndoStatement() noexcept {
  try {
    SqliteStatement& rollback = Prepared(rollback_to_, "ROLLBACK TO vm_statement");
    rollback.Step();
    rollback.Reset();
    EndStatement();
  } catch (const std::exception&) {
    // The transaction is already gone (for example after a failed COMMIT): nothing to undo.
  }
}

void Connection::SetReadUncommitted(bool on) {
  options_.read_uncommitted = on;
  ExecuteSql(Db(), on ? "PRAGMA read_uncommitted = 1" : "PRAGMA read_uncommitted = 0");
}

void Connection::SetLockTimeout(std::chrono::milliseconds timeout) {
  options_.lock_timeout = timeout;
  // SQLite's own wait (locks of other processes) takes milliseconds as an int.
  auto busy = std::min<std::chrono::milliseconds::rep>(timeout.count(), INT_MAX);
  sqlite3_busy_timeout(Db(), static_cast<int>(busy));
}

void Connection::ResetState() {
  if (InTransaction()) {
    throw Error(kEngineError, "A session with an open transaction cannot be reset.");
  }
  std::vector<std::string> temp_tables;
  bool user_tables = false;
  {
    SqliteStatement list(Db(), "SELECT name FROM temp.sqlite_master WHERE type = 'table'");
    while (list.Step()) {
      temp_tables.push_back(list.Text(0));
      user_tables = user_tables || !Catalog::IsEngineTable(temp_tables.back());
    }
  }
  if (user_tables) {
    // The engine's own temp catalogue stays, emptied of the tables it described.
    for (const std::string& table : temp_tables) {
      ExecuteSql(Db(), (Catalog::IsEngineTable(table) ? "DELETE FROM temp." : "DROP TABLE temp.") +
                           QuoteIdentifier(table));
    }
    InvalidateCache();
  }
  SetReadUncommitted(false);
  SetLockTimeout(SessionOptions{}.lock_timeout);
}

}  // namespace velmora::tsql
