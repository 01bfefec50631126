/*
 * Runs the layer's batches and stored procedures on an engine session. It sets this object's lock
 * timeout on the engine right before each call, and hands the engine session to its release
 * callback when the object dies.
 */
#include "ado/engine/engine_session.h"

#include "ado/engine/engine_error.h"
#include "ado/engine/engine_values.h"

namespace velmora::ado {

EngineSession::~EngineSession() {
  if (release_) release_(std::move(engine_));
}

void EngineSession::SetCommandTimeout(int32_t seconds) { timeout_seconds_ = seconds; }

void EngineSession::ApplyTimeout() {
  // Zero or a negative count waits without limit; 30 seconds becomes 30000 ms.
  engine_.SetLockTimeout(timeout_seconds_ <= 0 ? tsql::kWaitWithoutLimit
                                               : std::chrono::milliseconds(std::chrono::seconds(timeout_seconds_)));
}

std::optional<ResultSet> EngineSession::Execute(std::string_view sql) {
  ApplyTimeout();
  FirstResultSet first;
  WithEngineErrors(error_source_, [&] { engine_.Execute(sql, first); });
  return first.Take();
}

void EngineSession::ExecuteProcedure(std::string_view name, const std::vector<Variant>& params) {
  std::vector<std::optional<std::string>> args;
  args.reserve(params.size());
  for (const Variant& param : params) {
    // Null and Empty both reach the procedure as absent values, every other value as its text.
    if (param.IsNull() || param.IsEmpty()) {
      args.emplace_back(std::nullopt);
    } else {
      args.emplace_back(param.ToString());
    }
  }
  ApplyTimeout();
  WithEngineErrors(error_source_, [&] { engine_.CallProcedure(name, args); });
}

}  // namespace velmora::ado
