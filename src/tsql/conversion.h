#pragma once
// Conversions between the server's types on values as the engine stores them in SQLite:
// integers as INTEGER, decimals of up to 18 digits and money as INTEGER counts of 10^-scale,
// wider decimals and floats as REAL, text as UTF-8 TEXT, datetime as TEXT
// 'yyyy-mm-dd hh:mm:ss.mmm', uniqueidentifier as 36 upper-case characters without braces.
// Each function throws tsql::Error with the server's number when the value does not convert.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tsql/sql_type.h"

namespace tsql {

// A GUID in any accepted text form (braced or not, any case, trailing blanks) in canonical
// form; nullopt when the text is not a GUID.
std::optional<std::string> CanonicalGuid(std::string_view text);
std::string NewGuid();

// Text to the stored datetime form; '' is 1900-01-01. nullopt when not a date.
std::optional<std::string> ParseDateTime(std::string_view text);
// Days since 1900-01-01 (with a fraction for the time) to the stored datetime form.
std::string DateTimeFromDays(double days);
// The stored datetime form as CONVERT(nvarchar, d) writes it: "Jan  1 1900 12:00AM".
std::string DateTimeToDefaultText(std::string_view stored);
std::string CurrentDateTime();

// Text that holds an integer (blanks around it allowed); nullopt otherwise.
std::optional<std::int64_t> ParseInteger(std::string_view text);
// Text that holds a number (integer, decimal, or with exponent); nullopt otherwise.
std::optional<double> ParseNumber(std::string_view text);

// Number to text as the server writes it for the type: decimal and money with their scale
// (rounded half away from zero from the digits a stored double keeps), float short.
std::string FormatNumber(double value, const SqlType& type);

// Character count of UTF-8 text.
std::size_t Utf8Length(std::string_view text);
// The first `count` characters of UTF-8 text.
std::string Utf8Prefix(std::string_view text, std::size_t count);

}  // namespace tsql
