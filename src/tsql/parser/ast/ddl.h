// DDL nodes: CREATE TABLE, ALTER TABLE, DROP TABLE, CREATE INDEX, DROP INDEX.
#ifndef VELMORA_TSQL_PARSER_AST_DDL_H_
#define VELMORA_TSQL_PARSER_AST_DDL_H_

#include <optional>
#include <string>
#include <vector>

#include "tsql/parser/ast/statement.h"

namespace velmora::tsql {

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
  bool on_column = false;      // written in a column's definition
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
  static constexpr StatementKind kKind = StatementKind::kCreateTable;
  explicit CreateTableStatement(std::size_t pos) : Statement(kKind, pos) {}
  ObjectName table;
  std::vector<ColumnDefinition> columns;
  std::vector<TableConstraint> constraints;
};

enum class AlterAction {
  kAddColumns, kAddConstraint, kAlterColumn, kDropColumns, kDropConstraint,
  kCheckConstraint, kNoCheckConstraint,
};

struct AlterTableStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kAlterTable;
  explicit AlterTableStatement(std::size_t pos) : Statement(kKind, pos) {}
  ObjectName table;
  AlterAction action = AlterAction::kAddColumns;
  std::vector<ColumnDefinition> columns;   // ADD, ALTER COLUMN (one)
  std::vector<TableConstraint> constraints;  // ADD CONSTRAINT
  std::vector<std::string> names;  // DROP COLUMN / DROP CONSTRAINT / [NO]CHECK targets
  bool all = false;  // CHECK CONSTRAINT ALL
  bool with_check = false;    // WITH CHECK written
  bool with_nocheck = false;  // WITH NOCHECK written
};

struct DropTableStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kDropTable;
  explicit DropTableStatement(std::size_t pos) : Statement(kKind, pos) {}
  std::vector<ObjectName> tables;
};

struct IndexKey {
  std::string column;
  bool descending = false;
  std::size_t position = 0;
};

// CREATE [UNIQUE] [CLUSTERED | NONCLUSTERED] INDEX name ON table (column [ASC | DESC], ...).
// CLUSTERED only places rows on the server; here every index is a secondary one.
struct CreateIndexStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kCreateIndex;
  explicit CreateIndexStatement(std::size_t pos) : Statement(kKind, pos) {}
  std::string name;
  ObjectName table;
  bool unique = false;
  std::vector<IndexKey> keys;
};

// DROP INDEX table.index [, ...] or DROP INDEX index ON table [, ...].
struct DropIndexTarget {
  ObjectName table;
  std::string index;
};

struct DropIndexStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kDropIndex;
  explicit DropIndexStatement(std::size_t pos) : Statement(kKind, pos) {}
  std::vector<DropIndexTarget> targets;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PARSER_AST_DDL_H_
