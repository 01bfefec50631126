/*
 * Both helpers always throw a ComError: the layer's own errors under kErrorSource, and database
 * errors under kErrDatabase with the caller's source.
 */
#include "ado/errors.h"

namespace velmora::ado {

void RaiseAdoError(int32_t number, std::string description) {
  throw ComError(number, std::string(kErrorSource), std::move(description));
}

void RaiseDatabaseError(std::string_view source, std::string message, int32_t native_error) {
  throw ComError(kErrDatabase, std::string(source), std::move(message), native_error);
}

}  // namespace velmora::ado
