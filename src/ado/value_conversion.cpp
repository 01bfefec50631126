#include "ado/value_conversion.h"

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

void AppendInteger(DataType type, int64_t number, RowStore& out) {
  if ((type == DataType::kSmallInt || type == DataType::kTinyInt) && number >= INT16_MIN && number <= INT16_MAX) {
    return out.AppendInteger(static_cast<int16_t>(number));
  }
  if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
    return out.AppendLong(static_cast<int32_t>(number));
  }
  out.AppendDecimal(Decimal{number, 0});
}

// A number as a double, or the text as it stands when it is none.
void AppendDoubleOrText(std::string_view text, RowStore& out) {
  double real = 0;
  if (ParseDouble(text, real)) return out.AppendDouble(real);
  out.AppendText(text);
}

void AppendIntegerText(DataType type, std::string_view text, RowStore& out) {
  int64_t number = 0;
  if (!ParseInt64(text, number)) return AppendDoubleOrText(text, out);
  AppendInteger(type, number, out);
}

void AppendDecimalText(std::string_view text, RowStore& out) {
  Decimal value;
  if (Decimal::Parse(TrimSpace(text), value)) return out.AppendDecimal(value);
  AppendDoubleOrText(text, out);
}

// Money has four decimal places: the exact decimal, rescaled.
void AppendCurrencyText(std::string_view text, RowStore& out) {
  Decimal value;
  if (!Decimal::Parse(TrimSpace(text), value) || value.scale > 4) {
    double real = 0;
    if (!ParseDouble(text, real)) return out.AppendText(text);
    return out.AppendCurrency(Currency{static_cast<int64_t>(real * 10000.0 + (real < 0 ? -0.5 : 0.5))});
  }
  decltype(value.mantissa) scaled = value.mantissa;
  for (int i = value.scale; i < 4; ++i) scaled *= 10;
  out.AppendCurrency(Currency{static_cast<int64_t>(scaled)});
}

void AppendBooleanText(std::string_view text, RowStore& out) {
  std::string_view trimmed = TrimSpace(text);
  if (host::EqualsNoCase(trimmed, "true")) return out.AppendBool(true);
  if (host::EqualsNoCase(trimmed, "false")) return out.AppendBool(false);
  double number = 0;
  if (ParseDouble(trimmed, number)) return out.AppendBool(number != 0);
  out.AppendText(trimmed);
}

void AppendDateText(std::string_view text, RowStore& out) {
  Date date;
  if (ParseDateText(text, date)) return out.AppendDate(date);
  out.AppendText(text);
}

void AppendGuidText(std::string_view text, RowStore& out) {
  GuidBytes bytes;
  if (ParseGuid(text, bytes)) return out.AppendGuid(bytes);
  out.AppendText(text);
}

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

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

constexpr bool IsGuidDash(size_t position) { return position == 8 || position == 13 || position == 18 || position == 23; }

}  // namespace

bool ParseGuid(std::string_view text, GuidBytes& out) {
  if (text.size() != 36) {  // the engine's form has no blanks and no braces: spare it the trim
    text = TrimSpace(text);
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    if (text.size() != 36) return false;
  }
  size_t byte = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsGuidDash(i)) {
      if (text[i] != '-') return false;
      continue;
    }
    int high = HexValue(text[i]);
    int low = HexValue(text[++i]);
    if (high < 0 || low < 0 || IsGuidDash(i)) return false;
    out[byte++] = static_cast<uint8_t>(high << 4 | low);
  }
  return true;
}

void WriteGuid(const GuidBytes& bytes, char* out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  *out++ = '{';
  size_t byte = 0;
  for (size_t i = 0; i < 36; ++i) {
    if (IsGuidDash(i)) {
      *out++ = '-';
      continue;
    }
    *out++ = kHex[bytes[byte] >> 4];
    *out++ = kHex[bytes[byte++] & 0xF];
    ++i;
  }
  *out = '}';
}

std::string FormatGuid(std::string_view text) {
  GuidBytes bytes;
  if (!ParseGuid(text, bytes)) return std::string(text);
  std::string out(38, ' ');
  WriteGuid(bytes, out.data());
  return out;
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

void AppendFromText(DataType type, std::string_view text, RowStore& out) {
  switch (type) {
    case DataType::kGuid: return AppendGuidText(text, out);
    case DataType::kBoolean: return AppendBooleanText(text, out);
    case DataType::kDate: return AppendDateText(text, out);
    case DataType::kCurrency: return AppendCurrencyText(text, out);
    case DataType::kDecimal:
    case DataType::kNumeric: return AppendDecimalText(text, out);
    case DataType::kSmallInt:
    case DataType::kTinyInt:
    case DataType::kInteger:
    case DataType::kBigInt: return AppendIntegerText(type, text, out);
    case DataType::kDouble: return AppendDoubleOrText(text, out);
    default: return out.AppendText(text);
  }
}

void AppendFromInteger(DataType type, int64_t number, RowStore& out) {
  switch (type) {
    case DataType::kBoolean: return out.AppendBool(number != 0);
    case DataType::kSmallInt:
    case DataType::kTinyInt:
    case DataType::kInteger:
    case DataType::kBigInt: return AppendInteger(type, number, out);
    default: return AppendFromText(type, std::to_string(number), out);
  }
}

}  // namespace velmora::ado
