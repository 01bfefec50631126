#include "ado/sqlite/engine_values.h"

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
    default: return DataType::kVarWChar;
  }
}

Variant VariantOf(tsql::Value&& value, DataType type) {
  if (value.IsNull()) return Variant::Null();
  if (value.IsReal()) return Variant(value.AsReal());
  if (value.IsBinary()) {
    const auto& bytes = value.AsBinary();
    return Variant(std::string(bytes.begin(), bytes.end()));
  }
  if (value.IsInteger()) {
    std::int64_t number = value.AsInteger();
    if (type == DataType::kVarWChar || type == DataType::kVarChar) {
      // A value whose type the engine could not name: the nearest integer type.
      if (number >= INT32_MIN && number <= INT32_MAX) return Variant(static_cast<int32_t>(number));
      return Variant(Decimal{number, 0});
    }
    return ValueFromInteger(type, number);
  }
  if (type == DataType::kVarWChar || type == DataType::kVarChar) return Variant(value.TakeText());
  return ValueFromText(type, value.AsText());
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

std::vector<Variant> RowOf(std::vector<tsql::Value>& row, const std::vector<ColumnInfo>& columns) {
  std::vector<Variant> values;
  values.reserve(row.size());
  for (std::size_t i = 0; i < row.size(); ++i) values.push_back(VariantOf(std::move(row[i]), columns[i].type));
  return values;
}

ResultSet ResultSetOf(tsql::ResultSet&& set) {
  ResultSet out;
  out.columns = ColumnsOf(set.columns);
  out.rows.reserve(set.rows.size());
  for (auto& row : set.rows) {
    out.rows.push_back(RowOf(row, out.columns));
    // Freed at once, so that the next rows' values reuse the memory instead of new pages.
    std::vector<tsql::Value>().swap(row);
  }
  return out;
}

void FirstResultSet::BeginSet(const std::vector<tsql::ResultColumn>& columns) {
  if (set_) return;
  set_.emplace();
  set_->columns = ColumnsOf(columns);
}

void FirstResultSet::Row(std::vector<tsql::Value>& row) {
  if (!complete_) set_->rows.push_back(RowOf(row, set_->columns));
}

}  // namespace velmora::ado
