// The recursive-descent parser shared by parser.cpp (statements), parse_query.cpp,
// parse_expression.cpp and parse_ddl.cpp. Internal to the front end.
#ifndef VELMORA_TSQL_PARSER_PARSER_IMPL_H_
#define VELMORA_TSQL_PARSER_PARSER_IMPL_H_

#include <string_view>
#include <vector>

#include "tsql/parser/ast/ddl.h"
#include "tsql/parser/ast/statement.h"
#include "tsql/parser/token.h"

namespace velmora::tsql {

class Parser {
 public:
  explicit Parser(std::string_view text);

  std::vector<StatementPtr> ParseBatch();

  // Statements (parser.cpp).
  StatementPtr ParseStatement();
  StatementPtr ParseInsert();
  StatementPtr ParseUpdate();
  StatementPtr ParseDelete();
  StatementPtr ParseIf();
  StatementPtr ParseBegin();
  StatementPtr ParseSet();
  StatementPtr ParseExecute(bool keyword_written);
  // Queries (parse_query.cpp).
  std::unique_ptr<QueryExpr> ParseQuery();
  std::unique_ptr<SelectCore> ParseSelectCore();
  void ParseSelectItems(SelectCore& core);
  std::vector<TableRefPtr> ParseFromList();
  TableRefPtr ParseTableSource();
  TableRefPtr ParseTablePrimary();
  std::string ParseOptionalAlias();
  ObjectName ParseObjectName();
  // Expressions (parse_expression.cpp).
  ExprPtr ParseExpression();
  ExprPtr ParseAnd();
  ExprPtr ParseNot();
  ExprPtr ParsePredicate();
  ExprPtr ParseAdditive();
  ExprPtr ParseMultiplicative();
  ExprPtr ParseUnary();
  ExprPtr ParsePrimary();
  ExprPtr ParseNameOrCall();
  ExprPtr ParseCase();
  ExprPtr ParseCastOrConvert();
  ExprPtr ParseParenthesized();
  SqlType ParseType();
  int ParseTypeParameter();
  void CheckTypeParameters(const SqlType& type, const Token& token) const;
  // DDL (parse_ddl.cpp).
  StatementPtr ParseCreate();
  StatementPtr ParseCreateIndex(std::size_t position);
  StatementPtr ParseDropIndex(std::size_t position);
  DropIndexTarget ParseDropIndexTarget();
  StatementPtr ParseAlter();
  StatementPtr ParseDrop();
  void ParseColumnOrConstraint(CreateTableStatement& create);
  ColumnDefinition ParseColumnDefinition(std::vector<TableConstraint>* table_constraints);
  bool TryParseTableConstraint(std::vector<TableConstraint>& out);
  TableConstraint ParseConstraintBody(std::string name, std::size_t position);
  std::vector<std::string> ParseColumnList();
  void SkipFilegroupAndOptions();

  // Token helpers.
  const Token& Peek(std::size_t ahead = 0) const;
  const Token& Advance();
  bool AtEnd() const { return Peek().kind == TokenKind::kEnd; }
  bool Accept(std::string_view keyword);       // a keyword
  bool AcceptSymbol(std::string_view symbol);  // a symbol
  void Expect(std::string_view keyword);
  void ExpectSymbol(std::string_view symbol);
  std::string ExpectName();  // a word that is not reserved, or a quoted name
  bool PeekName(std::size_t ahead = 0) const;  // as ExpectName would accept
  [[noreturn]] void Fail(const Token& token) const;
  // A column alias written as a text literal ('name'); no NUL character, as in any name.
  std::string StringAlias();
  [[noreturn]] void Fail() const { Fail(Peek()); }
  bool AtStatementStart() const;
  // The source text from byte `start` to the end of the last token read.
  std::string SourceSince(std::size_t start) const;

 private:
  // Counts nesting while an expression or query is parsed; refuses input nested too deeply for
  // the stack, as the server refuses it (error 191).
  class DepthGuard {
   public:
    explicit DepthGuard(Parser& parser);
    ~DepthGuard() { --parser_.depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    Parser& parser_;
  };

  std::string_view text_;
  std::vector<Token> tokens_;
  std::size_t index_ = 0;
  int depth_ = 0;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PARSER_PARSER_IMPL_H_
