// Splits T-SQL text into tokens.
#ifndef VELMORA_TSQL_PARSER_LEXER_H_
#define VELMORA_TSQL_PARSER_LEXER_H_

#include <string_view>
#include <vector>

#include "tsql/parser/token.h"

namespace velmora::tsql {

// Returns the tokens of `text`, ending with one kEnd token. Comments (-- and /* */) and blanks
// are skipped. Throws Error 102 on an unterminated quote, bracket or comment, or a stray byte.
std::vector<Token> Tokenize(std::string_view text);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PARSER_LEXER_H_
