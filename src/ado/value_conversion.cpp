#include "ado/value_conversion.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "ado/text_util.h"
#include "host/text_case.h"

namespace velmora::ado {
namespace {

bool ParseInt64(std::string_view text, int64_t& out) {
  text = TrimSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseDouble(std::string_view text, double& out) {
  text = TrimSpace(text);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

Variant IntegerOf(DataType type, int64_t number) {
  if ((type == DataType::kSmallInt || type == DataType::kTinyInt) && number >= INT16_MIN && number <= INT16_MAX) {
    return Variant(static_cast<int16_t>(number));
  }
  if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
    return Variant(static_cast<int32_t>(number));
  }
  return Variant(Decimal{number, 0});
}

Variant IntegerValue(DataType type, std::string_view text) {
  int64_t number = 0;
  if (!ParseInt64(text, number)) {
    double real = 0;
    return ParseDouble(text, real) ? Variant(real) : Variant(text);
  }
  return IntegerOf(type, number);
}

Variant DecimalValue(std::string_view text) {
  Decimal value;
  if (Decimal::Parse(TrimSpace(text), value)) return Variant(value);
  double real = 0;
  return ParseDouble(text, real) ? Variant(real) : Variant(text);
}

// Money has four decimal places: the exact decimal, rescaled.
Variant CurrencyValue(std::string_view text) {
  Decimal value;
  if (!Decimal::Parse(TrimSpace(text), value) || value.scale > 4) {
    double real = 0;
    if (!ParseDouble(text, real)) return Variant(text);
    return Variant(Currency{static_cast<int64_t>(real * 10000.0 + (real < 0 ? -0.5 : 0.5))});
  }
  decltype(value.mantissa) scaled = value.mantissa;
  for (int i = value.scale; i < 4; ++i) scaled *= 10;
  return Variant(Currency{static_cast<int64_t>(scaled)});
}

Variant BooleanValue(std::string_view text) {
  text = TrimSpace(text);
  if (host::EqualsNoCase(text, "true")) return Variant(true);
  if (host::EqualsNoCase(text, "false")) return Variant(false);
  double number = 0;
  return ParseDouble(text, number) ? Variant(number != 0) : Variant(text);
}

Variant DateValue(std::string_view text) {
  Date date;
  if (ParseDateText(text, date)) return Variant(date);
  return Variant(text);
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool ReadNumber(std::string_view text, size_t& pos, size_t digits, int& out) {
  if (pos + digits > text.size()) return false;
  out = 0;
  for (size_t i = 0; i < digits; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += digits;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// "ss" or "ss.fff..." at `pos`, to the end of the text.
bool ReadSeconds(std::string_view text, size_t pos, double& seconds) {
  std::string_view rest = text.substr(pos);
  if (rest.size() < 2) return false;
  return ParseDouble(rest, seconds) && seconds >= 0 && seconds < 61;
}

// The engine's own form: 36 characters, dashes at 8, 13, 18 and 23, upper-case hex digits.
bool IsCanonicalGuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

}  // namespace

std::string FormatGuid(std::string_view text) {
  if (IsCanonicalGuid(text)) {  // every identifier the engine reads: only the braces are missing
    std::string out;
    out.reserve(38);
    out += '{';
    out += text;
    out += '}';
    return out;
  }
  std::string_view inner = TrimSpace(text);
  if (inner.size() == 38 && inner.front() == '{' && inner.back() == '}') inner = inner.substr(1, 36);
  if (inner.size() != 36) return std::string(text);
  for (size_t i = 0; i < inner.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? inner[i] != '-' : !IsHex(inner[i])) return std::string(text);
  }
  return "{" + host::ToUpperAscii(inner) + "}";
}

bool ParseDateText(std::string_view text, Date& out) {
  text = TrimSpace(text);
  size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  if (!ReadNumber(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, day)) {
    return false;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  if (pos < text.size()) {
    if (text[pos] != ' ' && text[pos] != 'T') return false;
    ++pos;
    if (!ReadNumber(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, minute)) return false;
    if (pos < text.size() && (!Expect(text, pos, ':') || !ReadSeconds(text, pos, second))) return false;
    if (hour > 23 || minute > 59) return false;
  }
  out = Date::FromParts(year, month, day, hour, minute, second);
  return true;
}

Variant ValueFromText(DataType type, std::string_view text) {
  switch (type) {
    case DataType::kGuid: return Variant(FormatGuid(text));
    case DataType::kBoolean: return BooleanValue(text);
    case DataType::kDate: return DateValue(text);
    case DataType::kCurrency: return CurrencyValue(text);
    case DataType::kDecimal:
    case DataType::kNumeric: return DecimalValue(text);
    case DataType::kSmallInt:
    case DataType::kTinyInt:
    case DataType::kInteger:
    case DataType::kBigInt: return IntegerValue(type, text);
    case DataType::kDouble: {
      double real = 0;
      return ParseDouble(text, real) ? Variant(real) : Variant(text);
    }
    default: return Variant(text);
  }
}

Variant ValueFromInteger(DataType type, int64_t number) {
  switch (type) {
    case DataType::kBoolean: return Variant(number != 0);
    case DataType::kSmallInt:
    case DataType::kTinyInt:
    case DataType::kInteger:
    case DataType::kBigInt: return IntegerOf(type, number);
    default: return ValueFromText(type, std::to_string(number));
  }
}

}  // namespace velmora::ado
