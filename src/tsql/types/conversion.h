// Conversions between the server's types on values as the engine stores them in SQLite:
// integers as INTEGER, decimals of up to 18 digits and money as INTEGER counts of 10^-scale,
// wider decimals and floats as REAL, text as UTF-8 TEXT, datetime as TEXT
// 'yyyy-mm-dd hh:mm:ss.mmm', uniqueidentifier as 36 upper-case characters without braces.
// Each function throws tsql::Error with the server's number when the value does not convert.
#ifndef VELMORA_TSQL_TYPES_CONVERSION_H_
#define VELMORA_TSQL_TYPES_CONVERSION_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tsql/types/sql_type.h"

namespace velmora::tsql {

// Blanks (space, tab, CR, LF...) removed at both ends.
std::string_view TrimBlanks(std::string_view text);

// A GUID in any accepted text form in canonical form: 36 characters in any case, or an opening
// brace and 36 characters; whatever follows them is ignored, as the server ignores it. nullopt
// when the text is not a GUID.
std::optional<std::string> CanonicalGuid(std::string_view text);
std::string NewGuid();

// Text that holds an integer (blanks around it allowed); nullopt otherwise.
std::optional<std::int64_t> ParseInteger(std::string_view text);
// Text that holds a number (integer, decimal, or with exponent); nullopt otherwise.
std::optional<double> ParseNumber(std::string_view text);

// Text going into money with its currency symbol (one, before or after a sign) and the commas
// between the digits of its whole part taken out: "$1,000.50" is "1000.50". What remains still
// has to be read as a number; nullopt when the symbol is not a currency symbol.
std::optional<std::string> MoneyDigits(std::string_view text);

// Number to text as the server writes it for the type: decimal and money with their scale
// (rounded half away from zero from the digits a stored double keeps), float short.
std::string FormatNumber(double value, const SqlType& type);

// Character count of UTF-8 text.
std::size_t Utf8Length(std::string_view text);
// The first `count` characters of UTF-8 text.
std::string Utf8Prefix(std::string_view text, std::size_t count);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_TYPES_CONVERSION_H_
