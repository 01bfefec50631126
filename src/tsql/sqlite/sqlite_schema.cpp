/*
 * Applies the engine's table and index changes to SQLite. CreateStoredTable writes the CREATE
 * TABLE with columns, NOT NULL and the PK and UQ keys found among the catalogue's objects for the
 * table. Changes that SQLite's ALTER TABLE cannot make go through RebuildTable, which copies rows
 * into a work table, swaps it in by rename, and then makes the triggers, indexes and NULL-key
 * triggers again. Indexes are stored under id-based names. Unique keys also get triggers that
 * refuse a second NULL key.
 */
#include "tsql/sqlite/sqlite_schema.h"

#include "tsql/error.h"
#include "tsql/sqlite/constraint_error.h"
#include "tsql/sqlite/printer.h"
#include "tsql/sqlite/sqlite_statement.h"
#include "tsql/types/number_representation.h"

namespace velmora::tsql {
namespace {

// The schema-qualified, quoted name that every statement here uses for the stored table.
std::string Qualified(const TableInfo& table) {
  return QuoteIdentifier(table.schema) + "." + QuoteIdentifier(table.name);
}

// False when every value of type `from` is already a valid value of type `to` as stored.
bool NeedsConversion(const SqlType& from, const SqlType& to) {
  // Among text types, a copy is skipped only when the target is not char or nchar and either has a
  // negative length or a length at least the source's. For example, varchar(10) to varchar(20)
  // copies as is. Varchar(20) to varchar(10) converts, and so does any change to a char or nchar
  // target.
  if (from == to) return false;
  if (IsText(from.id) && IsText(to.id) && to.id != TypeId::kChar && to.id != TypeId::kNChar) {
    return !(to.length < 0 || (from.length >= 0 && from.length <= to.length));
  }
  return true;
}

// SQLite's name of an index: one schema holds the indexes of all its tables.
std::string StoredName(const IndexInfo& index) { return "__vm_ix_" + std::to_string(index.id); }

}  // namespace

// `as_name` lets a rebuild create the new table under a work name beside the old one. Only PK and
// UQ objects become SQLite constraints. Each one's column list is read from its definition text.
void SqliteSchema::CreateStoredTable(const TableInfo& table, const Catalog& catalog, const std::string& as_name) {
  std::string sql = "CREATE TABLE " + QuoteIdentifier(table.schema) + "." + QuoteIdentifier(as_name) + " (";
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const ColumnInfo& column = table.columns[i];
    if (i) sql += ", ";
    // "INT" has the affinity of "INTEGER" without making a one-column key SQLite's rowid, which
    // would number a NULL key instead of refusing it.
    std::string_view storage = StorageDeclaration(column.type);
    sql += QuoteIdentifier(column.name) + " " + std::string(storage == "INTEGER" ? "INT" : storage);
    if (!column.nullable) sql += " NOT NULL";
  }
  // Other kinds of catalogue objects for the table are skipped here.
  for (const ObjectInfo& object : catalog.ObjectsOf(table.id)) {
    if (object.xtype != "PK" && object.xtype != "UQ") continue;
    sql += object.xtype == "PK" ? ", PRIMARY KEY (" : ", UNIQUE (";
    std::vector<std::string> columns = SplitColumnList(object.definition);
    for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + QuoteIdentifier(columns[i]);
    sql += ")";
  }
  ExecuteSql(db_, sql + ")");
}

void SqliteSchema::CreateTable(const TableInfo& table, const Catalog& catalog) {
  // The NULL-key triggers go onto the table just created, so they must come after it.
  CreateStoredTable(table, catalog, table.name);
  CreateNullKeyTriggersOf(table, catalog);
}

// Returns the number of rows the INSERT wrote, as counted by sqlite3_changes64 for this
// connection.
std::int64_t SqliteSchema::FillTable(const TableInfo& table, const QueryExpr& query) {
  std::string columns;
  for (const ColumnInfo& column : table.columns) columns += (columns.empty() ? "" : ", ") + QuoteIdentifier(column.name);
  // Columns are listed in catalogue order, so the query's select list must produce them in that
  // order.
  SqliteStatement insert(db_, "INSERT INTO " + Qualified(table) + " (" + columns + ") " + PrintQuery(query));
  // An INSERT yields no rows, so one Step runs it to completion.
  insert.Step();
  return sqlite3_changes64(db_);
}

