// A session on an ODBC connection: batches by SQLExecDirect, procedures by the call escape with
// bound text parameters; values read as text and typed by the column's type name. A PostgreSQL
// server's errors are told with the T-SQL server's numbers and messages (ado/postgres/).
#ifndef VELMORA_ADO_ODBC_ODBC_SESSION_H_
#define VELMORA_ADO_ODBC_ODBC_SESSION_H_

#include <functional>
#include <memory>
#include <string>

#include "ado/odbc/odbc_handle.h"
#include "ado/postgres/server_errors.h"
#include "ado/session.h"

namespace velmora::ado {

// An environment and a connected connection handle, freed in reverse order.
class OdbcConnection {
 public:
  // Connects with `connection_string`; raises ComError with the driver's message on failure.
  explicit OdbcConnection(const std::string& connection_string);
  ~OdbcConnection();
  OdbcConnection(const OdbcConnection&) = delete;
  OdbcConnection& operator=(const OdbcConnection&) = delete;

  const OdbcHandle& Handle() const { return *connection_; }
  void SetAutoCommit(bool on);
  void EndTransaction(bool commit);
  // True when the server is PostgreSQL (its errors carry SQLSTATEs, not the server's numbers).
  bool IsPostgres() const { return postgres_; }
  // The database the connection is in, as the driver names it.
  const std::string& DatabaseName() const { return database_; }
  // The connection string it was opened with, for another connection to the same database.
  const std::string& ConnectionString() const { return connection_string_; }

 private:
  std::unique_ptr<OdbcHandle> environment_;
  std::unique_ptr<OdbcHandle> connection_;
  bool connected_ = false;
  bool postgres_ = false;
  std::string database_;
  std::string connection_string_;
};

class OdbcSession : public Session {
 public:
  explicit OdbcSession(std::shared_ptr<OdbcConnection> connection) : connection_(std::move(connection)) {}

  std::optional<ResultSet> Execute(std::string_view sql) override;
  void ExecuteProcedure(std::string_view name, const std::vector<Variant>& params) override;
  // Statements run with this query timeout (the server cancels one running longer).
  void SetCommandTimeout(int32_t seconds) override { timeout_seconds_ = seconds; }
  std::string_view ErrorSource() const override;

 private:
  // Gives `statement` the query timeout.
  void LimitTime(const OdbcHandle& statement) const;
  // Raises the error of a failed call on `statement`, which ran `sql`.
  void Check(const OdbcHandle& statement, SQLRETURN rc, std::string_view sql) const;
  [[noreturn]] void RaisePostgresError(const OdbcHandle& statement, std::string_view sql) const;

  std::shared_ptr<OdbcConnection> connection_;
  int32_t timeout_seconds_ = 30;
};

// The T-SQL server's error for the PostgreSQL error of the last call on `statement`, which ran
// `sql` on `connection`; what only the catalogue knows is read from it.
ServerError PostgresServerError(const OdbcConnection& connection, const OdbcHandle& statement, std::string_view sql);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_ODBC_ODBC_SESSION_H_
