// A token of T-SQL text with its place in the statement.
#ifndef VELMORA_TSQL_PARSER_TOKEN_H_
#define VELMORA_TSQL_PARSER_TOKEN_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::tsql {

enum class TokenKind {
  kWord,        // a bare word: keyword or name, #temp names included
  kQuotedName,  // [name] or "name", brackets removed and ]] undoubled
  kString,      // 'text' with '' undoubled (N'text' too)
  kNumber,      // 12, -1 is an operator and a number, 1.5, 1e3
  kBinary,      // 0x1F
  kVariable,    // @name
  kSymbol,      // ( ) , . = <> < > <= >= != + - * / % ;
  kEnd,
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;  // the value: unquoted for names and strings
  std::size_t position = 0;  // byte offset in the statement text
  std::size_t length = 0;    // bytes of the source text the token spans
  bool reserved = false;     // a bare word the grammar reserves, decided once by the lexer

  // True for a bare word equal to `keyword` without regard to ASCII case.
  bool Is(std::string_view keyword) const;
  // True for a symbol token with exactly this text.
  bool IsSymbol(std::string_view symbol) const { return kind == TokenKind::kSymbol && text == symbol; }
  // True for a word or quoted name (usable as an identifier).
  bool IsName() const { return kind == TokenKind::kWord || kind == TokenKind::kQuotedName; }
};

// True for words the grammar reserves (never a bare alias or column name), in any case.
bool IsReservedWord(std::string_view word);

// ASCII case-insensitive equality, for keywords and catalogue names.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PARSER_TOKEN_H_
