// The engine's SQL functions and collation, registered on every SQLite connection it opens.
//   v_cvt(x, from, to, length, precision, scale, mode[, from_scale])  conversion with the
//       server's errors; from_scale is a decimal source's scale
//   v_like(x, pattern[, escape])  LIKE under the collation
//   v_lower, v_upper, v_len, v_replace, v_getdate, v_newid, v_raise(number, message)
//   v_divisor(x)  x, or error 8134 when x is zero
//   v_database(schema)  the server's name of the database holding `schema`
//   v_servername()  the local server's name: the host's name
// Type arguments are TypeId numbers; mode is a ConversionMode number.
#ifndef VELMORA_TSQL_SQLITE_SQLITE_FUNCTIONS_H_
#define VELMORA_TSQL_SQLITE_SQLITE_FUNCTIONS_H_

#include <sqlite3.h>

#include "tsql/types/collation.h"
#include "tsql/types/value.h"

namespace velmora::tsql {

// Registers the functions and the collation, which must outlive the connection. With `destroy`,
// the connection owns the collation: SQLite calls destroy(&collation) when it closes.
void RegisterEngineFunctions(sqlite3* db, const Collation& collation, void (*destroy)(void*) = nullptr);
// Registers CompareGuids as the collation kGuidCollationName on `db`.
void RegisterGuidCollation(sqlite3* db);

// A SQLite value read as the server type `type` (kUnknown: by its storage class).
Value ValueFromSqlite(sqlite3_value* value, TypeId type);
Value ColumnValue(sqlite3_stmt* statement, int column, TypeId type);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_SQLITE_SQLITE_FUNCTIONS_H_
