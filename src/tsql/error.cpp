#include "tsql/error.h"

#include <charconv>

namespace velmora::tsql {
namespace {
constexpr std::string_view kErrorTag = "\x01tsql:";
}

Error SyntaxError(std::string_view near, std::size_t position) {
  return Error(kSyntaxError, "Incorrect syntax near '" + std::string(near) + "'.", position);
}

Error InvalidObject(std::string_view name, std::size_t position) {
  return Error(kInvalidObject, "Invalid object name '" + std::string(name) + "'.", position);
}

Error InvalidColumn(std::string_view name, std::size_t position) {
  return Error(kInvalidColumn, "Invalid column name '" + std::string(name) + "'.", position);
}

Error TruncationError() {
  return Error(kTruncation, "String or binary data would be truncated.");
}

Error GuidConversionError() {
  return Error(kGuidConversion,
               "Conversion failed when converting from a character string to uniqueidentifier.");
}

Error OverflowError(std::string_view type_name) {
  return Error(kArithmeticOverflow,
               "Arithmetic overflow error converting expression to data type " +
                   std::string(type_name) + ".");
}

Error ConversionError(std::string_view value, std::string_view type_name) {
  if (type_name == "datetime" || type_name == "smalldatetime") {
    return Error(kDateConversion,
                 "Conversion failed when converting date and/or time from character string.");
  }
  return Error(kConversionFailed, "Conversion failed when converting the nvarchar value '" +
                                      std::string(value) + "' to data type " +
                                      std::string(type_name) + ".");
}

Error DateOutOfRangeError(std::string_view from, std::string_view to) {
  return Error(kDateOutOfRange, "The conversion of a " + std::string(from) + " data type to a " +
                                    std::string(to) + " data type resulted in an out-of-range value.");
}

Error DivideByZeroError() { return Error(kDivideByZero, "Divide by zero error encountered."); }

Error SubqueryManyRowsError() {
  return Error(kSubqueryManyRows, "Subquery returned more than 1 value. This is not permitted when the subquery "
                                  "follows =, !=, <, <= , >, >= or when the subquery is used as an expression.");
}

Error LockTimeoutError() { return Error(kLockTimeout, "Lock request time out period exceeded."); }

Error DeadlockError() {
  return Error(kDeadlockVictim, "Transaction was deadlocked on lock resources with another process and has been "
                                "chosen as the deadlock victim. Rerun the transaction.");
}

Error DependentColumnError(std::string_view kind, std::string_view object, std::string_view column,
                           std::string_view action) {
  return Error(kIndexDependsOnColumn,
               "The " + std::string(kind) + " '" + std::string(object) + "' is dependent on column '" +
                   std::string(column) + "'. ALTER TABLE " + std::string(action) + " " +
                   std::string(column) + " failed because one or more objects access this column.");
}

std::string EncodeError(int number, std::string_view message) {
  return std::string(kErrorTag) + std::to_string(number) + ":" + std::string(message);
}

Error DecodeError(std::string_view sqlite_message) {
  auto at = sqlite_message.find(kErrorTag);
  if (at == std::string_view::npos) return Error(kEngineError, std::string(sqlite_message));
  std::string_view rest = sqlite_message.substr(at + kErrorTag.size());
  int number = kEngineError;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  if (ec != std::errc() || end == rest.data() + rest.size() || *end != ':') {
    return Error(kEngineError, std::string(sqlite_message));
  }
  return Error(number, std::string(end + 1, rest.data() + rest.size()));
}

}  // namespace velmora::tsql
