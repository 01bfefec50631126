// Converting a Value to another server type, with the server's errors.
#ifndef VELMORA_TSQL_TYPES_VALUE_CONVERSION_H_
#define VELMORA_TSQL_TYPES_VALUE_CONVERSION_H_

#include "tsql/types/sql_type.h"
#include "tsql/types/value.h"

namespace velmora::tsql {

// Returns `value` as type `to`, in the engine's stored representation (see conversion.h).
// A decimal or money `value` comes as text or a double, never in its scaled stored form.
// Throws Error (245, 8114, 8115, 8152, 8169, 241, 242, 529) when it does not convert.
Value ConvertValue(const Value& value, const SqlType& to, ConversionMode mode);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_TYPES_VALUE_CONVERSION_H_
