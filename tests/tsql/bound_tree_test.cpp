// What the binder leaves in the tree for a printer: the function registry's entries, the
// conversions that bring operands to their operator's type, and the collations comparisons,
// sorts and aggregates apply.
#include <gtest/gtest.h>

#include "test_database.h"
#include "tsql/binder/binder.h"
#include "tsql/binder/function_registry.h"
#include "tsql/engine.h"
#include "tsql/parser/parser.h"

namespace velmora::tsql::testing {
namespace {

class NoTables : public TableResolver {
 public:
  std::optional<TableInfo> FindTable(const ObjectName&) override { return std::nullopt; }
};

SqlType Type(TypeId id, int length = 0) {
  SqlType type = SqlType::Of(id);
  if (length) type.length = length;
  return type;
}

// `text` bound against one table T (Name nvarchar(20), M money, N int, ID uniqueidentifier).
ExprPtr Bound(const std::string& text) {
  NoTables tables;
  Binder binder(tables);
  Scope scope;
  scope.sources.push_back(BoundSource{"T", "T", {{"Name", Type(TypeId::kNVarChar, 20)},
                                                 {"M", Type(TypeId::kMoney)},
                                                 {"N", Type(TypeId::kInt)},
                                                 {"ID", Type(TypeId::kUniqueIdentifier)}}});
  ExprPtr expr = ParseStandaloneExpression(text);
  binder.BindExpr(expr, scope);
  return expr;
}

// Each function with its fewest and its most arguments, of text, integers and money (held
// scaled), runs on SQLite: its spellings name only arguments a call has, and every helper they
// call is registered.
TEST(FunctionRegistryTest, EverySpellingRuns) {
  TestDatabase database;
  Session session = Session::Open(database.Path());
  for (const FunctionInfo& info : AllFunctions()) {
    for (const char* arg : {"'1'", "1", "cast(1 as money)"}) {
      for (int count : {info.min_args, info.max_args}) {
        std::string args = info.star && count == 0 ? "*" : "";
        for (int i = 0; i < count; ++i) args += std::string(i ? ", " : "") + arg;
        std::string call = "select " + std::string(info.name) + "(" + args + ")";
        EXPECT_NO_THROW(session.Execute(call)) << call;
      }
    }
  }
}

TEST(BoundTreeTest, ComparisonsCarryTheirCollation) {
  struct Case {
    const char* text;
    CollationKind collation;
  };
  for (const Case& c : {Case{"Name = 'a'", CollationKind::kText}, Case{"Name > N", CollationKind::kNone},
                        Case{"ID < '6E1D1B8A-127D-4F92-AD56-3646A8CF0215'", CollationKind::kGuid},
                        Case{"ID = '6E1D1B8A-127D-4F92-AD56-3646A8CF0215'", CollationKind::kNone}}) {
    ExprPtr expr = Bound(c.text);
    ASSERT_EQ(expr->kind, ExprKind::kBinary) << c.text;
    EXPECT_EQ(expr->As<Binary>().collation, c.collation) << c.text;
  }
  ExprPtr count = Bound("count(distinct Name)");
  EXPECT_EQ(count->As<Function>().collation, CollationKind::kText);
  EXPECT_EQ(count->As<Function>().info->name, "count");
  EXPECT_EQ(Bound("Name in ('a', 'b')")->As<In>().collation, CollationKind::kText);
}

// An integer compared with or added to money is brought to a scaled type by an operand
// conversion; a product of scaled values keeps its operands.
TEST(BoundTreeTest, ScaledOperandsAreBroughtToTheOperatorsType) {
  struct Case {
    const char* text;
    bool right_converted;
    SqlType target;
  };
  for (const Case& c : {Case{"M = 1", true, WithParameters(TypeId::kDecimal, 18, 4)},
                        Case{"M + N", true, Type(TypeId::kMoney)},
                        Case{"M * N", false, {}},
                        Case{"N = 1", false, {}}}) {
    ExprPtr expr = Bound(c.text);
    const auto& binary = expr->As<Binary>();
    EXPECT_EQ(binary.left->kind, ExprKind::kColumnRef) << c.text;
    ASSERT_EQ(binary.right->kind == ExprKind::kCast, c.right_converted) << c.text;
    if (!c.right_converted) continue;
    const auto& cast = binary.right->As<Cast>();
    EXPECT_EQ(cast.rule, ConversionRule::kOperand) << c.text;
    EXPECT_EQ(cast.target, c.target) << c.text;
  }
}

}  // namespace
}  // namespace velmora::tsql::testing
