// Parses T-SQL text into statements.
#ifndef VELMORA_TSQL_PARSER_PARSER_H_
#define VELMORA_TSQL_PARSER_PARSER_H_

#include <string_view>
#include <vector>

#include "tsql/parser/ast/ddl.h"
#include "tsql/parser/ast/statement.h"

namespace velmora::tsql {

// Parses one batch: statements separated by blanks, line breaks or `;`. A leading bare name is
// a procedure call. Throws Error 102/156 with the position of the offending token; an empty
// batch is refused with kEmptyStatement.
std::vector<StatementPtr> ParseBatch(std::string_view text);

}  // namespace velmora::tsql

namespace velmora::tsql {

// Parses a lone expression, as stored for a column default ("(0)", "(getdate())").
ExprPtr ParseStandaloneExpression(std::string_view text);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PARSER_PARSER_H_
