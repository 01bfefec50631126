// The server's rule for grouped queries: every select item is an aggregate, a GROUP BY
// expression, or built from them (SQLite would return a value of an arbitrary row instead).
#include <functional>

#include "tsql/binder/binder.h"
#include "tsql/binder/function_registry.h"
#include "tsql/error.h"
#include "tsql/parser/token.h"

namespace velmora::tsql {
namespace {

// True only for a function call whose registry entry was found and is marked aggregate; an
// unresolved call counts as not aggregate.
bool IsAggregate(const Expr& expr) {
  if (expr.kind != ExprKind::kFunction) return false;
  const FunctionInfo* info = expr.As<Function>().info;
  return info && info->aggregate;
}

// Calls `visit` on each direct child expression (subqueries are not entered).
void ForEachChild(const Expr& expr, const std::function<void(const Expr&)>& visit) {
  // Literals, column references and any kind not listed yield no children. The optional CASE
  // operand and ELSE are visited only when present.
  switch (expr.kind) {
    case ExprKind::kUnary: visit(*expr.As<Unary>().operand); break;
    case ExprKind::kBinary:
      visit(*expr.As<Binary>().left);
      visit(*expr.As<Binary>().right);
      break;
    case ExprKind::kLike:
      visit(*expr.As<Like>().value);
      visit(*expr.As<Like>().pattern);
      break;
    case ExprKind::kIsNull: visit(*expr.As<IsNullTest>().value); break;
    case ExprKind::kIn:
      visit(*expr.As<In>().value);
      for (const ExprPtr& item : expr.As<In>().list) visit(*item);
      break;
    case ExprKind::kBetween:
      visit(*expr.As<Between>().value);
      visit(*expr.As<Between>().low);
      visit(*expr.As<Between>().high);
      break;
    case ExprKind::kFunction:
      for (const ExprPtr& arg : expr.As<Function>().args) visit(*arg);
      break;
    case ExprKind::kCast: visit(*expr.As<Cast>().value); break;
    case ExprKind::kCase: {
      const auto& node = expr.As<Case>();
      if (node.operand) visit(*node.operand);
      for (const auto& [condition, value] : node.whens) {
        visit(*condition);
        visit(*value);
      }
      if (node.otherwise) visit(*node.otherwise);
      break;
    }
    default: break;
  }
}

// Declared ahead because SameChild and SameChildren recurse into it.
bool SameExpr(const Expr& a, const Expr& b);

bool SameChild(const ExprPtr& a, const ExprPtr& b) {
  // Two absent children match; one absent and one present do not.
  if (!a || !b) return !a && !b;
  return SameExpr(*a, *b);
}

// Compared element by element in order, so the same arguments in another order do not match.
bool SameChildren(const std::vector<ExprPtr>& a, const std::vector<ExprPtr>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SameExpr(*a[i], *b[i])) return false;
  }
  return true;
}

// Whether two bound expressions compute the same value from the same columns: the same nodes
// with the same operators, functions, conversions and collations. Subqueries never match.
bool SameExpr(const Expr& a, const Expr& b) {
  // Kind and bound type are compared before any per-kind field, so nodes of equal shape but
  // different bound types never match.
  if (a.kind != b.kind || a.type != b.type) return false;
  switch (a.kind) {
    case ExprKind::kLiteral: {
      const auto& x = a.As<Literal>();
      const auto& y = b.As<Literal>();
      return x.literal_kind == y.literal_kind && x.value == y.value;
    }
    case ExprKind::kColumnRef: {
      const auto& x = a.As<ColumnRef>();
      const auto& y = b.As<ColumnRef>();
      return x.bound_source == y.bound_source && x.bound_column == y.bound_column;
    }
    case ExprKind::kStar: return true;
    case ExprKind::kUnary: {
      const auto& x = a.As<Unary>();
      const auto& y = b.As<Unary>();
      return x.op == y.op && SameChild(x.operand, y.operand);
    }
    case ExprKind::kBinary: {
      const auto& x = a.As<Binary>();
      const auto& y = b.As<Binary>();
      return x.op == y.op && x.concatenate == y.concatenate && x.date_offset == y.date_offset &&
             x.collation == y.collation && SameChild(x.left, y.left) && SameChild(x.right, y.right);
    }
    case ExprKind::kLike: {
      const auto& x = a.As<Like>();
      const auto& y = b.As<Like>();
      return x.negated == y.negated && SameChild(x.value, y.value) && SameChild(x.pattern, y.pattern) &&
             SameChild(x.escape, y.escape);
    }
    case ExprKind::kIsNull: {
      const auto& x = a.As<IsNullTest>();
      const auto& y = b.As<IsNullTest>();
      return x.negated == y.negated && SameChild(x.value, y.value);
    }
    case ExprKind::kIn: {
      const auto& x = a.As<In>();
      const auto& y = b.As<In>();
      return !x.subquery && !y.subquery && x.negated == y.negated && x.collation == y.collation &&
             SameChild(x.value, y.value) && SameChildren(x.list, y.list);
    }
    case ExprKind::kBetween: {
      const auto& x = a.As<Between>();
      const auto& y = b.As<Between>();
      return x.negated == y.negated && x.collation == y.collation && SameChild(x.value, y.value) &&
             SameChild(x.low, y.low) && SameChild(x.high, y.high);
    }
    case ExprKind::kExists:
    case ExprKind::kSubquery: return false;
    case ExprKind::kFunction: {
      const auto& x = a.As<Function>();
      const auto& y = b.As<Function>();
      // Resolved calls match only by the same registry entry. Unresolved calls match by name
      // without regard to case. A resolved call never matches an unresolved one.
      bool same_function = x.info ? x.info == y.info : !y.info && EqualsIgnoreCase(x.name, y.name);
      return same_function && x.star == y.star && x.distinct == y.distinct &&
             x.collation == y.collation && SameChildren(x.args, y.args);
    }
    case ExprKind::kCast: {
      const auto& x = a.As<Cast>();
      const auto& y = b.As<Cast>();
      return x.target == y.target && x.mode == y.mode && x.rule == y.rule && SameChild(x.value, y.value);
    }
    case ExprKind::kCase: {
      const auto& x = a.As<Case>();
      const auto& y = b.As<Case>();
      if (!SameChild(x.operand, y.operand) || !SameChild(x.otherwise, y.otherwise)) return false;
      if (x.whens.size() != y.whens.size()) return false;
      for (std::size_t i = 0; i < x.whens.size(); ++i) {
        if (!SameChild(x.whens[i].first, y.whens[i].first) || !SameChild(x.whens[i].second, y.whens[i].second)) {
          return false;
        }
      }
      return true;
    }
  }
  // Reached only for a kind the switch does not list, which then never matches.
  return false;
}

