#include "host/variant_errors.h"

#include <string>

#include "velmora/com_error.h"

namespace velmora::host {

void RaiseInvalidUseOfNull() {
  throw ComError(kErrInvalidUseOfNull, std::string(kRuntimeSource),
                 "Invalid use of Null: the value is missing (Null) where a value is required.");
}

void RaiseOverflow(std::string_view target) {
  throw ComError(kErrOverflow, std::string(kRuntimeSource),
                 "Overflow: the value is too large or too small for " + std::string(target) + ".");
}

void RaiseTypeMismatch(std::string_view what, std::string_view target) {
  throw ComError(kErrTypeMismatch, std::string(kRuntimeSource),
                 "Type mismatch: " + std::string(what) + " cannot be converted to " + std::string(target) + ".");
}

}  // namespace velmora::host
