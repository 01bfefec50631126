// Dates a file holds from before datetime values were rounded on the way in: kept to the
// millisecond as written ('...45.562'), and smalldatetime values with their seconds. Rounded
// once to what the types hold, so that they compare equal to the same value written today.
#include "tsql/error.h"
#include "tsql/sqlite/sqlite_schema.h"
#include "tsql/sqlite/sqlite_statement.h"
#include "tsql/types/number_representation.h"

namespace velmora::tsql {

void SqliteSchema::RoundStoredDates(const TableInfo& table) {
  sqlite3* db = db_;
  std::string target = QuoteIdentifier(table.schema) + "." + QuoteIdentifier(table.name);
  for (const ColumnInfo& column : table.columns) {
    if (!IsDateTime(column.type.id)) continue;
    std::string quoted = QuoteIdentifier(column.name);
    // The last value of each type's range stays in it instead of rounding past its end.
    bool small = column.type.id == TypeId::kSmallDateTime;
    std::string last = small ? "'2079-06-06 23:59:00.000'" : "'9999-12-31 23:59:59.997'";
    std::string rounded = "CASE WHEN " + quoted + " > " + last + " THEN " + last + " ELSE " +
                          ConversionCall(quoted, column.type, column.type, ConversionMode::kStore) + " END";
    // A value that rounds onto another's in a unique key, or that a trigger refuses, leaves its
    // column as it was rather than the file unopened.
    ExecuteSql(db, "SAVEPOINT \"__vm_dates\"");
    try {
      ExecuteSql(db, "UPDATE " + target + " SET " + quoted + " = " + rounded + " WHERE " + quoted +
                         " <> " + rounded);
      ExecuteSql(db, "RELEASE \"__vm_dates\"");
    } catch (const Error&) {
      ExecuteSql(db, "ROLLBACK TO \"__vm_dates\"; RELEASE \"__vm_dates\"");
    }
  }
}

}  // namespace velmora::tsql
