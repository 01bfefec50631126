// SELECT statements, table sources and object names.
#include "tsql/error.h"
#include "tsql/parser/parser_impl.h"

namespace velmora::tsql {

// A query is a list of SELECT terms with one set operator between each pair, plus an ORDER BY for
// the whole result. "SELECT a UNION ALL SELECT b" gives two terms and ops [kUnionAll].
std::unique_ptr<QueryExpr> Parser::ParseQuery() {
  DepthGuard guard(*this);
  auto query = std::make_unique<QueryExpr>();
  if (AcceptSymbol("(")) {
    // A parenthesized query: ( SELECT ... ) [ORDER BY ...]
    query = ParseQuery();
    ExpectSymbol(")");
    return query;
  }
  query->terms.push_back(ParseSelectCore());
  while (true) {
    SetOp op;
    // Set operators are collected left to right with no precedence among them.
    if (Accept("union")) {
      op = Accept("all") ? SetOp::kUnionAll : SetOp::kUnion;
    } else if (Accept("except")) {
      op = SetOp::kExcept;
    } else if (Accept("intersect")) {
      op = SetOp::kIntersect;
    } else {
      break;
    }
    query->ops.push_back(op);
    query->terms.push_back(ParseSelectCore());
  }
  if (Accept("order")) {
    Expect("by");
    do {
      OrderItem item;
      item.expr = ParseExpression();
      // Only DESC is recorded; ASC is the default.
      if (Accept("desc")) {
        item.descending = true;
      } else {
        Accept("asc");
      }
      query->order_by.push_back(std::move(item));
    } while (AcceptSymbol(","));
  }
  return query;
}

std::unique_ptr<SelectCore> Parser::ParseSelectCore() {
  auto core = std::make_unique<SelectCore>();
  core->position = Peek().position;
  Expect("select");
  if (Accept("distinct")) {
    core->distinct = true;
  } else {
    Accept("all");
  }
  if (Accept("top")) {
    // TOP takes either a parenthesized expression or a bare number literal, which becomes a
    // Literal node. For example, TOP 10 PERCENT sets both top and top_percent.
    if (AcceptSymbol("(")) {
      core->top = ParseExpression();
      ExpectSymbol(")");
    } else {
      if (Peek().kind != TokenKind::kNumber) Fail();
      const Token& number = Advance();
      core->top = std::make_unique<Literal>(LiteralKind::kNumber, number.text, number.position);
    }
    core->top_percent = Accept("percent");
  }
  // The clause order is fixed: select list, INTO, FROM, WHERE, GROUP BY, then HAVING, each
  // optional.
  ParseSelectItems(*core);
  if (Accept("into")) core->into = ParseObjectName();
  if (Accept("from")) core->from = ParseFromList();
  if (Accept("where")) core->where = ParseExpression();
  if (Accept("group")) {
    Expect("by");
    do {
      core->group_by.push_back(ParseExpression());
    } while (AcceptSymbol(","));
  }
  if (Accept("having")) core->having = ParseExpression();
  return core;
}

void Parser::ParseSelectItems(SelectCore& core) {
  do {
    SelectItem item;
    // A name followed by "=" is read as "alias = expression", such as "total = a + b". This check
    // must come before the expression parse, which would otherwise read a comparison.
    if (PeekName() && Peek(1).IsSymbol("=")) {
      item.alias = ExpectName();  // alias = expression
      Advance();
      item.expr = ParseExpression();
    } else {
      item.expr = ParseExpression();
      // Star items never take an alias.
      if (item.expr->kind != ExprKind::kStar) {
        if (Accept("as")) {
          if (Peek().kind == TokenKind::kString) {
            item.alias = StringAlias();
          } else {
            item.alias = ExpectName();
          }
        } else if (PeekName()) {
          item.alias = ExpectName();
        } else if (Peek().kind == TokenKind::kString) {
          item.alias = StringAlias();
        }
      }
    }
    core.items.push_back(std::move(item));
  } while (AcceptSymbol(","));
}

std::vector<TableRefPtr> Parser::ParseFromList() {
  std::vector<TableRefPtr> sources;
  do {
    sources.push_back(ParseTableSource());
  } while (AcceptSymbol(","));
  return sources;
}

TableRefPtr Parser::ParseTableSource() {
  TableRefPtr left = ParseTablePrimary();
  // Joins group left to right: "a JOIN b ON x LEFT JOIN c ON y" gives Join(Join(a, b), c). CROSS
  // JOIN takes no ON, and every other kind requires one.
  while (true) {
    std::size_t position = Peek().position;
    JoinKind kind;
    if (Accept("join")) {
      kind = JoinKind::kInner;
    } else if (Accept("inner")) {
      Expect("join");
      kind = JoinKind::kInner;
    } else if (Peek().Is("left") || Peek().Is("right") || Peek().Is("full")) {
      const Token& side = Advance();
      kind = side.Is("left") ? JoinKind::kLeft : side.Is("right") ? JoinKind::kRight : JoinKind::kFull;
      Accept("outer");
      Expect("join");
    } else if (Accept("cross")) {
      Expect("join");
      kind = JoinKind::kCross;
    } else {
      return left;
    }
    TableRefPtr right = ParseTablePrimary();
    ExprPtr on;
    if (kind != JoinKind::kCross) {
      Expect("on");
      on = ParseExpression();
    }
    left = std::make_unique<Join>(kind, std::move(left), std::move(right), std::move(on), position);
  }
}

TableRefPtr Parser::ParseTablePrimary() {
  DepthGuard guard(*this);
  std::size_t position = Peek().position;
  if (AcceptSymbol("(")) {
    // A "(" not followed by SELECT holds a nested table source, returned without a wrapper node. A
    // derived table must have an alias.
    if (!Peek().Is("select")) {
      TableRefPtr inner = ParseTableSource();
      ExpectSymbol(")");
      return inner;
    }
    auto query = ParseQuery();
    ExpectSymbol(")");
    std::string alias = ParseOptionalAlias();
    if (alias.empty()) Fail();
    return std::make_unique<DerivedTable>(std::move(query), std::move(alias), position);
  }
  ObjectName name = ParseObjectName();
  std::string alias = ParseOptionalAlias();
  // Hint words are consumed but not stored. Each one must be a plain word.
  if (Accept("with")) {  // table hints such as WITH (NOLOCK)
    ExpectSymbol("(");
    do {
      if (Peek().kind != TokenKind::kWord) Fail();
      Advance();
    } while (AcceptSymbol(","));
    ExpectSymbol(")");
  }
  return std::make_unique<NamedTable>(std::move(name), std::move(alias), position);
}

std::string Parser::ParseOptionalAlias() {
  if (Accept("as")) return ExpectName();
  if (PeekName()) return ExpectName();
  return {};
}

// Parts are assigned from the right: object, owner, database, server. "db..t" gives parts [db, "",
// t], so object t, an empty owner and database db.
ObjectName Parser::ParseObjectName() {
  ObjectName name;
  name.position = Peek().position;
  std::vector<std::string> parts{ExpectName()};
  while (AcceptSymbol(".")) {
    // A fifth part is rejected at the dot that would start it.
    if (parts.size() == 4) Fail(tokens_[index_ - 1]);
    if (Peek().IsSymbol(".")) {
      parts.emplace_back();  // an empty part: db..table
      continue;
    }
    parts.push_back(ExpectName());
  }
  if (parts.back().empty()) Fail();
  name.object = parts.back();
  if (parts.size() >= 2) name.owner = parts[parts.size() - 2];
  if (parts.size() >= 3) name.database = parts[parts.size() - 3];
  if (parts.size() == 4) name.server = parts[0];
  return name;
}

}  // namespace velmora::tsql
