/*
 * Shared pieces that storage targets use for CHECK and foreign key constraints: binding a CHECK
 * definition against one table's row, listing the columns it reads, and building the two halves of
 * 547 conflict messages. BindCheckCondition parses the stored text, refuses subqueries, then binds
 * it in a scope that holds only that table under the given alias. ColumnsRead walks the bound tree
 * through the same child visitor that finds subqueries. The message builders only join strings,
 * leaving the database name to be placed between their two parts.
 */
#include "tsql/schema_target.h"

#include <functional>

#include "tsql/error.h"
#include "tsql/parser/parser.h"

namespace velmora::tsql {
namespace {

// Calls `visit` on each direct child expression; true from `visit` stops the walk, and a
// subquery is a child that stops it too.
bool AnyChild(const Expr& expr, const std::function<bool(const Expr&)>& visit) {
  // Absent children, such as a missing LIKE escape or CASE operand, are skipped.
  auto any = [&](std::initializer_list<const Expr*> children) {
    for (const Expr* child : children) {
      if (child && visit(*child)) return true;
    }
    return false;
  };
  switch (expr.kind) {
    case ExprKind::kExists:
    // A subquery or EXISTS counts as a hit without its inside being visited, so HasSubquery finds
    // it and CollectColumns never looks into it.
    case ExprKind::kSubquery: return true;
    case ExprKind::kUnary: return any({expr.As<Unary>().operand.get()});
    case ExprKind::kBinary: return any({expr.As<Binary>().left.get(), expr.As<Binary>().right.get()});
    case ExprKind::kLike: {
      const auto& like = expr.As<Like>();
      return any({like.value.get(), like.pattern.get(), like.escape.get()});
    }
    case ExprKind::kIsNull: return any({expr.As<IsNullTest>().value.get()});
    case ExprKind::kIn: {
      const auto& in = expr.As<In>();
      // An IN over a subquery ends the walk at once, before its value is visited.
      if (in.subquery || visit(*in.value)) return true;
      for (const ExprPtr& item : in.list) {
        if (visit(*item)) return true;
      }
      return false;
    }
    case ExprKind::kBetween: {
      const auto& between = expr.As<Between>();
      return any({between.value.get(), between.low.get(), between.high.get()});
    }
    case ExprKind::kFunction:
      for (const ExprPtr& arg : expr.As<Function>().args) {
        if (visit(*arg)) return true;
      }
      return false;
    case ExprKind::kCast: return any({expr.As<Cast>().value.get()});
    case ExprKind::kCase: {
      const auto& node = expr.As<Case>();
      if (any({node.operand.get()})) return true;
      for (const auto& [condition, value] : node.whens) {
        if (any({condition.get(), value.get()})) return true;
      }
      return any({node.otherwise.get()});
    }
    // Column references, literals and other leaf kinds have no children to visit.
    default: return false;
  }
}

bool HasSubquery(const Expr& expr) {
  // A node has a subquery when any child does; the walk stops at the first one met.
  return AnyChild(expr, [](const Expr& child) { return HasSubquery(child); });
}

void CollectColumns(const Expr& expr, std::string_view alias, std::vector<std::string>& columns) {
  if (expr.kind == ExprKind::kColumnRef) {
    const auto& ref = expr.As<ColumnRef>();
    // Columns read through other aliases are ignored. A repeated column keeps its first place, so
    // "a > b AND a < 10" gives a, b.
    if (ref.bound_source != alias) return;
    for (const std::string& column : columns) {
      if (column == ref.bound_column) return;
    }
    columns.push_back(ref.bound_column);
    return;
  }
  // The visitor always returns false so every child is walked; only a subquery node ends the walk,
  // and nothing below it is collected.
  AnyChild(expr, [&](const Expr& child) {
    CollectColumns(child, alias, columns);
    return false;
  });
}

}  // namespace

ExprPtr BindCheckCondition(Binder& binder, const std::string& definition, const TableInfo& table,
                           std::string_view alias, std::size_t position) {
  ExprPtr condition = ParseStandaloneExpression(definition);
  // Checked before binding, so the 1046 refusal comes first whatever binding would report.
  if (HasSubquery(*condition)) {
    throw Error(1046, "Subqueries are not allowed in this context. Only scalar expressions are allowed.",
                position);
  }
  // The scope holds a single source, the table itself, so the condition can name only that table's
  // columns, through alias.
  BoundSource source;
  source.name = table.name;
  source.sql_alias = std::string(alias);
  for (const ColumnInfo& column : table.columns) source.columns.push_back(BoundColumn{column.name, column.type});
  Scope scope;
  scope.sources.push_back(std::move(source));
  try {
    binder.BindExpr(condition, scope);
  } catch (const Error& error) {
    // Rethrown with the same number and text but carrying position, so the error points at the
    // statement rather than into the stored definition.
    throw Error(error.Number(), error.what(), position);
  }
  return condition;
}

std::vector<std::string> ColumnsRead(const Expr& condition, std::string_view alias) {
  std::vector<std::string> columns;
  CollectColumns(condition, alias, columns);
  return columns;
}

ConflictText CheckConflict(std::string_view verb, const std::string& check, const std::string& table,
                           const std::vector<std::string>& columns) {
  // When exactly one column is read, the message names it; with none or several, no column is
  // named.
  return {"The " + std::string(verb) + " statement conflicted with the CHECK constraint \"" + check +
              "\". The conflict occurred in database \"",
          "\", table \"dbo." + table + "\"" + (columns.size() == 1 ? ", column '" + columns.front() + "'" : "") +
              "."};
}

ConflictText ForeignKeyConflict(std::string_view verb, const std::string& name, const std::string& parent,
                                const std::string& column) {
  return {"The " + std::string(verb) + " statement conflicted with the FOREIGN KEY constraint \"" + name +
              "\". The conflict occurred in database \"",
          "\", table \"dbo." + parent + "\", column '" + column + "'."};
}

ConflictText ReferenceConflict(std::string_view verb, const std::string& name, const std::string& child,
                               const std::string& column) {
  return {"The " + std::string(verb) + " statement conflicted with the REFERENCE constraint \"" + name +
              "\". The conflict occurred in database \"",
          "\", table \"dbo." + child + "\", column '" + column + "'."};
}

}  // namespace velmora::tsql
