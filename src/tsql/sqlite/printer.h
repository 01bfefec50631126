// Writes SQLite SQL from a bound syntax tree. The only place that produces SQLite text for
// T-SQL statements.
#ifndef VELMORA_TSQL_SQLITE_PRINTER_H_
#define VELMORA_TSQL_SQLITE_PRINTER_H_

#include <string>

#include "tsql/parser/ast/statement.h"

namespace velmora::tsql {

// A compound select longer than this is nested, since SQLite caps compound terms at 500.
inline constexpr std::size_t kMaxCompoundTerms = 400;

std::string PrintQuery(const QueryExpr& query);
std::string PrintInsert(const InsertStatement& insert);
std::string PrintUpdate(const UpdateStatement& update);
std::string PrintDelete(const DeleteStatement& del);
std::string PrintExpression(const Expr& expr);
// "SELECT CASE WHEN <condition> THEN 1 ELSE 0 END", for IF.
std::string PrintCondition(const Expr& condition);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_SQLITE_PRINTER_H_
