/*
 * Turns SQLite NOT NULL, UNIQUE and PRIMARY KEY failures into the server's 515 and duplicate-key
 * errors. ConstraintError parses SQLite's message for the table and columns. For a duplicate, it
 * looks up the backend that SetConstraintCatalog registered for the handle, then finds the
 * constraint or unique index over those columns to name it. It then tries to append the offending
 * value by rerunning the statement under a savepoint with a temporary trigger that raises the full
 * message. The handle-to-backend map is shared across threads behind one mutex.
 */
#include "tsql/sqlite/constraint_error.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "tsql/binder/binder.h"
#include "tsql/catalog/catalog.h"
#include "tsql/sqlite/sqlite_statement.h"
#include "tsql/types/number_representation.h"

namespace velmora::tsql {
namespace {

// The targets whose catalogues name their handles' constraints. A failure is rare and may come
// from any thread, so a lookup under a lock costs nothing that matters. Never destroyed: a
// connection held by a static object may close after the program's statics are gone.
std::mutex catalogs_mutex;
std::map<sqlite3*, StorageBackend*>& Catalogs() {
  // Created on first use through a function-local static, so its initialisation happens only once
  // even under concurrent first calls.
  static auto* catalogs = new std::map<sqlite3*, StorageBackend*>();
  return *catalogs;
}

StorageBackend* CatalogBackend(sqlite3* db) {
  std::lock_guard lock(catalogs_mutex);
  auto found = Catalogs().find(db);
  // Null when no backend is registered for the handle; DuplicateKeyError then gives a message that
  // names no constraint.
  return found == Catalogs().end() ? nullptr : found->second;
}

// "UNIQUE constraint failed: T.a, T.b" -> {"T", {"a", "b"}}.
struct FailedKey {
  std::string table;
  std::vector<std::string> columns;
};

FailedKey ParseFailure(std::string_view message) {
  FailedKey key;
  // Takes the text after the last ": ", or the whole message when there is none.
  std::size_t colon = message.rfind(": ");
  std::string_view rest = colon == std::string_view::npos ? message : message.substr(colon + 2);
  while (!rest.empty()) {
    std::size_t comma = rest.find(", ");
    std::string_view item = rest.substr(0, comma);
    std::size_t dot = item.find('.');
    // An item without a dot adds a column but leaves table as it was, so the table comes from the
    // last dotted item.
    if (dot != std::string_view::npos) {
      key.table = std::string(item.substr(0, dot));
      key.columns.emplace_back(item.substr(dot + 1));
    } else {
      key.columns.emplace_back(item);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 2);
  }
  return key;
}

std::string SchemaOf(std::string_view table) {
  // Names starting with # live in SQLite's temp schema; every other name lives in main.
  return !table.empty() && table.front() == '#' ? "temp" : "main";
}

bool IsUpdate(sqlite3_stmt* statement) {
  const char* sql = statement ? sqlite3_sql(statement) : nullptr;
  if (!sql) return false;
  std::string_view text(sql);
  std::size_t start = text.find_first_not_of(" \t\r\n");
  // Compares the first six characters after leading blanks case-insensitively; fewer than six
  // characters left means not an update.
  return start != std::string_view::npos && text.size() - start >= 6 &&
         sqlite3_strnicmp(text.data() + start, "UPDATE", 6) == 0;
}

bool IsInsert(sqlite3_stmt* statement) {
  const char* sql = statement ? sqlite3_sql(statement) : nullptr;
  if (!sql) return false;
  std::string_view text(sql);
  std::size_t start = text.find_first_not_of(" \t\r\n");
  // A statement opening with INSERT or WITH is taken as an insert.
  return start != std::string_view::npos &&
         (sqlite3_strnicmp(text.data() + start, "INSERT", 6) == 0 ||
          sqlite3_strnicmp(text.data() + start, "WITH", 4) == 0);
}

bool SameColumns(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Compares pairwise by position using SameName, so the same columns in another order do not
    // match.
    if (!SameName(a[i], b[i])) return false;
  }
  return true;
}

// The message of a duplicate on `key` of `table`, up to where the value would follow, and the
// server's number for it.
struct DuplicateMessage {
  int number = kDuplicateKey;
  std::string text;
};

DuplicateMessage DescribeDuplicate(const Catalog& catalog, const TableInfo& table,
                                   const std::vector<std::string>& columns, bool primary) {
  std::string object = "'dbo." + table.name + "'";
  for (const ObjectInfo& candidate : catalog.ObjectsOf(table.id)) {
    // A PRIMARY KEY or UNIQUE constraint whose column list matches in order is chosen before any
    // unique index, and keeps kDuplicateKey.
    if (candidate.xtype != "PK" && candidate.xtype != "UQ") continue;
    if (!SameColumns(SplitColumnList(candidate.definition), columns)) continue;
    return {kDuplicateKey, DuplicateKeyMessage(candidate.xtype == "PK" ? "PRIMARY KEY" : "UNIQUE KEY",
                                               candidate.name, table.name)};
  }
  for (const IndexInfo& index : catalog.IndexesOf(table.id)) {
    if (!index.unique) continue;
    std::vector<std::string> names;
    // Index columns are stored as colids, so they are mapped back to names through the table's
    // columns before being compared with SQLite's list.
    for (int colid : index.colids) {
      for (const ColumnInfo& column : table.columns) {
        if (column.colid == colid) names.push_back(column.name);
      }
    }
    if (!SameColumns(names, columns)) continue;
    return {kDuplicateIndexKey, DuplicateIndexKeyMessage(index.name, table.name)};
  }
  // No catalogue entry matched, so the kind comes from SQLite's result code and the message names
  // no constraint.
  return {kDuplicateKey, std::string("Violation of ") + (primary ? "PRIMARY KEY" : "UNIQUE KEY") +
                             " constraint. Cannot insert duplicate key in object " + object + "."};
}

// Runs `statement` again with a temporary check that raises `message` with the first duplicate
// key value, then undoes everything. Returns that message, or nullopt when the run did not
// reach the duplicate again (the statement is not an INSERT or UPDATE, or it waited on a lock).
std::optional<std::string> WithDuplicateValue(sqlite3* db, sqlite3_stmt* statement,
                                              const std::string& schema, const TableInfo& table,
                                              const std::vector<std::string>& columns,
                                              const DuplicateMessage& message) {
  bool update = IsUpdate(statement);
  if (!update && !IsInsert(statement)) return std::nullopt;
  std::string same;
  for (const std::string& column : columns) {
    std::string quoted = QuoteIdentifier(column);
    // Tests that a stored row equals the new one on every key column: for a, b it gives "a" =
    // NEW."a" AND "b" = NEW."b".
    same += (same.empty() ? "" : " AND ") + quoted + " = NEW." + quoted;
  }
  std::string value = KeyValueSql(table, columns, "NEW.");
  // For an update, the row being changed must not count as its own duplicate.
  if (update) same += " AND rowid <> OLD.rowid";
  std::string body = " BEGIN SELECT v_raise(" + std::to_string(message.number) + ", " +
                     QuoteText(message.text + " The duplicate key value is (") + " || " + value +
                     " || ').'); END;";
  std::string target = QuoteIdentifier(schema) + "." + QuoteIdentifier(table.name);
  // Resetting lets the failed statement be stepped again from its start, with its parameter
  // bindings kept.
  sqlite3_reset(statement);
  std::optional<std::string> found;
  try {
    ExecuteSql(db, "SAVEPOINT \"__vm_duplicate\"");
  } catch (const Error&) {
    // If the savepoint cannot be opened, no rerun is tried and the caller keeps the message
    // without a value.
    return std::nullopt;
  }
  try {
    ExecuteSql(db, "CREATE TEMP TRIGGER \"__vm_duplicate\" BEFORE " +
                       std::string(update ? "UPDATE" : "INSERT") + " ON " + target +
                       " WHEN EXISTS (SELECT 1 FROM " + target + " WHERE " + same + ")" + body);
    int code = SQLITE_ROW;
    while (code == SQLITE_ROW) code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
      Error error = DecodeError(sqlite3_errmsg(db));
      if (error.Number() == message.number) found = error.what();
    }
  } catch (const Error&) {
    // the description stays without its value
  }
  sqlite3_reset(statement);
  try {
    // Rolling back to the savepoint removes the temporary trigger and any rows the rerun wrote;
    // releasing it then ends the savepoint.
    ExecuteSql(db, "ROLLBACK TO \"__vm_duplicate\"; RELEASE \"__vm_duplicate\"");
  } catch (const Error&) {
    // nothing was kept that needs undoing by the caller beyond its own statement rollback
  }
  return found;
}

