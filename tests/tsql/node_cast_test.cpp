// A node taken for the wrong type fails at the cast with an internal error.

#include <gtest/gtest.h>

#include "tsql/error.h"
#include "tsql/parser/parser.h"

namespace velmora::tsql::testing {
namespace {

// As<T> returns the node when its kind matches. Otherwise it throws an Error carrying kEngineError
// and "Internal error", even through a const reference.
TEST(NodeCastTest, ExpressionsCastOnlyToTheirOwnKind) {
  ExprPtr sum = ParseStandaloneExpression("(1 + x)");
  const Expr& expr = *sum;
  EXPECT_EQ(expr.As<Binary>().op, "+");
  EXPECT_EQ(expr.As<Binary>().left->As<Literal>().value, "1");
  EXPECT_EQ(expr.As<Binary>().right->As<ColumnRef>().parts.back(), "x");
  try {
    // The right operand is a ColumnRef, so this cast must throw; FAIL is reached only if it does
    // not.
    expr.As<Binary>().right->As<Literal>();
    FAIL() << "a column reference was taken for a literal";
  } catch (const Error& error) {
    EXPECT_EQ(error.Number(), kEngineError);
    EXPECT_NE(std::string(error.what()).find("Internal error"), std::string::npos) << error.what();
  }
}

TEST(NodeCastTest, StatementsAndSourcesCastOnlyToTheirOwnKind) {
  // BEGIN TRAN, SELECT and COMMIT parse as three statements with no separators between them.
  std::vector<StatementPtr> batch = ParseBatch("BEGIN TRAN SELECT a FROM t COMMIT");
  ASSERT_EQ(batch.size(), 3u);
  EXPECT_NO_THROW(batch[0]->As<TransactionStatement>());
  EXPECT_NO_THROW(batch[2]->As<TransactionStatement>());
  EXPECT_THROW(batch[1]->As<TransactionStatement>(), Error);
  EXPECT_THROW(batch[0]->As<SelectStatement>(), Error);
  const QueryExpr& query = *batch[1]->As<SelectStatement>().query;
  const TableRef& source = *query.terms.front()->from.front();
  // The FROM source is a NamedTable, so the cast to Join below must throw.
  EXPECT_EQ(source.As<NamedTable>().name.object, "t");
  EXPECT_THROW(source.As<Join>(), Error);
}

}  // namespace
}  // namespace velmora::tsql::testing
