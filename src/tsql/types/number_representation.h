// How SQLite holds the values of each type while it evaluates printed SQL, and the SQL pieces
// that move a value from one representation to another. Decimals of up to 18 digits and money
// are held as scaled integers (12.50 in a decimal(10,2) is 1250); every other number as itself.
#ifndef VELMORA_TSQL_TYPES_NUMBER_REPRESENTATION_H_
#define VELMORA_TSQL_TYPES_NUMBER_REPRESENTATION_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tsql/types/sql_type.h"

namespace velmora::tsql {

// Integer types and bit: values held as themselves, which a scaled value of scale 0 equals.
bool IsIntegral(const SqlType& type);

// "1" followed by `zeros` zeros.
std::string PowerOfTen(int zeros);

// A number literal written as the scaled integer of `scale` places ("12.5" at 2 is "1250");
// nullopt when the literal is not a number or the result does not fit 64 bits.
std::optional<std::string> ScaledLiteral(std::string_view number, int scale);

// The type operands compared with one another (both sides of a comparison, the value and items
// of IN, BETWEEN's three, a simple CASE's operand and WHEN values) are brought to when one of
// them is scaled: scaled at the largest scale when the others are scaled or integers, float when
// another number takes part; nullopt when each can be compared as it is held. kUnknown operands
// (NULL) take no part.
std::optional<SqlType> CommonComparisonType(const std::vector<SqlType>& operands);

// True when a value of `from` is held differently from a value of `to`: a scaled value at
// another scale, or a value going into or out of a scaled type.
bool HeldDifferently(const SqlType& from, const SqlType& to);

// The type of a column of UNION / UNION ALL whose terms give `a` and `b`.
SqlType CombinedColumnType(const SqlType& a, const SqlType& b);

// v_cvt's trailing arguments describing its source: for decimals and money the scale, and
// whether the value arrives scaled.
std::string ConversionSourceArguments(const SqlType& from);

// What follows the value in a v_cvt call converting a value of `from` to `to`, up to and with
// its closing parenthesis.
std::string ConversionArguments(const SqlType& from, const SqlType& to, ConversionMode mode);
// The v_cvt call converting `value_sql`, a value of `from`, to `to`.
std::string ConversionCall(std::string_view value_sql, const SqlType& from, const SqlType& to,
                           ConversionMode mode);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_TYPES_NUMBER_REPRESENTATION_H_
