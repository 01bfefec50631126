// What each maintenance method leaves behind: its work commits when it succeeds, and an error
// that escapes the outermost call rolls back everything, also what nested calls had voted to
// keep.
#include <functional>

#include "dictupdate/fixture.h"

namespace velmora::dictupdate::testing {
namespace {

constexpr std::string_view kTable = "{11111111-0000-0000-0000-000000000001}";

std::shared_ptr<HostDictionary> NewField() {
  return Dict({{"TableID", Variant(kTable)}, {"FieldName", Variant("F")}, {"DataType", Variant(200)},
               {"DataLength", Variant(10)}, {"Key", Variant("k")}});
}

std::shared_ptr<HostVector> TwoTables() {
  auto vector = HostVector::Create();
  vector->Add(Dict({{"TableName", Variant("A")}, {"Key", Variant("k")}}));
  vector->Add(Dict({{"TableName", Variant("B")}, {"Key", Variant("k")}, {"Size", Variant(1)},
                    {"FieldID1", Variant("{T}")}, {"FieldName1", Variant("F")}}));
  return vector;
}

TEST_F(DictUpdateTest, SuccessCommitsAndALateErrorRollsEverythingBack) {
  struct Case {
    const char* name;
    std::function<void(DictUpdateTest&)> arrange;
    std::function<void(DictUpdate&)> call;
    bool fails;
  };
  auto create = [](DictUpdate& u) { u.CreateNewTable(Dsn(), Dict({{"TableName", Variant("T")}, {"Key", Variant("k")}})); };
  auto add_field = [](DictUpdate& u) { u.SaveFieldEdit(Dsn(), NewField()); };
  auto many = [](DictUpdate& u) { u.CreateNewTableMuData(Dsn(), TwoTables()); };
  auto refuse = [](const char* pattern) {
    return [pattern](DictUpdateTest& t) { t.Db().On(pattern, Refused("refused")); };
  };
  auto bridge_fails = [](const char* op) { return [op](DictUpdateTest& t) { t.Bridge({op}); }; };
  const Case cases[] = {
      {"table", {}, create, false},
      {"table without bridge", [](DictUpdateTest& t) { t.Bridge({}, false); }, create, true},
      {"table, key field insert fails", refuse("'ID','UniqueIdentifier'"), create, true},
      {"table, primary key fails", refuse("Set PrimaryKeyID"), create, true},
      {"field", {}, add_field, false},
      {"field, bridge refuses", bridge_fails("UpdateNewTable"), add_field, true},
      {"field, membership fails", refuse("INSERT PUB_ReportFieldMembers"), add_field, true},
      {"stamp", {}, [](DictUpdate& u) { u.SaveDataOperatorLog(Dsn(), Dict({{"TableName", Variant("HRMS_Tables")}})); },
       false},
      {"several tables", {}, many, false},
      {"several tables, second field fails", refuse("'HRMS_UserField_1'"), many, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Db().On("FROM HRMS_TableCategories", Rows({"ID"}, {{Variant(kPersonnel)}}));
    Db().On("inner join PUB_ReportTableCategoryMembers", Rows({"CategoryID"}, {{Variant(kPersonnel)}}));
    Db().On("FROM PUB_ReportTableMembers WHERE", Rows({"ReportName"}, {{Variant("CustomEmpDetailInfo")}}));
    Db().On("FROM HRMS_Tables a", Rows({"Name", "Name_CHT", "Name_EN", "sys_table_name"},
                                      {{Variant("T"), Variant(""), Variant(""), Variant("HRMS_UserTable_1")}}));
    Db().On("Where a.id ='{T}'", Rows({"DataType", "DataLength", "FWeiSu", "AllowNull", "InputType"},
                                      {{Variant("nvarchar"), Variant(10), Variant(0), Variant(0), Variant::Null()}}));
    if (c.arrange) c.arrange(*this);
    if (c.fails) {
      Raised([&] { c.call(update_); });
      EXPECT_EQ(Db().Outcomes(), std::vector<std::string>{"rollback"});
      EXPECT_TRUE(Db().Committed().empty());
    } else {
      c.call(update_);
      EXPECT_EQ(Db().Outcomes(), std::vector<std::string>{"commit"});
      EXPECT_EQ(Db().Committed(), Db().Enlisted());
    }
  }
}

TEST_F(DictUpdateTest, AnEmptyVectorLeavesTheAbortVote) {
  EXPECT_FALSE(update_.CreateNewTableMuData(Dsn(), HostVector::Create()));
  EXPECT_EQ(Db().Outcomes(), std::vector<std::string>{"rollback"});
}

}  // namespace
}  // namespace velmora::dictupdate::testing
