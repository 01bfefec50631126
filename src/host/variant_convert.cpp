// The runtime's conversion functions (CBool, CInt, CLng, CDbl, CCur, CDec, CDate, CStr).
#include <cmath>
#include <limits>

#include "host/decimal_math.h"
#include "host/number_text.h"
#include "host/text_case.h"
#include "host/variant_errors.h"
#include "velmora/object.h"
#include "velmora/variant.h"

namespace velmora {

namespace {

constexpr std::string_view kToInteger = "a 16-bit integer";
constexpr std::string_view kToLong = "a 32-bit integer";
constexpr std::string_view kToDouble = "a number";
constexpr std::string_view kToCurrency = "a currency amount";
constexpr std::string_view kToDecimal = "a decimal number";
constexpr std::string_view kToDate = "a date";
constexpr std::string_view kToBool = "True or False";
constexpr std::string_view kToText = "text";

// Serial range of valid dates: 0100-01-01 to 9999-12-31.
constexpr double kMinDateSerial = -657434.0;
constexpr double kMaxDateSerial = 2958465.999999;

std::string Quoted(const std::string& text) { return "the text \"" + text + "\""; }

// The value an object stands for; an object without one cannot be converted.
Variant ValueOfObject(const Variant& value, std::string_view target) {
  Variant out;
  const auto& object = value.ToObject();
  // A null object pointer, or an object with no default value, is a type mismatch.
  if (!object || !object->DefaultValue(out)) host::RaiseTypeMismatch("an object", target);
  return out;
}

double TextToDouble(const std::string& text, std::string_view target) {
  auto number = host::ParseNumber(text);
  if (!number) host::RaiseTypeMismatch(Quoted(text), target);
  // A parsed text that is infinite or NaN counts as an overflow rather than a mismatch.
  if (!std::isfinite(*number)) host::RaiseOverflow(target);
  return *number;
}

// A value rounded to the nearest whole number (ties to even), wide enough for any range check.
Int128 WholeNumber(const Variant& value, std::string_view target) {
  switch (value.Type()) {
    case VarType::kEmpty:
      return 0;
    case VarType::kNull:
      host::RaiseInvalidUseOfNull();
    case VarType::kBoolean:
      // True converts to -1 and False to 0.
      return value.AsBool() ? -1 : 0;
    case VarType::kInteger:
      return value.AsInteger();
    case VarType::kLong:
      return value.AsLong();
    case VarType::kCurrency:
      // Currency holds its amount times 10000, so it is read as a decimal with scale 4. For
      // example, scaled 25000 is 2.5 and rounds to 2.
      return host::RoundToWhole(Decimal{value.AsCurrency().scaled, 4});
    case VarType::kDecimal:
      return host::RoundToWhole(value.AsDecimal());
    case VarType::kObject:
      return WholeNumber(ValueOfObject(value, target), target);
    default:
      break;
  }
  double number = value.Type() == VarType::kString ? TextToDouble(value.AsString(), target) : value.ToDouble();
  // The 1e30 bound keeps the value well inside Int128 before the cast, and anything beyond it
  // could never pass a 16- or 32-bit range check anyway.
  if (!std::isfinite(number) || std::fabs(number) > 1e30) host::RaiseOverflow(target);
  // For example, 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
  return static_cast<Int128>(std::nearbyint(number));  // the default rounding mode: ties to even
}

template <typename T>
T CheckedWhole(const Variant& value, std::string_view target) {
  Int128 whole = WholeNumber(value, target);
  // The range check runs on the 128-bit value, so 40000 raises an overflow for ToInteger instead
  // of wrapping.
  if (whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max()) host::RaiseOverflow(target);
  return static_cast<T>(whole);
}

Decimal TextToDecimal(const std::string& text) {
  Decimal exact;
  // An exact decimal parse is tried first so the digits survive without binary rounding. Only text
  // that this parse rejects goes through a double.
  if (Decimal::Parse(host::TrimBlanks(text), exact)) return exact;
  double number = TextToDouble(text, kToDecimal);
  if (!host::DecimalFromDouble(number, exact)) host::RaiseOverflow(kToDecimal);
  return exact;
}

Currency DecimalToCurrency(const Decimal& value) {
  Decimal rounded = host::RoundToScale(value, 4);
  // This scales the value to ten-thousandths: 1.5, with mantissa 15 at scale 1, becomes 15 x 10^3
  // = 15000.
  Int128 scaled = rounded.mantissa * host::PowerOfTen(4 - rounded.scale);
  if (scaled < std::numeric_limits<int64_t>::min() || scaled > std::numeric_limits<int64_t>::max()) {
    host::RaiseOverflow(kToCurrency);
  }
  return Currency{static_cast<int64_t>(scaled)};
}

}  // namespace

bool Variant::ToBool() const {
  switch (Type()) {
    case VarType::kNull:
      host::RaiseInvalidUseOfNull();
    case VarType::kBoolean:
      return AsBool();
    case VarType::kString: {
      std::string_view text = host::TrimBlanks(AsString());
      if (host::EqualsNoCase(text, "true")) return true;
      if (host::EqualsNoCase(text, "false")) return false;
      // Any other text must be a number, where nonzero means True: "0" is False, "2" is True and
      // "abc" is a type mismatch.
      return TextToDouble(AsString(), kToBool) != 0;
    }
    case VarType::kObject:
      return ValueOfObject(*this, kToBool).ToBool();
    case VarType::kCurrency:
      // Currency and Decimal test their integer fields directly instead of going through a double.
      return AsCurrency().scaled != 0;
    case VarType::kDecimal:
      return AsDecimal().mantissa != 0;
    default:
      return ToDouble() != 0;
  }
}

int16_t Variant::ToInteger() const { return CheckedWhole<int16_t>(*this, kToInteger); }

// Both ToInteger and ToLong go through WholeNumber, so "12.5" becomes 12 and True becomes -1.
int32_t Variant::ToLong() const { return CheckedWhole<int32_t>(*this, kToLong); }

double Variant::ToDouble() const {
  switch (Type()) {
    case VarType::kEmpty:
      return 0;
    case VarType::kNull:
      host::RaiseInvalidUseOfNull();
    case VarType::kBoolean:
      return AsBool() ? -1 : 0;
    case VarType::kInteger:
      return AsInteger();
    case VarType::kLong:
      return AsLong();
    case VarType::kDouble:
      return AsDouble();
    case VarType::kCurrency:
      return static_cast<double>(AsCurrency().scaled) / 10000.0;
    case VarType::kDecimal:
      return host::DecimalToDouble(AsDecimal());
    case VarType::kDate:
      return AsDate().serial;
    case VarType::kString:
      return TextToDouble(AsString(), kToDouble);
    case VarType::kObject:
      return ValueOfObject(*this, kToDouble).ToDouble();
  }
  return 0;
}

Currency Variant::ToCurrency() const {
  switch (Type()) {
    case VarType::kCurrency:
      return AsCurrency();
    case VarType::kObject:
      return ValueOfObject(*this, kToCurrency).ToCurrency();
    case VarType::kDouble:
    case VarType::kDate: {
      // A Double or Date is scaled to ten-thousandths and rounded ties to even. For example,
      // 1.23456 becomes 12345.6 and then 12346.
      double scaled = std::nearbyint(ToDouble() * 10000.0);
      // The bound is 2^63, the first value an int64_t cannot hold.
      if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2233720368547758e18) host::RaiseOverflow(kToCurrency);
      return Currency{static_cast<int64_t>(scaled)};
    }
    default:
      // Every other kind goes through ToDecimal, so text and integers reach Currency without
      // passing through a double.
      return DecimalToCurrency(ToDecimal());
  }
}

