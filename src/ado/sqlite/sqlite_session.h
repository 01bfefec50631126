// A session on an embedded database: statement batches run on the shared handle; the isolation
// statements a caller sends switch dirty reads on or off for the handle.
#ifndef VELMORA_ADO_SQLITE_SQLITE_SESSION_H_
#define VELMORA_ADO_SQLITE_SQLITE_SESSION_H_

#include <memory>

#include "ado/session.h"
#include "ado/sqlite/sqlite_database.h"

namespace velmora::ado {

class SqliteSession : public Session {
 public:
  explicit SqliteSession(std::shared_ptr<SqliteDatabase> database) : database_(std::move(database)) {}

  std::optional<ResultSet> Execute(std::string_view sql) override;
  // The embedded database has no stored procedures: always raises ComError.
  void ExecuteProcedure(std::string_view name, const std::vector<Variant>& params) override;
  std::string_view ErrorSource() const override;

 private:
  std::shared_ptr<SqliteDatabase> database_;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SQLITE_SQLITE_SESSION_H_
