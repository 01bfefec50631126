#include "ado/sqlite/sqlite_provider.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ado/engine/engine_pool.h"
#include "ado/engine/engine_session.h"
#include "ado/engine/engine_transaction.h"
#include "ado/errors.h"
#include "ado/text_util.h"
#include "host/object_context.h"
#include "host/text_case.h"

namespace velmora::ado {
namespace {

std::string CanonicalPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

bool WantsCreate(const host::ConnectionString& properties) {
  std::string value = properties.Get("Create");
  return host::EqualsNoCase(value, "true") || value == "1" || host::EqualsNoCase(value, "yes");
}

// Idle sessions kept per file: readers of one file share its page cache, so a few suffice.
constexpr std::size_t kIdlePerFile = 4;

std::string PoolKey(const std::string& path) { return std::string(kSqliteProviderName) + "|" + path; }

// Which file `path` names now (device and inode), or nothing when there is none: a file created
// again under the same name is another database.
std::optional<std::string> FileIdentity(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

// Gives a connection's own engine session back to the idle pool, unless its file is gone.
EngineSession::Release ToPool(const std::string& path) {
  return [path](tsql::Session engine) {
    if (std::optional<std::string> file = FileIdentity(path)) ReturnIdleEngine(PoolKey(path), *file, std::move(engine), kIdlePerFile);
  };
}

tsql::Session OpenNewEngine(const std::string& path, bool create) {
  tsql::SessionOptions options;
  options.new_database = create ? tsql::NewDatabase::kCreateIfMissing : tsql::NewDatabase::kRefuse;
  return tsql::Session::Open(path, options);
}

// Opens an engine session on `path`. A missing file is refused unless the caller asked for it
// to be created; a file that is not an engine database always is, and stays as it was.
tsql::Session OpenEngine(const std::string& path, bool create) {
  if (std::optional<std::string> file = FileIdentity(path)) {
    if (std::optional<tsql::Session> idle = TakeIdleEngine(PoolKey(path), *file)) return std::move(*idle);
  }
  try {
    return OpenNewEngine(path, create);
  } catch (const tsql::Error& failure) {
    if (failure.Number() == tsql::kCannotOpenDatabase) {
      RaiseDatabaseError(kSqliteProviderName, failure.what(), failure.Number());
    }
    RaiseDatabaseError(kSqliteProviderName,
                       "Cannot open the database file \"" + path + "\": " + failure.what(), failure.Number());
  }
}

// Opens one idle session on `path` when there is none and no transaction is open, so that a
// reader has one ready while a transaction is about to be opened: on the embedded file, opening
// a session while another one writes would wait for the writer. Errors are left to the caller's
// own open.
void EnsureIdleEngine(const std::string& path) noexcept {
  if (HasIdleEngine(PoolKey(path))) return;
  // While another transaction of the process is open, opening would wait for it to end.
  if (OpenTransactions().load() > 0) return;
  try {
    tsql::Session engine = OpenNewEngine(path, false);
    ToPool(path)(std::move(engine));
  } catch (...) {
    // The caller's own open reports the problem.
  }
}

// The engine session of the activity's transaction on `path`, enlisting one when the activity
// has none yet.
tsql::Session EnlistedEngine(host::Activity& activity, const std::string& path, bool create) {
  std::string key = PoolKey(path);
  if (auto existing = std::dynamic_pointer_cast<EngineTransaction>(activity.FindResource(key))) {
    return existing->Engine().Share();
  }
  tsql::Session engine = OpenEngine(path, create);
  EnsureIdleEngine(path);
  auto transaction = std::make_shared<EngineTransaction>(std::move(engine), kSqliteProviderName);
  activity.Enlist(key, transaction);
  return transaction->Engine().Share();
}

}  // namespace

std::unique_ptr<Session> SqliteProvider::Open(const host::ConnectionString& properties) {
  std::string source(TrimSpace(properties.Get("Data Source")));
  if (source.empty()) {
    RaiseAdoError(kErrProviderNotFound, "The connection string for " + std::string(kSqliteProviderName) +
                                            " has no Data Source naming the database file.");
  }
  std::string path = CanonicalPath(source);
  bool create = WantsCreate(properties);
  host::Activity* activity = host::Activity::Current();
  if (activity != nullptr && activity->Transactional()) {
    return std::make_unique<EngineSession>(EnlistedEngine(*activity, path, create), kSqliteProviderName);
  }
  return std::make_unique<EngineSession>(OpenEngine(path, create), kSqliteProviderName, ToPool(path));
}

}  // namespace velmora::ado
