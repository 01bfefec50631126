#pragma once
// Splits T-SQL text into tokens.

#include <string_view>
#include <vector>

#include "tsql/token.h"

namespace tsql {

// Returns the tokens of `text`, ending with one kEnd token. Comments (-- and /* */) and blanks
// are skipped. Throws Error 102 on an unterminated quote, bracket or comment, or a stray byte.
std::vector<Token> Tokenize(std::string_view text);

}  // namespace tsql
