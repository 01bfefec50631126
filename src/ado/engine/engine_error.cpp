#include "ado/engine/engine_error.h"

#include "ado/errors.h"

namespace velmora::ado {

void RaiseEngineError(std::string_view source, const tsql::Error& error) {
  RaiseDatabaseError(source, error.what(), error.Number());
}

}  // namespace velmora::ado