void SqliteSchema::DropTable(const TableInfo& table, const Catalog& catalog) {
  // Foreign-key triggers are named from the constraint id. For example, constraint 12 has
  // "__vm_fk_12_del" and "__vm_fk_12_key". IF EXISTS makes a missing trigger harmless.
  for (const ReferenceInfo& reference : catalog.ReferencesFrom(table.id)) {
    for (const char* suffix : {"_del", "_key"}) {
      ExecuteSql(db_, "DROP TRIGGER IF EXISTS " + QuoteIdentifier(table.schema) + "." +
                          QuoteIdentifier("__vm_fk_" + std::to_string(reference.constraint_id) + suffix));
    }
  }
  ExecuteSql(db_, "DROP TABLE " + Qualified(table));
}

// LIMIT 1 stops the scan at the first row found.
bool SqliteSchema::HasRows(const TableInfo& table) {
  SqliteStatement rows(db_, "SELECT 1 FROM " + Qualified(table) + " LIMIT 1");
  return rows.Step();
}

void SqliteSchema::AddColumn(const TableInfo& before, const TableInfo& table, const Expr* fill,
                             const Catalog& catalog) {
  // The added column is expected to be the last one of `table`.
  const ColumnInfo& column = table.columns.back();
  std::string sql = "ALTER TABLE " + Qualified(table) + " ADD COLUMN " + QuoteIdentifier(column.name) + " " +
                    std::string(StorageDeclaration(column.type));
  if (!column.nullable) {
    if (!fill) {
      RebuildTable(before, table, catalog);  // an empty table: SQLite needs a default to ADD
      return;
    }
    // Existing rows receive the default, as the server fills a NOT NULL column.
    SqliteStatement constant(db_, "SELECT " + PrintExpression(*fill));
    constant.Step();
    std::string literal = constant.IsNull(0) ? "NULL" : QuoteText(constant.Text(0));
    // Numbers stay unquoted, so a fill of 0 gives "DEFAULT 0" and not the text '0'.
    if (sqlite3_column_type(constant.Get(), 0) == SQLITE_INTEGER ||
        sqlite3_column_type(constant.Get(), 0) == SQLITE_FLOAT) {
      literal = constant.Text(0);
    }
    sql += " NOT NULL DEFAULT " + literal;
  }
  ExecuteSql(db_, sql);
}

void SqliteSchema::ChangeColumns(const TableInfo& before, const TableInfo& table, const Catalog& catalog) {
  RebuildTable(before, table, catalog);
}

void SqliteSchema::ChangeKeys(const TableInfo& table, const Catalog& catalog) { RebuildTable(table, table, catalog); }

