// Exact arithmetic on Decimal values that the conversions need: scaling, comparison, rounding.
#ifndef VELMORA_HOST_DECIMAL_MATH_H_
#define VELMORA_HOST_DECIMAL_MATH_H_

#include <cstdint>

#include "velmora/variant.h"

namespace velmora::host {

inline constexpr int kMaxDecimalScale = 28;

// 10^n for n in 0..38.
Int128 PowerOfTen(int n);
// The largest mantissa a Decimal holds: 2^96 - 1.
Int128 MaxDecimalMantissa();

Decimal DecimalFromInteger(int64_t value);
// The double's value to 15 significant digits; false when it is too large or not a number.
bool DecimalFromDouble(double value, Decimal& out);
double DecimalToDouble(const Decimal& value);
// The same value with trailing zeros after the decimal point removed.
Decimal Normalized(Decimal value);
// The nearest whole number, ties to even.
Int128 RoundToWhole(const Decimal& value);
// The value rounded to `scale` places, ties to even (unchanged when its scale is not larger).
Decimal RoundToScale(const Decimal& value, int scale);
// -1, 0 or 1 as a is less than, equal to or greater than b.
int CompareDecimal(const Decimal& a, const Decimal& b);

}  // namespace velmora::host

#endif  // VELMORA_HOST_DECIMAL_MATH_H_
