// Engine errors as the data-access layer reports them: a ComError with the server's number as
// native error and its message as description.
#ifndef VELMORA_ADO_SQLITE_ENGINE_ERROR_H_
#define VELMORA_ADO_SQLITE_ENGINE_ERROR_H_

#include "tsql/error.h"

namespace velmora::ado {

[[noreturn]] void RaiseEngineError(const tsql::Error& error);

// Runs `work`, turning an engine error it throws into the layer's ComError.
template <typename Work>
decltype(auto) WithEngineErrors(Work&& work) {
  try {
    return work();
  } catch (const tsql::Error& error) {
    RaiseEngineError(error);
  }
}

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SQLITE_ENGINE_ERROR_H_