Error DuplicateKeyError(sqlite3* db, sqlite3_stmt* statement, int code) {
  FailedKey key = ParseFailure(sqlite3_errmsg(db));
  std::string schema = SchemaOf(key.table);
  StorageBackend* backend = CatalogBackend(db);
  std::optional<Catalog> catalog;
  if (backend) catalog.emplace(*backend, schema);
  // Without a registered backend, or without a catalogue entry for the table, no constraint can be
  // named.
  std::optional<TableInfo> table = catalog ? catalog->FindTable(key.table) : std::nullopt;
  if (!table) {
    bool primary = code == SQLITE_CONSTRAINT_PRIMARYKEY;
    return Error(kDuplicateKey, std::string("Violation of ") + (primary ? "PRIMARY KEY" : "UNIQUE KEY") +
                                    " constraint. Cannot insert duplicate key in object 'dbo." +
                                    key.table + "'.");
  }
  DuplicateMessage message = DescribeDuplicate(*catalog, *table, key.columns, code == SQLITE_CONSTRAINT_PRIMARYKEY);
  // A null statement skips the rerun, so the message ends before the value.
  if (statement) {
    std::optional<std::string> full = WithDuplicateValue(db, statement, schema, *table, key.columns, message);
    if (full) return Error(message.number, *full);
  }
  return Error(message.number, message.text);
}

}  // namespace

