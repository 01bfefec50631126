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
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora::schema {

// The statement that lists the candidates; with `user_tables_only`, " AND xtype='U'" is
// appended (for sysobjects). A quote in `prefix` is doubled.
std::string NextSuffixStatement(std::string_view column, std::string_view prefix,
                                std::string_view table, bool user_tables_only);

// The next number given the candidates' values (nullopt for a Null). Throws ComError 94
// ("Invalid use of Null") for a Null and 6 ("Overflow") for a numeric part that does not fit a
// 16-bit integer; a part that is empty or not a number is skipped.
int32_t NextSuffixFromValues(std::span<const std::optional<std::string>> values,
                             std::string_view prefix);

// The part of `value` after as many characters as `prefix` has (characters counted as the host
// counts them: UTF-16 units). Empty when `value` is not longer, or when the count splits a
// character.
std::string_view SuffixAfterPrefix(std::string_view value, std::string_view prefix);

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_NEXT_SUFFIX_NUMBER_H_
