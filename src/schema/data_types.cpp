#include "schema/data_types.h"

#include "host/text_case.h"
#include "schema/text_compare.h"

namespace velmora::schema {
namespace {

// Further type names that the database may report, and the code each one is handled as.
struct TypeAlias {
  std::string_view name;
  int32_t code;
};

constexpr std::array<TypeAlias, 9> kTypeAliases{{
    {"char", type_code::kText},
    {"nchar", type_code::kText},
    {"varchar", type_code::kText},
    {"smalldatetime", type_code::kDateTime},
    {"tinyint", type_code::kInt},
    {"float", type_code::kDecimal},
    {"real", type_code::kDecimal},
    {"numeric", type_code::kDecimal},
    {"bigint", type_code::kDecimal},
}};

enum class ColumnKind { kInt, kDecimal, kMoney, kDateTime, kBit, kUniqueIdentifier, kText };

ColumnKind KindOfCode(int32_t code) {
  switch (code) {
    case type_code::kInt: return ColumnKind::kInt;
    case type_code::kDecimal: return ColumnKind::kDecimal;
    case type_code::kMoney: return ColumnKind::kMoney;
    case type_code::kDateTime:
    case type_code::kDateTimeStamp: return ColumnKind::kDateTime;
    case type_code::kBit: return ColumnKind::kBit;
    case type_code::kUniqueIdentifier: return ColumnKind::kUniqueIdentifier;
    default: return ColumnKind::kText;
  }
}

std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text += piece;
  return text;
}

}  // namespace

std::string_view TypeNameOfDisplayName(std::string_view display_name) {
  const std::string_view trimmed = TrimBlanks(display_name);
  for (const DataTypeEntry& entry : kDataTypes) {
    if (host::EqualsNoCase(trimmed, entry.display_name)) return entry.type_name;
  }
  return "nvarchar";
}

int32_t TypeCodeOfTypeName(std::string_view type_name) {
  for (const DataTypeEntry& entry : kDataTypes) {
    if (host::EqualsNoCase(type_name, entry.type_name) || host::EqualsNoCase(type_name, entry.display_name)) {
      return entry.code;
    }
  }
  for (const TypeAlias& alias : kTypeAliases) {
    if (host::EqualsNoCase(type_name, alias.name)) return alias.code;
  }
  return type_code::kText;
}

std::string ColumnTypeOfTypeCode(int32_t code, std::string_view length, std::string_view scale) {
  switch (KindOfCode(code)) {
    case ColumnKind::kInt: return "int";
    case ColumnKind::kDecimal: return Join({"decimal(", length, ",", scale, ")"});
    case ColumnKind::kMoney: return "money";
    case ColumnKind::kDateTime: return "datetime";
    case ColumnKind::kBit: return "bit";
    case ColumnKind::kUniqueIdentifier: return "uniqueidentifier";
    case ColumnKind::kText: break;
  }
  return Join({"nvarchar(", length, ")"});
}

ColumnSize SizeOfTypeCode(int32_t code) {
  switch (KindOfCode(code)) {
    case ColumnKind::kDecimal: return ColumnSize::kPrecisionAndScale;
    case ColumnKind::kText: return ColumnSize::kLength;
    default: return ColumnSize::kNone;
  }
}

std::string ColumnDefinitionAfterName(int32_t code, std::string_view length, std::string_view scale,
                                      bool recreated) {
  const std::string_view opening = recreated ? "]" : "";
  switch (KindOfCode(code)) {
    case ColumnKind::kInt: return Join({opening, " int  "});
    case ColumnKind::kDecimal: return Join({opening, " decimal(", length, ",", scale, ") "});
    case ColumnKind::kMoney: return Join({opening, " money "});
    case ColumnKind::kDateTime: return Join({opening, " datetime  "});
    case ColumnKind::kBit: return Join({opening, " bit  "});
    case ColumnKind::kUniqueIdentifier: return Join({opening, " uniqueidentifier  "});
    case ColumnKind::kText: break;
  }
  return Join({opening, " nvarchar( ", length, ")  "});
}

}  // namespace velmora::schema
