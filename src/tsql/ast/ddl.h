#pragma once
// DDL nodes: CREATE TABLE, ALTER TABLE, DROP TABLE.

#include <optional>
#include <string>
#include <vector>

#include "tsql/ast/statement.h"

namespace tsql {

struct ForeignKeyRef {
  ObjectName table;
  std::vector<std::string> columns;
};

enum class ConstraintKind { kPrimaryKey, kUnique, kForeignKey, kCheck, kDefault };

struct TableConstraint {
  std::string name;  // empty when unnamed
  ConstraintKind kind = ConstraintKind::kPrimaryKey;
  std::vector<std::string> columns;
  ForeignKeyRef references;  // foreign keys
  ExprPtr expression;        // CHECK condition or DEFAULT value
  std::string expression_text;  // its source text
  std::string default_column;  // ADD CONSTRAINT ... DEFAULT x FOR column
  std::size_t position = 0;
};

struct ColumnDefinition {
  std::string name;
  SqlType type;
  std::optional<bool> nullable;  // nullopt: not written (nullable)
  ExprPtr default_value;
  std::string default_text;  // the default's source text
  std::string default_name;  // CONSTRAINT name before DEFAULT
  std::vector<TableConstraint> constraints;  // inline PRIMARY KEY, UNIQUE, REFERENCES, CHECK
  bool identity = false;
  std::size_t position = 0;
};

struct CreateTableStatement : Statement {
  explicit CreateTableStatement(std::size_t pos) : Statement(StatementKind::kCreateTable, pos) {}
  ObjectName table;
  std::vector<ColumnDefinition> columns;
  std::vector<TableConstraint> constraints;
};

enum class AlterAction {
  kAddColumns, kAddConstraint, kAlterColumn, kDropColumns, kDropConstraint,
  kCheckConstraint, kNoCheckConstraint,
};

struct AlterTableStatement : Statement {
  explicit AlterTableStatement(std::size_t pos) : Statement(StatementKind::kAlterTable, pos) {}
  ObjectName table;
  AlterAction action = AlterAction::kAddColumns;
  std::vector<ColumnDefinition> columns;   // ADD, ALTER COLUMN (one)
  std::vector<TableConstraint> constraints;  // ADD CONSTRAINT
  std::vector<std::string> names;  // DROP COLUMN / DROP CONSTRAINT / [NO]CHECK targets
  bool all = false;  // CHECK CONSTRAINT ALL
  bool with_check = false;
};

struct DropTableStatement : Statement {
  explicit DropTableStatement(std::size_t pos) : Statement(StatementKind::kDropTable, pos) {}
  std::vector<ObjectName> tables;
};

}  // namespace tsql
