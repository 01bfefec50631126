// Expression nodes of the syntax tree. Children are owned; the binder fills in `type`, the
// resolved names and the collations, and wraps a child in a Cast where its value converts.
#ifndef VELMORA_TSQL_PARSER_AST_EXPRESSION_H_
#define VELMORA_TSQL_PARSER_AST_EXPRESSION_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tsql/parser/ast/node_cast.h"
#include "tsql/types/sql_type.h"

namespace velmora::tsql {

struct FunctionInfo;
struct QueryExpr;

enum class ExprKind {
  kLiteral, kColumnRef, kStar, kUnary, kBinary, kLike, kIsNull, kIn, kBetween, kExists,
  kSubquery, kFunction, kCast, kCase,
};

// The collation a comparison, sort, grouping or aggregate applies, chosen by the binder and
// written by each printer in its own dialect.
enum class CollationKind {
  kNone,  // the values' own order: numbers, dates, and = or <> on identifiers
  kText,  // the server's case-insensitive, accent-sensitive Chinese collation
  kGuid,  // uniqueidentifier order, bytes 10 to 15 first
};

// Why the binder put a conversion in the tree.
enum class ConversionRule {
  kServer,   // a conversion the server makes: CAST, CONVERT, implicit or a write (`mode` says which)
  kOperand,  // an operand brought to the type its operator works in (a comparison's common type,
             // the result of arithmetic, CASE, ISNULL or COALESCE, a UNION column): the same
             // value, held as a value of that type is held
};

struct Expr {
  explicit Expr(ExprKind k, std::size_t pos) : kind(k), position(pos) {}
  virtual ~Expr() = default;
  Expr(const Expr&) = delete;
  Expr& operator=(const Expr&) = delete;

  // Checked downcast: a node of another kind is an internal error (see node_cast.h).
  template <typename T>
  T& As() { return NodeCast<T>(*this); }
  template <typename T>
  const T& As() const { return NodeCast<const T>(*this); }

