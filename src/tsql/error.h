// Errors of the engine, numbered and worded as the database server words them so that callers
// (the data access layer) can hand them on unchanged.
#ifndef VELMORA_TSQL_ERROR_H_
#define VELMORA_TSQL_ERROR_H_

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora::tsql {

// Error numbers callers can meet.
inline constexpr int kSyntaxError = 102;
inline constexpr int kSyntaxNearKeyword = 156;
inline constexpr int kInvalidColumn = 207;
inline constexpr int kInvalidObject = 208;
inline constexpr int kAmbiguousColumn = 209;
inline constexpr int kConversionFailed = 245;
inline constexpr int kSubqueryManyRows = 512;
inline constexpr int kNullNotAllowed = 515;
inline constexpr int kConstraintConflict = 547;
inline constexpr int kDuplicateKey = 2627;
inline constexpr int kDuplicateIndexKey = 2601;
inline constexpr int kDivideByZero = 8134;
inline constexpr int kNotInTransaction = 15002;
inline constexpr int kObjectExists = 2714;
inline constexpr int kCannotDropTable = 3701;
inline constexpr int kDropColumnBound = 4922;
inline constexpr int kIndexDependsOnColumn = 5074;
inline constexpr int kIndexExists = 1913;
inline constexpr int kObjectNotFound = 1088;
inline constexpr int kColumnNamesDiffer = 205;
inline constexpr int kArithmeticOverflow = 8115;
inline constexpr int kTruncation = 8152;
inline constexpr int kGuidConversion = 8169;
inline constexpr int kLockTimeout = 1222;
inline constexpr int kDeadlockVictim = 1205;
inline constexpr int kDateConversion = 241;
inline constexpr int kDateOutOfRange = 242;
inline constexpr int kEmptyStatement = -2147217908;  // the provider's "no command text" error
inline constexpr int kEngineError = 50000;            // anything the server has no number for

// One error: the server's number, its message, and the byte offset in the statement text where
// it was found (npos when it has no place).
class Error : public std::runtime_error {
 public:
  static constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

  Error(int number, const std::string& message, std::size_t position = kNoPosition)
      : std::runtime_error(message), number_(number), position_(position) {}

  int Number() const noexcept { return number_; }
  std::size_t Position() const noexcept { return position_; }

 private:
  int number_;
  std::size_t position_;
};

// Factories for the errors raised in more than one place.
Error SyntaxError(std::string_view near, std::size_t position);
Error InvalidObject(std::string_view name, std::size_t position = Error::kNoPosition);
Error InvalidColumn(std::string_view name, std::size_t position = Error::kNoPosition);
Error TruncationError();
Error GuidConversionError();
Error OverflowError(std::string_view type_name);
Error ConversionError(std::string_view value, std::string_view type_name);
// 242: a date read from text of type `from` whose parts, or whose value once rounded, fall
// outside what `to` (datetime, smalldatetime) holds.
Error DateOutOfRangeError(std::string_view from, std::string_view to);
Error DivideByZeroError();
// 512: a subquery used as a value gave more than one row.
Error SubqueryManyRowsError();
// 1222: a lock held elsewhere was not released within the lock timeout.
Error LockTimeoutError();
// 1205: the statement was chosen to end a deadlock.
Error DeadlockError();
// 5074 then 4922 in one message, as the server reports a column that objects depend on: `kind`
// "object" or "index", `object` its name, `action` "DROP COLUMN" or "ALTER COLUMN".
Error DependentColumnError(std::string_view kind, std::string_view object, std::string_view column,
                           std::string_view action);

// Errors travel through SQLite's function callbacks as text; these encode and decode them.
std::string EncodeError(int number, std::string_view message);
// Returns an error from SQLite's message: the encoded form if it is one, else kEngineError.
Error DecodeError(std::string_view sqlite_message);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_ERROR_H_
