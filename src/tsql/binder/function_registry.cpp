/*
 * Holds the fixed table of built-in functions and offers a lookup by name and the whole list. Each
 * entry sets the function's argument-count range and how its result type is derived. It also marks
 * whether the function is an aggregate or accepts `*`, which arguments are converted to text
 * first, and what collation its comparisons need. Each entry carries SQL templates for SQLite and
 * PostgreSQL written with $ placeholders, some with separate scaled and integer variants. The
 * table is built at compile time and entries are handed out by pointer, so they stay valid for the
 * whole run.
 */
#include "tsql/binder/function_registry.h"

#include <array>

namespace velmora::tsql {
namespace {

using enum ResultRule;

// Names are stored lower-case and each appears once, since the lookup is exact and stops at the
// first match. Fields an entry leaves out take FunctionInfo's own defaults. BindFunction reads
// arguments by position under some rules, so each kFirstKnown entry takes exactly two arguments
// and each kArgument or kSum entry takes at least one. COUNT is the only entry accepting `*`;
// despite its min_args of 0, the binder refuses COUNT() with neither `*` nor an argument.
constexpr std::array kFunctions = {
    FunctionInfo{.name = "isnull", .min_args = 2, .max_args = 2, .result = kFirstKnown, .sqlite = "ifnull($*)",
                 .postgres = "coalesce($*)", .postgres_scaled = "CAST(coalesce($*) AS $T)"},
    FunctionInfo{.name = "coalesce", .min_args = 2, .max_args = 64, .result = kHighestPrecedence,
                 .sqlite = "coalesce($*)",
                 .postgres = "coalesce($*)", .postgres_scaled = "CAST(coalesce($*) AS $T)"},
    FunctionInfo{.name = "nullif", .min_args = 2, .max_args = 2, .result = kFirstKnown, .sqlite = "nullif($*)",
                 .postgres = "nullif($*)"},
    FunctionInfo{.name = "count", .min_args = 0, .max_args = 1, .result = kInt, .aggregate = true, .star = true,
                 .compares = Comparing::kEquality, .sqlite = "count($D$*)",
                 .postgres = "CAST(count($D$*) AS integer)"},
    FunctionInfo{.name = "sum", .min_args = 1, .max_args = 1, .result = kSum, .aggregate = true,
                 .compares = Comparing::kOrdering, .sqlite = "sum($D$1)",
                 .postgres = "CAST(sum($D$1) AS $T)"},
    // The mean of integers is truncated, that of scaled values rounded to their places.
    FunctionInfo{.name = "avg", .min_args = 1, .max_args = 1, .result = kArgument, .aggregate = true,
                 .sqlite = "avg($D$1)", .sqlite_scaled = "CAST(round(avg($D$1)) AS INTEGER)",
                 .sqlite_integer = "CAST(avg($D$1) AS INTEGER)",
                 .postgres = "avg($D$1)", .postgres_scaled = "CAST(round(avg($D$1), $S) AS $T)",
                 .postgres_integer = "CAST(trunc(avg($D$1)) AS $T)"},
    FunctionInfo{.name = "max", .min_args = 1, .max_args = 1, .result = kArgument, .aggregate = true,
                 .compares = Comparing::kOrdering, .sqlite = "max($D$1)",
                 .postgres = "max($D$1)"},
    FunctionInfo{.name = "min", .min_args = 1, .max_args = 1, .result = kArgument, .aggregate = true,
                 .compares = Comparing::kOrdering, .sqlite = "min($D$1)",
                 .postgres = "min($D$1)"},
    FunctionInfo{.name = "len", .min_args = 1, .max_args = 1, .result = kInt,
                 .text_arguments = TextArguments::kFirst, .sqlite = "v_len($1)",
                 .postgres = "length(rtrim($1, ' '))"},
    // Each character mapped on its own, as the server maps case: the C library's mapping of the
    // server's "C.utf8" collation (the ICU one maps "ß" to "SS").
    FunctionInfo{.name = "lower", .min_args = 1, .max_args = 1, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .folds_case = true, .sqlite = "v_lower($1)",
                 .postgres = "lower(($1) COLLATE \"C.utf8\")$C"},
    FunctionInfo{.name = "upper", .min_args = 1, .max_args = 1, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "v_upper($1)",
                 .postgres = "upper(($1) COLLATE \"C.utf8\")$C"},
    // The server trims blanks only.
    FunctionInfo{.name = "ltrim", .min_args = 1, .max_args = 1, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "ltrim($1, ' ')",
                 .postgres = "ltrim($1, ' ')"},
    FunctionInfo{.name = "rtrim", .min_args = 1, .max_args = 1, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "rtrim($1, ' ')",
                 .postgres = "rtrim($1, ' ')"},
    FunctionInfo{.name = "replace", .min_args = 3, .max_args = 3, .result = kArgument,
                 .text_arguments = TextArguments::kAll, .sqlite = "v_replace($*)",
                 .postgres = "CASE WHEN $2 = '' THEN $1 ELSE regexp_replace(($1) COLLATE \"und-x-icu\", "
                             "regexp_replace($2, '([^[:alnum:][:space:]])', '\\\\\\1', 'g'), "
                             "regexp_replace($3, '([\\\\&])', '\\\\\\1', 'g'), 'gi') END"},
    FunctionInfo{.name = "substring", .min_args = 3, .max_args = 3, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "substr($*)",
                 .postgres = "substr($1, CAST($2 AS integer), CAST($3 AS integer))"},
    FunctionInfo{.name = "left", .min_args = 2, .max_args = 2, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "substr($1, 1, $2)",
                 .postgres = "left($1, CAST($2 AS integer))"},
    FunctionInfo{.name = "right", .min_args = 2, .max_args = 2, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "substr($1, -($2))",
                 .postgres = "right($1, CAST($2 AS integer))"},
    // Found without regard to case, as under the collation.
    FunctionInfo{.name = "charindex", .min_args = 2, .max_args = 2, .result = kInt,
                 .sqlite = "instr(v_lower($2), v_lower($1))",
                 .postgres = "strpos(lower(CAST($2 AS text)$C) COLLATE \"C\", lower(CAST($1 AS text)$C) COLLATE \"C\")"},
    FunctionInfo{.name = "getdate", .min_args = 0, .max_args = 0, .result = kDateTime, .sqlite = "v_getdate()",
                 .postgres = "CAST(clock_timestamp() AS timestamp(3))"},
    FunctionInfo{.name = "newid", .min_args = 0, .max_args = 0, .result = kUniqueIdentifier, .sqlite = "v_newid()",
                 .postgres = "gen_random_uuid()"},
    FunctionInfo{.name = "object_name", .min_args = 1, .max_args = 1, .result = kName,
                 .sqlite = "(SELECT name FROM main.__vm_objects WHERE id = $1)",
                 // The catalogue's row under an alias of its own: an argument may read the caller's sysobjects.
                 .postgres = "(SELECT \"__vm_o\".\"name\" FROM $V.\"sysobjects\" AS \"__vm_o\" "
                             "WHERE \"__vm_o\".\"id\" = $1)"},
    FunctionInfo{.name = "object_id", .min_args = 1, .max_args = 1, .result = kInt,
                 .sqlite = "(SELECT id FROM main.__vm_objects WHERE name = $1)",
                 .postgres = "(SELECT \"__vm_o\".\"id\" FROM $V.\"sysobjects\" AS \"__vm_o\" "
                             "WHERE \"__vm_o\".\"name\" = CAST($1 AS text)$C)"},
    FunctionInfo{.name = "abs", .min_args = 1, .max_args = 1, .result = kArgument, .sqlite = "abs($*)",
                 .postgres = "abs($*)"},
    FunctionInfo{.name = "round", .min_args = 2, .max_args = 2, .result = kArgument, .sqlite = "round($*)",
                 .sqlite_scaled = "v_sround($1, $S, $2)",
                 .postgres = "CAST(round(CAST($1 AS numeric), CAST($2 AS integer)) AS $T)"},
    FunctionInfo{.name = "year", .min_args = 1, .max_args = 1, .result = kInt,
                 .sqlite = "CAST(strftime('%Y', $1) AS INTEGER)",
                 .postgres = "CAST(extract(year FROM $W) AS integer)"},
    FunctionInfo{.name = "month", .min_args = 1, .max_args = 1, .result = kInt,
                 .sqlite = "CAST(strftime('%m', $1) AS INTEGER)",
                 .postgres = "CAST(extract(month FROM $W) AS integer)"},
    FunctionInfo{.name = "day", .min_args = 1, .max_args = 1, .result = kInt,
                 .sqlite = "CAST(strftime('%d', $1) AS INTEGER)",
                 .postgres = "CAST(extract(day FROM $W) AS integer)"},
    FunctionInfo{.name = "datalength", .min_args = 1, .max_args = 1, .result = kInt,
                 .sqlite = "length(CAST($1 AS BLOB))",
                 .postgres = "octet_length(CAST($1 AS text))"},
};

}  // namespace

// A linear scan with exact, case-sensitive comparison, so `name` must already be lower-case.
// Returns a pointer into the static table, or nullptr for an unknown name, which BindFunction
// turns into error 195.
const FunctionInfo* FindFunction(std::string_view name) {
  for (const FunctionInfo& info : kFunctions) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

// The whole table as a read-only view in declaration order; it refers to static storage, so the
// span never dangles.
std::span<const FunctionInfo> AllFunctions() { return kFunctions; }

}  // namespace velmora::tsql
