#include "ado/sqlite/sqlite_session.h"

#include "ado/sqlite/engine_error.h"
#include "ado/sqlite/engine_pool.h"
#include "ado/sqlite/engine_values.h"
#include "ado/sqlite/sqlite_provider.h"

namespace velmora::ado {

SqliteSession::~SqliteSession() {
  if (pooled_) ReturnIdleEngine(engine_);
}

void SqliteSession::SetCommandTimeout(int32_t seconds) { timeout_seconds_ = seconds; }

void SqliteSession::ApplyTimeout() {
  engine_.SetLockTimeout(timeout_seconds_ <= 0 ? tsql::kWaitWithoutLimit
                                               : std::chrono::milliseconds(std::chrono::seconds(timeout_seconds_)));
}

std::optional<ResultSet> SqliteSession::Execute(std::string_view sql) {
  ApplyTimeout();
  FirstResultSet first;
  WithEngineErrors([&] { engine_.Execute(sql, first); });
  return first.Take();
}

void SqliteSession::ExecuteProcedure(std::string_view name, const std::vector<Variant>& params) {
  std::vector<std::optional<std::string>> args;
  args.reserve(params.size());
  for (const Variant& param : params) {
    if (param.IsNull() || param.IsEmpty()) {
      args.emplace_back(std::nullopt);
    } else {
      args.emplace_back(param.ToString());
    }
  }
  ApplyTimeout();
  WithEngineErrors([&] { engine_.CallProcedure(name, args); });
}

std::string_view SqliteSession::ErrorSource() const { return kSqliteProviderName; }

}  // namespace velmora::ado
