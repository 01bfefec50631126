#include "schema/next_suffix_number.h"

#include <charconv>
#include <cmath>

#include "velmora/com_error.h"

namespace velmora::schema {
namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`, and its UTF-16 units.
struct CharSize {
  size_t bytes;
  size_t units;
};

CharSize SizeOfChar(unsigned char lead) {
  if (lead < 0x80) return {1, 1};
  if (lead >= 0xF0) return {4, 2};
  if (lead >= 0xE0) return {3, 1};
  if (lead >= 0xC0) return {2, 1};
  return {1, 1};  // a stray continuation byte counts as one character
}

size_t Utf16Units(std::string_view text) {
  size_t units = 0;
  for (size_t at = 0; at < text.size();) {
    const CharSize size = SizeOfChar(static_cast<unsigned char>(text[at]));
    at += size.bytes;
    units += size.units;
  }
  return units;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when `text` has the shape of a decimal number: blanks, an optional sign, digits with at
// most one point (at least one digit), an optional exponent, blanks.
bool LooksNumeric(std::string_view text) {
  size_t at = 0;
  auto skip_blanks = [&] {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  };
  auto skip_digits = [&] {
    const size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at - start;
  };
  skip_blanks();
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  size_t digits = skip_digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    digits += skip_digits();
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (skip_digits() == 0) return false;
  }
  skip_blanks();
  return at == text.size();
}

// The numeric value of `part`, or nullopt when it is no number.
std::optional<double> ReadNumber(std::string_view part) {
  if (!LooksNumeric(part)) return std::nullopt;
  size_t first = part.find_first_not_of(" \t");
  if (part[first] == '+') ++first;
  const size_t end = part.find_last_not_of(" \t") + 1;
  double value = 0;
  const auto result = std::from_chars(part.data() + first, part.data() + end, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small rounds to nothing, too large overflows whatever the sign.
    const bool tiny = part.find("e-") != std::string_view::npos ||
                      part.find("E-") != std::string_view::npos;
    return tiny ? 0.0 : HUGE_VAL;
  }
  return value;
}

// The nearest whole number as a 16-bit integer, ties to even; overflow beyond its range.
int16_t ToInteger16(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
    throw ComError(kErrOverflow, "", "Overflow");
  }
  return static_cast<int16_t>(rounded);
}

}  // namespace

std::string NextSuffixStatement(std::string_view column, std::string_view prefix,
                                std::string_view table, bool user_tables_only) {
  std::string statement = "SELECT ";
  statement.append(column).append(" FROM ").append(table).append(" WHERE ");
  statement.append(column).append(" LIKE '");
  for (char c : prefix) {
    statement += c;
    if (c == '\'') statement += '\'';
  }
  statement += "%'";
  if (user_tables_only) statement += " AND xtype='U'";
  return statement;
}

std::string_view SuffixAfterPrefix(std::string_view value, std::string_view prefix) {
  const size_t wanted = Utf16Units(prefix);
  size_t units = 0;
  size_t at = 0;
  while (units < wanted && at < value.size()) {
    const CharSize size = SizeOfChar(static_cast<unsigned char>(value[at]));
    at += size.bytes;
    units += size.units;
  }
  // A count that splits a character leaves half of it in front: no number can start there.
  if (at >= value.size() || units > wanted) return {};
  return value.substr(at);
}

int32_t NextSuffixFromValues(std::span<const std::optional<std::string>> values,
                             std::string_view prefix) {
  if (values.empty()) return 1;
  int32_t largest = 0;
  for (const std::optional<std::string>& value : values) {
    if (!value) throw ComError(kErrInvalidUseOfNull, "", "Invalid use of Null");
    const std::optional<double> number = ReadNumber(SuffixAfterPrefix(*value, prefix));
    if (!number) continue;
    const int32_t converted = ToInteger16(*number);
    if (converted > largest) largest = converted;
  }
  return largest + 1;
}

}  // namespace velmora::schema
