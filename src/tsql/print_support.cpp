/*
 * Shared text pieces and tree walks for the dialect printers: keyword strings for set operators
 * and joins, flattening of same-operator chains, stripping of case-folding calls under the text
 * collation, and quoted column lists. The functions hold no state and can be called in any order.
 */
#include "tsql/print_support.h"

#include "tsql/binder/function_registry.h"
#include "tsql/catalog/catalog.h"

namespace velmora::tsql {

std::string_view SetOperatorText(SetOp op) {
  switch (op) {
    case SetOp::kUnion: return " UNION ";
    case SetOp::kUnionAll: return " UNION ALL ";
    case SetOp::kExcept: return " EXCEPT ";
    case SetOp::kIntersect: return " INTERSECT ";
  }
  // Reached only when op holds none of the four listed values, and then falls back to UNION.
  return " UNION ";
}

std::string_view JoinText(JoinKind kind) {
  switch (kind) {
    case JoinKind::kInner: return " INNER JOIN ";
    case JoinKind::kLeft: return " LEFT JOIN ";
    case JoinKind::kRight: return " RIGHT JOIN ";
    case JoinKind::kFull: return " FULL JOIN ";
    case JoinKind::kCross: return " CROSS JOIN ";
  }
  return " INNER JOIN ";
}

bool IsChainable(const Binary& binary) {
  return binary.op == "AND" || binary.op == "OR" || binary.concatenate;
}

std::vector<const Expr*> ChainOperands(const Binary& head) {
  auto same_chain = [&](const Expr& expr) {
    if (expr.kind != ExprKind::kBinary) return false;
    const auto& binary = expr.As<Binary>();
    // A node that carries its own collation is not merged into the chain, so it stays a single
    // operand together with its collation.
    return binary.op == head.op && binary.concatenate == head.concatenate &&
           binary.collation == CollationKind::kNone;
  };
  std::vector<const Expr*> operands;
  const Expr* node = &head;
  // Walks down the left spine collecting right operands, so they arrive last-first: ((a OR b) OR
  // c) collects c, then b, then a, and the reversal on return gives a, b, c.
  while (same_chain(*node)) {
    operands.push_back(node->As<Binary>().right.get());
    node = node->As<Binary>().left.get();
  }
  operands.push_back(node);
  return {operands.rbegin(), operands.rend()};
}

const Expr& CaseFolded(const Expr& expr, CollationKind collation) {
  const Expr* node = &expr;
  while (collation == CollationKind::kText && node->kind == ExprKind::kFunction) {
    const auto& call = node->As<Function>();
    // Stops at the first call that is not a one-argument case-folding function over text, so
    // nested folds such as lower(lower(x)) unwind to x. Under any other collation the loop never
    // runs and expr comes back unchanged.
    if (!call.info || !call.info->folds_case || call.args.size() != 1 || !IsText(call.args[0]->type.id)) break;
    node = call.args[0].get();
  }
  return *node;
}

std::string QuotedColumnList(const std::vector<std::string>& first, const std::vector<std::string>& more) {
  std::string out;
  for (const auto* list : {&first, &more}) {
    for (const std::string& column : *list) {
      if (!out.empty()) out += ", ";
      out += QuoteIdentifier(column);
    }
  }
  return out;
}

}  // namespace velmora::tsql
