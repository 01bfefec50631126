// Brings a database file written by an earlier version of the engine to the storage the engine
// reads today. The file's user_version records the storage format it holds.
#include "tsql/error.h"
#include "tsql/sqlite/sqlite_schema.h"
#include "tsql/sqlite/sqlite_statement.h"

namespace velmora::tsql {
namespace {

// 1: decimals of up to 18 digits and money held as scaled integers (they were doubles).
// 2: a second NULL in a unique key refused by triggers; dates rounded to what their types hold.
constexpr int kStorageFormat = 2;

std::int64_t StorageFormat(sqlite3* db, const std::string& schema) {
  SqliteStatement version(db, "PRAGMA " + QuoteIdentifier(schema) + ".user_version");
  return version.Step() ? version.Int(0) : 0;
}

// The declaration SQLite keeps for a column ("REAL", "INTEGER", "TEXT COLLATE VZH"...).
std::string DeclaredType(sqlite3* db, const std::string& schema, const std::string& table,
                         const std::string& column) {
  SqliteStatement declared(db, "SELECT type FROM pragma_table_info(?1, ?2) WHERE name = ?3");
  declared.Bind(1, table);
  declared.Bind(2, schema);
  declared.Bind(3, column);
  return declared.Step() ? declared.Text(0) : std::string();
}

}  // namespace

void SqliteSchema::UpgradeStorage(const std::string& schema) {
  sqlite3* db = db_;
  if (StorageFormat(db, schema) >= kStorageFormat) return;
  std::string quoted = QuoteIdentifier(schema);
  std::vector<std::string> names;
  {
    SqliteStatement tables(db, "SELECT name FROM " + quoted + ".__vm_objects WHERE rtrim(xtype) = 'U'");
    while (tables.Step()) names.push_back(tables.Text(0));
  }
  Catalog catalog(backend_, schema);
  ExecuteSql(db, "SAVEPOINT __vm_upgrade");
  try {
    for (const std::string& name : names) {
      std::optional<TableInfo> table = catalog.FindTable(name);
      if (!table) continue;
      // A column held as doubles is read back as a decimal of 38 digits at its scale, the
      // representation of a double, and written as the scaled integer of its type.
      TableInfo before = *table;
      bool rebuild = false;
      for (ColumnInfo& column : before.columns) {
        if (IsScaled(column.type) && DeclaredType(db, schema, table->name, column.name) == "REAL") {
          column.type = WithParameters(TypeId::kDecimal, 38, column.type.scale);
          rebuild = true;
        }
      }
      if (rebuild) {
        RebuildTable(before, *table, catalog);
      } else {
        // Foreign-key triggers in today's form (their errors name the database).
        DropTriggersOf(*table, catalog);
        CreateTriggersOf(*table, catalog);
      }
      RoundStoredDates(*table);
      CreateNullKeyTriggersOf(*table, catalog);
    }
    ExecuteSql(db, "PRAGMA " + quoted + ".user_version = " + std::to_string(kStorageFormat));
    ExecuteSql(db, "RELEASE __vm_upgrade");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK TO __vm_upgrade; RELEASE __vm_upgrade", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace velmora::tsql
