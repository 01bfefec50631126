// Exact decimal numbers as digit strings, for the conversions into decimal, numeric and money
// and for reading them back. The database file keeps decimals of up to 18 digits and money as
// scaled integers (see IsScaled), exactly; wider decimals as SQLite REAL, which holds
// kExactDecimalDigits significant digits exactly, so a value with more cannot be stored there.
#ifndef VELMORA_TSQL_TYPES_DECIMAL_NUMBER_H_
#define VELMORA_TSQL_TYPES_DECIMAL_NUMBER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::tsql {

// 128-bit integers, for products and quotients of scaled values before they are scaled back.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// Significant digits a decimal value may have to survive storage as a double.
inline constexpr int kExactDecimalDigits = 15;

// sign × digits × 10^exponent. `digits` has no leading zeros; zero is "" (never negative).
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Text holding a number ("12.50", "-.5", "1e3", blanks around it) as written, every digit
// kept; nullopt when the text is not a number.
std::optional<DecimalNumber> ParseDecimal(std::string_view text);
// A double to kExactDecimalDigits significant digits (what storage as a double keeps).
DecimalNumber DecimalOfDouble(double value);
// Rounded half away from zero to `scale` places after the point.
DecimalNumber RoundDecimal(const DecimalNumber& number, int scale);

// Digits before the point (0 for a value below 1).
int IntegerDigits(const DecimalNumber& number);
// Digits from the first to the last non-zero one.
int SignificantDigits(const DecimalNumber& number);

// Fixed-point text with exactly `scale` places ("-0.50"), rounded half away from zero.
std::string DecimalToText(const DecimalNumber& number, int scale);
// The nearest double.
double DecimalToDouble(const DecimalNumber& number);

// The number times 10^scale as a 64-bit integer, rounded half away from zero; nullopt when it
// does not fit.
std::optional<std::int64_t> ScaledInteger(const DecimalNumber& number, int scale);
// `scaled` × 10^-scale as fixed-point text with exactly `places` places ("-0.50"), rounded
// half away from zero.
std::string ScaledToText(std::int64_t scaled, int scale, int places);
inline std::string ScaledToText(std::int64_t scaled, int scale) { return ScaledToText(scaled, scale, scale); }

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_TYPES_DECIMAL_NUMBER_H_
