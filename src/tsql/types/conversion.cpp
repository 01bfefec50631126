/*
 * Parses text into integers, numbers, money digits and identifiers, formats numbers back to text,
 * and measures or cuts UTF-8 by code point. The parsers return an empty optional for text outside
 * their form instead of throwing, so the caller picks the error. Identifiers, read or generated,
 * come out in the 36-character upper-case form that CompareGuids orders.
 */
#include "tsql/types/conversion.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "tsql/types/decimal_number.h"

namespace velmora::tsql {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::optional<std::string> CanonicalGuid(std::string_view text) {
  // The server reads text as a uniqueidentifier the way it reads it into a character type of
  // that length: what follows the 36 characters (38 with an opening brace) is cut off unread,
  // so a closing brace is never checked and trailing text is ignored.
  std::size_t length = !text.empty() && text.front() == '{' ? 38 : 36;
  if (text.size() < length) return std::nullopt;
  text = length == 38 ? text.substr(1, 36) : text.substr(0, 36);
  std::string out(text);
  // Dashes must sit at offsets 8, 13, 18 and 23; every other character must be a hex digit and is
  // upper-cased to the stored form.
  for (std::size_t i = 0; i < out.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash) {
      if (out[i] != '-') return std::nullopt;
    } else if (!std::isxdigit(static_cast<unsigned char>(out[i]))) {
      return std::nullopt;
    } else {
      out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
    }
  }
  return out;
}

std::string NewGuid() {
  // One generator per thread, seeded once, so threads never share it.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uint64_t high = generator();
  std::uint64_t low = generator();
  // Sets the version nibble to 4 and the top two bits of `low` to 10. The format then prints 8, 4,
  // 4, 4 and 12 hex digits: 36 characters plus NUL in the 40-byte buffer.
  high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;   // variant
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%08X-%04X-%04X-%04X-%012llX",
                static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xFFFF),
                static_cast<unsigned>(high & 0xFFFF), static_cast<unsigned>(low >> 48),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return buffer;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Magnitudes above INT64_MAX fail, with either sign.
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Checked before multiplying, so value*10+d never passes INT64_MAX. At 922337203685477580,
    // digit 7 gives INT64_MAX, while 8 fails since (INT64_MAX-8)/10 is 922337203685477579.
    if (value > (INT64_MAX - (c - '0')) / 10) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  // Checking the grammar first holds strtod to it alone: hex, 'inf' and 'nan' are refused, '.5'
  // and '5.' pass, '.' and '1e' fail.
  std::size_t i = 0;
  if (text[i] == '-' || text[i] == '+') ++i;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool exponent = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, exponent = true;
    if (!exponent) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

std::optional<std::string> MoneyDigits(std::string_view text) {
  text = TrimBlanks(text);
  std::string out;
  // A sign is taken only while `out` is empty, so it may stand before or after the currency symbol
  // but once: '$-5' and '-$5' give '-5', '-$-5' fails.
  auto sign = [&] {
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
      if (!out.empty()) return false;
      out += text[0];
      text.remove_prefix(1);
    }
    return true;
  };
  if (!sign()) return std::nullopt;
  // One currency symbol, before or after the sign.
  if (!text.empty() && !std::isdigit(static_cast<unsigned char>(text[0])) && text[0] != '.') {
    std::int32_t at = 0;
    UChar32 symbol = 0;
    U8_NEXT(text.data(), at, static_cast<std::int32_t>(text.size()), symbol);
    if (symbol < 0 || u_charType(symbol) != U_CURRENCY_SYMBOL) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(at));
    if (!sign()) return std::nullopt;
  }
  // Commas between the digits of the whole part.
  bool digit_before = false;
  while (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == ',')) {
    if (text[0] == ',') {
      // A comma needs a digit on each side; group sizes are not checked, so '1,2' reads as '12'.
      if (!digit_before || text.size() < 2 || !std::isdigit(static_cast<unsigned char>(text[1]))) {
        return std::nullopt;
      }
    } else {
      out += text[0];
      digit_before = true;
    }
    text.remove_prefix(1);
  }
  // Whatever follows the whole part is copied unchecked for the caller to parse: '$1,234.50' gives
  // '1234.50'.
  out += text;
  return out;
}

std::string FormatNumber(double value, const SqlType& type) {
  char buffer[64];
  if (type.id == TypeId::kDecimal || type.id == TypeId::kNumeric || type.id == TypeId::kMoney ||
      type.id == TypeId::kSmallMoney) {
    return DecimalToText(DecimalOfDouble(value), type.scale);
  }
  // Integer and bit types truncate toward zero through the cast; all other non-decimal types print
  // 15 significant digits.
  if (IsInteger(type.id) || type.id == TypeId::kBit) {
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

// Counts bytes that are not continuation bytes (10xxxxxx), which is the code point count of valid
// UTF-8: 'é' is two bytes and counts once.
std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// Cuts at the lead byte of code point number count+1, so no character is split. Count 0 gives an
// empty string, and a count at or past the length gives the whole text. 'aéb' with count 2 gives
// 'aé'.
std::string Utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == count) return std::string(text.substr(0, i));
      ++seen;
    }
  }
  return std::string(text);
}

}  // namespace velmora::tsql
