#include "ado/sqlite/sqlite_provider.h"

#include <filesystem>
#include <optional>
#include <string>

#include "ado/errors.h"
#include "ado/sqlite/engine_pool.h"
#include "ado/sqlite/sqlite_session.h"
#include "ado/sqlite/sqlite_transaction.h"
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

// Opens an engine session on `path`. A missing file is refused unless the caller asked for it
// to be created; a file that is not an engine database always is, and stays as it was.
tsql::Session OpenEngine(const std::string& path, bool create) {
  if (std::optional<tsql::Session> idle = TakeIdleEngine(path)) return std::move(*idle);
  tsql::SessionOptions options;
  options.new_database = create ? tsql::NewDatabase::kCreateIfMissing : tsql::NewDatabase::kRefuse;
  try {
    return tsql::Session::Open(path, options);
  } catch (const tsql::Error& failure) {
    if (failure.Number() == tsql::kCannotOpenDatabase) {
      RaiseDatabaseError(kSqliteProviderName, failure.what(), failure.Number());
    }
    RaiseDatabaseError(kSqliteProviderName,
                       "Cannot open the database file \"" + path + "\": " + failure.what(), failure.Number());
  }
}

// The engine session of the activity's transaction on `path`, enlisting one when the activity
// has none yet.
tsql::Session EnlistedEngine(host::Activity& activity, const std::string& path, bool create) {
  std::string key = std::string(kSqliteProviderName) + "|" + path;
  if (auto existing = std::dynamic_pointer_cast<SqliteTransaction>(activity.FindResource(key))) {
    return existing->Engine().Share();
  }
  tsql::Session engine = OpenEngine(path, create);
  EnsureIdleEngine(path);  // a reader of another activity must not have to open while this one writes
  auto transaction = std::make_shared<SqliteTransaction>(std::move(engine));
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
    return std::make_unique<SqliteSession>(EnlistedEngine(*activity, path, create), false);
  }
  return std::make_unique<SqliteSession>(OpenEngine(path, create), true);
}

}  // namespace velmora::ado
