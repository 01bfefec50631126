#include "frame/statement_text.h"

#include <gtest/gtest.h>

#include "frame/cls_guid.h"
#include "velmora/com_error.h"

namespace velmora::frame {
namespace {

TEST(StatementText, QuotesBracketsAndNumbers) {
  EXPECT_EQ(SqlText("O'Neil''s"), "O''Neil''''s");
  EXPECT_EQ(SqlText("员工"), "员工");
  EXPECT_EQ(SqlIdentifier("a]b[c"), "[a]]b[c]");
  EXPECT_EQ(SqlNumber(Variant(int32_t{-12})), "-12");
  EXPECT_EQ(SqlNumber(Variant(" 42 ")), "42");
  EXPECT_EQ(SqlNumber(Variant("3.50")), "3.50");
  EXPECT_EQ(SqlNumber(Variant(true)), "1") << "a flag column holds 1, never -1";
  EXPECT_EQ(SqlNumber(Variant(false)), "0");
  for (Variant bad : {Variant("1; DROP TABLE x"), Variant("1e3"), Variant(""), Variant::Null()}) {
    try {
      SqlNumber(bad);
      ADD_FAILURE() << "accepted a non-number";
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), kErrTypeMismatch);
    }
  }
}

TEST(ClsGuID, GivesBracedUpperCaseIdentifiersThatDiffer) {
  std::string first = clsGuID::GenUUID();
  std::string second = clsGuID::GenUUID();
  EXPECT_NE(first, second);
  for (const std::string& id : {first, second}) {
    ASSERT_EQ(id.size(), 38u);
    EXPECT_EQ(id.front(), '{');
    EXPECT_EQ(id.back(), '}');
    for (size_t i = 1; i < 37; ++i) {
      bool dash = i == 9 || i == 14 || i == 19 || i == 24;
      EXPECT_TRUE(dash ? id[i] == '-' : std::isxdigit(static_cast<unsigned char>(id[i])) && !std::islower(id[i])) << id;
    }
  }
}

}  // namespace
}  // namespace velmora::frame
