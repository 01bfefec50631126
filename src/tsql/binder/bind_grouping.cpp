// The server's rule for grouped queries: every select item is an aggregate, a GROUP BY
// expression, or built from them (SQLite would return a value of an arbitrary row instead).
#include <functional>

#include "tsql/binder/binder.h"
#include "tsql/binder/function_registry.h"
#include "tsql/error.h"
#include "tsql/sqlite/printer.h"

namespace velmora::tsql {
namespace {

bool IsAggregate(const Expr& expr) {
  if (expr.kind != ExprKind::kFunction) return false;
  const FunctionInfo* info = expr.As<Function>().info;
  return info && info->aggregate;
}

// Calls `visit` on each direct child expression (subqueries are not entered).
void ForEachChild(const Expr& expr, const std::function<void(const Expr&)>& visit) {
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

bool ContainsAggregate(const Expr& expr) {
  if (IsAggregate(expr)) return true;
  bool found = false;
  ForEachChild(expr, [&](const Expr& child) { found = found || ContainsAggregate(child); });
  return found;
}

class GroupingCheck {
 public:
  GroupingCheck(const SelectCore& core, const Scope& scope) : scope_(scope) {
    for (const ExprPtr& key : core.group_by) keys_.push_back(PrintExpression(*key));
  }

  void Check(const Expr& expr) const {
    if (IsAggregate(expr) || expr.kind == ExprKind::kSubquery || expr.kind == ExprKind::kExists) return;
    if (!keys_.empty() && IsKey(expr)) return;
    if (expr.kind == ExprKind::kColumnRef && IsLocal(expr.As<ColumnRef>())) {
      const auto& ref = expr.As<ColumnRef>();
      throw Error(8120, "Column '" + ref.bound_source + "." + ref.bound_column +
                            "' is invalid in the select list because it is not contained in "
                            "either an aggregate function or the GROUP BY clause.",
                  ref.position);
    }
    ForEachChild(expr, [&](const Expr& child) { Check(child); });
  }

 private:
  bool IsKey(const Expr& expr) const {
    std::string printed = PrintExpression(expr);
    for (const std::string& key : keys_) {
      if (key == printed) return true;
    }
    return false;
  }

  // A column of this query's own sources (not an outer reference).
  bool IsLocal(const ColumnRef& ref) const {
    for (const BoundSource& source : scope_.sources) {
      if (source.sql_alias == ref.bound_source) return true;
    }
    return false;
  }

  const Scope& scope_;
  std::vector<std::string> keys_;
};

}  // namespace

void Binder::CheckGrouping(const SelectCore& core, const Scope& scope) {
  bool grouped = !core.group_by.empty();
  for (const SelectItem& item : core.items) grouped = grouped || ContainsAggregate(*item.expr);
  if (!grouped) return;
  GroupingCheck check(core, scope);
  for (const SelectItem& item : core.items) check.Check(*item.expr);
}

}  // namespace velmora::tsql
