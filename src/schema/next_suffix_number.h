// NextSuffixNumber: the next free number for names made of a prefix and a number
// ("HRMS_UserTable_" 12, "HRMS_UserField_" 40, "字段" 3).
//
// The statement "SELECT col FROM table WHERE col LIKE 'prefix%'" returns the candidate names
// (LIKE's "_" matches any character, so names that only look alike come back too). Of each name,
// the part after as many characters as the prefix has is read as a number; the largest, rounded
// to a 16-bit integer, plus 1 is the answer. No candidate gives 1.
#ifndef VELMORA_SCHEMA_NEXT_SUFFIX_NUMBER_H_
#define VELMORA_SCHEMA_NEXT_SUFFIX_NUMBER_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "velmora/variant.h"

namespace velmora::ado {
class Connection;
}

namespace velmora::schema {

// Runs the candidate statement on `connection` and returns the next number. Errors are not
// handled: the database's error for a failing statement, 94 for a Null name, 6 for a numeric
// part beyond the 16-bit range.
int32_t NextSuffixNumber(ado::Connection& connection, std::string_view column, std::string_view prefix,
                         std::string_view table, bool user_tables_only);

// The statement that lists the candidates; with `user_tables_only`, " AND xtype='U'" is
// appended (for sysobjects). A quote in `prefix` is doubled.
std::string NextSuffixStatement(std::string_view column, std::string_view prefix,
                                std::string_view table, bool user_tables_only);

// The next number given the candidates' values as the statement returned them. Each value is
// read as text (a Null raises 94); a part that is empty or no number is skipped; a numeric part
// converts as CInt does (nearest whole number, ties to even; 6 "Overflow" beyond 16 bits).
int32_t NextSuffixFromValues(std::span<const Variant> values, std::string_view prefix);

// The part of `value` after as many characters as `prefix` has (characters counted as the host
// counts them: UTF-16 units). Empty when `value` is not longer, or when the count splits a
// character.
std::string_view SuffixAfterPrefix(std::string_view value, std::string_view prefix);

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_NEXT_SUFFIX_NUMBER_H_
