#pragma once
// Converting a Value to another server type, with the server's errors.

#include "tsql/sql_type.h"
#include "tsql/value.h"

namespace tsql {

// Returns `value` as type `to`, in the engine's stored representation (see conversion.h).
// A decimal or money `value` comes as text or a double, never in its scaled stored form.
// Throws Error (245, 8114, 8115, 8152, 8169, 241, 242, 529) when it does not convert.
Value ConvertValue(const Value& value, const SqlType& to, ConversionMode mode);

}  // namespace tsql
