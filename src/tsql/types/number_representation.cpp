#include "tsql/types/number_representation.h"

#include <algorithm>

#include "tsql/types/decimal_number.h"

namespace velmora::tsql {

bool IsIntegral(const SqlType& type) { return IsInteger(type.id) || type.id == TypeId::kBit; }

std::string PowerOfTen(int zeros) { return "1" + std::string(static_cast<std::size_t>(std::max(zeros, 0)), '0'); }

std::optional<std::string> ScaledLiteral(std::string_view number, int scale) {
  std::optional<DecimalNumber> parsed = ParseDecimal(number);
  if (!parsed) return std::nullopt;
  std::optional<std::int64_t> scaled = ScaledInteger(*parsed, scale);
  if (!scaled) return std::nullopt;
  return std::to_string(*scaled);
}

std::optional<SqlType> ComparisonType(const SqlType& a, const SqlType& b) {
  if (!IsScaled(a) && !IsScaled(b)) return std::nullopt;
  if ((IsScaled(a) || IsIntegral(a)) && (IsScaled(b) || IsIntegral(b))) {
    int scale = std::max(IsScaled(a) ? a.scale : 0, IsScaled(b) ? b.scale : 0);
    return WithParameters(TypeId::kDecimal, kMaxScaledPrecision, scale);
  }
  if (IsNumeric(a.id) && IsNumeric(b.id)) return SqlType::Of(TypeId::kFloat);
  return std::nullopt;
}

SqlType CombinedColumnType(const SqlType& a, const SqlType& b) {
  if (a.id == TypeId::kUnknown) return b;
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
  return TypePrecedence(a.id) >= TypePrecedence(b.id) ? a : b;
}

std::string ConversionSourceArguments(const SqlType& from) {
  if (IsScaled(from)) return ", " + std::to_string(from.scale) + ", 1";
  if (from.id == TypeId::kDecimal || from.id == TypeId::kNumeric) return ", " + std::to_string(from.scale);
  return std::string();
}

std::string ConversionCall(std::string_view value_sql, const SqlType& from, const SqlType& to,
                           ConversionMode mode) {
  return "v_cvt(" + std::string(value_sql) + ConversionArguments(from, to, mode);
}

std::string ConversionArguments(const SqlType& from, const SqlType& to, ConversionMode mode) {
  return ", " + std::to_string(static_cast<int>(from.id)) + ", " +
         std::to_string(static_cast<int>(to.id)) + ", " + std::to_string(to.length) + ", " +
         std::to_string(to.precision) + ", " + std::to_string(to.scale) + ", " +
         std::to_string(static_cast<int>(mode)) + ConversionSourceArguments(from) + ")";
}

}  // namespace velmora::tsql
