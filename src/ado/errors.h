// Error numbers and helpers of the data-access layer. Numbers are the ones the host's data
// access library reports, so that callers comparing them keep working.
#ifndef VELMORA_ADO_ERRORS_H_
#define VELMORA_ADO_ERRORS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "velmora/com_error.h"

namespace velmora::ado {

// Reading a field while the cursor stands before the first or after the last row.
inline constexpr int32_t kErrNoCurrentRecord = -2146825267;
// A field or parameter asked for by a name or position that does not exist.
inline constexpr int32_t kErrItemNotFound = -2146825023;
// An operation on a closed connection or recordset.
inline constexpr int32_t kErrObjectClosed = -2146824584;
// A connection string the layer cannot use (no provider, unknown provider, missing file).
inline constexpr int32_t kErrProviderNotFound = -2146824582;
// A value of the wrong kind for a property or argument.
inline constexpr int32_t kErrInvalidArgument = -2146825287;

inline constexpr std::string_view kErrorSource = "Velmora.Data";

// A ComError raised by this layer itself (not by a database).
[[noreturn]] void RaiseAdoError(int32_t number, std::string description);
// A statement or session error reported by a database: number kErrDatabase, the database's
// message as description, `native_error` as the database numbers it (0 when unknown).
[[noreturn]] void RaiseDatabaseError(std::string_view source, std::string message, int32_t native_error = 0);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_ERRORS_H_
