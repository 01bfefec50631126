#include "ado/sqlite/sqlite_provider.h"

#include <filesystem>
#include <string>

#include "ado/errors.h"
#include "ado/sqlite/sqlite_session.h"
#include "ado/sqlite/sqlite_transaction.h"
#include "ado/text_util.h"
#include "host/object_context.h"

namespace velmora::ado {
namespace {

std::string CanonicalPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

bool WantsCreate(const ConnectionString& properties) {
  std::string value = properties.Get("Create");
  return EqualsNoCase(value, "true") || value == "1" || EqualsNoCase(value, "yes");
}

// The database handle of the activity's transaction on `path`, enlisting one when the
// activity has none yet.
std::shared_ptr<SqliteDatabase> EnlistedDatabase(host::Activity& activity, const std::string& path, bool create) {
  std::string key = std::string(kSqliteProviderName) + "|" + path;
  if (auto existing = std::dynamic_pointer_cast<SqliteTransaction>(activity.FindResource(key))) {
    return existing->Database();
  }
  auto transaction = std::make_shared<SqliteTransaction>(std::make_shared<SqliteDatabase>(path, create));
  activity.Enlist(key, transaction);
  return transaction->Database();
}

}  // namespace

std::unique_ptr<Session> SqliteProvider::Open(const ConnectionString& properties) {
  std::string source(TrimSpace(properties.Get("Data Source")));
  if (source.empty()) {
    RaiseAdoError(kErrProviderNotFound, "The connection string for " + std::string(kSqliteProviderName) +
                                            " has no Data Source naming the database file.");
  }
  std::string path = CanonicalPath(source);
  bool create = WantsCreate(properties);
  host::Activity* activity = host::Activity::Current();
  if (activity != nullptr && activity->Transactional()) {
    return std::make_unique<SqliteSession>(EnlistedDatabase(*activity, path, create));
  }
  return std::make_unique<SqliteSession>(std::make_shared<SqliteDatabase>(path, create));
}

}  // namespace velmora::ado
