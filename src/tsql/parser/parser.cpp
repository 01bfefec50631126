/*
 * Turns T-SQL text into statement trees by recursive descent over a token vector that the
 * constructor builds once with Tokenize. index_ walks that vector, and Peek clamps at its final
 * token, so lookahead past the end is harmless. Advance never steps beyond that token. Each
 * statement parser reads its leading keyword with Advance, records that keyword's position, and
 * then uses Accept and Expect together with the query, expression and DDL parsers. A mismatch goes
 * to Fail, which throws the server's syntax error and names the offending source text.
 */
#include "tsql/parser/parser.h"

#include <algorithm>
#include <array>

#include "tsql/error.h"
#include "tsql/parser/lexer.h"
#include "tsql/parser/parser_impl.h"

namespace velmora::tsql {

// Increments before testing so that the destructor's decrement balances it. On overflow the
// constructor undoes its own increment, because a destructor never runs for a constructor that
// throws.
Parser::DepthGuard::DepthGuard(Parser& parser) : parser_(parser) {
  constexpr int kMaxDepth = 200;
  if (++parser_.depth_ > kMaxDepth) {
    --parser_.depth_;
    throw Error(191, "Some part of your SQL statement is nested too deeply. Rewrite the query or "
                     "break it up into smaller queries.", parser_.Peek().position);
  }
}

// text_ is only a view, so the caller's text must outlive the Parser; Fail and SourceSince slice
// it by token offsets.
Parser::Parser(std::string_view text) : text_(text), tokens_(Tokenize(text)) {}

const Token& Parser::Peek(std::size_t ahead) const {
  // With 5 tokens and index_ 3, Peek(4) clamps to min(7, 4) and reads tokens_[4], the final token.
  return tokens_[std::min(index_ + ahead, tokens_.size() - 1)];
}

const Token& Parser::Advance() {
  const Token& token = tokens_[index_];
  // At the final token index_ stays put, so repeated calls keep returning it and AtEnd stays true.
  if (index_ + 1 < tokens_.size()) ++index_;
  return token;
}

bool Parser::Accept(std::string_view keyword) {
  // Token::Is matches bare words only, so a quoted [select] is never taken as the keyword.
  if (!Peek().Is(keyword)) return false;
  Advance();
  return true;
}

bool Parser::AcceptSymbol(std::string_view symbol) {
  if (!Peek().IsSymbol(symbol)) return false;
  Advance();
  return true;
}

void Parser::Expect(std::string_view keyword) {
  if (!Accept(keyword)) Fail();
}

void Parser::ExpectSymbol(std::string_view symbol) {
  if (!AcceptSymbol(symbol)) Fail();
}

bool Parser::PeekName(std::size_t ahead) const {
  const Token& token = Peek(ahead);
  return token.kind == TokenKind::kQuotedName ||
         (token.kind == TokenKind::kWord && !token.reserved);
}

// Takes whatever token comes next without checking its kind; the caller decides that it is a text
// literal.
std::string Parser::StringAlias() {
  const Token& token = Advance();
  if (token.text.find('\0') != std::string::npos) Fail(token);
  return token.text;
}

std::string Parser::ExpectName() {
  if (!PeekName()) Fail();
  const Token& token = Advance();
  // Only a quoted name can be empty, such as "" or [], since a bare word always has text.
  if (token.kind == TokenKind::kQuotedName && token.text.empty()) {
    throw Error(1038,
                "An object or column name is missing or empty. For SELECT INTO statements, "
                "verify each column has a name. For other statements, look for empty alias "
                "names. Aliases defined as \"\" or [] are not allowed. Change the alias to a "
                "valid name.",
                token.position);
  }
  // SQLite reads a name only up to a NUL character, so no name may hold one.
  if (token.text.find('\0') != std::string::npos) Fail(token);
  return token.text;
}

void Parser::Fail(const Token& token) const {
  // The final token carries no text of its own, so the message names the token before it instead.
  if (token.kind == TokenKind::kEnd) {
    // At the end the server names the last token it read.
    if (tokens_.size() < 2) throw SyntaxError("", token.position);
    const Token& last = tokens_[tokens_.size() - 2];
    throw SyntaxError(text_.substr(last.position, last.length), last.position);
  }
  // The text is sliced from the source rather than taken from token.text, so quotes and case
  // appear as written.
  std::string near(text_.substr(token.position, token.length));
  if (token.reserved) {
    throw Error(kSyntaxNearKeyword, "Incorrect syntax near the keyword '" + near + "'.",
                token.position);
  }
  throw SyntaxError(near, token.position);
}

std::string Parser::SourceSince(std::size_t start) const {
  // With nothing read yet there is no last token, so the result is empty.
  if (index_ == 0) return {};
  const Token& last = tokens_[index_ - 1];
  std::size_t end = last.position + last.length;
  // For start 7 and a last token at 10 of length 3, this yields bytes 7 to 12; an end at or before
  // start gives an empty string.
  return end > start ? std::string(text_.substr(start, end - start)) : std::string();
}

// Lets ParseExecute end an argument list where the next statement begins without a semicolon.
bool Parser::AtStatementStart() const {
  static constexpr std::array kStarts = {"select", "insert", "update", "delete", "create",
                                         "alter",  "drop",   "if",     "begin",  "set",
                                         "exec",   "execute", "commit", "rollback"};
  const Token& token = Peek();
  return std::any_of(kStarts.begin(), kStarts.end(),
                     [&](const char* start) { return token.Is(start); });
}

std::vector<StatementPtr> Parser::ParseBatch() {
  std::vector<StatementPtr> statements;
  while (AcceptSymbol(";")) {
  }
  // A batch of only semicolons reaches this point too.
  if (AtEnd()) throw Error(kEmptyStatement, "Command text was not set for the command object.");
  // Only the batch's first statement may be a procedure called without EXEC.
  if (Peek().kind == TokenKind::kWord && !Peek().reserved) {
    statements.push_back(ParseExecute(false));
  }
  while (!AtEnd()) {
    statements.push_back(ParseStatement());
    while (AcceptSymbol(";")) {
    }
  }
  return statements;
}

StatementPtr Parser::ParseStatement() {
  // The guard here bounds the nesting of IF and BEGIN blocks as well as queries.
  DepthGuard guard(*this);
  const Token& token = Peek();
  // A leading parenthesis starts a query, such as (SELECT 1) UNION SELECT 2.
  if (token.Is("select") || token.IsSymbol("(")) {
    std::size_t position = token.position;
    return std::make_unique<SelectStatement>(ParseQuery(), position);
  }
  if (token.Is("insert")) return ParseInsert();
  if (token.Is("update")) return ParseUpdate();
  if (token.Is("delete")) return ParseDelete();
  if (token.Is("if")) return ParseIf();
  if (token.Is("begin")) return ParseBegin();
  if (token.Is("set")) return ParseSet();
  if (token.Is("exec") || token.Is("execute")) return ParseExecute(true);
  if (token.Is("create")) return ParseCreate();
  if (token.Is("alter")) return ParseAlter();
  if (token.Is("drop")) return ParseDrop();
  if (token.Is("commit") || token.Is("rollback")) {
    bool commit = token.Is("commit");
    std::size_t position = Advance().position;
    // Takes TRAN or TRANSACTION, then WORK, each optional.
    if (!Accept("tran")) Accept("transaction");
    Accept("work");
    return std::make_unique<TransactionStatement>(
        commit ? StatementKind::kCommit : StatementKind::kRollback, position);
  }
  // Fail is [[noreturn]], so no value is needed past this point.
  Fail();
}

StatementPtr Parser::ParseInsert() {
  auto insert = std::make_unique<InsertStatement>(Advance().position);
  Accept("into");
  insert->table = ParseObjectName();
  // INSERT t (SELECT ...) is a query in parentheses, not a column list, so the token after the
  // parenthesis decides.
  if (Peek().IsSymbol("(") && !Peek(1).Is("select")) {
    insert->columns = ParseColumnList();
  }
  if (Accept("values")) {
    do {
      ExpectSymbol("(");
      std::vector<ExprPtr> row;
      do {
        row.push_back(ParseExpression());
      } while (AcceptSymbol(","));
      ExpectSymbol(")");
      insert->rows.push_back(std::move(row));
    } while (AcceptSymbol(","));
  } else if (Peek().Is("select") || Peek().IsSymbol("(")) {
    insert->query = ParseQuery();
  } else {
    Fail();
  }
  return insert;
}

StatementPtr Parser::ParseUpdate() {
  auto update = std::make_unique<UpdateStatement>(Advance().position);
  update->target = ParseObjectName();
  Expect("set");
  do {
    std::size_t position = Peek().position;
    // The assignment target may be a dotted name; its position is that of the first part.
    std::vector<std::string> parts{ExpectName()};
    while (AcceptSymbol(".")) parts.push_back(ExpectName());
    Assignment assignment;
    assignment.column = std::make_unique<ColumnRef>(std::move(parts), position);
    ExpectSymbol("=");
    assignment.value = ParseExpression();
    update->assignments.push_back(std::move(assignment));
  } while (AcceptSymbol(","));
  if (Accept("from")) update->from = ParseFromList();
  if (Accept("where")) update->where = ParseExpression();
  return update;
}

StatementPtr Parser::ParseDelete() {
  auto del = std::make_unique<DeleteStatement>(Advance().position);
  // The first FROM is optional, so DELETE FROM t FROM u and DELETE t FROM u both give target t.
  Accept("from");
  del->target = ParseObjectName();
  if (Accept("from")) del->from = ParseFromList();
  if (Accept("where")) del->where = ParseExpression();
  return del;
}

StatementPtr Parser::ParseIf() {
  auto statement = std::make_unique<IfStatement>(Advance().position);
  statement->condition = ParseExpression();
  // The branch is a single statement; a nested IF takes the first ELSE, so ELSE binds to the
  // nearest IF.
  statement->then = ParseStatement();
  if (Accept("else")) statement->otherwise = ParseStatement();
  return statement;
}

StatementPtr Parser::ParseBegin() {
  std::size_t position = Advance().position;
  // BEGIN TRAN opens a transaction; any other BEGIN opens a block that runs to END.
  if (Accept("tran") || Accept("transaction")) {
    return std::make_unique<TransactionStatement>(StatementKind::kBeginTransaction, position);
  }
  auto block = std::make_unique<BlockStatement>(position);
  while (!Peek().Is("end")) {
    // Input that ends before END fails, and the error names the last token read.
    if (AtEnd()) Fail();
    block->statements.push_back(ParseStatement());
    while (AcceptSymbol(";")) {
    }
  }
  Advance();
  // After Advance, tokens_[index_ - 1] is the END token, so an empty BEGIN END is reported at END.
  if (block->statements.empty()) Fail(tokens_[index_ - 1]);
  return block;
}

StatementPtr Parser::ParseSet() {
  std::size_t position = Advance().position;
  if (Accept("transaction")) {
    Expect("isolation");
    Expect("level");
    IsolationLevel level;
    if (Accept("read")) {
      if (Accept("uncommitted")) {
        level = IsolationLevel::kReadUncommitted;
      } else {
        Expect("committed");
        level = IsolationLevel::kReadCommitted;
      }
    } else if (Accept("repeatable")) {
      Expect("read");
      level = IsolationLevel::kRepeatableRead;
    } else if (Accept("serializable")) {
      level = IsolationLevel::kSerializable;
    } else {
      // Any other word after LEVEL fails here.
      Expect("snapshot");
      level = IsolationLevel::kSnapshot;
    }
    return std::make_unique<SetIsolationStatement>(level, position);
  }
  auto option = std::make_unique<SetOptionStatement>(position);
  // The option name may be any bare word, reserved words included, and it is stored lowercased.
  if (Peek().kind != TokenKind::kWord) Fail();
  option->option = ToLowerAscii(Advance().text);
  if (!Peek().Is("on") && !Peek().Is("off")) Fail();
  option->value = ToLowerAscii(Advance().text);
  return option;
}

StatementPtr Parser::ParseExecute(bool keyword_written) {
  // The position is taken before EXEC is consumed, so it points at EXEC, or at the name when the
  // call has no keyword.
  auto exec = std::make_unique<ExecuteStatement>(Peek().position);
  if (keyword_written) Advance();
  ObjectName name = ParseObjectName();
  // Only the object part of a qualified name is kept.
  exec->procedure = name.object;
  if (AtEnd() || AtStatementStart()) return exec;
  do {
    exec->arguments.push_back(ParseExpression());
  } while (AcceptSymbol(","));
  return exec;
}

std::vector<StatementPtr> ParseBatch(std::string_view text) { return Parser(text).ParseBatch(); }

}  // namespace velmora::tsql

namespace velmora::tsql {

ExprPtr ParseStandaloneExpression(std::string_view text) {
  Parser parser(text);
  ExprPtr expr = parser.ParseExpression();
  // Tokens left after the expression make the whole text invalid.
  if (!parser.AtEnd()) parser.Fail();
  return expr;
}

}  // namespace velmora::tsql
