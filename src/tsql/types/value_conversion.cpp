#include "tsql/types/value_conversion.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "tsql/error.h"
#include "tsql/parser/token.h"
#include "tsql/types/conversion.h"
#include "tsql/types/date_time.h"
#include "tsql/types/decimal_number.h"

namespace velmora::tsql {
namespace {

std::string_view SourceName(TypeId id) {
  if (IsText(id) || id == TypeId::kUnknown) return "nvarchar";
  if (id == TypeId::kDecimal) return "numeric";
  return TypeName(id);
}

std::string_view TargetName(const SqlType& to) {
  return to.id == TypeId::kDecimal ? std::string_view("numeric") : TypeName(to.id);
}

Error NotAllowed(TypeId from, const SqlType& to) {
  return Error(529, "Explicit conversion from data type " + std::string(SourceName(from)) +
                        " to " + std::string(TypeName(to.id)) + " is not allowed.");
}

// Decimal, numeric and money: the types whose values convert digit by digit.
bool KeepsDigits(TypeId id) {
  return id == TypeId::kDecimal || id == TypeId::kNumeric || id == TypeId::kMoney ||
         id == TypeId::kSmallMoney;
}

// A number kept as the text it was written in (a decimal literal).
bool IsNumberText(const Value& value) { return value.IsText() && IsNumeric(value.Type()); }

// The value as a double, for numeric sources and text holding a number.
// Blank text converts to 0 for every number type but decimal and numeric, as on the server.
bool IsBlankText(const Value& value) {
  return value.IsText() && value.AsText().find_first_not_of(" \t\r\n") == std::string::npos;
}

double NumberOf(const Value& value, const SqlType& to) {
  if (value.IsInteger()) return static_cast<double>(value.AsInteger());
  if (value.IsReal()) return value.AsReal();
  if (!value.IsText()) throw NotAllowed(value.Type(), to);
  if (IsDateTime(value.Type())) throw NotAllowed(value.Type(), to);
  if (IsBlankText(value) && to.id != TypeId::kDecimal && to.id != TypeId::kNumeric) return 0;
  if (std::optional<double> number = ParseNumber(value.AsText())) return *number;
  if (to.id == TypeId::kMoney || to.id == TypeId::kSmallMoney) {
    throw Error(235, "Cannot convert a char value to money. The char value has incorrect syntax.");
  }
  throw Error(8114, "Error converting data type nvarchar to " + std::string(TargetName(to)) + ".");
}

Value ToInteger(const Value& value, const SqlType& to) {
  std::int64_t result = 0;
  if (value.IsInteger()) {
    result = value.AsInteger();
  } else if (value.IsReal()) {
    // Any value but zero is 1 as a bit, however small.
    if (to.id == TypeId::kBit) return Value::Integer(to.id, value.AsReal() != 0 ? 1 : 0);
    double truncated = std::trunc(value.AsReal());
    if (std::fabs(truncated) > 9.2e18) throw OverflowError(TypeName(to.id));
    result = static_cast<std::int64_t>(truncated);
  } else if (value.IsText() && IsDateTime(value.Type()) && to.id != TypeId::kBit) {
    // A date as a whole number of days since 1900-01-01, from noon on the next day's.
    std::optional<double> days = DateTimeDays(value.AsText());
    if (!days) throw NotAllowed(value.Type(), to);
    result = static_cast<std::int64_t>(std::floor(*days + 0.5));
  } else if (value.IsText() && !IsDateTime(value.Type())) {
    std::optional<std::int64_t> parsed =
        IsBlankText(value) ? std::optional<std::int64_t>(0) : ParseInteger(value.AsText());
    if (!parsed && to.id == TypeId::kBit) {
      if (EqualsIgnoreCase(value.AsText(), "true")) return Value::Integer(to.id, 1);
      if (EqualsIgnoreCase(value.AsText(), "false")) return Value::Integer(to.id, 0);
    }
    if (!parsed && IsNumeric(value.Type())) {  // decimal kept as text elsewhere
      parsed = static_cast<std::int64_t>(std::trunc(NumberOf(value, to)));
    }
    if (!parsed) throw ConversionError(value.AsText(), TypeName(to.id));
    result = *parsed;
  } else {
    throw NotAllowed(value.Type(), to);
  }
  if (to.id == TypeId::kBit) return Value::Integer(to.id, result != 0 ? 1 : 0);
  std::int64_t low = 0;
  std::int64_t high = 0;
  switch (to.id) {
    case TypeId::kTinyInt: low = 0, high = 255; break;
    case TypeId::kSmallInt: low = -32768, high = 32767; break;
    case TypeId::kInt: low = -2147483648LL, high = 2147483647LL; break;
    default: return Value::Integer(to.id, result);
  }
  if (result < low || result > high) throw OverflowError(TypeName(to.id));
  return Value::Integer(to.id, result);
}

Error Overflow(const Value& value, const SqlType& to, const std::string& detail = "") {
  return Error(kArithmeticOverflow, "Arithmetic overflow error converting " +
                                        std::string(SourceName(value.Type())) + " to data type " +
                                        std::string(TargetName(to)) + "." + detail);
}

// The exact digits of a number going into decimal, numeric or money: integers and text as
// written, doubles to the digits storage keeps.
DecimalNumber ExactNumberOf(const Value& value, const SqlType& to) {
  if (value.IsInteger()) return *ParseDecimal(std::to_string(value.AsInteger()));
  if (value.IsText() && !IsDateTime(value.Type()) && !IsBlankText(value)) {
    if (std::optional<DecimalNumber> number = ParseDecimal(value.AsText())) return *number;
    if (to.id == TypeId::kMoney || to.id == TypeId::kSmallMoney) {
      // Money is also read with a currency symbol and thousands separators.
      if (std::optional<std::string> digits = MoneyDigits(value.AsText())) {
        if (std::optional<DecimalNumber> number = ParseDecimal(*digits)) return *number;
      }
    }
  }
  double number = NumberOf(value, to);  // a double, blank text, or the conversion error
  if (!std::isfinite(number)) throw Overflow(value, to);
  return DecimalOfDouble(number);
}

// Digits of |n| (none for 0).
int IntegerDigitCount(std::int64_t n) {
  std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  int digits = 0;
  for (; magnitude != 0; magnitude /= 10) ++digits;
  return digits;
}

// smallmoney's range in ten-thousandths: -214,748.3648 to 214,748.3647.
constexpr std::int64_t kSmallMoneyLow = INT32_MIN;
constexpr std::int64_t kSmallMoneyHigh = INT32_MAX;

// Decimals of up to 18 digits and money become the integer count of 10^-scale they are held
// as; wider decimals a double, which keeps kExactDecimalDigits significant digits.
Value ToExact(const Value& value, const SqlType& to) {
  bool scaled = IsScaled(to);
  // An integer that fits the precision needs no digit-by-digit work (the common case of a
  // whole column converted from int).
  if (value.IsInteger()) {
    int digits = IntegerDigitCount(value.AsInteger());
    if (scaled && digits <= to.precision - to.scale && digits + to.scale <= kMaxScaledPrecision) {
      std::int64_t factor = 1;
      for (int i = 0; i < to.scale; ++i) factor *= 10;
      std::int64_t result = value.AsInteger() * factor;
      if (to.id != TypeId::kSmallMoney || (result >= kSmallMoneyLow && result <= kSmallMoneyHigh)) {
        return Value::Integer(to.id, result);
      }
    }
    if (!scaled && digits <= kExactDecimalDigits && digits <= to.precision - to.scale) {
      return Value::Real(to.id, static_cast<double>(value.AsInteger()));
    }
  }
  DecimalNumber number = RoundDecimal(ExactNumberOf(value, to), to.scale);
  if (IntegerDigits(number) > to.precision - to.scale) throw Overflow(value, to);
  if (scaled) {
    std::optional<std::int64_t> result = ScaledInteger(number, to.scale);
    bool small = to.id == TypeId::kSmallMoney;
    if (!result || (small && (*result < kSmallMoneyLow || *result > kSmallMoneyHigh))) {
      throw Overflow(value, to);
    }
    return Value::Integer(to.id, *result);
  }
  int digits = SignificantDigits(number);
  if (digits > kExactDecimalDigits) {
    throw Overflow(value, to, " The value " + DecimalToText(number, to.scale) + " has " +
                                  std::to_string(digits) +
                                  " significant digits, and the embedded database keeps at most " +
                                  std::to_string(kExactDecimalDigits) +
                                  " significant digits of a decimal or money value exactly.");
  }
  return Value::Real(to.id, DecimalToDouble(number));
}

std::string TextOf(const Value& value) {
  TypeId from = value.Type();
  if (value.IsInteger()) return std::to_string(value.AsInteger());
  if (value.IsReal()) {
    SqlType type = SqlType::Of(from == TypeId::kUnknown ? TypeId::kFloat : from);
    if (from == TypeId::kMoney || from == TypeId::kSmallMoney) type.scale = 2;
    return FormatNumber(value.AsReal(), type);
  }
  if (value.IsBinary()) return std::string(value.AsBinary().begin(), value.AsBinary().end());
  if (IsDateTime(from)) return DateTimeToDefaultText(value.AsText());
  if (IsNumberText(value) && (from == TypeId::kMoney || from == TypeId::kSmallMoney)) {
    // Money reads as text with two places, as the server writes it.
    if (std::optional<DecimalNumber> number = ParseDecimal(value.AsText())) return DecimalToText(*number, 2);
  }
  if (IsNumberText(value) && value.AsText().find('.') != std::string::npos) {
    if (std::optional<DecimalNumber> number = ParseDecimal(value.AsText())) {
      // As written, with its places: ".5" reads "0.5", "1.50" stays "1.50".
      std::string_view fraction = std::string_view(value.AsText()).substr(value.AsText().find('.') + 1);
      std::size_t places = 0;
      while (places < fraction.size() && std::isdigit(static_cast<unsigned char>(fraction[places]))) ++places;
      return DecimalToText(*number, static_cast<int>(places));
    }
  }
  return value.AsText();
}

Value ToText(const Value& value, const SqlType& to, ConversionMode mode) {
  std::string text = TextOf(value);
  if (to.length >= 0 && mode != ConversionMode::kImplicit) {
    std::size_t length = Utf8Length(text);
    if (length > static_cast<std::size_t>(to.length)) {
      std::string kept = Utf8Prefix(text, static_cast<std::size_t>(to.length));
      bool only_blanks = text.find_first_not_of(' ', kept.size()) == std::string::npos;
      if (mode == ConversionMode::kStore && !only_blanks) throw TruncationError();
      text = std::move(kept);
    }
  }
  if (to.id == TypeId::kChar || to.id == TypeId::kNChar) {
    std::size_t length = Utf8Length(text);
    if (to.length > 0 && length < static_cast<std::size_t>(to.length)) {
      text.append(static_cast<std::size_t>(to.length) - length, ' ');
    }
  }
  return Value::Text(to.id, std::move(text));
}

Value ToGuid(const Value& value, const SqlType& to) {
  if (!value.IsText()) throw NotAllowed(value.Type(), to);
  std::optional<std::string> guid = CanonicalGuid(value.AsText());
  if (!guid) throw GuidConversionError();
  return Value::Text(to.id, std::move(*guid));
}

Value ToDateTime(const Value& value, const SqlType& to) {
  if (value.IsText()) {
    DateTimeText date = ParseDateTime(value.AsText(), to.id);
    if (date.result == DateTextResult::kNotADate) throw ConversionError(value.AsText(), TypeName(to.id));
    if (date.result == DateTextResult::kOutOfRange) {
      // A literal is varchar; an unknown type (a parameter) is taken as one too.
      TypeId from = value.Type();
      throw DateOutOfRangeError(IsText(from) || IsDateTime(from) ? TypeName(from) : "varchar", TypeName(to.id));
    }
    return Value::Text(to.id, std::move(date.stored));
  }
  if (value.IsInteger() || value.IsReal()) {
    double days = value.IsInteger() ? static_cast<double>(value.AsInteger()) : value.AsReal();
    std::optional<std::string> date = DateTimeFromDays(days, to.id);
    if (!date) throw OverflowError(TypeName(to.id));
    return Value::Text(to.id, std::move(*date));
  }
  throw NotAllowed(value.Type(), to);
}

}  // namespace


Value ConvertValue(const Value& value, const SqlType& to, ConversionMode mode) {
  if (value.IsNull()) return Value::Null(to.id);
  if (to.id == TypeId::kUnknown) return value;
  if (IsNumberText(value) && IsInteger(to.id) &&
      (value.Type() == TypeId::kMoney || value.Type() == TypeId::kSmallMoney)) {
    // Money rounds to a whole number, half away from zero, where decimal truncates.
    if (std::optional<DecimalNumber> number = ParseDecimal(value.AsText())) {
      std::optional<std::int64_t> whole = ScaledInteger(RoundDecimal(*number, 0), 0);
      if (!whole) throw OverflowError(TypeName(to.id));
      return ToInteger(Value::Integer(to.id, *whole), to);
    }
  }
  if (IsNumberText(value) && !KeepsDigits(to.id) && !IsText(to.id)) {
    // A decimal literal kept as written: every other type takes the number it denotes.
    if (std::optional<double> number = ParseNumber(value.AsText())) {
      return ConvertValue(Value::Real(value.Type(), *number), to, mode);
    }
  }
  if (IsInteger(to.id) || to.id == TypeId::kBit) return ToInteger(value, to);
  if (IsExactNumeric(to.id)) return ToExact(value, to);
  if (to.id == TypeId::kFloat || to.id == TypeId::kReal) {
    if (value.IsText() && IsDateTime(value.Type())) {
      if (std::optional<double> days = DateTimeDays(value.AsText())) return Value::Real(to.id, *days);
    }
    return Value::Real(to.id, NumberOf(value, to));
  }
  if (IsText(to.id)) return ToText(value, to, mode);
  if (to.id == TypeId::kUniqueIdentifier) return ToGuid(value, to);
  if (IsDateTime(to.id)) return ToDateTime(value, to);
  if (value.IsBinary()) return Value::Binary(to.id, value.AsBinary());
  std::string text = TextOf(value);
  return Value::Binary(to.id, Value::Bytes(text.begin(), text.end()));
}

}  // namespace velmora::tsql
