/*
 * Decides where the form SQLite holds a value in changes because decimals and money are kept as
 * scaled integers, and builds the text of v_cvt calls between types. CommonComparisonType and
 * CombinedColumnType pick a shared type for comparisons and for UNION columns. HeldDifferently
 * tells whether two types hold a value in different forms. ConversionCall puts the value's SQL in
 * front of the argument list that ConversionArguments builds.
 */
#include "tsql/types/number_representation.h"

#include <algorithm>

#include "tsql/types/decimal_number.h"

namespace velmora::tsql {

bool IsIntegral(const SqlType& type) { return IsInteger(type.id) || type.id == TypeId::kBit; }

// Negative counts give '1'.
std::string PowerOfTen(int zeros) { return "1" + std::string(static_cast<std::size_t>(std::max(zeros, 0)), '0'); }

std::optional<std::string> ScaledLiteral(std::string_view number, int scale) {
  std::optional<DecimalNumber> parsed = ParseDecimal(number);
  if (!parsed) return std::nullopt;
  // '12.5' at scale 2 gives 1250, and '1.235' at scale 2 gives 124, rounding half away from zero.
  std::optional<std::int64_t> scaled = ScaledInteger(*parsed, scale);
  if (!scaled) return std::nullopt;
  return std::to_string(*scaled);
}

std::optional<SqlType> CommonComparisonType(const std::vector<SqlType>& operands) {
  bool any_scaled = false;
  bool all_exact = true;
  bool all_numeric = true;
  int scale = 0;
  for (const SqlType& type : operands) {
    if (type.id == TypeId::kUnknown) continue;
    any_scaled = any_scaled || IsScaled(type);
    all_exact = all_exact && (IsScaled(type) || IsIntegral(type));
    all_numeric = all_numeric && IsNumeric(type.id);
    if (IsScaled(type)) scale = std::max(scale, type.scale);
  }
  // Without a scaled operand, every value can be compared as it is held.
  if (!any_scaled) return std::nullopt;
  // For example, decimal(10,2) with int gives a scale-2 decimal at kMaxScaledPrecision.
  // decimal(10,2) with float gives float, and with text, nullopt.
  if (all_exact) return WithParameters(TypeId::kDecimal, kMaxScaledPrecision, scale);
  if (all_numeric) return SqlType::Of(TypeId::kFloat);
  return std::nullopt;
}

bool HeldDifferently(const SqlType& from, const SqlType& to) {
  if (from.id == TypeId::kUnknown || to.id == TypeId::kUnknown) return false;
  if (!IsScaled(from) && !IsScaled(to)) return false;
  // Two scaled types at the same scale hold values alike. decimal(10,2) to decimal(12,3), or int
  // to decimal(10,2), hold them differently.
  return !(IsScaled(from) && IsScaled(to) && from.scale == to.scale);
}

SqlType CombinedColumnType(const SqlType& a, const SqlType& b) {
  if (a.id == TypeId::kUnknown) return b;
  // An unknown side takes the other side's type. Equal pairs and pairs with a non-number keep the
  // first term's type.
  if (b.id == TypeId::kUnknown || a == b || !IsNumeric(a.id) || !IsNumeric(b.id)) return a;
  bool decimal = a.id == TypeId::kDecimal || a.id == TypeId::kNumeric || b.id == TypeId::kDecimal ||
                 b.id == TypeId::kNumeric;
  if (decimal && IsExactNumeric(a.id) && IsExactNumeric(b.id)) {
    // Enough integer digits and places for either side: the sum's type without its carry digit,
    // kept scaled when both sides are.
    SqlType sum = ExactArithmeticType('+', a, b);
    int precision = std::max(sum.precision - 1, 1);
    bool scaled = (IsScaled(a) || IsIntegral(a)) && (IsScaled(b) || IsIntegral(b));
    if (scaled && sum.scale <= kMaxScaledPrecision) precision = std::min(precision, kMaxScaledPrecision);
    return WithParameters(TypeId::kDecimal, precision, sum.scale);
  }
  // Otherwise the type with higher precedence wins, and the first type wins a tie.
  return TypePrecedence(a.id) >= TypePrecedence(b.id) ? a : b;
}

std::string ConversionSourceArguments(const SqlType& from) {
  // Scaled sources pass their scale and a 1. Decimals not held scaled pass only their scale, and
  // other types pass nothing.
  if (IsScaled(from)) return ", " + std::to_string(from.scale) + ", 1";
  if (from.id == TypeId::kDecimal || from.id == TypeId::kNumeric) return ", " + std::to_string(from.scale);
  return std::string();
}

std::string ConversionCall(std::string_view value_sql, const SqlType& from, const SqlType& to,
                           ConversionMode mode) {
  return "v_cvt(" + std::string(value_sql) + ConversionArguments(from, to, mode);
}

std::string ConversionArguments(const SqlType& from, const SqlType& to, ConversionMode mode) {
  // The order is source id, target id, length, precision, scale and mode, then the source's
  // arguments and the closing parenthesis.
  return ", " + std::to_string(static_cast<int>(from.id)) + ", " +
         std::to_string(static_cast<int>(to.id)) + ", " + std::to_string(to.length) + ", " +
         std::to_string(to.precision) + ", " + std::to_string(to.scale) + ", " +
         std::to_string(static_cast<int>(mode)) + ConversionSourceArguments(from) + ")";
}

}  // namespace velmora::tsql
