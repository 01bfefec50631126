#include "tsql/sqlite/compound_parts.h"

#include <algorithm>

#include "tsql/sqlite/printer.h"

namespace velmora::tsql {
namespace {

// Moves terms [first, last) of `query` into a query of their own and back when destroyed.
class LentTerms {
 public:
  LentTerms(QueryExpr& query, std::size_t first, std::size_t last)
      : query_(query), first_(first) {
    part_.columns = query.columns;  // every part's values held as the whole query's columns
    for (std::size_t i = first; i < last; ++i) {
      part_.terms.push_back(std::move(query.terms[i]));
      if (i > first) part_.ops.push_back(query.ops[i - 1]);
    }
  }
  ~LentTerms() {
    for (std::size_t i = 0; i < part_.terms.size(); ++i) query_.terms[first_ + i] = std::move(part_.terms[i]);
  }
  LentTerms(const LentTerms&) = delete;
  LentTerms& operator=(const LentTerms&) = delete;

  const QueryExpr& Part() const { return part_; }

 private:
  QueryExpr& query_;
  std::size_t first_;
  QueryExpr part_;
};

}  // namespace

bool RunsInParts(const QueryExpr& query) {
  return query.terms.size() > kTermsPerPart && query.order_by.empty() &&
         std::all_of(query.ops.begin(), query.ops.end(), [](SetOp op) { return op == SetOp::kUnionAll; });
}

std::vector<std::string> PrintQueryParts(QueryExpr& query) {
  std::vector<std::string> parts;
  for (std::size_t first = 0; first < query.terms.size(); first += kTermsPerPart) {
    LentTerms lent(query, first, std::min(first + kTermsPerPart, query.terms.size()));
    parts.push_back(PrintQuery(lent.Part()));
  }
  return parts;
}

}  // namespace velmora::tsql