  ExprKind kind;
  std::size_t position;
  SqlType type;  // set by the binder
};

using ExprPtr = std::unique_ptr<Expr>;

enum class LiteralKind { kNull, kNumber, kString, kBinary };

struct Literal : Expr {
  static constexpr ExprKind kKind = ExprKind::kLiteral;
  Literal(LiteralKind k, std::string v, std::size_t pos)
      : Expr(kKind, pos), literal_kind(k), value(std::move(v)) {}
  LiteralKind literal_kind;
  std::string value;
};

// A column named by one to four parts: [table.]column, alias.column...
struct ColumnRef : Expr {
  static constexpr ExprKind kKind = ExprKind::kColumnRef;
  ColumnRef(std::vector<std::string> p, std::size_t pos)
      : Expr(kKind, pos), parts(std::move(p)) {}
  std::vector<std::string> parts;
  // Resolved by the binder: the SQLite alias of the source and the column's stored name.
  std::string bound_source;
  std::string bound_column;
};

// `*` or `qualifier.*` in a select list or COUNT(*).
struct Star : Expr {
  static constexpr ExprKind kKind = ExprKind::kStar;
  Star(std::string q, std::size_t pos) : Expr(kKind, pos), qualifier(std::move(q)) {}
  std::string qualifier;
};

struct Unary : Expr {
  static constexpr ExprKind kKind = ExprKind::kUnary;
  Unary(std::string o, ExprPtr e, std::size_t pos)
      : Expr(kKind, pos), op(std::move(o)), operand(std::move(e)) {}
  std::string op;  // "-", "+", "~", "NOT"
  ExprPtr operand;
};

struct Binary : Expr {
  static constexpr ExprKind kKind = ExprKind::kBinary;
  Binary(std::string o, ExprPtr l, ExprPtr r, std::size_t pos)
      : Expr(kKind, pos), op(std::move(o)), left(std::move(l)), right(std::move(r)) {}
  std::string op;  // "+", "-", "*", "/", "%", "=", "<>", "<", ">", "<=", ">=", "AND", "OR"
  ExprPtr left;
  ExprPtr right;
  bool concatenate = false;  // binder: `+` on texts
  bool date_offset = false;  // binder: datetime plus or minus a number of days
  CollationKind collation = CollationKind::kNone;  // binder: a comparison's collation
};

struct Like : Expr {
  static constexpr ExprKind kKind = ExprKind::kLike;
  Like(ExprPtr v, ExprPtr p, ExprPtr e, bool neg, std::size_t pos)
      : Expr(kKind, pos), value(std::move(v)), pattern(std::move(p)),
        escape(std::move(e)), negated(neg) {}
  ExprPtr value;
  ExprPtr pattern;
  ExprPtr escape;  // may be null
  bool negated;
};

struct IsNullTest : Expr {
  static constexpr ExprKind kKind = ExprKind::kIsNull;
  IsNullTest(ExprPtr v, bool neg, std::size_t pos)
      : Expr(kKind, pos), value(std::move(v)), negated(neg) {}
  ExprPtr value;
  bool negated;
};

// `value [NOT] IN (list)` or `value [NOT] IN (subquery)`.
struct In : Expr {
  static constexpr ExprKind kKind = ExprKind::kIn;
  In(ExprPtr v, bool neg, std::size_t pos)
      : Expr(kKind, pos), value(std::move(v)), negated(neg) {}
  ExprPtr value;
  std::vector<ExprPtr> list;
  std::unique_ptr<QueryExpr> subquery;
  bool negated;
  CollationKind collation = CollationKind::kNone;  // binder
  // Binder: the type the subquery's values are brought to before they are compared, when they
  // are held differently from it.
  std::optional<SqlType> bound_subquery_type;
};

struct Between : Expr {
  static constexpr ExprKind kKind = ExprKind::kBetween;
  Between(ExprPtr v, ExprPtr l, ExprPtr h, bool neg, std::size_t pos)
      : Expr(kKind, pos), value(std::move(v)), low(std::move(l)),
        high(std::move(h)), negated(neg) {}
  ExprPtr value;
  ExprPtr low;
  ExprPtr high;
  bool negated;
  CollationKind collation = CollationKind::kNone;  // binder
};

struct Exists : Expr {
  static constexpr ExprKind kKind = ExprKind::kExists;
  Exists(std::unique_ptr<QueryExpr> q, std::size_t pos);
  ~Exists() override;
  std::unique_ptr<QueryExpr> query;
};

// A subquery used as a value: at most one row, else error 512.
struct Subquery : Expr {
  static constexpr ExprKind kKind = ExprKind::kSubquery;
  Subquery(std::unique_ptr<QueryExpr> q, std::size_t pos);
  ~Subquery() override;
  std::unique_ptr<QueryExpr> query;
};

struct Function : Expr {
  static constexpr ExprKind kKind = ExprKind::kFunction;
  Function(std::string n, std::size_t pos) : Expr(kKind, pos), name(std::move(n)) {}
  std::string name;  // as written
  std::vector<ExprPtr> args;
  bool star = false;      // COUNT(*)
  bool distinct = false;  // COUNT(DISTINCT x)
  const FunctionInfo* info = nullptr;  // binder: the function's registry entry
  CollationKind collation = CollationKind::kNone;  // binder: what the first argument compares under
};

// CAST(x AS t), CONVERT(t, x[, style]), or a conversion added by the binder.
struct Cast : Expr {
  static constexpr ExprKind kKind = ExprKind::kCast;
  Cast(ExprPtr v, SqlType t, ConversionMode m, std::size_t pos, ConversionRule r = ConversionRule::kServer)
      : Expr(kKind, pos), value(std::move(v)), target(t), mode(m), rule(r) {}
  ExprPtr value;
  SqlType target;
  ConversionMode mode;
  ConversionRule rule;
};

struct Case : Expr {
  static constexpr ExprKind kKind = ExprKind::kCase;
  explicit Case(std::size_t pos) : Expr(kKind, pos) {}
  ExprPtr operand;  // simple CASE; null for searched CASE
  std::vector<std::pair<ExprPtr, ExprPtr>> whens;
  ExprPtr otherwise;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PARSER_AST_EXPRESSION_H_
