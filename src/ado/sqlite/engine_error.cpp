#include "ado/sqlite/engine_error.h"

#include "ado/errors.h"
#include "ado/sqlite/sqlite_provider.h"

namespace velmora::ado {

void RaiseEngineError(const tsql::Error& error) {
  RaiseDatabaseError(kSqliteProviderName, error.what(), error.Number());
}

}  // namespace velmora::ado
