// A session on an embedded database: every batch and stored procedure runs through the T-SQL
// engine's session, so statements keep the server's meaning, types and error numbers. Sessions
// of one activity hold the same engine session and therefore its one transaction.
#ifndef VELMORA_ADO_SQLITE_SQLITE_SESSION_H_
#define VELMORA_ADO_SQLITE_SQLITE_SESSION_H_

#include "ado/session.h"
#include "tsql/engine.h"

namespace velmora::ado {

class SqliteSession : public Session {
 public:
  // `pooled`: the session is this connection's own and goes back to the idle pool at the end.
  SqliteSession(tsql::Session engine, bool pooled) : engine_(std::move(engine)), pooled_(pooled) {}
  ~SqliteSession() override;
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  // Lock waits of later statements end after `seconds` with the server's lock timeout error
  // 1222; 0 waits as long as the lock is held.
  void SetCommandTimeout(int32_t seconds) override;
  std::optional<ResultSet> Execute(std::string_view sql) override;
  void ExecuteProcedure(std::string_view name, const std::vector<Variant>& params) override;
  std::string_view ErrorSource() const override;

 private:
  // The engine session may be shared with other connections of the activity, each with its
  // own timeout: it is set on the engine before every call.
  void ApplyTimeout();

  tsql::Session engine_;
  bool pooled_;
  int32_t timeout_seconds_ = 30;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SQLITE_SQLITE_SESSION_H_
