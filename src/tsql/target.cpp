/*
 * Builds each session's target; every one is the embedded SQLite target.
 */
#include "tsql/target.h"

#include "tsql/sqlite/sqlite_target.h"

namespace velmora::tsql {

Target MakeTarget(const std::string& source, const SessionOptions& options) {
  return MakeSqliteTarget(source, options);
}

}  // namespace velmora::tsql