// The work table lives in the table's schema, and a leftover one is dropped first. Columns are
// matched by colid, so a renamed column still carries its data. A column with no match in
// `old_table` is left out of the copy.
void SqliteSchema::RebuildTable(const TableInfo& old_table, const TableInfo& table, const Catalog& catalog) {
  const std::string work = "__vm_rebuild";
  ExecuteSql(db_, "DROP TABLE IF EXISTS " + QuoteIdentifier(table.schema) + "." + QuoteIdentifier(work));
  CreateStoredTable(table, catalog, work);
  std::string columns;
  std::string values;
  for (const ColumnInfo& column : table.columns) {
    const ColumnInfo* before = nullptr;
    for (const ColumnInfo& candidate : old_table.columns) {
      if (candidate.colid == column.colid) before = &candidate;
    }
    if (!before) continue;
    if (!columns.empty()) columns += ", ", values += ", ";
    columns += QuoteIdentifier(column.name);
    // Data is copied as it is when every old value is already valid for the new type. Otherwise it
    // goes through the ConversionCall expression in kStore mode.
    if (!NeedsConversion(before->type, column.type)) {
      values += QuoteIdentifier(before->name);
      continue;
    }
    values += ConversionCall(QuoteIdentifier(before->name), before->type, column.type, ConversionMode::kStore);
  }
  std::string schema = QuoteIdentifier(table.schema);
  if (!columns.empty()) {
    try {
      // ORDER BY rowid copies rows in their stored order.
      ExecuteSql(db_, "INSERT INTO " + schema + "." + QuoteIdentifier(work) + " (" + columns + ") SELECT " +
                          values + " FROM " + Qualified(old_table) + " ORDER BY rowid");
    } catch (const Error& error) {
      if (error.Number() != kNullNotAllowed) throw;
      // The server reports a column made NOT NULL over NULLs as a failed UPDATE of the table.
      std::string_view message = error.what();
      // The column name is taken from the first quoted span of the NOT NULL error's message.
      std::size_t open = message.find('\'');
      std::size_t close = message.find('\'', open + 1);
      std::string column(message.substr(open + 1, close - open - 1));
      throw NullNotAllowedError(db_, table.schema, table.name, column, true);
    }
  }
  // The foreign-key triggers are dropped before the old table goes. After the rename, they, the
  // CHECK triggers, the indexes and the NULL-key triggers are made again on the new table.
  DropTriggersOf(table, catalog);
  ExecuteSql(db_, "DROP TABLE " + Qualified(old_table));
  ExecuteSql(db_, "ALTER TABLE " + schema + "." + QuoteIdentifier(work) + " RENAME TO " + QuoteIdentifier(table.name));
  CreateTriggersOf(table, catalog);
  CreateCheckTriggersOf(table, catalog);
  // CreateStoredIndex names the table by `table.name`, so the indexes must wait until the rename
  // is done.
  for (const IndexInfo& index : catalog.IndexesOf(table.id)) CreateStoredIndex(table, index);
  CreateNullKeyTriggersOf(table, catalog);
}

void SqliteSchema::DropColumn(const TableInfo& table, const ColumnInfo& column) {
  ExecuteSql(db_, "ALTER TABLE " + Qualified(table) + " DROP COLUMN " + QuoteIdentifier(column.name));
}

// SQLite takes the schema on the index name and looks for the table in that same schema. Index
// columns are found by colid. Each position's `descending` flag adds DESC.
void SqliteSchema::CreateStoredIndex(const TableInfo& table, const IndexInfo& index) {
  std::string sql = std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                    QuoteIdentifier(table.schema) + "." + QuoteIdentifier(StoredName(index)) + " ON " +
                    QuoteIdentifier(table.name) + " (";
  for (std::size_t i = 0; i < index.colids.size(); ++i) {
    const ColumnInfo* column = nullptr;
    for (const ColumnInfo& candidate : table.columns) {
      if (candidate.colid == index.colids[i]) column = &candidate;
    }
    if (!column) continue;  // cannot happen: an indexed column is never dropped
    // The first column is recognised by the '(' that still ends the statement text.
    sql += (sql.back() == '(' ? "" : ", ") + QuoteIdentifier(column->name) + (index.descending[i] ? " DESC" : "");
  }
  ExecuteSql(db_, sql + ")");
}

void SqliteSchema::CreateIndex(const TableInfo& table, const IndexInfo& index) {
  CreateStoredIndex(table, index);
  // A non-unique index admits repeated keys, so it needs no further check or trigger.
  if (!index.unique) return;
  // Rows that share a NULL key, which SQLite's index admits and the server's refuses.
  if (!DuplicateKey(table, index.colids).empty()) {
    throw Error(kDuplicateIndexKey, DuplicateIndexKeyMessage(index.name, table.name));
  }
  CreateNullKeyTriggers(table, index);
}

void SqliteSchema::DropIndex(const TableInfo& table, const IndexInfo& index) {
  // The NULL-key triggers of the index go with it.
  ExecuteSql(db_, "DROP INDEX " + QuoteIdentifier(table.schema) + "." + QuoteIdentifier(StoredName(index)));
  DropNullKeyTriggers(table, index);
}

}  // namespace velmora::tsql