void SetConstraintCatalog(sqlite3* db, StorageBackend* backend) {
  std::lock_guard lock(catalogs_mutex);
  if (backend) {
    Catalogs()[db] = backend;
  } else {
    Catalogs().erase(db);
  }
}

std::string DuplicateKeyMessage(std::string_view kind, std::string_view name, std::string_view table) {
  return "Violation of " + std::string(kind) + " constraint '" + std::string(name) +
         "'. Cannot insert duplicate key in object 'dbo." + std::string(table) + "'.";
}

std::string DuplicateIndexKeyMessage(std::string_view name, std::string_view table) {
  return "Cannot insert duplicate key row in object 'dbo." + std::string(table) +
         "' with unique index '" + std::string(name) + "'.";
}

std::string KeyValueSql(const TableInfo& table, const std::vector<std::string>& columns,
                        std::string_view row) {
  std::string value;
  for (const std::string& column : columns) {
    std::string quoted = std::string(row) + QuoteIdentifier(column);
    // A decimal or money key reads as its number ("12.50"), not as the scaled integer held.
    const ColumnInfo* info = table.FindColumn(column);
    // Other types are cast to TEXT. coalesce shows a NULL key column as <NULL>, and the columns
    // are joined with ", ".
    std::string text = info && IsScaled(info->type)
                           ? ConversionCall(quoted, info->type, SqlType::Of(TypeId::kNVarChar),
                                            ConversionMode::kImplicit)
                           : "CAST(" + quoted + " AS TEXT)";
    value += std::string(value.empty() ? "" : " || ', ' || ") + "coalesce(" + text + ", '<NULL>')";
  }
  return value;
}

std::string DatabaseName(sqlite3* db, std::string_view schema) {
  // The temp schema is reported as tempdb. Other schemas are reported by their file name without
  // extension, so a file shop.db gives shop; a schema with no file name is reported by the schema
  // name itself.
  if (schema == "temp") return "tempdb";
  const char* file = sqlite3_db_filename(db, std::string(schema).c_str());
  if (!file || !*file) return std::string(schema);
  return std::filesystem::path(file).stem().string();
}

Error NullNotAllowedError(sqlite3* db, std::string_view schema, std::string_view table,
                          std::string_view column, bool update) {
  return Error(kNullNotAllowed, "Cannot insert the value NULL into column '" + std::string(column) +
                                    "', table '" + DatabaseName(db, schema) + ".dbo." +
                                    std::string(table) + "'; column does not allow nulls. " +
                                    (update ? "UPDATE" : "INSERT") + " fails.");
}

Error ConstraintError(sqlite3* db, sqlite3_stmt* statement, int code) {
  if (code == SQLITE_CONSTRAINT_NOTNULL) {
    FailedKey key = ParseFailure(sqlite3_errmsg(db));
    // An empty column name is used when the message yields no item.
    std::string column = key.columns.empty() ? std::string() : key.columns.front();
    return NullNotAllowedError(db, SchemaOf(key.table), key.table, column, IsUpdate(statement));
  }
  // Every code other than NOT NULL is reported as a duplicate key.
  return DuplicateKeyError(db, statement, code);
}

}  // namespace velmora::tsql
