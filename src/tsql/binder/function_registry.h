#ifndef VELMORA_TSQL_BINDER_FUNCTION_REGISTRY_H_
#define VELMORA_TSQL_BINDER_FUNCTION_REGISTRY_H_
// The built-in functions, one entry each: the binder reads an entry's arity and typing rules,
// each printer its target's spelling. Adding a function is adding its entry, plus a helper on a
// target that has no equivalent of its own (the SQLite helpers are the v_* functions).

#include <span>
#include <string_view>

namespace velmora::tsql {

// The type of a call, and the conversions its arguments undergo to reach it.
enum class ResultRule {
  kFirstKnown,         // the first argument's type, else the second's; the second converts to it
  kHighestPrecedence,  // the argument type of highest precedence; every argument converts to it
  kArgument,           // the first argument's type
  kSum,                // the first argument's type, bit, tinyint and smallint widened to int
  kInt,
  kDateTime,
  kUniqueIdentifier,
  kName,               // nvarchar(128), an object's name
};

// The arguments written as text before the call (a GUID, number or date converts as the server
// writes it).
enum class TextArguments { kNone, kFirst, kAll };

// How an aggregate compares its argument's values, which decides the collation it applies.
enum class Comparing { kNone, kEquality, kOrdering };

// A target's spelling of a call is a template: $1 to $9 stand for the arguments, $* for all of
// them separated by ", " (or "*" for COUNT(*)), $D for "DISTINCT " when the call has it, and $S
// for the scale of the call's type. PostgreSQL spellings also take $T for the call's type, $C for
// the clause applying the text collation, $V for the schema of the engine's own objects and $W for
// the first argument converted to datetime as the server converts it.
struct FunctionInfo {
  std::string_view name;  // lower case
  int min_args = 0;
  int max_args = 0;
  ResultRule result = ResultRule::kArgument;
  TextArguments text_arguments = TextArguments::kNone;
  bool aggregate = false;
  bool star = false;        // takes COUNT(*)
  Comparing compares = Comparing::kNone;
  bool folds_case = false;  // under the case-insensitive collation equal to its argument (LOWER)
  // SQLite: `sqlite_scaled` when the call's type is held as a scaled integer, `sqlite_integer`
  // when it is an integer type, `sqlite` otherwise (and when the variant is empty).
  std::string_view sqlite;
  std::string_view sqlite_scaled = {};
  std::string_view sqlite_integer = {};
  // PostgreSQL, chosen the same way.
  std::string_view postgres = {};
  std::string_view postgres_scaled = {};
  std::string_view postgres_integer = {};
};

// The entry for `name` (lower case), or nullptr when the engine has no such function.
const FunctionInfo* FindFunction(std::string_view name);
// Every entry.
std::span<const FunctionInfo> AllFunctions();

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_BINDER_FUNCTION_REGISTRY_H_
