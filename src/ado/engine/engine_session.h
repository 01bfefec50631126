// A session on a database the T-SQL engine serves (the embedded file or a database server):
// every batch and stored procedure runs through the engine's session, so statements keep the
// server's meaning, types and error numbers. Sessions of one activity hold the same engine
// session and therefore its one transaction.
#ifndef VELMORA_ADO_ENGINE_ENGINE_SESSION_H_
#define VELMORA_ADO_ENGINE_ENGINE_SESSION_H_

#include <functional>
#include <string>

#include "ado/session.h"
#include "tsql/engine.h"

namespace velmora::ado {

class EngineSession : public Session {
 public:
  // What becomes of the engine session when this one closes: back to an idle pool, or nothing
  // (an enlisted session stays with its activity's transaction).
  using Release = std::function<void(tsql::Session)>;

  // `error_source`: the provider name its errors carry.
  EngineSession(tsql::Session engine, std::string_view error_source, Release release = {})
      : engine_(std::move(engine)), error_source_(error_source), release_(std::move(release)) {}
  ~EngineSession() override;
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  // Lock waits of later statements end after `seconds` with the server's lock timeout error
  // 1222; 0 waits as long as the lock is held.
  void SetCommandTimeout(int32_t seconds) override;
  std::optional<ResultSet> Execute(std::string_view sql) override;
  void ExecuteProcedure(std::string_view name, const std::vector<Variant>& params) override;
  std::string_view ErrorSource() const override { return error_source_; }

 private:
  // The engine session may be shared with other connections of the activity, each with its
  // own timeout: it is set on the engine before every call.
  void ApplyTimeout();

  tsql::Session engine_;
  std::string_view error_source_;
  Release release_;
  int32_t timeout_seconds_ = 30;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_ENGINE_ENGINE_SESSION_H_
