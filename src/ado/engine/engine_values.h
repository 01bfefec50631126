// How the engine's typed results read through the data-access layer: a column's server type as
// a field type, and a server value as the Variant a field returns (identifiers as braced
// upper-case text, bit as Boolean, datetime as Date, decimal and money exact).
#ifndef VELMORA_ADO_ENGINE_ENGINE_VALUES_H_
#define VELMORA_ADO_ENGINE_ENGINE_VALUES_H_

#include <optional>
#include <vector>

#include "ado/session.h"
#include "tsql/engine.h"

namespace velmora::ado {

DataType DataTypeOf(tsql::TypeId type);
// Appends `value` to `out` as a field of type `type` reads it.
void AppendValue(const tsql::Value& value, DataType type, RowStore& out);
// A whole result set of the engine as the layer holds it; the engine's rows are consumed.
ResultSet ResultSetOf(tsql::ResultSet&& set);
// The engine's columns as the layer describes them.
std::vector<ColumnInfo> ColumnsOf(const std::vector<tsql::ResultColumn>& columns);
// Appends a row of the engine to `out` as the layer holds it.
void AppendRow(const std::vector<tsql::Value>& row, const std::vector<ColumnInfo>& columns, RowStore& out);

// The first result set of a batch as the layer holds it, each row converted as the engine reads
// it, so that the engine's own values are never all held at once. Later sets are read and
// dropped, as a provider returns only the first.
class FirstResultSet : public tsql::ResultSink {
 public:
  void BeginSet(const std::vector<tsql::ResultColumn>& columns) override;
  void Row(std::vector<tsql::Value>& row) override;
  void EndSet() override { complete_ = set_.has_value(); }
  // The set, or nothing when the batch returned none.
  std::optional<ResultSet> Take() { return std::move(set_); }

 private:
  std::optional<ResultSet> set_;
  bool complete_ = false;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_ENGINE_ENGINE_VALUES_H_
