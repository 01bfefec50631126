// Out-of-line parts of the syntax tree: destructors of nodes that own a QueryExpr (complete only
// here), the failed node cast, and object names as written.
#include <string>

#include "tsql/error.h"
#include "tsql/parser/ast/query.h"

namespace velmora::tsql {

Exists::Exists(std::unique_ptr<QueryExpr> q, std::size_t pos)
    : Expr(kKind, pos), query(std::move(q)) {}
Exists::~Exists() = default;

Subquery::Subquery(std::unique_ptr<QueryExpr> q, std::size_t pos)
    : Expr(kKind, pos), query(std::move(q)) {}
Subquery::~Subquery() = default;

DerivedTable::DerivedTable(std::unique_ptr<QueryExpr> q, std::string a, std::size_t pos)
    : TableRef(kKind, pos), query(std::move(q)), alias(std::move(a)) {}
DerivedTable::~DerivedTable() = default;

void ThrowWrongNodeKind(int kind) {
  throw Error(kEngineError, "Internal error: a syntax tree node of kind " + std::to_string(kind) +
                                " was taken for a node of another kind.");
}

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
