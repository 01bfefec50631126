// What every dialect's printer writes alike: the keywords of set operations and joins, the
// operands of flat chains, the operand a case-insensitive comparison can compare in place of
// its LOWER, and quoted column lists.
#ifndef VELMORA_TSQL_PRINT_SUPPORT_H_
#define VELMORA_TSQL_PRINT_SUPPORT_H_

#include <string>
#include <string_view>
#include <vector>

#include "tsql/parser/ast/query.h"

namespace velmora::tsql {

// " UNION ", " UNION ALL ", " EXCEPT ", " INTERSECT ".
std::string_view SetOperatorText(SetOp op);
// " INNER JOIN ", " LEFT JOIN "...
std::string_view JoinText(JoinKind kind);

// True when `binary` heads a left-deep chain of one operator (AND, OR, or text concatenation),
// which printers write flat, "(a OR b OR c)", so that long chains stay within a parser's depth.
bool IsChainable(const Binary& binary);
// The operands of the chain `head` heads, left to right.
std::vector<const Expr*> ChainOperands(const Binary& head);

// Under the case-insensitive collation lower(x) compares exactly as x does, so a comparison made
// under it compares x: fewer calls, and an index on x can serve.
const Expr& CaseFolded(const Expr& expr, CollationKind collation);

// The quoted names of `first` then `more`, joined by ", ".
std::string QuotedColumnList(const std::vector<std::string>& first, const std::vector<std::string>& more);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PRINT_SUPPORT_H_
