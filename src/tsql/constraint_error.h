#pragma once
// SQLite's constraint failures told as the server tells them: the constraint or index by name,
// the table as 'dbo.T' (or 'database.dbo.T' for NULLs), and the duplicate key value.

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "tsql/error.h"

namespace tsql {

// The server's name of the database `schema` of `db` is in: the database file's name without
// its folder and extension ("hr" for /data/hr.db), "tempdb" for temp tables.
std::string DatabaseName(sqlite3* db, std::string_view schema);

// 515 for a NULL written to `column` of `table` (in `schema`) by an INSERT or an UPDATE.
Error NullNotAllowedError(sqlite3* db, std::string_view schema, std::string_view table,
                          std::string_view column, bool update);

// The server's error for the constraint failure `code` SQLite reported while stepping
// `statement` on `db`: 515, 2627 (PRIMARY KEY, UNIQUE KEY) or 2601 (unique index). For a
// duplicate key, the statement is run once more under a savepoint that is rolled back, with
// a check that names the first duplicate key value. `statement` may be null (no value then).
Error ConstraintError(sqlite3* db, sqlite3_stmt* statement, int code);

}  // namespace tsql