bool ContainsAggregate(const Expr& expr) {
  if (IsAggregate(expr)) return true;
  bool found = false;
  // Once one aggregate is found, the short-circuiting || stops further recursion. Subqueries are
  // not searched, so an aggregate inside one does not make the outer query grouped.
  ForEachChild(expr, [&](const Expr& child) { found = found || ContainsAggregate(child); });
  return found;
}

// Walks one select item top-down. A subtree is accepted as soon as it is an aggregate, a subquery
// or a GROUP BY key, and the first local column reached outside such a subtree is rejected.
// Example: with GROUP BY a, `a + 1` passes because `a` matches a key and the literal has no
// columns, while `b + 1` throws 8120 on `b`.
class GroupingCheck {
 public:
  GroupingCheck(const SelectCore& core, const Scope& scope) : scope_(scope) {
    // Holds raw pointers into core.group_by, so the core must outlive the check.
    for (const ExprPtr& key : core.group_by) keys_.push_back(key.get());
  }

  void Check(const Expr& expr) const {
    // Aggregates and subqueries are accepted whole, including any columns inside them.
    if (IsAggregate(expr) || expr.kind == ExprKind::kSubquery || expr.kind == ExprKind::kExists) return;
    // A subtree equal to a key by SameExpr is accepted without looking inside it.
    if (!keys_.empty() && IsKey(expr)) return;
    // Outer references are allowed and behave as constants of this query; only columns of its own
    // sources are refused.
    if (expr.kind == ExprKind::kColumnRef && IsLocal(expr.As<ColumnRef>())) {
      const auto& ref = expr.As<ColumnRef>();
      throw Error(8120, "Column '" + ref.bound_source + "." + ref.bound_column +
                            "' is invalid in the select list because it is not contained in "
                            "either an aggregate function or the GROUP BY clause.",
                  ref.position);
    }
    // Any other node is valid when all its children are, so literals and outer columns pass.
    ForEachChild(expr, [&](const Expr& child) { Check(child); });
  }

 private:
  bool IsKey(const Expr& expr) const {
    for (const Expr* key : keys_) {
      if (SameExpr(*key, expr)) return true;
    }
    return false;
  }

  // A column of this query's own sources (not an outer reference).
  bool IsLocal(const ColumnRef& ref) const {
    // Compares bound_source with each source's sql_alias by exact string equality, not by
    // SameName.
    for (const BoundSource& source : scope_.sources) {
      if (source.sql_alias == ref.bound_source) return true;
    }
    return false;
  }

  const Scope& scope_;
  std::vector<const Expr*> keys_;
};

}  // namespace

void Binder::CheckGrouping(const SelectCore& core, const Scope& scope) {
  // A query is grouped either by a GROUP BY clause or by an aggregate in any select item. For
  // example, SELECT COUNT(*), name FROM t has no GROUP BY but is still checked, and `name` fails
  // with 8120. A query that is neither returns without checking.
  bool grouped = !core.group_by.empty();
  for (const SelectItem& item : core.items) grouped = grouped || ContainsAggregate(*item.expr);
  if (!grouped) return;
  GroupingCheck check(core, scope);
  for (const SelectItem& item : core.items) check.Check(*item.expr);
}

}  // namespace velmora::tsql
