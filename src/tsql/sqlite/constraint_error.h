// SQLite's constraint failures told as the server tells them: the constraint or index by name,
// the table as 'dbo.T' (or 'database.dbo.T' for NULLs), and the duplicate key value.
#ifndef VELMORA_TSQL_SQLITE_CONSTRAINT_ERROR_H_
#define VELMORA_TSQL_SQLITE_CONSTRAINT_ERROR_H_

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "tsql/catalog/catalog.h"
#include "tsql/error.h"

namespace velmora::tsql {

class StorageBackend;

// Names the storage target over `db` whose catalogue ConstraintError reads (null: forgets it).
void SetConstraintCatalog(sqlite3* db, StorageBackend* backend);

// The server's name of the database `schema` of `db` is in: the database file's name without
// its folder and extension ("hr" for /data/hr.db), "tempdb" for temp tables.
std::string DatabaseName(sqlite3* db, std::string_view schema);

// 515 for a NULL written to `column` of `table` (in `schema`) by an INSERT or an UPDATE.
Error NullNotAllowedError(sqlite3* db, std::string_view schema, std::string_view table,
                          std::string_view column, bool update);

// The message of a duplicate key of the UNIQUE or PRIMARY KEY constraint `name` (2627), or of
// the unique index `name` (2601), on `table`, up to where the duplicate value would follow.
std::string DuplicateKeyMessage(std::string_view kind, std::string_view name, std::string_view table);
std::string DuplicateIndexKeyMessage(std::string_view name, std::string_view table);

// SQL giving a key's value as the server shows it in a duplicate-key message, from the
// columns `columns` of `table` read through `row` ("NEW." or ""): "1, <NULL>".
std::string KeyValueSql(const TableInfo& table, const std::vector<std::string>& columns,
                        std::string_view row);

// The server's error for the constraint failure `code` SQLite reported while stepping
// `statement` on `db`: 515, 2627 (PRIMARY KEY, UNIQUE KEY) or 2601 (unique index). For a
// duplicate key, the statement is run once more under a savepoint that is rolled back, with
// a check that names the first duplicate key value. `statement` may be null (no value then).
Error ConstraintError(sqlite3* db, sqlite3_stmt* statement, int code);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_SQLITE_CONSTRAINT_ERROR_H_
