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

  std::optional<ResultSet> Execute(std::string_view sql) override;
  void ExecuteProcedure(std::string_view name, const std::vector<Variant>& params) override;
  std::string_view ErrorSource() const override;

 private:
  tsql::Session engine_;
  bool pooled_;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SQLITE_SQLITE_SESSION_H_
