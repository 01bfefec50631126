// Statement nodes: queries, data changes, control flow and session settings.
#ifndef VELMORA_TSQL_PARSER_AST_STATEMENT_H_
#define VELMORA_TSQL_PARSER_AST_STATEMENT_H_

#include <memory>
#include <string>
#include <vector>

#include "tsql/parser/ast/node_cast.h"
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
  // Checked downcast: a node of another kind is an internal error (see node_cast.h).
  template <typename T>
  T& As() { return NodeCast<T>(*this); }
  template <typename T>
  const T& As() const { return NodeCast<const T>(*this); }

  StatementKind kind;
  std::size_t position;
};

using StatementPtr = std::unique_ptr<Statement>;

struct SelectStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kSelect;
  SelectStatement(std::unique_ptr<QueryExpr> q, std::size_t pos)
      : Statement(kKind, pos), query(std::move(q)) {}
  std::unique_ptr<QueryExpr> query;
};

struct InsertStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kInsert;
  explicit InsertStatement(std::size_t pos) : Statement(kKind, pos) {}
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
  static constexpr StatementKind kKind = StatementKind::kUpdate;
  explicit UpdateStatement(std::size_t pos) : Statement(kKind, pos) {}
  ObjectName target;
  std::vector<Assignment> assignments;
  std::vector<TableRefPtr> from;
  ExprPtr where;
  std::string bound_table;         // binder: the SQLite table
  std::string bound_table_alias;   // binder: the alias of that table when it is not in FROM
  std::string bound_target_alias;  // binder: the FROM source that is the target, if any
};

struct DeleteStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kDelete;
  explicit DeleteStatement(std::size_t pos) : Statement(kKind, pos) {}
  ObjectName target;
  std::vector<TableRefPtr> from;
  ExprPtr where;
  std::string bound_table;
  std::string bound_table_alias;
  std::string bound_target_alias;
};

// IF [NOT] EXISTS (...) or any condition; `otherwise` may be null.
struct IfStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kIf;
  explicit IfStatement(std::size_t pos) : Statement(kKind, pos) {}
  ExprPtr condition;
  StatementPtr then;
  StatementPtr otherwise;
};

struct BlockStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kBlock;
  explicit BlockStatement(std::size_t pos) : Statement(kKind, pos) {}
  std::vector<StatementPtr> statements;
};

enum class IsolationLevel { kReadUncommitted, kReadCommitted, kRepeatableRead, kSerializable,
                            kSnapshot };

struct SetIsolationStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kSetIsolation;
  SetIsolationStatement(IsolationLevel l, std::size_t pos)
      : Statement(kKind, pos), level(l) {}
  IsolationLevel level;
};

// SET NOCOUNT ON and similar options: accepted, no effect on the engine.
struct SetOptionStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kSetOption;
  explicit SetOptionStatement(std::size_t pos) : Statement(kKind, pos) {}
  std::string option;
  std::string value;
};

// EXEC[UTE] procedure 'text', ...
struct ExecuteStatement : Statement {
  static constexpr StatementKind kKind = StatementKind::kExecute;
  explicit ExecuteStatement(std::size_t pos) : Statement(kKind, pos) {}
  std::string procedure;
  std::vector<ExprPtr> arguments;
};

struct TransactionStatement : Statement {
  using Statement::Statement;
  static constexpr bool HoldsKind(StatementKind kind) {
    return kind == StatementKind::kBeginTransaction || kind == StatementKind::kCommit ||
           kind == StatementKind::kRollback;
  }
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PARSER_AST_STATEMENT_H_