Decimal Variant::ToDecimal() const {
  switch (Type()) {
    case VarType::kEmpty:
      return Decimal{};
    case VarType::kNull:
      host::RaiseInvalidUseOfNull();
    case VarType::kBoolean:
      return host::DecimalFromInteger(AsBool() ? -1 : 0);
    case VarType::kInteger:
      return host::DecimalFromInteger(AsInteger());
    case VarType::kLong:
      return host::DecimalFromInteger(AsLong());
    case VarType::kCurrency:
      return host::Normalized(Decimal{AsCurrency().scaled, 4});
    case VarType::kDecimal:
      return AsDecimal();
    case VarType::kString:
      return TextToDecimal(AsString());
    case VarType::kObject:
      return ValueOfObject(*this, kToDecimal).ToDecimal();
    default: {
      Decimal out;
      // Double and Date land here, and a value that DecimalFromDouble cannot represent is an
      // overflow.
      if (!host::DecimalFromDouble(ToDouble(), out)) host::RaiseOverflow(kToDecimal);
      return out;
    }
  }
}

Date Variant::ToDate() const {
  switch (Type()) {
    case VarType::kNull:
      host::RaiseInvalidUseOfNull();
    case VarType::kDate:
      return AsDate();
    case VarType::kString: {
      Date date;
      if (!Date::Parse(AsString(), date)) host::RaiseTypeMismatch(Quoted(AsString()), kToDate);
      return date;
    }
    case VarType::kObject:
      return ValueOfObject(*this, kToDate).ToDate();
    default: {
      double serial = ToDouble();
      // The range test is written negated so that NaN, which fails every comparison, also raises
      // an overflow.
      if (!(serial >= kMinDateSerial && serial <= kMaxDateSerial)) host::RaiseOverflow(kToDate);
      return Date{serial};
    }
  }
}

std::string Variant::ToString() const {
  switch (Type()) {
    case VarType::kEmpty:
      return "";
    case VarType::kNull:
      host::RaiseInvalidUseOfNull();
    case VarType::kBoolean:
      // Booleans format as "True" and "False", the same words that ToBool and TextEquals accept
      // back.
      return AsBool() ? "True" : "False";
    case VarType::kInteger:
      return std::to_string(AsInteger());
    case VarType::kLong:
      return std::to_string(AsLong());
    case VarType::kDouble:
      return host::FormatDouble(AsDouble());
    case VarType::kCurrency:
      return host::Normalized(Decimal{AsCurrency().scaled, 4}).ToString();
    case VarType::kDecimal:
      return host::Normalized(AsDecimal()).ToString();
    case VarType::kDate:
      return AsDate().ToString();
    case VarType::kString:
      return AsString();
    case VarType::kObject:
      // An object is formatted through its default value, and an object without one is a type
      // mismatch.
      return ValueOfObject(*this, kToText).ToString();
  }
  return "";
}

}  // namespace velmora
