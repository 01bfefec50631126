// How SQLite holds the values of each type while it evaluates printed SQL, and the SQL pieces
// that move a value from one representation to another. Decimals of up to 18 digits and money
// are held as scaled integers (12.50 in a decimal(10,2) is 1250); every other number as itself.
#ifndef VELMORA_TSQL_TYPES_NUMBER_REPRESENTATION_H_
#define VELMORA_TSQL_TYPES_NUMBER_REPRESENTATION_H_

#include <optional>
#include <string>
#include <string_view>

#include "tsql/types/sql_type.h"

namespace velmora::tsql {

// Integer types and bit: values held as themselves, which a scaled value of scale 0 equals.
bool IsIntegral(const SqlType& type);

// "1" followed by `zeros` zeros.
std::string PowerOfTen(int zeros);

// A number literal written as the scaled integer of `scale` places ("12.5" at 2 is "1250");
// nullopt when the literal is not a number or the result does not fit 64 bits.
std::optional<std::string> ScaledLiteral(std::string_view number, int scale);

// The type both sides of a comparison (or the items of IN, BETWEEN, a simple CASE) are
// brought to when one of them is scaled: a scaled type of the larger scale when every side is
// scaled or an integer, float when another number takes part; nullopt when nothing needs
// bringing.
std::optional<SqlType> ComparisonType(const SqlType& a, const SqlType& b);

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
