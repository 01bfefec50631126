// DDL: what a statement means for the side catalogue (rows, names, refusals, keys and indexes),
// with the stored tables made to match by the target's SchemaTarget, in the caller's transaction.
#ifndef VELMORA_TSQL_EXEC_DDL_EXECUTOR_H_
#define VELMORA_TSQL_EXEC_DDL_EXECUTOR_H_

#include "tsql/exec/connection.h"
#include "tsql/parser/ast/ddl.h"
#include "tsql/schema_target.h"

namespace velmora::tsql {

class DdlExecutor {
 public:
  explicit DdlExecutor(Connection& connection)
      : connection_(connection), binder_(connection), target_(connection.Backend().Schema()) {}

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
  // CHECK constraints (check_constraints.cpp): the columns a constraint's condition reads.
  std::vector<std::string> CheckColumns(const std::string& definition, const TableInfo& table,
                                        std::size_t position);
  void AddCheck(TableConstraint& constraint, const TableInfo& table, const Catalog& catalog,
                bool check_rows);
  // Throws 547 when a row of `table` breaks `check`.
  void ValidateCheck(const ObjectInfo& check, const TableInfo& table);
  // A CHECK constraint of `table` that reads `column`, if any.
  std::optional<ObjectInfo> CheckOnColumn(const TableInfo& table, const Catalog& catalog,
                                          const ColumnInfo& column);
  // Makes the stored keys of `table` those of the catalogue after keys were added, named in
  // `added`; rows that share a key fail it with 1505.
  void ApplyAddedKeys(const TableInfo& table, const Catalog& catalog, std::size_t position,
                      const std::vector<TableConstraint>& added);
  // 1505: building the unique index `index` (of a key or CREATE UNIQUE INDEX) met `value` twice.
  Error DuplicateKeyBuildError(const TableInfo& table, const std::string& index,
                               const std::string& value, std::size_t position) const;
  std::string DefaultText(const ColumnDefinition& column) const;

  Connection& connection_;
  Binder binder_;
  SchemaTarget& target_;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_EXEC_DDL_EXECUTOR_H_
