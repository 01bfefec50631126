#include "tsql/binder/function_registry.h"

#include <array>

namespace velmora::tsql {
namespace {

using enum ResultRule;

constexpr std::array kFunctions = {
    FunctionInfo{.name = "isnull", .min_args = 2, .max_args = 2, .result = kFirstKnown, .sqlite = "ifnull($*)"},
    FunctionInfo{.name = "coalesce", .min_args = 2, .max_args = 64, .result = kHighestPrecedence,
                 .sqlite = "coalesce($*)"},
    FunctionInfo{.name = "nullif", .min_args = 2, .max_args = 2, .result = kFirstKnown, .sqlite = "nullif($*)"},
    FunctionInfo{.name = "count", .min_args = 0, .max_args = 1, .result = kInt, .aggregate = true, .star = true,
                 .compares = Comparing::kEquality, .sqlite = "count($D$*)"},
    FunctionInfo{.name = "sum", .min_args = 1, .max_args = 1, .result = kSum, .aggregate = true,
                 .compares = Comparing::kOrdering, .sqlite = "sum($D$1)"},
    // The mean of integers is truncated, that of scaled values rounded to their places.
    FunctionInfo{.name = "avg", .min_args = 1, .max_args = 1, .result = kArgument, .aggregate = true,
                 .sqlite = "avg($D$1)", .sqlite_scaled = "CAST(round(avg($D$1)) AS INTEGER)",
                 .sqlite_integer = "CAST(avg($D$1) AS INTEGER)"},
    FunctionInfo{.name = "max", .min_args = 1, .max_args = 1, .result = kArgument, .aggregate = true,
                 .compares = Comparing::kOrdering, .sqlite = "max($D$1)"},
    FunctionInfo{.name = "min", .min_args = 1, .max_args = 1, .result = kArgument, .aggregate = true,
                 .compares = Comparing::kOrdering, .sqlite = "min($D$1)"},
    FunctionInfo{.name = "len", .min_args = 1, .max_args = 1, .result = kInt,
                 .text_arguments = TextArguments::kFirst, .sqlite = "v_len($1)"},
    FunctionInfo{.name = "lower", .min_args = 1, .max_args = 1, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .folds_case = true, .sqlite = "v_lower($1)"},
    FunctionInfo{.name = "upper", .min_args = 1, .max_args = 1, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "v_upper($1)"},
    // The server trims blanks only.
    FunctionInfo{.name = "ltrim", .min_args = 1, .max_args = 1, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "ltrim($1, ' ')"},
    FunctionInfo{.name = "rtrim", .min_args = 1, .max_args = 1, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "rtrim($1, ' ')"},
    FunctionInfo{.name = "replace", .min_args = 3, .max_args = 3, .result = kArgument,
                 .text_arguments = TextArguments::kAll, .sqlite = "v_replace($*)"},
    FunctionInfo{.name = "substring", .min_args = 3, .max_args = 3, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "substr($*)"},
    FunctionInfo{.name = "left", .min_args = 2, .max_args = 2, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "substr($1, 1, $2)"},
    FunctionInfo{.name = "right", .min_args = 2, .max_args = 2, .result = kArgument,
                 .text_arguments = TextArguments::kFirst, .sqlite = "substr($1, -($2))"},
    // Found without regard to case, as under the collation.
    FunctionInfo{.name = "charindex", .min_args = 2, .max_args = 2, .result = kInt,
                 .sqlite = "instr(v_lower($2), v_lower($1))"},
    FunctionInfo{.name = "getdate", .min_args = 0, .max_args = 0, .result = kDateTime, .sqlite = "v_getdate()"},
    FunctionInfo{.name = "newid", .min_args = 0, .max_args = 0, .result = kUniqueIdentifier, .sqlite = "v_newid()"},
    FunctionInfo{.name = "object_name", .min_args = 1, .max_args = 1, .result = kName,
                 .sqlite = "(SELECT name FROM main.__vm_objects WHERE id = $1)"},
    FunctionInfo{.name = "object_id", .min_args = 1, .max_args = 1, .result = kInt,
                 .sqlite = "(SELECT id FROM main.__vm_objects WHERE name = $1)"},
    FunctionInfo{.name = "abs", .min_args = 1, .max_args = 1, .result = kArgument, .sqlite = "abs($*)"},
    FunctionInfo{.name = "round", .min_args = 2, .max_args = 2, .result = kArgument, .sqlite = "round($*)",
                 .sqlite_scaled = "v_sround($1, $S, $2)"},
    FunctionInfo{.name = "year", .min_args = 1, .max_args = 1, .result = kInt,
                 .sqlite = "CAST(strftime('%Y', $1) AS INTEGER)"},
    FunctionInfo{.name = "month", .min_args = 1, .max_args = 1, .result = kInt,
                 .sqlite = "CAST(strftime('%m', $1) AS INTEGER)"},
    FunctionInfo{.name = "day", .min_args = 1, .max_args = 1, .result = kInt,
                 .sqlite = "CAST(strftime('%d', $1) AS INTEGER)"},
    FunctionInfo{.name = "datalength", .min_args = 1, .max_args = 1, .result = kInt,
                 .sqlite = "length(CAST($1 AS BLOB))"},
};

}  // namespace

const FunctionInfo* FindFunction(std::string_view name) {
  for (const FunctionInfo& info : kFunctions) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

std::span<const FunctionInfo> AllFunctions() { return kFunctions; }

}  // namespace velmora::tsql
