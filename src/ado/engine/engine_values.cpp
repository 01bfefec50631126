/*
 * Converts the engine's result columns and values into the layer's column descriptions and row
 * store. ColumnsOf maps each column's type through DataTypeOf, and AppendRow converts each value
 * by its column's mapped type. FirstResultSet does the same while the engine streams rows, keeping
 * only the first set.
 */
#include "ado/engine/engine_values.h"

#include <cstdint>
#include <string>

#include "ado/value_conversion.h"

namespace velmora::ado {

DataType DataTypeOf(tsql::TypeId type) {
  using tsql::TypeId;
  switch (type) {
    case TypeId::kBit: return DataType::kBoolean;
    case TypeId::kTinyInt: return DataType::kTinyInt;
    case TypeId::kSmallInt: return DataType::kSmallInt;
    case TypeId::kInt: return DataType::kInteger;
    case TypeId::kBigInt: return DataType::kBigInt;
    case TypeId::kDecimal: return DataType::kDecimal;
    case TypeId::kNumeric: return DataType::kNumeric;
    case TypeId::kMoney:
    case TypeId::kSmallMoney: return DataType::kCurrency;
    case TypeId::kFloat:
    case TypeId::kReal: return DataType::kDouble;
    case TypeId::kDateTime:
    case TypeId::kSmallDateTime: return DataType::kDate;
    case TypeId::kChar:
    case TypeId::kVarChar:
    case TypeId::kText: return DataType::kVarChar;
    case TypeId::kUniqueIdentifier: return DataType::kGuid;
    case TypeId::kBinary:
    case TypeId::kVarBinary:
    case TypeId::kImage: return DataType::kBinary;
    // Every type not listed, including one the engine could not name, reads as wide text.
    default: return DataType::kVarWChar;
  }
}

void AppendValue(const tsql::Value& value, DataType type, RowStore& out) {
  // The value's own storage kind is checked first; the column type decides only for integers and
  // text.
  if (value.IsNull()) return out.AppendNull();
  if (value.IsReal()) return out.AppendDouble(value.AsReal());
  if (value.IsBinary()) {
    const auto& bytes = value.AsBinary();
    // The bytes go in unchanged, as a text of the same length.
    return out.AppendText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  if (value.IsInteger()) {
    std::int64_t number = value.AsInteger();
    if (type == DataType::kVarWChar || type == DataType::kVarChar) {
      // A value whose type the engine could not name: the nearest integer type.
      if (number >= INT32_MIN && number <= INT32_MAX) return out.AppendLong(static_cast<int32_t>(number));
      // For example 3000000000 lies beyond int32 and becomes Decimal{3000000000, 0}, while 42
      // stays a Long.
      return out.AppendDecimal(Decimal{number, 0});
    }
    return AppendFromInteger(type, number, out);
  }
  if (type == DataType::kVarWChar || type == DataType::kVarChar) return out.AppendText(value.AsText());
  // Text in a column of any other type is parsed as that type.
  AppendFromText(type, value.AsText(), out);
}

std::vector<ColumnInfo> ColumnsOf(const std::vector<tsql::ResultColumn>& columns) {
  std::vector<ColumnInfo> out;
  out.reserve(columns.size());
  for (const tsql::ResultColumn& column : columns) {
    ColumnInfo info;
    info.name = column.name;
    info.type = DataTypeOf(column.type.id);
    info.defined_size = column.type.length;
    out.push_back(std::move(info));
  }
  return out;
}

void AppendRow(const std::vector<tsql::Value>& row, const std::vector<ColumnInfo>& columns, RowStore& out) {
  // Values are matched to columns by position, so `columns` needs at least as many entries as the
  // row.
  for (std::size_t i = 0; i < row.size(); ++i) AppendValue(row[i], columns[i].type, out);
}

ResultSet ResultSetOf(tsql::ResultSet&& set) {
  ResultSet out;
  out.columns = ColumnsOf(set.columns);
  out.rows = RowStore(out.columns.size());
  for (auto& row : set.rows) {
    AppendRow(row, out.columns, out.rows);
    // Freed at once, so that the next rows' values reuse the memory instead of new pages.
    std::vector<tsql::Value>().swap(row);
  }
  return out;
}

void FirstResultSet::BeginSet(const std::vector<tsql::ResultColumn>& columns) {
  // Only the first BeginSet of a batch builds the set; later calls keep the one already built.
  if (set_) return;
  set_.emplace();
  set_->columns = ColumnsOf(columns);
  set_->rows = RowStore(set_->columns.size());
}

void FirstResultSet::Row(std::vector<tsql::Value>& row) {
  // Once EndSet has closed the first set, rows of later sets are dropped.
  if (!complete_) AppendRow(row, set_->columns, set_->rows);
}

}  // namespace velmora::ado
