// Expressions, by precedence: OR, AND, NOT, predicates, + -, * / %, unary, primaries.
#include "tsql/error.h"
#include "tsql/parser/parser_impl.h"

namespace velmora::tsql {

// OR has the lowest precedence and groups left to right: "a OR b OR c" builds OR(OR(a, b), c).
ExprPtr Parser::ParseExpression() {
  DepthGuard guard(*this);
  ExprPtr left = ParseAnd();
  while (Peek().Is("or")) {
    std::size_t position = Advance().position;
    left = std::make_unique<Binary>("OR", std::move(left), ParseAnd(), position);
  }
  return left;
}

// AND binds tighter than OR: "a OR b AND c" builds OR(a, AND(b, c)).
ExprPtr Parser::ParseAnd() {
  ExprPtr left = ParseNot();
  while (Peek().Is("and")) {
    std::size_t position = Advance().position;
    left = std::make_unique<Binary>("AND", std::move(left), ParseNot(), position);
  }
  return left;
}

ExprPtr Parser::ParseNot() {
  DepthGuard guard(*this);
  // NOT recurses, so NOT NOT x nests. It covers a whole predicate: "NOT a = 1" is NOT(a = 1).
  if (Peek().Is("not")) {
    std::size_t position = Advance().position;
    return std::make_unique<Unary>("NOT", ParseNot(), position);
  }
  return ParsePredicate();
}

ExprPtr Parser::ParsePredicate() {
  // EXISTS is checked before any operand is read. Its subquery must be in parentheses.
  if (Peek().Is("exists")) {
    std::size_t position = Advance().position;
    ExpectSymbol("(");
    auto query = ParseQuery();
    ExpectSymbol(")");
    return std::make_unique<Exists>(std::move(query), position);
  }
  ExprPtr left = ParseAdditive();
  // Comparisons do not chain. After one comparison the method returns, so in "a = b = c" the
  // second "=" is left for the caller.
  static constexpr std::string_view kComparisons[] = {"=", "<>", "!=", "<", ">", "<=", ">=",
                                                      "!<", "!>"};
  for (std::string_view op : kComparisons) {
    if (Peek().IsSymbol(op)) {
      std::size_t position = Advance().position;
      // The three "!" forms are rewritten: "a !< b" becomes "a >= b". Later stages therefore see
      // only =, <>, <, >, <= and >=.
      std::string normalized(op == "!=" ? "<>" : op == "!<" ? ">=" : op == "!>" ? "<=" : op);
      return std::make_unique<Binary>(normalized, std::move(left), ParseAdditive(), position);
    }
  }
  // Predicate nodes are stamped with the position of their first keyword, IS or NOT or LIKE,
  // rather than the left operand's.
  std::size_t position = Peek().position;
  if (Accept("is")) {
    bool negated = Accept("not");
    Expect("null");
    return std::make_unique<IsNullTest>(std::move(left), negated, position);
  }
  // A NOT consumed here must be followed by LIKE, IN or BETWEEN; otherwise it is rejected at the
  // end of this method.
  bool negated = Accept("not");
  if (Accept("like")) {
    ExprPtr pattern = ParseAdditive();
    ExprPtr escape;
    if (Accept("escape")) escape = ParseAdditive();
    return std::make_unique<Like>(std::move(left), std::move(pattern), std::move(escape), negated,
                                  position);
  }
  if (Accept("in")) {
    auto in = std::make_unique<In>(std::move(left), negated, position);
    ExpectSymbol("(");
    // IN takes either a subquery or a list of full expressions. Both need parentheses.
    if (Peek().Is("select")) {
      in->subquery = ParseQuery();
    } else {
      do {
        in->list.push_back(ParseExpression());
      } while (AcceptSymbol(","));
    }
    ExpectSymbol(")");
    return in;
  }
  if (Accept("between")) {
    // The bounds are parsed at the additive level, so the AND inside BETWEEN is not read as a
    // logical AND. "x BETWEEN 1 AND 2 AND y = 3" gives AND(Between, y = 3).
    ExprPtr low = ParseAdditive();
    Expect("and");
    ExprPtr high = ParseAdditive();
    return std::make_unique<Between>(std::move(left), std::move(low), std::move(high), negated,
                                     position);
  }
  if (negated) Fail();
  return left;
}

ExprPtr Parser::ParseAdditive() {
  ExprPtr left = ParseMultiplicative();
  // Plus, minus and the bitwise operators & | ^ share one level and group left to right: "1 - 2 +
  // 3" gives (1 - 2) + 3.
  while (Peek().IsSymbol("+") || Peek().IsSymbol("-") || Peek().IsSymbol("&") ||
         Peek().IsSymbol("|") || Peek().IsSymbol("^")) {
    const Token& op = Advance();
    left = std::make_unique<Binary>(op.text, std::move(left), ParseMultiplicative(), op.position);
  }
  return left;
}

ExprPtr Parser::ParseMultiplicative() {
  ExprPtr left = ParseUnary();
  // This level binds tighter than the additive one: "1 + 2 * 3" gives 1 + (2 * 3).
  while (Peek().IsSymbol("*") || Peek().IsSymbol("/") || Peek().IsSymbol("%")) {
    const Token& op = Advance();
    left = std::make_unique<Binary>(op.text, std::move(left), ParseUnary(), op.position);
  }
  return left;
}

ExprPtr Parser::ParseUnary() {
  DepthGuard guard(*this);
  if (Peek().IsSymbol("-") || Peek().IsSymbol("+") || Peek().IsSymbol("~")) {
    const Token& op = Advance();
    ExprPtr operand = ParseUnary();
    // Negating a number literal folds the sign into the literal's text at the minus position. The
    // leading-'-' check means "- -5" folds once to "-5", and the outer minus becomes a Unary
    // instead of producing "--5".
    if (op.text == "-" && operand->kind == ExprKind::kLiteral &&
        operand->As<Literal>().literal_kind == LiteralKind::kNumber &&
        operand->As<Literal>().value[0] != '-') {
      auto& literal = operand->As<Literal>();
      literal.value.insert(literal.value.begin(), '-');
      literal.position = op.position;
      return operand;
    }
    return std::make_unique<Unary>(op.text, std::move(operand), op.position);
  }
  return ParsePrimary();
}

ExprPtr Parser::ParsePrimary() {
  const Token& token = Peek();
  switch (token.kind) {
    case TokenKind::kNumber:
      Advance();
      return std::make_unique<Literal>(LiteralKind::kNumber, token.text, token.position);
    case TokenKind::kString:
      Advance();
      return std::make_unique<Literal>(LiteralKind::kString, token.text, token.position);
    case TokenKind::kBinary:
      Advance();
      return std::make_unique<Literal>(LiteralKind::kBinary, token.text, token.position);
    case TokenKind::kSymbol:
      if (token.IsSymbol("(")) return ParseParenthesized();
      // A bare "*" here serves select lists. ParseSelectItems relies on its kStar kind to skip
      // aliasing, and COUNT(*) is handled in ParseNameOrCall.
      if (token.IsSymbol("*")) {
        Advance();
        return std::make_unique<Star>("", token.position);
      }
      Fail();
    case TokenKind::kVariable:
      // Variables are rejected wherever an expression is expected, with error 137 naming the
      // variable.
      throw Error(137, "Must declare the scalar variable \"" + token.text + "\".", token.position);
    case TokenKind::kEnd:
      Fail();
    default:
      break;
  }
  // NULL becomes a literal with empty text.
  if (token.Is("null")) {
    Advance();
    return std::make_unique<Literal>(LiteralKind::kNull, "", token.position);
  }
  if (token.Is("case")) return ParseCase();
  // CAST and CONVERT are special only when "(" follows; otherwise they fall through as ordinary
  // names.
  if (token.Is("cast") || token.Is("convert")) {
    if (Peek(1).IsSymbol("(")) return ParseCastOrConvert();
  }
  return ParseNameOrCall();
}

ExprPtr Parser::ParseParenthesized() {
  // A parenthesized SELECT becomes a Subquery node. Any other parentheses only group and leave no
  // node.
  std::size_t position = Advance().position;
  if (Peek().Is("select")) {
    auto query = ParseQuery();
    ExpectSymbol(")");
    return std::make_unique<Subquery>(std::move(query), position);
  }
  ExprPtr inner = ParseExpression();
  ExpectSymbol(")");
  return inner;
}

ExprPtr Parser::ParseNameOrCall() {
  std::size_t position = Peek().position;
  // Function names may be words the grammar otherwise reserves (LEFT, RIGHT).
  if (Peek().kind == TokenKind::kWord && Peek(1).IsSymbol("(") &&
      (!Peek().reserved || Peek().Is("left") || Peek().Is("right"))) {
    // This consumes the function name and then the "(". An empty argument list returns a call with
    // no args.
    auto call = std::make_unique<Function>(Advance().text, position);
    Advance();
    if (AcceptSymbol(")")) return call;
    // COUNT(*)-style calls set only the star flag. DISTINCT or ALL may come before ordinary
    // arguments.
    if (AcceptSymbol("*")) {
      call->star = true;
    } else {
      call->distinct = Accept("distinct");
      if (!call->distinct) Accept("all");
      do {
        call->args.push_back(ParseExpression());
      } while (AcceptSymbol(","));
    }
    ExpectSymbol(")");
    return call;
  }
  // Dotted names take up to four parts; a fifth is rejected. "t.*" gives a Star qualified by t,
  // while "a.b.*" is rejected at the "*" token.
  std::vector<std::string> parts{ExpectName()};
  while (AcceptSymbol(".")) {
    if (Peek().IsSymbol("*")) {
      Advance();
      if (parts.size() != 1) Fail(tokens_[index_ - 1]);
      return std::make_unique<Star>(parts[0], position);
    }
    if (parts.size() == 4) Fail();
    parts.push_back(ExpectName());
  }
  return std::make_unique<ColumnRef>(std::move(parts), position);
}

ExprPtr Parser::ParseCase() {
  auto expr = std::make_unique<Case>(Advance().position);
  // A simple CASE has an operand, while a searched CASE starts straight at WHEN. At least one WHEN
  // is required, and ELSE is optional.
  if (!Peek().Is("when")) expr->operand = ParseExpression();
  while (Accept("when")) {
    ExprPtr condition = ParseExpression();
    Expect("then");
    expr->whens.emplace_back(std::move(condition), ParseExpression());
  }
  if (expr->whens.empty()) Fail();
  if (Accept("else")) expr->otherwise = ParseExpression();
  Expect("end");
  return expr;
}

ExprPtr Parser::ParseCastOrConvert() {
  // CAST(value AS type) and CONVERT(type, value[, style]) build the same explicit Cast node. A
  // CONVERT style is parsed and dropped.
  bool is_cast = Peek().Is("cast");
  std::size_t position = Advance().position;
  ExpectSymbol("(");
  ExprPtr value;
  SqlType type;
  if (is_cast) {
    value = ParseExpression();
    Expect("as");
    type = ParseType();
  } else {
    type = ParseType();
    ExpectSymbol(",");
    value = ParseExpression();
    if (AcceptSymbol(",")) ParseExpression();  // style: the engine writes one format
  }
  ExpectSymbol(")");
  return std::make_unique<Cast>(std::move(value), type, ConversionMode::kExplicit, position);
}

// A length, precision or scale: a whole number of at most 4 digits (the server's limits are
// 8000 and 38).
int Parser::ParseTypeParameter() {
  const Token& token = Peek();
  // The digit check keeps stoi from seeing a sign, point or exponent, and four digits cap the
  // value at 9999. For example, "10.5" and "12345" are both rejected.
  if (token.kind != TokenKind::kNumber || token.text.size() > 4 ||
      token.text.find_first_not_of("0123456789") != std::string::npos) {
    Fail();
  }
  Advance();
  return std::stoi(token.text);
}

SqlType Parser::ParseType() {
  const Token& token = Peek();
  if (!token.IsName()) Fail();
  Advance();
  // An unknown type name raises error 2715, quoting the name as written.
  std::optional<TypeId> id = TypeFromName(token.text);
  if (!id) {
    throw Error(2715, "Column, parameter, or variable #1: Cannot find data type " + token.text + ".",
                token.position);
  }
  // A PRECISION word after a name that maps to float is skipped.
  if (*id == TypeId::kFloat && Peek().Is("precision")) Advance();
  std::optional<int> first;
  std::optional<int> second;
  if (AcceptSymbol("(")) {
    // MAX is passed on as -1 in the first parameter.
    if (Accept("max")) {
      first = -1;
    } else {
      first = ParseTypeParameter();
      if (AcceptSymbol(",")) second = ParseTypeParameter();
    }
    ExpectSymbol(")");
  }
  SqlType type = WithParameters(*id, first, second);
  // Limits are checked on the built type, and errors point at the type name token.
  CheckTypeParameters(type, token);
  return type;
}

void Parser::CheckTypeParameters(const SqlType& type, const Token& token) const {
  if (type.id == TypeId::kDecimal || type.id == TypeId::kNumeric) {
    // Decimal and numeric need a precision from 1 to 38 and a scale no larger than the precision.
    // For example, decimal(5, 6) raises error 192.
    if (type.precision < 1 || type.precision > 38) {
      throw Error(2750, "Column or parameter #1: Specified column precision " +
                            std::to_string(type.precision) +
                            " is greater than the maximum precision of 38.", token.position);
    }
    if (type.scale > type.precision) {
      throw Error(192, "The scale must be less than or equal to the precision.", token.position);
    }
  }
  if ((IsText(type.id) || IsBinary(type.id)) && type.length == 0) {
    throw Error(1001, "A length or precision of 0 is invalid.", token.position);
  }
  // Unicode text is capped at 4000 and other text and binary at 8000. For example, nvarchar(5000)
  // raises error 131 with limit 4000.
  int limit = IsUnicodeText(type.id) ? 4000 : 8000;
  if ((IsText(type.id) || IsBinary(type.id)) && type.length > limit) {
    throw Error(131, "The size (" + std::to_string(type.length) + ") given to the type '" +
                         std::string(TypeName(type.id)) + "' exceeds the maximum allowed for any "
                         "data type (" + std::to_string(limit) + ").", token.position);
  }
}

}  // namespace velmora::tsql
