/*
 * Casts the result to a recordset and walks it from MoveFirst to Eof, turning each row's column
 * value into text; any other object gives an empty list.
 */
#include "support/recordset_column.h"

#include "ado/recordset.h"

namespace velmora::testing {

std::vector<std::string> ColumnValues(const std::shared_ptr<Object>& result, std::string_view column) {
  auto recordset = std::dynamic_pointer_cast<ado::Recordset>(result);
  std::vector<std::string> values;
  if (!recordset) return values;
  for (recordset->MoveFirst(); !recordset->Eof(); recordset->MoveNext()) {
    values.push_back(recordset->Value(column).ToString());
  }
  return values;
}

}  // namespace velmora::testing
