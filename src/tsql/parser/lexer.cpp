/*
 * Turns T-SQL text into tokens and provides case-insensitive ASCII helpers used elsewhere. Lexer
 * walks the text with one cursor. It skips blanks and comments, then lets Next choose a token form
 * from the first byte or two. Finish records the token's start, length and, for words, whether it
 * is reserved. Every token keeps its offset in the text, and the list always ends with a
 * zero-length kEnd at the text's size. Each malformed construct throws a SyntaxError carrying the
 * offending text and its position.
 */
#include "tsql/parser/lexer.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "tsql/error.h"

namespace velmora::tsql {

// Folds each byte with std::tolower on unsigned char, so only single-byte letters compare equal
// across case, and texts of different length never match.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

namespace {
// Lower case and sorted, for a binary search.
constexpr auto kReservedWords = std::to_array<std::string_view>({
    "add", "all", "alter", "and", "as", "asc", "begin", "between", "by", "case", "check",
    "clustered", "collate", "column", "commit", "constraint", "create", "cross", "declare",
    "default", "delete", "desc", "distinct", "drop", "else", "end", "except", "exec",
    "execute", "exists", "foreign", "from", "full", "go", "group", "having", "if", "in",
    "inner", "insert", "intersect", "into", "is", "join", "key", "left", "like", "nocheck",
    "nonclustered", "not", "null", "on", "or", "order", "outer", "primary", "print",
    "references", "return", "right", "rollback", "select", "set", "table", "then", "top",
    "tran", "transaction", "union", "unique", "update", "values", "when", "where", "while",
    "with"});
// binary_search needs this order, so adding a word out of place stops the build.
static_assert(std::is_sorted(kReservedWords.begin(), kReservedWords.end()));
constexpr std::size_t kLongestReservedWord = 12;  // "nonclustered"
}  // namespace

bool IsReservedWord(std::string_view word) {
  // No reserved word is longer than this, so this check also keeps the loop inside the fixed
  // 12-byte buffer.
  if (word.size() > kLongestReservedWord) return false;
  std::array<char, kLongestReservedWord> lower{};
  for (std::size_t i = 0; i < word.size(); ++i) {
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
  }
  return std::binary_search(kReservedWords.begin(), kReservedWords.end(),
                            std::string_view(lower.data(), word.size()));
}

bool Token::Is(std::string_view keyword) const {
  return kind == TokenKind::kWord && EqualsIgnoreCase(text, keyword);
}

namespace {

// '#' starts a word, so a temp name such as #t is one token. Bytes from 0x80 up count as letters,
// so multi-byte UTF-8 names pass through whole.
bool IsWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == '#' || c >= 0x80; }
bool IsWordPart(unsigned char c) {
  return std::isalnum(c) || c == '_' || c == '#' || c == '$' || c == '@' || c >= 0x80;
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    while (SkipBlanksAndComments()) tokens.push_back(Next());
    // The end token sits at the text's length with length 0, so a parser can report an error "at
    // the end" with a real offset.
    tokens.push_back(Token{TokenKind::kEnd, "", text_.size(), 0, false});
    return tokens;
  }

