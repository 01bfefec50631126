#include "ado/data_type.h"

#include <array>
#include <string>
#include <utility>

#include "ado/text_util.h"
#include "host/text_case.h"

namespace velmora::ado {
namespace {

// The type name without its length or precision: "decimal(18, 2)" gives "decimal".
std::string BaseTypeName(std::string_view declared) {
  std::string_view name = TrimSpace(declared);
  if (auto paren = name.find('('); paren != std::string_view::npos) name = TrimSpace(name.substr(0, paren));
  return host::ToLowerAscii(name);
}

constexpr std::array<std::pair<std::string_view, DataType>, 28> kTypeNames{{
    {"uniqueidentifier", DataType::kGuid}, {"guid", DataType::kGuid},
    {"bit", DataType::kBoolean},           {"boolean", DataType::kBoolean},
    {"bool", DataType::kBoolean},
    {"datetime", DataType::kDate},         {"smalldatetime", DataType::kDate},
    {"datetime2", DataType::kDate},        {"date", DataType::kDate},
    {"timestamp", DataType::kBinary},      {"money", DataType::kCurrency},
    {"smallmoney", DataType::kCurrency},   {"decimal", DataType::kDecimal},
    {"numeric", DataType::kNumeric},       {"int", DataType::kInteger},
    {"integer", DataType::kInteger},       {"smallint", DataType::kSmallInt},
    {"tinyint", DataType::kTinyInt},       {"bigint", DataType::kBigInt},
    {"float", DataType::kDouble},          {"real", DataType::kDouble},
    {"double", DataType::kDouble},         {"varchar", DataType::kVarChar},
    {"char", DataType::kVarChar},          {"text", DataType::kVarChar},
    {"binary", DataType::kBinary},         {"varbinary", DataType::kBinary},
    {"image", DataType::kBinary},
}};

}  // namespace

DataType DataTypeFromDeclared(std::string_view declared) {
  const std::string name = BaseTypeName(declared);
  for (const auto& [type_name, type] : kTypeNames) {
    if (name == type_name) return type;
  }
  return DataType::kVarWChar;
}

}  // namespace velmora::ado
