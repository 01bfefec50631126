// Query nodes: table sources, select cores, and set operations with ORDER BY.
#ifndef VELMORA_TSQL_PARSER_AST_QUERY_H_
#define VELMORA_TSQL_PARSER_AST_QUERY_H_

#include <memory>
#include <string>
#include <vector>

#include "tsql/parser/ast/expression.h"
#include "tsql/parser/ast/node_cast.h"
#include "tsql/parser/ast/object_name.h"

namespace velmora::tsql {

enum class TableRefKind { kNamed, kJoin, kDerived };

struct TableRef {
  explicit TableRef(TableRefKind k, std::size_t pos) : kind(k), position(pos) {}
  virtual ~TableRef() = default;
  TableRef(const TableRef&) = delete;
  TableRef& operator=(const TableRef&) = delete;
  // Checked downcast: a node of another kind is an internal error (see node_cast.h).
  template <typename T>
  T& As() { return NodeCast<T>(*this); }
  template <typename T>
  const T& As() const { return NodeCast<const T>(*this); }

  TableRefKind kind;
  std::size_t position;
};

using TableRefPtr = std::unique_ptr<TableRef>;

struct NamedTable : TableRef {
  static constexpr TableRefKind kKind = TableRefKind::kNamed;
  NamedTable(ObjectName n, std::string a, std::size_t pos)
      : TableRef(kKind, pos), name(std::move(n)), alias(std::move(a)) {}
  ObjectName name;
  std::string alias;  // empty when none was written
  std::string bound_alias;  // binder: the SQLite alias printed for this source
  std::string bound_sql;    // binder: the SQLite source text ("main"."T" or a subquery)
};

enum class JoinKind { kInner, kLeft, kRight, kFull, kCross };

struct Join : TableRef {
  static constexpr TableRefKind kKind = TableRefKind::kJoin;
  Join(JoinKind k, TableRefPtr l, TableRefPtr r, ExprPtr c, std::size_t pos)
      : TableRef(kKind, pos), join_kind(k), left(std::move(l)),
        right(std::move(r)), on(std::move(c)) {}
  JoinKind join_kind;
  TableRefPtr left;
  TableRefPtr right;
  ExprPtr on;
};

struct DerivedTable : TableRef {
  static constexpr TableRefKind kKind = TableRefKind::kDerived;
  DerivedTable(std::unique_ptr<QueryExpr> q, std::string a, std::size_t pos);
  ~DerivedTable() override;
  std::unique_ptr<QueryExpr> query;
  std::string alias;
};

struct SelectItem {
  ExprPtr expr;
  std::string alias;  // empty when none
  std::string bound_name;  // binder: the output column's name
  CollationKind collation = CollationKind::kNone;  // binder: what DISTINCT and UNION compare it under
};

struct SelectCore {
  bool distinct = false;
  ExprPtr top;  // may be null
  bool top_percent = false;
  std::vector<SelectItem> items;
  std::optional<ObjectName> into;
  std::vector<TableRefPtr> from;  // comma-separated sources
  ExprPtr where;
  std::vector<ExprPtr> group_by;
  std::vector<CollationKind> bound_group_collations;  // binder: one for each GROUP BY key
  ExprPtr having;
  std::size_t position = 0;
};

enum class SetOp { kUnion, kUnionAll, kExcept, kIntersect };

struct OrderItem {
  ExprPtr expr;
  bool descending = false;
  int output_index = -1;  // binder: 1-based output column when the key names one
  CollationKind collation = CollationKind::kNone;  // binder
};

struct OutputColumn {
  std::string name;
  SqlType type;
};

// One or more select cores joined by set operators (left to right), then ORDER BY.
struct QueryExpr {
  std::vector<std::unique_ptr<SelectCore>> terms;
  std::vector<SetOp> ops;  // ops[i] joins terms[i] and terms[i+1]
  std::vector<OrderItem> order_by;
  std::vector<OutputColumn> columns;  // binder: the result's columns
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PARSER_AST_QUERY_H_
