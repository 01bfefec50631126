#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/decimal_math.h"
#include "velmora/variant.h"

namespace velmora {

using host::MaxDecimalMantissa;

bool Decimal::Parse(std::string_view text, Decimal& out) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  Int128 mantissa = 0;
  int digits = 0;
  int scale = 0;
  bool in_fraction = false;
  for (; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c == '.' && !in_fraction) {
      in_fraction = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    mantissa = mantissa * 10 + (c - '0');
    if (mantissa > MaxDecimalMantissa()) return false;
    ++digits;
    if (in_fraction) ++scale;
  }
  if (digits == 0 || scale > host::kMaxDecimalScale) return false;
  out.mantissa = negative ? -mantissa : mantissa;
  out.scale = static_cast<uint8_t>(scale);
  return true;
}

std::string Decimal::ToString() const {
  Int128 magnitude = mantissa < 0 ? -mantissa : mantissa;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
  if (scale > 0) digits.insert(digits.size() - scale, ".");
  return mantissa < 0 ? "-" + digits : digits;
}

namespace host {

Int128 PowerOfTen(int n) {
  Int128 result = 1;
  for (int i = 0; i < n; ++i) result *= 10;
  return result;
}

Int128 MaxDecimalMantissa() { return (static_cast<Int128>(1) << 96) - 1; }

Decimal DecimalFromInteger(int64_t value) { return Decimal{value, 0}; }

bool DecimalFromDouble(double value, Decimal& out) {
  if (!std::isfinite(value) || std::fabs(value) > 7.9e28) return false;
  if (value == 0) {
    out = Decimal{};
    return true;
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  std::string text(buffer);
  size_t e_pos = text.find('e');
  int exponent = std::atoi(text.c_str() + e_pos + 1);
  std::string digits = text.substr(0, 1) + text.substr(2, e_pos - 2);
  Int128 mantissa = 0;
  for (char c : digits) mantissa = mantissa * 10 + (c - '0');
  int scale = static_cast<int>(digits.size()) - 1 - exponent;
  if (scale < 0) {
    mantissa *= PowerOfTen(-scale);
    scale = 0;
  }
  if (scale > kMaxDecimalScale + 16) {  // far below the smallest step: rounds to zero
    out = Decimal{};
    return true;
  }
  Decimal result{value < 0 ? -mantissa : mantissa, static_cast<uint8_t>(scale)};
  if (scale > kMaxDecimalScale) result = RoundToScale(result, kMaxDecimalScale);
  out = Normalized(result);
  return true;
}

double DecimalToDouble(const Decimal& value) {
  return static_cast<double>(static_cast<long double>(value.mantissa) /
                             static_cast<long double>(PowerOfTen(value.scale)));
}

Decimal Normalized(Decimal value) {
  while (value.scale > 0 && value.mantissa % 10 == 0) {
    value.mantissa /= 10;
    --value.scale;
  }
  return value;
}

Decimal RoundToScale(const Decimal& value, int scale) {
  if (value.scale <= scale) return value;
  Int128 divisor = PowerOfTen(value.scale - scale);
  Int128 quotient = value.mantissa / divisor;
  Int128 remainder = value.mantissa % divisor;
  Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
  if (twice > divisor || (twice == divisor && quotient % 2 != 0)) quotient += value.mantissa < 0 ? -1 : 1;
  return Decimal{quotient, static_cast<uint8_t>(scale)};
}

Int128 RoundToWhole(const Decimal& value) { return RoundToScale(value, 0).mantissa; }

int CompareDecimal(const Decimal& a, const Decimal& b) {
  // Whole parts first, then the fractions brought to a common scale of 28 places.
  Int128 whole_a = a.mantissa / PowerOfTen(a.scale);
  Int128 whole_b = b.mantissa / PowerOfTen(b.scale);
  if (whole_a != whole_b) return whole_a < whole_b ? -1 : 1;
  Int128 frac_a = (a.mantissa % PowerOfTen(a.scale)) * PowerOfTen(kMaxDecimalScale - a.scale);
  Int128 frac_b = (b.mantissa % PowerOfTen(b.scale)) * PowerOfTen(kMaxDecimalScale - b.scale);
  if (frac_a != frac_b) return frac_a < frac_b ? -1 : 1;
  return 0;
}

}  // namespace host
}  // namespace velmora
