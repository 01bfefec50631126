// The embedded target: a SQLite database file and the SQLite printer.
#ifndef VELMORA_TSQL_SQLITE_SQLITE_TARGET_H_
#define VELMORA_TSQL_SQLITE_SQLITE_TARGET_H_

#include <string>

#include "tsql/target.h"

namespace velmora::tsql {

const Printer& SqlitePrinter();
// Opens the database file `path` (see SqliteBackend).
Target MakeSqliteTarget(const std::string& path, const SessionOptions& options);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_SQLITE_SQLITE_TARGET_H_