 private:
  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  // Advances over blanks and comments; returns false at the end of the text.
  bool SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (std::isspace(c)) {
        ++pos_;
      } else if (c == '-' && At(pos_ + 1) == '-') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (c == '/' && At(pos_ + 1) == '*') {
        auto end = text_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) throw SyntaxError(text_.substr(pos_, 2), pos_);
        pos_ = end + 2;
      } else {
        return true;
      }
    }
    return false;
  }

  Token Next() {
    std::size_t start = pos_;
    unsigned char c = static_cast<unsigned char>(text_[pos_]);
    // The cursor steps past N so Quoted starts on the quote. The token's start still covers the N,
    // but its value does not.
    if ((c == 'N' || c == 'n') && At(pos_ + 1) == '\'') {
      ++pos_;
      return Finish(TokenKind::kString, Quoted('\''), start);
    }
    if (c == '\'') return Finish(TokenKind::kString, Quoted('\''), start);
    if (c == '[') return Finish(TokenKind::kQuotedName, Quoted(']'), start);
    if (c == '"') return Finish(TokenKind::kQuotedName, Quoted('"'), start);
    // This is tested before numbers, so "0x1F" is one binary token and not the number 0 followed
    // by a word.
    if (c == '0' && (At(pos_ + 1) == 'x' || At(pos_ + 1) == 'X')) return BinaryLiteral(start);
    // ".5" is a number, while a lone "." falls through to the symbol table.
    if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(At(pos_ + 1))))) {
      return NumberLiteral(start);
    }
    // '@' is also a word part, so "@@rowcount" reads as one variable token. Variables are never
    // flagged reserved, because Finish checks only words.
    if (c == '@') {
      ++pos_;
      while (pos_ < text_.size() && IsWordPart(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      return Finish(TokenKind::kVariable, std::string(text_.substr(start, pos_ - start)), start);
    }
    if (IsWordStart(c)) {
      while (pos_ < text_.size() && IsWordPart(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      return Finish(TokenKind::kWord, std::string(text_.substr(start, pos_ - start)), start);
    }
    return SymbolToken(start);
  }

  Token Finish(TokenKind kind, std::string value, std::size_t start) {
    bool reserved = kind == TokenKind::kWord && IsReservedWord(value);
    return Token{kind, std::move(value), start, pos_ - start, reserved};
  }

  // Reads a quoted run starting at text_[pos_] (the opening quote) ending with `close`, where a
  // doubled closing quote stands for one.
  std::string Quoted(char close) {
    std::size_t start = pos_;
    ++pos_;
    std::string value;
    while (true) {
      // An unterminated quote is reported with at most 20 bytes from its opening quote.
      if (pos_ >= text_.size()) throw SyntaxError(text_.substr(start, 20), start);
      char c = text_[pos_++];
      // A NUL byte is refused inside bracketed or double-quoted names, but kept inside string
      // literals.
      if (c == '\0' && close != '\'') throw SyntaxError(text_.substr(start, pos_ - start), start);
      if (c != close) {
        value.push_back(c);
      } else if (At(pos_) == close) {
        value.push_back(c);
        ++pos_;
      } else {
        return value;
      }
    }
  }

  Token BinaryLiteral(std::size_t start) {
    pos_ += 2;
    while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    return Finish(TokenKind::kBinary, std::string(text_.substr(start, pos_ - start)), start);
  }

  Token NumberLiteral(std::size_t start) {
    auto digits = [&] {
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    };
    digits();
    if (At(pos_) == '.') {
      ++pos_;
      digits();
    }
    // The exponent is taken only when a digit follows e or its sign. "1.5e+3" is one number, but
    // "1e" is the number 1 followed by the word e.
    if ((At(pos_) == 'e' || At(pos_) == 'E') &&
        (std::isdigit(static_cast<unsigned char>(At(pos_ + 1))) ||
         ((At(pos_ + 1) == '+' || At(pos_ + 1) == '-') &&
          std::isdigit(static_cast<unsigned char>(At(pos_ + 2)))))) {
      pos_ += 2;
      digits();
    }
    return Finish(TokenKind::kNumber, std::string(text_.substr(start, pos_ - start)), start);
  }

  Token SymbolToken(std::size_t start) {
    // Two-byte operators are tried first, so "<=" is one symbol, not "<" then "=".
    static constexpr std::string_view kTwo[] = {"<>", "<=", ">=", "!=", "!<", "!>"};
    for (std::string_view two : kTwo) {
      if (text_.substr(pos_, 2) == two) {
        pos_ += 2;
        return Finish(TokenKind::kSymbol, std::string(two), start);
      }
    }
    static constexpr std::string_view kOne = "(),.=<>+-*/%;:~&|^";
    // Any other byte, such as '?', '$' or a '!' not followed by =, < or >, throws at its own
    // position.
    if (kOne.find(text_[pos_]) == std::string_view::npos) {
      throw SyntaxError(text_.substr(pos_, 1), pos_);
    }
    ++pos_;
    return Finish(TokenKind::kSymbol, std::string(1, text_[start]), start);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view text) { return Lexer(text).Run(); }

}  // namespace velmora::tsql
