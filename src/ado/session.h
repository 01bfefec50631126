// What a provider backend implements: an open database session that runs statement batches
// and stored procedures. Connection, Recordset and Command sit on top of it.
#ifndef VELMORA_ADO_SESSION_H_
#define VELMORA_ADO_SESSION_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ado/data_type.h"
#include "ado/row_store.h"
#include "velmora/variant.h"

namespace velmora::ado {

struct ColumnInfo {
  std::string name;
  DataType type = DataType::kVarWChar;
  int32_t defined_size = 0;
};

// Every row of a result, read into memory. A provider fills `rows` cell by cell (a store of
// columns.size() cells a row); a store without columns stands for no rows.
struct ResultSet {
  std::vector<ColumnInfo> columns;
  RowStore rows;
};

class Session {
 public:
  virtual ~Session() = default;
  // Runs a batch of one or more statements. Returns the first result that has columns, or
  // nothing. Raises ComError (kErrDatabase, the database's message) when a statement fails.
  virtual std::optional<ResultSet> Execute(std::string_view sql) = 0;
  // Runs a stored procedure with input parameters (Null or text), discarding any result.
  virtual void ExecuteProcedure(std::string_view name, const std::vector<Variant>& params) = 0;
  // How long later statements may wait for the database, in seconds (0: without limit), as
  // the connection's or command's CommandTimeout says. A provider without such a limit keeps
  // none.
  virtual void SetCommandTimeout(int32_t /*seconds*/) {}
  // The source text that the session's errors carry.
  virtual std::string_view ErrorSource() const = 0;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SESSION_H_
