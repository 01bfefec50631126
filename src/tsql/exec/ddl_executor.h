// DDL on SQLite's real schema and the side catalogue, in the caller's transaction.
#ifndef VELMORA_TSQL_EXEC_DDL_EXECUTOR_H_
#define VELMORA_TSQL_EXEC_DDL_EXECUTOR_H_

#include "tsql/exec/connection.h"
#include "tsql/parser/ast/ddl.h"

namespace velmora::tsql {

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
  // Brings the tables of `schema`, a file written by an earlier version of the engine, to the
  // storage it reads today (once a file; nothing for a current one).
  void UpgradeStorage(const std::string& schema);

 private:
  Catalog CatalogFor(const ObjectName& name) const;
  void AddColumns(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog);
  void AlterColumn(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog);
  // Refuses (5074 with 4922) changing `column` to `type` while a default, key, foreign key or
  // index depends on it, as the server does.
  void RefuseDependentAlter(const ColumnInfo& column, const SqlType& type, const TableInfo& table,
                            const Catalog& catalog, std::size_t position);
  void DropColumns(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog);
  void DropConstraints(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog);
  void SwitchConstraints(AlterTableStatement& alter, TableInfo& table, const Catalog& catalog);
  // Adds keys, foreign keys, CHECK constraints and defaults; a CHECK constraint is first checked
  // against the rows already there unless `check_rows` is false (WITH NOCHECK).
  void AddConstraints(std::vector<TableConstraint>& constraints, TableInfo& table,
                      const Catalog& catalog, bool check_rows = true);
  void AddDefault(ColumnInfo& column, const TableInfo& table, const std::string& name,
                  const std::string& text, const Catalog& catalog);
  void AddForeignKey(TableConstraint& constraint, const TableInfo& table, const Catalog& catalog,
                     bool check_rows);
  // Throws 547 when a row of the referencing table has no row it refers to.
  void ValidateForeignKey(const Catalog& catalog, const ReferenceInfo& reference, const std::string& name);
  void CreateForeignKeyTriggers(const Catalog& catalog, const ReferenceInfo& reference,
                                const std::string& name);
  // The triggers of every foreign key from or to `table` (dropped around a rebuild).
  void DropTriggersOf(const TableInfo& table, const Catalog& catalog);
  void CreateTriggersOf(const TableInfo& table, const Catalog& catalog);
  // CHECK constraints (check_constraints.cpp). A condition bound to the table's row under
  // `alias` and printed for SQLite, with the columns it reads.
  struct BoundCheck {
    std::string sql;
    std::vector<std::string> columns;
  };
  BoundCheck BindCheck(const std::string& definition, const TableInfo& table, std::string_view alias,
                       std::size_t position);
  // The 547 message for `verb` ("INSERT", "UPDATE", "ALTER TABLE"); with `at_raise`, the SQL
  // that raises it from a trigger, naming the database as found when it fires.
  std::string CheckConflict(std::string_view verb, const ObjectInfo& check, const TableInfo& table,
                            const BoundCheck& bound, bool at_raise) const;
  void AddCheck(TableConstraint& constraint, const TableInfo& table, const Catalog& catalog,
                bool check_rows);
  // Throws 547 when a row of `table` breaks `check`.
  void ValidateCheck(const ObjectInfo& check, const TableInfo& table);
  void CreateCheckTriggers(const ObjectInfo& check, const TableInfo& table, const BoundCheck& bound);
  void DropCheckTriggers(const ObjectInfo& check, const TableInfo& table);
  void CreateCheckTriggersOf(const TableInfo& table, const Catalog& catalog);
  // A CHECK constraint of `table` that reads `column`, if any.
  std::optional<ObjectInfo> CheckOnColumn(const TableInfo& table, const Catalog& catalog,
                                          const ColumnInfo& column);
  // Creates the SQLite table for `table` (columns and keys from the catalogue).
  void CreateSqliteTable(const TableInfo& table, const Catalog& catalog, const std::string& as_name);
  // Replaces the SQLite table by one built from `table`, converting each column's data from
  // `old_table`'s type. A value that does not convert fails the statement.
  void RebuildTable(const TableInfo& old_table, const TableInfo& table, const Catalog& catalog);
  // Rebuilds `table` for the keys just added, named `added`; rows that share a key fail it
  // with 1505.
  void RebuildWithKeys(const TableInfo& table, const Catalog& catalog, std::size_t position,
                       const std::vector<TableConstraint>& added);
  // Creates the SQLite index for `index` on `table` (after CREATE INDEX and after a rebuild).
  void CreateSqliteIndex(const TableInfo& table, const IndexInfo& index);
  bool HasRows(const TableInfo& table) const;
  // NULL in unique keys (unique_nulls.cpp). The triggers that refuse a second NULL key of each
  // UNIQUE constraint and unique index of `table` with a nullable column (created anew).
  void CreateNullKeyTriggersOf(const TableInfo& table, const Catalog& catalog);
  void CreateNullKeyTriggers(const TableInfo& table, const IndexInfo& index);
  void DropNullKeyTriggers(const TableInfo& table, const IndexInfo& index);
  // The first key value of `table` that rows share on the columns `colids`, NULLs being equal,
  // as the server shows it; "" when there is none.
  std::string DuplicateValue(const TableInfo& table, const std::vector<int>& colids) const;
  // 1505: building the unique index `index` (of a key or CREATE UNIQUE INDEX) met `value` twice.
  Error DuplicateKeyBuildError(const TableInfo& table, const std::string& index,
                               const std::string& value, std::size_t position) const;
  // Rounds the datetime and smalldatetime values `table` holds to what their types hold
  // (files written before they were rounded on the way in).
  void RoundStoredDates(const TableInfo& table);
  std::string DefaultText(const ColumnDefinition& column) const;

  Connection& connection_;
  Binder binder_;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_EXEC_DDL_EXECUTOR_H_
