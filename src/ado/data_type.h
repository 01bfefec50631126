// The type of a field or parameter, numbered as the host's data-access library numbers them so
// that a script reading Field.Type sees familiar values.
#ifndef VELMORA_ADO_DATA_TYPE_H_
#define VELMORA_ADO_DATA_TYPE_H_

#include <cstdint>
#include <string_view>

namespace velmora::ado {

enum class DataType : int32_t {
  kEmpty = 0,
  kSmallInt = 2,
  kInteger = 3,
  kDouble = 5,
  kCurrency = 6,
  kDate = 7,
  kBoolean = 11,
  kDecimal = 14,
  kTinyInt = 17,
  kBigInt = 20,
  kGuid = 72,
  kBinary = 128,
  kNumeric = 131,
  kVarChar = 200,
  kVarWChar = 202,
};

// The data type that a column declared with `declared` (a database type name such as
// "nvarchar(50)", "uniqueidentifier", "bit", "money") holds; kVarWChar when unknown.
DataType DataTypeFromDeclared(std::string_view declared);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_DATA_TYPE_H_
