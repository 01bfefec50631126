// The embedded-database provider "Velmora.SQLite": "Data Source" names the database file, and
// every statement runs through the T-SQL engine. Connections opened inside a transactional
// activity share one engine session per file and its one open transaction, which commits or rolls back when the activity ends; outside such an
// activity each statement commits on its own. "Create=True" creates a missing file.
#ifndef VELMORA_ADO_SQLITE_SQLITE_PROVIDER_H_
#define VELMORA_ADO_SQLITE_SQLITE_PROVIDER_H_

#include <string_view>

#include "ado/provider.h"

namespace velmora::ado {

inline constexpr std::string_view kSqliteProviderName = "Velmora.SQLite";

class SqliteProvider : public Provider {
 public:
  std::unique_ptr<Session> Open(const host::ConnectionString& properties) override;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SQLITE_SQLITE_PROVIDER_H_
