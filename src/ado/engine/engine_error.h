// Engine errors as the data-access layer reports them: a ComError with the server's number as
// native error, its message as description and the provider's name as source.
#ifndef VELMORA_ADO_ENGINE_ENGINE_ERROR_H_
#define VELMORA_ADO_ENGINE_ENGINE_ERROR_H_

#include <string_view>

#include "tsql/error.h"

namespace velmora::ado {

[[noreturn]] void RaiseEngineError(std::string_view source, const tsql::Error& error);

// Runs `work`, turning an engine error it throws into the layer's ComError from `source`.
template <typename Work>
decltype(auto) WithEngineErrors(std::string_view source, Work&& work) {
  try {
    return work();
  } catch (const tsql::Error& error) {
    RaiseEngineError(source, error);
  }
}

}  // namespace velmora::ado

#endif  // VELMORA_ADO_ENGINE_ENGINE_ERROR_H_
