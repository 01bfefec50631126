#pragma once
// Parses T-SQL text into statements.

#include <string_view>
#include <vector>

#include "tsql/ast/ddl.h"
#include "tsql/ast/statement.h"

namespace tsql {

// Parses one batch: statements separated by blanks, line breaks or `;`. A leading bare name is
// a procedure call. Throws Error 102/156 with the position of the offending token; an empty
// batch is refused with kEmptyStatement.
std::vector<StatementPtr> ParseBatch(std::string_view text);

}  // namespace tsql

namespace tsql {

// Parses a lone expression, as stored for a column default ("(0)", "(getdate())").
ExprPtr ParseStandaloneExpression(std::string_view text);

}  // namespace tsql
