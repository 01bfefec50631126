// A long UNION ALL run as several SQLite statements. SQLite keeps every cursor a statement
// opens until the statement ends, and opening or closing a cursor walks the list of all cursors
// open on the database, so a single statement of n similar terms costs O(n^2) (the
// dictionary's lost-column search sends one term per personnel table). Consecutive statements
// of at most kTermsPerPart terms each, read one after another inside the statement's
// savepoint, return the same rows in the same order at a flat cost per term.
#ifndef VELMORA_TSQL_SQLITE_COMPOUND_PARTS_H_
#define VELMORA_TSQL_SQLITE_COMPOUND_PARTS_H_

#include <string>
#include <vector>

#include "tsql/parser/ast/query.h"

namespace velmora::tsql {

inline constexpr std::size_t kTermsPerPart = 20;

// True when `query` is a compound of more than kTermsPerPart terms joined only by UNION ALL
// and without ORDER BY: its rows are the rows of its terms, in order.
bool RunsInParts(const QueryExpr& query);

// The SQLite texts of the parts of a bound query for which RunsInParts holds, in order. The
// terms are lent to the printer one part at a time and are back in `query` on return, also
// when printing throws.
std::vector<std::string> PrintQueryParts(QueryExpr& query);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_SQLITE_COMPOUND_PARTS_H_
