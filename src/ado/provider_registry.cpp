#include <mutex>
#include <utility>
#include <vector>

#include "ado/errors.h"
#include "ado/odbc/odbc_provider.h"
#include "ado/postgres/postgres_provider.h"
#include "ado/provider.h"
#include "ado/sqlite/sqlite_provider.h"
#include "ado/text_util.h"
#include "host/text_case.h"

namespace velmora::ado {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::shared_ptr<Provider>>> entries;
};

bool VersionSuffix(std::string_view rest) {
  if (rest.empty()) return true;
  if (rest.front() != '.' || rest.size() == 1) return false;
  return rest.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
}

bool NameMatches(std::string_view pattern, std::string_view name) {
  if (!pattern.empty() && pattern.back() == '*') {
    return host::StartsWithNoCase(name, pattern.substr(0, pattern.size() - 1));
  }
  return host::StartsWithNoCase(name, pattern) && VersionSuffix(name.substr(pattern.size()));
}

void AddEntry(Registry& registry, std::string name, std::shared_ptr<Provider> provider) {
  for (auto& entry : registry.entries) {
    if (host::EqualsNoCase(entry.first, name)) {
      entry.second = std::move(provider);
      return;
    }
  }
  registry.entries.emplace_back(std::move(name), std::move(provider));
}

Registry& TheRegistry() {
  static Registry* registry = [] {
    auto* created = new Registry;
    auto sqlite = std::make_shared<SqliteProvider>();
    AddEntry(*created, std::string(kSqliteProviderName), sqlite);
    AddEntry(*created, std::string(kPostgresProviderName), std::make_shared<PostgresProvider>());
    auto odbc = std::make_shared<OdbcProvider>();
    for (std::string_view name : kOdbcProviderNames) AddEntry(*created, std::string(name), odbc);
    return created;
  }();
  return *registry;
}

}  // namespace

void RegisterProvider(std::string name, std::shared_ptr<Provider> provider) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  AddEntry(registry, std::move(name), std::move(provider));
}

std::shared_ptr<Provider> FindProvider(std::string_view name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (const auto& [pattern, provider] : registry.entries) {
    if (NameMatches(pattern, TrimSpace(name))) return provider;
  }
  return nullptr;
}

std::unique_ptr<Session> OpenSession(const host::ConnectionString& properties) {
  std::string name = properties.Get("Provider");
  if (TrimSpace(name).empty()) {
    RaiseAdoError(kErrProviderNotFound,
                  "The connection string names no Provider; expected for example "
                  "\"Provider=Velmora.SQLite;Data Source=FILE\".");
  }
  std::shared_ptr<Provider> provider = FindProvider(name);
  if (!provider) {
    RaiseAdoError(kErrProviderNotFound, "The database provider \"" + name +
                                            "\" is not known; use Velmora.SQLite for an embedded "
                                            "database, Velmora.PostgreSQL for a PostgreSQL server or SQLOLEDB, SQLNCLI or "
                                            "MSOLEDBSQL for a SQL Server.");
  }
  return provider->Open(properties);
}

}  // namespace velmora::ado
