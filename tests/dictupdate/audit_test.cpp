// The operator stamp and the identities it writes.
#include <regex>

#include "dictupdate/fixture.h"

namespace velmora::dictupdate::testing {
namespace {

// GetSQLSystemDate keeps the trailing blank after the seconds. After Db().Reset() the fake sends
// no scripted date, so the test checks only the shape, date, time and that blank, through the
// regex, rather than a fixed value.
TEST_F(DictUpdateTest, ServerTimeKeepsItsTrailingBlankAndFallsBackToThisMachine) {
  EXPECT_EQ(update_.GetSQLSystemDate(Dsn()), "2026-12-13 08:09:10 ");
  Db().Reset();
  EXPECT_TRUE(std::regex_match(update_.GetSQLSystemDate(Dsn()), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )")));
}

// The default Dsn() user gets kOperator. Users 8 and 9 both end in the same fixed identifier: 8
// has no scripted row at all, and 9 has a row whose UserID is null.
TEST_F(DictUpdateTest, OperatorWithoutHrUserIsTheFallback) {
  EXPECT_EQ(update_.GetHRUserAcctID(Dsn()), kOperator);
  EXPECT_EQ(update_.GetHRUserAcctID(Dsn("CHS", 8)), "A3BD5182-CA00-4584-94F7-7DD54E82B7A6");
  Db().On("Where t_user.FUserID=9", Rows({"UserID"}, {{Variant::Null()}}));
  EXPECT_EQ(update_.GetHRUserAcctID(Dsn("CHS", 9)), "A3BD5182-CA00-4584-94F7-7DD54E82B7A6");
}

// The stamp updates only the row named by TableKey and TableKeyValue. Single quotes in the key
// value are doubled, so the whole value stays one string literal.
TEST_F(DictUpdateTest, StampNamesOnlyTheRowItWasGiven) {
  auto stamp = Dict({{"TableName", Variant("HRMS_Fields")}, {"TableKey", Variant("ID")},
                     {"TableKeyValue", Variant("x' OR '1'='1")}, {"OperatorHost", Variant("pc")}});
  EXPECT_TRUE(update_.SaveDataOperatorLog(Dsn(), stamp));
  // OperatorIP is absent from the stamp, so FOperatorIP is written as ''. The doubled blanks come
  // from how the statement is joined and are part of the exact match.
  EXPECT_EQ(Sent("Update").at(0), "Update HRMS_Fields set  FOperator='OPERATOR-7',  FOperateTime='2026-12-13 08:09:10 ', "
                                   " FOperatorIP='',  FOperatorHost='pc'  where ID='x'' OR ''1''=''1' ");
  Db().Reset();
  stamp->SetValue("TableName", Variant("HRMS_Tables; DROP TABLE t_user"));
  stamp->SetValue("TableKey", Variant("ID]"));
  update_.SaveDataOperatorLog(Dsn(), stamp);
  // The first 42 characters show the table name wrapped in brackets. The semicolon and the DROP
  // text stay inside the identifier.
  EXPECT_EQ(Sent("Update").at(0).substr(0, 42), "Update [HRMS_Tables; DROP TABLE t_user] se");
  // A "]" inside a key name is doubled to "]]" before it is bracketed, so "ID]" becomes [ID]]].
  EXPECT_NE(Sent("Update").at(0).find(" where [ID]]]='"), std::string::npos);
  Db().Reset();
  // A table name of only blanks still returns true, but no statement is sent at all.
  stamp->SetValue("TableName", Variant("  "));
  EXPECT_TRUE(update_.SaveDataOperatorLog(Dsn(), stamp));
  EXPECT_TRUE(Db().All().empty());
}

// The Dsn language picks the column searched: "EN" queries Name_EN, and the unknown "XX" falls
// back to the plain Name column.
TEST_F(DictUpdateTest, CategoryLookupChoosesTheColumnByLanguage) {
  Db().On("WHERE Name_EN='Attendance'", Rows({"ID"}, {{Variant("{C}")}}));
  EXPECT_EQ(update_.GetTableCategoryIDByName(Dsn("EN"), "Attendance"), "{C}");
  // When no category matches, the call raises ComError number 5 with an empty source. The
  // description quotes the name that was searched for.
  ComError error = Raised([&] { update_.GetTableCategoryIDByName(Dsn("XX"), "Nowhere"); });
  EXPECT_EQ(error.Number(), 5);
  EXPECT_EQ(error.Source(), "");
  EXPECT_NE(error.Description().find("Nowhere'"), std::string::npos);
  EXPECT_EQ(Db().All().back().sql, "SELECT ID FROM HRMS_TableCategories WHERE Name='Nowhere'");
}

}  // namespace
}  // namespace velmora::dictupdate::testing
