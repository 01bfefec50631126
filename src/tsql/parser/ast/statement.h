// Statement nodes: queries, data changes, control flow and session settings.
#ifndef VELMORA_TSQL_PARSER_AST_STATEMENT_H_
#define VELMORA_TSQL_PARSER_AST_STATEMENT_H_

#include <memory>
#include <string>
#include <vector>

#include "tsql/parser/ast/query.h"

namespace velmora::tsql {

enum class StatementKind {
  kSelect, kInsert, kUpdate, kDelete,
  kCreateTable, kAlterTable, kDropTable, kCreateIndex, kDropIndex,
  kIf, kBlock, kSetIsolation, kSetOption, kExecute,
  kBeginTransaction, kCommit, kRollback,
};

struct Statement {
  explicit Statement(StatementKind k, std::size_t pos) : kind(k), position(pos) {}
  virtual ~Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  template <typename T>
  T& As() { return static_cast<T&>(*this); }
  template <typename T>
  const T& As() const { return static_cast<const T&>(*this); }

  StatementKind kind;
  std::size_t position;
};

using StatementPtr = std::unique_ptr<Statement>;

struct SelectStatement : Statement {
  SelectStatement(std::unique_ptr<QueryExpr> q, std::size_t pos)
      : Statement(StatementKind::kSelect, pos), query(std::move(q)) {}
  std::unique_ptr<QueryExpr> query;
};

struct InsertStatement : Statement {
  explicit InsertStatement(std::size_t pos) : Statement(StatementKind::kInsert, pos) {}
  ObjectName table;
  std::vector<std::string> columns;  // empty: every column in order
  std::vector<std::vector<ExprPtr>> rows;  // VALUES rows
  std::unique_ptr<QueryExpr> query;        // or INSERT ... SELECT
  // Binder: the SQLite table, the query's target types, and defaults of unlisted columns.
  std::string bound_table;
  std::vector<SqlType> bound_types;
  std::vector<std::string> bound_default_columns;
  std::vector<ExprPtr> bound_defaults;
};

struct Assignment {
  std::unique_ptr<ColumnRef> column;
  ExprPtr value;
};

// UPDATE target SET ... [FROM sources] [WHERE ...]; `target` may be an alias of a FROM source.
struct UpdateStatement : Statement {
  explicit UpdateStatement(std::size_t pos) : Statement(StatementKind::kUpdate, pos) {}
  ObjectName target;
  std::vector<Assignment> assignments;
  std::vector<TableRefPtr> from;
  ExprPtr where;
  std::string bound_table;         // binder: the SQLite table
  std::string bound_table_alias;   // binder: the alias of that table when it is not in FROM
  std::string bound_target_alias;  // binder: the FROM source that is the target, if any
};

struct DeleteStatement : Statement {
  explicit DeleteStatement(std::size_t pos) : Statement(StatementKind::kDelete, pos) {}
  ObjectName target;
  std::vector<TableRefPtr> from;
  ExprPtr where;
  std::string bound_table;
  std::string bound_table_alias;
  std::string bound_target_alias;
};

// IF [NOT] EXISTS (...) or any condition; `otherwise` may be null.
struct IfStatement : Statement {
  explicit IfStatement(std::size_t pos) : Statement(StatementKind::kIf, pos) {}
  ExprPtr condition;
  StatementPtr then;
  StatementPtr otherwise;
};

struct BlockStatement : Statement {
  explicit BlockStatement(std::size_t pos) : Statement(StatementKind::kBlock, pos) {}
  std::vector<StatementPtr> statements;
};

enum class IsolationLevel { kReadUncommitted, kReadCommitted, kRepeatableRead, kSerializable,
                            kSnapshot };

struct SetIsolationStatement : Statement {
  SetIsolationStatement(IsolationLevel l, std::size_t pos)
      : Statement(StatementKind::kSetIsolation, pos), level(l) {}
  IsolationLevel level;
};

// SET NOCOUNT ON and similar options: accepted, no effect on the engine.
struct SetOptionStatement : Statement {
  explicit SetOptionStatement(std::size_t pos) : Statement(StatementKind::kSetOption, pos) {}
  std::string option;
  std::string value;
};

// EXEC[UTE] procedure 'text', ...
struct ExecuteStatement : Statement {
  explicit ExecuteStatement(std::size_t pos) : Statement(StatementKind::kExecute, pos) {}
  std::string procedure;
  std::vector<ExprPtr> arguments;
};

struct TransactionStatement : Statement {
  using Statement::Statement;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PARSER_AST_STATEMENT_H_
