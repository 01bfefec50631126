#pragma once
// DDL on SQLite's real schema and the side catalogue, in the caller's transaction.

#include "tsql/ast/ddl.h"
#include "tsql/connection.h"

namespace tsql {

class DdlExecutor {
 public:
  explicit DdlExecutor(Connection& connection) : connection_(connection), binder_(connection) {}

  void CreateTable(CreateTableStatement& create);
  void AlterTable(AlterTableStatement& alter);
  void DropTable(DropTableStatement& drop);
  void CreateIndex(CreateIndexStatement& create);
  void DropIndex(DropIndexStatement& drop);
  // SELECT ... INTO table: creates the table from the query's columns and fills it.
  std::int64_t SelectInto(SelectStatement& select);

 private:
  Catalog CatalogFor(const ObjectName& name) const;
  void AddColumns(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog);
  void AlterColumn(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog);
  void DropColumns(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog);
  void DropConstraints(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog);
  void SwitchConstraints(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog);
  void AddConstraints(std::vector<TableConstraint>& constraints, TableInfo& table,
                      const Catalog& catalog);
  void AddDefault(ColumnInfo& column, const TableInfo& table, const std::string& name,
                  const std::string& text, const Catalog& catalog);
  void AddForeignKey(TableConstraint& constraint, const TableInfo& table, const Catalog& catalog);
  void CreateForeignKeyTriggers(const Catalog& catalog, const ReferenceInfo& reference,
                                const std::string& name);
  // The triggers of every foreign key from or to `table` (dropped around a rebuild).
  void DropTriggersOf(const TableInfo& table, const Catalog& catalog);
  void CreateTriggersOf(const TableInfo& table, const Catalog& catalog);
  // Creates the SQLite table for `table` (columns and keys from the catalogue).
  void CreateSqliteTable(const TableInfo& table, const Catalog& catalog, const std::string& as_name);
  // Replaces the SQLite table by one built from `table`, converting each column's data from
  // `old_table`'s type. A value that does not convert fails the statement.
  void RebuildTable(const TableInfo& old_table, const TableInfo& table, const Catalog& catalog);
  // Creates the SQLite index for `index` on `table` (after CREATE INDEX and after a rebuild).
  void CreateSqliteIndex(const TableInfo& table, const IndexInfo& index);
  bool HasRows(const TableInfo& table) const;
  std::string DefaultText(const ColumnDefinition& column) const;

  Connection& connection_;
  Binder binder_;
};

}  // namespace tsql
