// The one error type of the component: what COM would carry across its boundary.
#ifndef VELMORA_COM_ERROR_H_
#define VELMORA_COM_ERROR_H_

#include <cstdint>
#include <stdexcept>
#include <string>

namespace velmora {

// Error numbers that callers can meet, as the host's scripting runtime numbers them.
inline constexpr int32_t kErrInvalidProcedureCall = 5;  // what every guard and handler raises
inline constexpr int32_t kErrOverflow = 6;
inline constexpr int32_t kErrTypeMismatch = 13;
inline constexpr int32_t kErrInvalidUseOfNull = 94;
inline constexpr int32_t kErrCannotCreateObject = 429;
inline constexpr int32_t kErrNoSuchMember = 438;
inline constexpr int32_t kErrDuplicateKey = 457;
inline constexpr int32_t kErrOutOfMemory = 7;
inline constexpr int32_t kErrSubscriptOutOfRange = 9;
inline constexpr int32_t kErrInternal = 51;             // a fault inside the component itself
inline constexpr int32_t kErrPathFileAccess = 75;       // a file could not be read or written
inline constexpr int32_t kErrObjectNotSet = 91;         // a member called on no object
inline constexpr int32_t kErrWrongArgumentCount = 450;  // too few or too many arguments
inline constexpr int32_t kErrDatabase = -2147217900;  // a statement the database refused

// number, source and description, plus the database's own error number (as SQL Server numbers
// it) when the error came from a statement, else 0.
class ComError : public std::runtime_error {
 public:
  ComError(int32_t number, std::string source, std::string description, int32_t native_error = 0)
      : std::runtime_error(description),
        number_(number),
        source_(std::move(source)),
        description_(std::move(description)),
        native_error_(native_error) {}

  int32_t Number() const { return number_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }
  int32_t NativeError() const { return native_error_; }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
  int32_t native_error_;
};

}  // namespace velmora

#endif  // VELMORA_COM_ERROR_H_
