// The data-type vocabulary of dictionary fields and its three conversions. Every comparison
// ignores letter case.
//
//   display name  ->  type name (HRMS_Fields.DataType)  ->  type code  ->  physical column
//
// A type code is the number of the ADO data-type enumeration, except -200 for unique
// identifiers.
#ifndef VELMORA_SCHEMA_DATA_TYPES_H_
#define VELMORA_SCHEMA_DATA_TYPES_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::schema {

namespace type_code {
inline constexpr int32_t kBit = 11;
inline constexpr int32_t kText = 200;
inline constexpr int32_t kVarText = 2;  // handled as text; no conversion produces it
inline constexpr int32_t kDateTime = 7;
inline constexpr int32_t kDateTimeStamp = 135;  // handled as a date; no conversion produces it
inline constexpr int32_t kInt = 3;
inline constexpr int32_t kUniqueIdentifier = -200;
inline constexpr int32_t kMoney = 6;
inline constexpr int32_t kDecimal = 5;
}  // namespace type_code

// One type of the vocabulary: its Chinese display name, its SQL Server type name and its code.
struct DataTypeEntry {
  std::string_view display_name;
  std::string_view type_name;
  int32_t code;
};

inline constexpr std::array<DataTypeEntry, 7> kDataTypes{{
    {"逻辑", "bit", type_code::kBit},
    {"文本", "nvarchar", type_code::kText},
    {"日期", "datetime", type_code::kDateTime},
    {"整型", "int", type_code::kInt},
    {"唯一标识", "uniqueidentifier", type_code::kUniqueIdentifier},
    {"货币", "money", type_code::kMoney},
    {"实数", "decimal", type_code::kDecimal},
}};

// The type name of a display name, blanks around it ignored; "nvarchar" for any other text.
std::string_view TypeNameOfDisplayName(std::string_view display_name);

// The code of a SQL Server type name or display name (both kinds are accepted, so that a
// request may carry either); 200 for any other name.
int32_t TypeCodeOfTypeName(std::string_view type_name);

// The SQL Server column type of a code: "int", "decimal(L,S)", "money", "datetime", "bit",
// "uniqueidentifier", or "nvarchar(L)" for 200 and every unknown code. `length` is L (characters
// or precision), `scale` is S; each is written as given.
std::string ColumnTypeOfTypeCode(int32_t code, std::string_view length, std::string_view scale);

// What a column definition of a type code takes besides its type: a length (text), a precision
// and a scale (decimal), or nothing.
enum class ColumnSize { kNone, kLength, kPrecisionAndScale };
ColumnSize SizeOfTypeCode(int32_t code);

// The text that follows a column's name in ALTER TABLE ... ADD, by type code, exactly as the
// field editor writes it: " int  ", " decimal(L,S) ", " nvarchar( L)  "... When `recreated`, the
// name was opened with "[" and the text begins with the closing "]" ("] int  ").
std::string ColumnDefinitionAfterName(int32_t code, std::string_view length, std::string_view scale,
                                      bool recreated);

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_DATA_TYPES_H_
