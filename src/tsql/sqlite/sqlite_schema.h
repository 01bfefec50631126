// The engine's tables as SQLite stores them: a table per catalogue table with its columns'
// storage declarations and its keys; a rebuild for what SQLite's ALTER TABLE cannot change;
// triggers for foreign keys, CHECK constraints and the server's one NULL per unique key; indexes
// under engine names, since an index name belongs to its table on the server and to the schema
// in SQLite.
#ifndef VELMORA_TSQL_SQLITE_SQLITE_SCHEMA_H_
#define VELMORA_TSQL_SQLITE_SQLITE_SCHEMA_H_

#include <sqlite3.h>

#include "tsql/schema_target.h"
#include "tsql/storage_backend.h"

namespace velmora::tsql {

// A trigger's statement that raises 547 with `text` around the name of the database of `schema`,
// as found when it fires.
std::string RaiseConflict(const ConflictText& text, const std::string& schema);

class SqliteSchema final : public SchemaTarget {
 public:
  SqliteSchema(sqlite3* db, StorageBackend& backend) : db_(db), backend_(backend), binder_(no_tables_) {}

  void CreateTable(const TableInfo& table, const Catalog& catalog) override;
  std::int64_t FillTable(const TableInfo& table, const QueryExpr& query) override;
  void DropTable(const TableInfo& table, const Catalog& catalog) override;
  bool HasRows(const TableInfo& table) override;
  void AddColumn(const TableInfo& before, const TableInfo& table, const Expr* fill, const Catalog& catalog) override;
  void ChangeColumns(const TableInfo& before, const TableInfo& table, const Catalog& catalog) override;
  void DropColumn(const TableInfo& table, const ColumnInfo& column) override;
  void ChangeKeys(const TableInfo& table, const Catalog& catalog) override;
  void CreateIndex(const TableInfo& table, const IndexInfo& index) override;
  void DropIndex(const TableInfo& table, const IndexInfo& index) override;
  std::string DuplicateKey(const TableInfo& table, const std::vector<int>& colids) override;
  bool HasOrphans(const Catalog& catalog, const ReferenceInfo& reference) override;
  void AddForeignKey(const Catalog& catalog, const ReferenceInfo& reference, const std::string& name) override;
  void DropForeignKey(const TableInfo& table, std::int64_t constraint_id) override;
  bool BreaksCheck(const TableInfo& table, const ObjectInfo& check) override;
  void AddCheck(const TableInfo& table, const ObjectInfo& check) override;
  void DropCheck(const TableInfo& table, const ObjectInfo& check) override;

  // Brings the tables of `schema`, a file written by an earlier version of the engine, to the
  // storage it reads today (once a file; nothing for a current one).
  void UpgradeStorage(const std::string& schema);

 private:
  // CHECK conditions reference no table: binding one needs no lookup.
  class NoTables : public TableResolver {
   public:
    std::optional<TableInfo> FindTable(const ObjectName&) override { return std::nullopt; }
  };

  // The SQLite table for `table` (columns and keys from the catalogue), named `as_name`.
  void CreateStoredTable(const TableInfo& table, const Catalog& catalog, const std::string& as_name);
  // Replaces the SQLite table by one built from `table`, converting each column's data from
  // `old_table`'s type, and makes its triggers and indexes again.
  void RebuildTable(const TableInfo& old_table, const TableInfo& table, const Catalog& catalog);
  void CreateStoredIndex(const TableInfo& table, const IndexInfo& index);
  // Foreign keys (foreign_key_triggers.cpp): the triggers of every foreign key from or to
  // `table` (dropped around a rebuild).
  void CreateForeignKeyTriggers(const Catalog& catalog, const ReferenceInfo& reference, const std::string& name);
  void DropTriggersOf(const TableInfo& table, const Catalog& catalog);
  void CreateTriggersOf(const TableInfo& table, const Catalog& catalog);
  // CHECK constraints (check_triggers.cpp).
  void CreateCheckTriggersOf(const TableInfo& table, const Catalog& catalog);
  // NULL in unique keys (unique_nulls.cpp). The triggers that refuse a second NULL key of each
  // UNIQUE constraint and unique index of `table` with a nullable column (created anew).
  void CreateNullKeyTriggersOf(const TableInfo& table, const Catalog& catalog);
  void CreateNullKeyTriggers(const TableInfo& table, const IndexInfo& index);
  void DropNullKeyTriggers(const TableInfo& table, const IndexInfo& index);
  // Rounds the datetime and smalldatetime values `table` holds to what their types hold
  // (files written before they were rounded on the way in).
  void RoundStoredDates(const TableInfo& table);

  sqlite3* db_;
  StorageBackend& backend_;
  NoTables no_tables_;
  Binder binder_;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_SQLITE_SQLITE_SCHEMA_H_
