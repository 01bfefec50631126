/*
 * Parses number text into a DecimalNumber of sign, digit string and power of ten, keeping every
 * digit, and works on that form without floating point. It rounds half away from zero, writes
 * fixed-point text, and builds 64-bit scaled integers checked in 128-bit arithmetic. ParseDecimal
 * and the rounding end in Normalized, so their digits have no leading or trailing zeros and zero
 * is the empty positive value. Doubles come in through their 15-significant-digit %e text and go
 * out through strtod.
 */
#include "tsql/types/decimal_number.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmora::tsql {
namespace {

// Larger exponents are no number any column can hold; capping them keeps the digit strings
// small.
constexpr int kMaxExponent = 1000;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Leading zeros dropped, trailing zeros moved into the exponent, zero made positive.
DecimalNumber Normalized(DecimalNumber number) {
  std::size_t first = number.digits.find_first_not_of('0');
  if (first == std::string::npos) return DecimalNumber{};
  std::size_t last = number.digits.find_last_not_of('0');
  // For example, '001200' with exponent 0 becomes '12' with exponent 2. All zeros, even from
  // '-000', give positive zero.
  number.exponent += static_cast<int>(number.digits.size() - 1 - last);
  number.digits = number.digits.substr(first, last - first + 1);
  return number;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  // '199' becomes '200'. All nines grow a digit, so '99' becomes '100', and '' becomes '1'.
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Reads an optionally signed exponent; false when there is none or it is out of range.
bool ReadExponent(std::string_view text, int& out) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  long value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
    // The limit is checked after each digit, so a long exponent stops before `value` can overflow;
    // 'e1001' fails the whole parse.
    if (value > kMaxExponent) return false;
  }
  out = static_cast<int>(negative ? -value : value);
  return true;
}

}  // namespace

std::optional<DecimalNumber> ParseDecimal(std::string_view text) {
  text = TrimBlanks(text);
  DecimalNumber number;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    number.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) number.digits += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    // Each digit after the point lowers the exponent: '12.50' is digits '1250' with exponent −2,
    // which normalizes to '125' with exponent −1.
    while (i < text.size() && IsDigit(text[i])) {
      number.digits += text[i++];
      --number.exponent;
    }
  }
  // '.', '-' and 'e5' alone have no digits, so they are not numbers.
  if (number.digits.empty()) return std::nullopt;
  // Only an exponent may follow the digits; any other trailing character rejects the text.
  if (i < text.size()) {
    if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
    int exponent = 0;
    if (!ReadExponent(text.substr(i + 1), exponent)) return std::nullopt;
    number.exponent += exponent;
  }
  return Normalized(std::move(number));
}

DecimalNumber DecimalOfDouble(double value) {
  if (!std::isfinite(value)) return DecimalNumber{};
  char buffer[48];
  // With 14 places, %e gives 15 significant digits. So 0.1 prints as 1.00000000000000e-01 and
  // parses to digits '1' with exponent −1, without the binary tail. Non-finite values become zero.
  std::snprintf(buffer, sizeof buffer, "%.*e", kExactDecimalDigits - 1, value);
  return ParseDecimal(buffer).value_or(DecimalNumber{});
}

DecimalNumber RoundDecimal(const DecimalNumber& number, int scale) {
  // Nothing needs dropping when the last digit is already at or to the left of the scale's place.
  if (number.digits.empty() || number.exponent >= -scale) return number;
  long dropped = static_cast<long>(-scale) - number.exponent;
  long kept = static_cast<long>(number.digits.size()) - dropped;
  DecimalNumber out;
  out.negative = number.negative;
  out.exponent = -scale;
  // When every digit falls more than one place below the kept ones, the result is zero: 0.004 at
  // scale 0 is 0.
  if (kept < 0) return DecimalNumber{};
  out.digits = number.digits.substr(0, static_cast<std::size_t>(kept));
  // Rounding is half away from zero on the magnitude. 1.255 at scale 2 keeps '125', sees '5' and
  // gives 1.26; 0.5 at scale 0 keeps '' and rounds it to '1'. A negative value that rounds to zero
  // loses its sign in Normalized.
  if (number.digits[static_cast<std::size_t>(kept)] >= '5') Increment(out.digits);
  return Normalized(std::move(out));
}

int IntegerDigits(const DecimalNumber& number) {
  if (number.digits.empty()) return 0;
  int digits = static_cast<int>(number.digits.size()) + number.exponent;
  return digits > 0 ? digits : 0;
}

int SignificantDigits(const DecimalNumber& number) { return static_cast<int>(number.digits.size()); }

std::string DecimalToText(const DecimalNumber& number, int scale) {
  DecimalNumber rounded = RoundDecimal(number, scale);
  // The value times 10^scale, a whole number since the rounding.
  std::string unscaled = rounded.digits;
  // After the rounding, exponent + scale is not negative. For example, 12.5 at scale 2 becomes
  // '1250' and then '12.50'.
  if (!unscaled.empty()) unscaled.append(static_cast<std::size_t>(rounded.exponent + scale), '0');
  if (unscaled.size() < static_cast<std::size_t>(scale) + 1) {
    // Zero padding leaves one digit before the point. −0.5 at scale 2 goes from '50' to '050' and
    // then '-0.50'; zero gives '0.00'.
    unscaled.insert(0, static_cast<std::size_t>(scale) + 1 - unscaled.size(), '0');
  }
  if (scale > 0) unscaled.insert(unscaled.size() - static_cast<std::size_t>(scale), 1, '.');
  return (rounded.negative ? "-" : "") + unscaled;
}

std::optional<std::int64_t> ScaledInteger(const DecimalNumber& number, int scale) {
  DecimalNumber rounded = RoundDecimal(number, scale);
  if (rounded.digits.empty()) return 0;
  int zeros = rounded.exponent + scale;  // not negative after the rounding
  // At most 19 digits are allowed, so the UInt128 products cannot overflow. Values near 10^19
  // still fail the limit check below.
  if (static_cast<int>(rounded.digits.size()) + zeros > 19) return std::nullopt;
  UInt128 magnitude = 0;
  for (char digit : rounded.digits) magnitude = magnitude * 10 + static_cast<unsigned>(digit - '0');
  for (int i = 0; i < zeros; ++i) magnitude *= 10;
  // The negative side reaches one further, so INT64_MIN fits. Negating in unsigned arithmetic
  // gives its two's-complement value with no signed overflow.
  UInt128 limit = static_cast<UInt128>(INT64_MAX) + (rounded.negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  if (rounded.negative) return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(magnitude));
  return static_cast<std::int64_t>(magnitude);
}

std::string ScaledToText(std::int64_t scaled, int scale, int places) {
  DecimalNumber number;
  number.negative = scaled < 0;
  // The negation is unsigned, so INT64_MIN still gets a magnitude.
  std::uint64_t magnitude = number.negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  number.digits = std::to_string(magnitude);
  number.exponent = -scale;
  // For example, 1250 at scale 2 with 2 places is '12.50'. 1255 at scale 3 with 2 places rounds to
  // '1.26'.
  return DecimalToText(Normalized(std::move(number)), places);
}

double DecimalToDouble(const DecimalNumber& number) {
  if (number.digits.empty()) return 0.0;
  // The number is written as digits and exponent, such as '-125e-1', so strtod picks the double
  // from the exact value.
  std::string text = (number.negative ? "-" : "") + number.digits + "e" + std::to_string(number.exponent);
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace velmora::tsql
