// Out-of-line destructors for nodes that own a QueryExpr (complete only here).
#include "tsql/parser/ast/query.h"

namespace velmora::tsql {

Exists::Exists(std::unique_ptr<QueryExpr> q, std::size_t pos)
    : Expr(ExprKind::kExists, pos), query(std::move(q)) {}
Exists::~Exists() = default;

Subquery::Subquery(std::unique_ptr<QueryExpr> q, std::size_t pos)
    : Expr(ExprKind::kSubquery, pos), query(std::move(q)) {}
Subquery::~Subquery() = default;

DerivedTable::DerivedTable(std::unique_ptr<QueryExpr> q, std::string a, std::size_t pos)
    : TableRef(TableRefKind::kDerived, pos), query(std::move(q)), alias(std::move(a)) {}
DerivedTable::~DerivedTable() = default;

std::string ObjectName::ToString() const {
  std::string out;
  bool started = false;
  for (const std::string* part : {&server, &database, &owner}) {
    if (!started && part->empty()) continue;
    started = true;
    out += *part + ".";
  }
  return out + object;
}

}  // namespace velmora::tsql
