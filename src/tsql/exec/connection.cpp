#include "tsql/exec/connection.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

#include "tsql/error.h"
#include "tsql/parser/parser.h"
#include "tsql/parser/token.h"

namespace velmora::tsql {
namespace {

constexpr std::size_t kMaxCachedBatches = 512;

// Eight hex digits drawn at random, for names that sessions of other processes must not share.
std::string UniqueSuffix() {
  static thread_local std::mt19937 generator{std::random_device{}()};
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(generator()));
  return text;
}

// The key a table lookup is cached under: its engine schema and its name in ASCII lower case.
std::string TableKey(std::string_view schema, std::string_view name) {
  return std::string(schema) + '\x1f' + ToLowerAscii(name);
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// True when the lookup cached under `key` may be of the table cached under `changed`: the same
// schema and the same name without regard to ASCII case, or a name beyond ASCII on either side,
// which the collation may find equal in more ways (full-width letters).
bool MayNameTable(std::string_view key, std::string_view changed) {
  std::size_t split = changed.find('\x1f');
  if (key.substr(0, split + 1) != changed.substr(0, split + 1)) return false;
  return key == changed || !IsAscii(key) || !IsAscii(changed);
}

// The engine schema a DDL statement's table lives in: temp for #names, else main.
std::string_view SchemaOf(const ObjectName& name) { return name.IsTemp() ? "temp" : "main"; }

}  // namespace

Connection::Connection(Target target, const SessionOptions& options, std::string path)
    : path_(std::move(path)), options_(options), backend_(std::move(target.backend)), printer_(target.printer) {
  if (!backend_->ReadOnly()) {
    LockWaitScope timeout(*backend_, options_.lock_timeout);
    backend_->UpgradeStorage("main");
  }
  SetReadUncommitted(options_.read_uncommitted);
}

Connection::~Connection() {
  cache_.clear();  // finalize prepared statements before the handle closes
  if (depth_ > 0 && !begin_pending_) {
    try {
      backend_->RollbackTransaction();
    } catch (const std::exception&) {
      // The transaction ended with its connection's handle.
    }
  }
}

std::optional<TableInfo> Connection::FindTable(const ObjectName& name) {
  std::string schema = name.IsTemp() ? "temp"
                       : name.server.empty() ? "main"
                                             : LinkedSchema(name.server, name.database, name.position);
  std::string key = TableKey(schema, name.object);
  if (running_ && std::find(running_->tables.begin(), running_->tables.end(), key) == running_->tables.end()) {
    running_->tables.push_back(key);
  }
  if (auto found = tables_.find(key); found != tables_.end()) return found->second;
  std::optional<TableInfo> table = Catalog(*backend_, schema).FindTable(name.object);
  tables_.emplace(std::move(key), table);
  return table;
}

std::string Connection::LinkedSchema(const std::string& server, const std::string& database, std::size_t position) {
  std::string key = ToLowerAscii(server) + '\x1f' + ToLowerAscii(database);
  if (auto found = linked_schemas_.find(key); found != linked_schemas_.end()) return found->second;
  std::optional<std::string> source = Catalog(*backend_, "main").LinkedServerSource(server);
  if (!source) {
    throw Error(7202, "Could not find server '" + server +
                          "' in sys.servers. Verify that the correct server name was specified.",
                position);
  }
  std::string file = *source;
  std::error_code ignored;
  if (std::filesystem::weakly_canonical(file, ignored) ==
      std::filesystem::weakly_canonical(path_, ignored)) {
    linked_schemas_[key] = "main";  // a server that loops back to this database
    return "main";
  }
  // A name no other session uses at the same time: on a database server, the schema a linked
  // database is read through is seen by every session.
  std::string schema = "vm_link_" + std::to_string(++attached_count_) + "_" + UniqueSuffix();
  bool engine_database = false;
  try {
    engine_database = backend_->Attach(LinkedDatabase{server, file, database}, schema);
  } catch (const Error& error) {
    throw Error(7303, "Cannot open the data source of linked server \"" + server + "\" (\"" + file +
                          "\"): " + error.what(), position);
  }
  // A file of this engine written by an earlier version is read as it is stored today.
  if (engine_database) backend_->UpgradeStorage(schema);
  linked_schemas_[key] = schema;
  return schema;
}

void Connection::ForgetLinked(const std::string& server) {
  tables_.clear();
  const std::string prefix = ToLowerAscii(server) + '\x1f';
  for (auto it = linked_schemas_.begin(); it != linked_schemas_.end();) {
    if (!it->first.starts_with(prefix)) {
      ++it;
      continue;
    }
    if (it->second != "main") backend_->Detach(it->second);
    it = linked_schemas_.erase(it);
  }
}

std::shared_ptr<CompiledBatch> Connection::Parse(std::string_view text, bool check_catalogue) {
  if (check_catalogue) {
    std::int64_t version = backend_->CatalogVersion();
    if (version != cache_version_) {
      cache_.clear();
      tables_.clear();
      cache_version_ = version;
    }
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

void Connection::CatalogChanged(const std::vector<const ObjectName*>& tables) {
  std::vector<std::string> changed;
  bool shared = false;
  for (const ObjectName* name : tables) {
    changed.push_back(TableKey(SchemaOf(*name), name->object));
    shared = shared || !name->IsTemp();
  }
  if (shared) {
    std::int64_t version = backend_->CountCatalogChange();
    // Counted from the version this connection compiled against: no one else changed it.
    if (cache_version_ < 0 || version != cache_version_ + 1) return InvalidateCache();
    cache_version_ = version;
  }
  ForgetTables(changed);
}

void Connection::ForgetTables(const std::vector<std::string>& changed) {
  auto names_changed = [&](std::string_view key) {
    return std::any_of(changed.begin(), changed.end(), [&](const std::string& table) { return MayNameTable(key, table); });
  };
  std::erase_if(tables_, [&](const auto& entry) { return names_changed(entry.first); });
  std::erase_if(cache_, [&](const auto& entry) {
    const std::vector<std::string>& used = entry.second->tables;
    return std::any_of(used.begin(), used.end(), names_changed);
  });
}

void Connection::Begin() {
  if (depth_++ == 0) begin_pending_ = true;
}

void Connection::StartPendingTransaction() {
  if (!begin_pending_) return;
  // A session reading uncommitted data waits for no lock, and a read-only file has no write
  // lock to take: their transactions begin without one.
  bool reads_only = options_.read_uncommitted || backend_->ReadOnly();
  backend_->BeginTransaction(!reads_only);
  begin_pending_ = false;
}

void Connection::Commit() {
  if (depth_ == 0) {
    throw Error(3902, "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  }
  if (depth_ == 1 && !begin_pending_) backend_->CommitTransaction();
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
  if (started) backend_->RollbackTransaction();
}

void Connection::SetReadUncommitted(bool on) {
  options_.read_uncommitted = on;
  backend_->SetReadUncommitted(on);
}

void Connection::SetLockTimeout(std::chrono::milliseconds timeout) {
  options_.lock_timeout = timeout;
  backend_->SetLockTimeout(timeout);
}

void Connection::ResetState() {
  if (InTransaction()) {
    throw Error(kEngineError, "A session with an open transaction cannot be reset.");
  }
  if (backend_->DropTemporaryTables()) InvalidateCache();
  SetReadUncommitted(false);
  SetLockTimeout(SessionOptions{}.lock_timeout);
}

}  // namespace velmora::tsql
