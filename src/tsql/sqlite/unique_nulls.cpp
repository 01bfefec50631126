// NULL in a unique key. The server takes NULLs in a UNIQUE constraint's or a unique index's
// key as equal values, so a key admits one NULL (one (1, NULL) of two columns); SQLite's own
// unique index admits any number. Triggers refuse the second, only for keys with a nullable
// column and only when the new key holds a NULL, so that other writes pay nothing for them.
#include "tsql/error.h"
#include "tsql/sqlite/constraint_error.h"
#include "tsql/sqlite/sqlite_schema.h"
#include "tsql/sqlite/sqlite_statement.h"

namespace velmora::tsql {
namespace {

// A key that can hold NULL: its triggers' name stem, columns and duplicate-key message.
struct NullableKey {
  // Name stem shared by the key's two triggers: "_ins" and "_upd" are appended. The stem carries
  // the constraint's or index's id, so DropNullKeyTriggers can rebuild it from the id alone.
  std::string trigger;
  std::vector<std::string> columns;
  // Error number the triggers raise: kDuplicateKey for a UNIQUE constraint, kDuplicateIndexKey for
  // a unique index.
  int number = kDuplicateKey;
  std::string message;
};

// A listed name that matches no column of the table counts as not nullable.
bool AnyNullable(const TableInfo& table, const std::vector<std::string>& columns) {
  for (const std::string& name : columns) {
    const ColumnInfo* column = table.FindColumn(name);
    if (column && column->nullable) return true;
  }
  return false;
}

// Keeps the order of `colids`, so the key reads in index order; an id that matches no column is
// skipped.
std::vector<std::string> ColumnNames(const TableInfo& table, const std::vector<int>& colids) {
  std::vector<std::string> names;
  for (int colid : colids) {
    for (const ColumnInfo& column : table.columns) {
      if (column.colid == colid) names.push_back(column.name);
    }
  }
  return names;
}

// Nothing for objects other than UQ constraints, or for a key whose columns are all NOT NULL,
// since such a key can never hold the NULL these triggers guard.
std::optional<NullableKey> UniqueConstraintKey(const TableInfo& table, const ObjectInfo& object) {
  std::vector<std::string> columns = SplitColumnList(object.definition);
  if (object.xtype != "UQ" || !AnyNullable(table, columns)) return std::nullopt;
  return NullableKey{"__vm_uq_" + std::to_string(object.id), std::move(columns), kDuplicateKey,
                     DuplicateKeyMessage("UNIQUE KEY", object.name, table.name)};
}

std::optional<NullableKey> UniqueIndexKey(const TableInfo& table, const IndexInfo& index) {
  std::vector<std::string> columns = ColumnNames(table, index.colids);
  if (!index.unique || !AnyNullable(table, columns)) return std::nullopt;
  return NullableKey{"__vm_ux_" + std::to_string(index.id), std::move(columns), kDuplicateIndexKey,
                     DuplicateIndexKeyMessage(index.name, table.name)};
}

std::string DropTriggers(const TableInfo& table, const std::string& stem) {
  std::string sql;
  for (const char* suffix : {"_ins", "_upd"}) {
    sql += "DROP TRIGGER IF EXISTS " + QuoteIdentifier(table.schema) + "." + QuoteIdentifier(stem + suffix) + ";";
  }
  return sql;
}

// For key (a, b), any_null is "NEW.a IS NULL OR NEW.b IS NULL" and same is "a IS NEW.a AND b IS
// NEW.b". IS takes NULL as equal to NULL, so with (1, NULL) stored, inserting (1, NULL) raises,
// while (1, 2) fails the WHEN and is left to SQLite's unique index.
void CreateKeyTriggers(sqlite3* db, const TableInfo& table, const NullableKey& key) {
  std::string schema = QuoteIdentifier(table.schema) + ".";
  std::string target = QuoteIdentifier(table.name);
  std::string any_null;
  std::string same;
  std::string updated;
  for (const std::string& column : key.columns) {
    std::string quoted = QuoteIdentifier(column);
    any_null += (any_null.empty() ? "" : " OR ") + std::string("NEW.") + quoted + " IS NULL";
    same += (same.empty() ? "" : " AND ") + quoted + " IS NEW." + quoted;
    updated += (updated.empty() ? "" : ", ") + quoted;
  }
  std::string raise = " BEGIN SELECT v_raise(" + std::to_string(key.number) + ", " +
                      QuoteText(key.message + " The duplicate key value is (") + " || " +
                      KeyValueSql(table, key.columns, "NEW.") + " || ').'); END;";
  // The EXISTS subquery is left open here: the insert trigger closes it at once, and the update
  // trigger first adds a rowid test so the updated row is not found as its own duplicate.
  std::string when = " WHEN (" + any_null + ") AND EXISTS (SELECT 1 FROM " + target + " WHERE " + same;
  // Dropping first lets a second call replace triggers already made for the same stem. The update
  // trigger fires only for UPDATEs that set a key column.
  ExecuteSql(db,
             DropTriggers(table, key.trigger) +
                 "CREATE TRIGGER " + schema + QuoteIdentifier(key.trigger + "_ins") + " BEFORE INSERT ON " +
                 target + when + ")" + raise +
                 "CREATE TRIGGER " + schema + QuoteIdentifier(key.trigger + "_upd") + " BEFORE UPDATE OF " +
                 updated + " ON " + target + when + " AND rowid <> OLD.rowid)" + raise);
}

}  // namespace

void SqliteSchema::CreateNullKeyTriggersOf(const TableInfo& table, const Catalog& catalog) {
  for (const ObjectInfo& object : catalog.ObjectsOf(table.id)) {
    if (std::optional<NullableKey> key = UniqueConstraintKey(table, object)) CreateKeyTriggers(db_, table, *key);
  }
  for (const IndexInfo& index : catalog.IndexesOf(table.id)) {
    if (std::optional<NullableKey> key = UniqueIndexKey(table, index)) CreateKeyTriggers(db_, table, *key);
  }
}

void SqliteSchema::CreateNullKeyTriggers(const TableInfo& table, const IndexInfo& index) {
  if (std::optional<NullableKey> key = UniqueIndexKey(table, index)) CreateKeyTriggers(db_, table, *key);
}

// Drops by the stem built from the index id; IF EXISTS means an index that never got triggers
// raises no error.
void SqliteSchema::DropNullKeyTriggers(const TableInfo& table, const IndexInfo& index) {
  ExecuteSql(db_, DropTriggers(table, "__vm_ux_" + std::to_string(index.id)));
}

// Returns the first key value, as KeyValueSql prints it, that more than one row holds, taking the
// group whose earliest row comes first; an empty string when every key is distinct.
std::string SqliteSchema::DuplicateKey(const TableInfo& table, const std::vector<int>& colids) {
  std::vector<std::string> columns = ColumnNames(table, colids);
  std::string key;
  for (const std::string& column : columns) key += (key.empty() ? "" : ", ") + QuoteIdentifier(column);
  // GROUP BY puts NULLs together, as the server's key does.
  SqliteStatement first(db_, "SELECT " + KeyValueSql(table, columns, "") + " FROM " +
                                 QuoteIdentifier(table.schema) + "." + QuoteIdentifier(table.name) +
                                 " GROUP BY " + key + " HAVING count(*) > 1 ORDER BY min(rowid) LIMIT 1");
  return first.Step() ? first.Text(0) : std::string();
}

}  // namespace velmora::tsql
