// Field editing: the new-field and edit paths, the guards, the column changes, the memberships
// of a new field, and the check of values written unquoted.
#include "dictupdate/fixture.h"

namespace velmora::dictupdate::testing {
namespace {

constexpr std::string_view kTable = "{11111111-0000-0000-0000-000000000001}";
constexpr std::string_view kField = "{22222222-0000-0000-0000-000000000002}";

class FieldEditTest : public DictUpdateTest {
 protected:
  void SetUp() override {
    DictUpdateTest::SetUp();
    Db().On("FROM HRMS_TableCategories", Rows({"ID"}, {{Variant("{0B0B0B0B-0000-0000-0000-000000000001}")}}));
    Db().On("FROM HRMS_Tables a", Rows({"Name", "Name_CHT", "Name_EN", "sys_table_name"},
                                      {{Variant("T"), Variant("T2"), Variant("T3"), Variant("HRMS_UserTable_4")}}));
  }
  // A field in the database: its stored flags and column.
  void Stored(bool allow_null, bool built_in) {
    Db().On("SELECT AllowNull,sys_field_name_,Built_in", Rows({"AllowNull", "sys_field_name_", "Built_in"},
                                                             {{Variant(allow_null), Variant("HRMS_UserField_5"),
                                                               Variant(built_in)}}));
  }
  std::shared_ptr<HostDictionary> Edit(std::initializer_list<std::pair<std::string, Variant>> more) {
    auto dict = Dict({{"EditType", Variant(2)}, {"TableID", Variant(kTable)}, {"FieldID", Variant(kField)},
                      {"FieldName", Variant("Grade")}, {"DataType", Variant(200)}, {"DataTypeName", Variant("nvarchar")},
                      {"DataLength", Variant(20)}, {"AllowNull", Variant(1)}, {"Key", Variant("考勤信息表")}});
    for (const auto& [key, value] : more) dict->SetValue(key, value);
    return dict;
  }
};

TEST_F(FieldEditTest, EditPathsChangeTheColumnAsAsked) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<std::string, Variant>> request;
    std::vector<std::string> alters;
  };
  const Case cases[] = {
      {"type change without data",
       {{"IsChangeType", Variant(true)}, {"DataType", Variant(3)}},
       {" Alter Table HRMS_UserTable_4 Drop COLUMN [HRMS_UserField_5]",
        "alter table HRMS_UserTable_4 add [HRMS_UserField_5] int  "}},
      {"text length without data", {{"IsDataLengthChanged", Variant(true)}},
       {"ALTER TABLE HRMS_UserTable_4 ALTER COLUMN HRMS_UserField_5 nvarchar(20)"}},
      {"decimal length without data",
       {{"IsDataLengthChanged", Variant(true)}, {"DataType", Variant(5)}, {"DataWeiSu", Variant(2)}},
       {"alter table HRMS_UserTable_4 ALTER COLUMN [HRMS_UserField_5] decimal(20,2) "}},
      {"text length with data", {{"IsDataLengthChanged", Variant(true)}, {"IsExistData", Variant(true)}},
       {"alter table HRMS_UserTable_4 ALTER COLUMN [HRMS_UserField_5] nvarchar( 20)  "}},
      {"money with data", {{"IsChangeType", Variant(true)}, {"DataType", Variant(6)}, {"IsExistData", Variant(true)}}, {}},
      {"initialization", {{"IsChangeType", Variant(true)}, {"IsInit", Variant(true)}}, {}},
      {"nothing changes", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Stored(true, false);
    EXPECT_FALSE(update_.SaveFieldEdit(Dsn(), Edit(c.request)));
    std::vector<std::string> alters;
    for (const std::string& sql : Db().Enlisted()) {
      if (sql.find("lter table") != std::string::npos || sql.find("LTER TABLE") != std::string::npos ||
          sql.find("lter Table") != std::string::npos) {
        alters.push_back(sql);
      }
    }
    EXPECT_EQ(alters, c.alters);
    EXPECT_EQ(Db().Outcomes(), std::vector<std::string>{"commit"});
  }
  ASSERT_EQ(JournalOps(), (std::vector<std::string>{"GetRefAndIssuedReport", "UpdateField"}));
  EXPECT_NE(Journal()[1].find("|Grade|HRMS_UserField_5|nvarchar|{0B0B0B0B-0000-0000-0000-000000000001}|"),
            std::string::npos);
}

TEST_F(FieldEditTest, EditWritesMetadataByLanguageAndKeepsBuiltInInputType) {
  Stored(true, true);
  update_.SaveFieldEdit(Dsn("CHT"), Edit({{"FieldName_CHT", Variant("等級")}, {"InputTypeName", Variant("textbox")},
                                          {"IsChangeType", Variant(true)}, {"FieldInfo", Variant("it's")}}));
  EXPECT_EQ(Sent("Update HRMS_Fields").at(0),
            "Update HRMS_Fields set Name_CHT='等級' ,Sequence_=-1 ,AllowNull=1 ,DataType='nvarchar' ,DataLength=20 "
            ",FWeiSu=0,Remark='it''s' where id ='" + std::string(kField) + "'");
  EXPECT_EQ(Sent("Update HRMS_Fields set  FOperator").size(), 1u);
}

TEST_F(FieldEditTest, GuardsRefuseWithTheirMessages) {
  struct Case {
    const char* name;
    Answer answer;
    const char* pattern;
    std::string description;
  };
  const Case cases[] = {
      {"duplicate name", Rows({"CNT"}, {{Variant(2)}}), "SELECT COUNT(*) AS CNT", "发现相同的字段名：Grade"},
      {"field gone", Rows({"AllowNull"}, {}), "SELECT AllowNull", "本字段已经从系统中删除！"},
      {"rows without a value", Rows({"RCOUNT"}, {{Variant(1)}}), "SELECT COUNT(*) AS RCOUNT",
       "数据库已经存在本表的记录，不允许修改 允许为空 属性！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Db().On(c.pattern, c.answer);
    Stored(true, false);
    ComError error = Raised([&] { update_.SaveFieldEdit(Dsn(), Edit({{"AllowNull", Variant(0)}})); });
    EXPECT_EQ(error.Number(), 5);
    EXPECT_EQ(error.Source(), "Velmora.DictUpdate::SaveFieldEdit");
    EXPECT_EQ(error.Description(), c.description);
    EXPECT_TRUE(Sent("Update").empty());
    EXPECT_EQ(Db().Outcomes(), std::vector<std::string>{"rollback"});
  }
  EXPECT_EQ(Sent("RCOUNT").at(0), "SELECT COUNT(*) AS RCOUNT FROM HRMS_UserTable_4 WHERE HRMS_UserField_5 IS NULL  OR "
                                  "REPLACE(RTRIM(LTRIM(HRMS_UserField_5)),'','')=''");
}

TEST_F(FieldEditTest, NewFieldGetsColumnRowStampAndNotice) {
  Db().On("FROM syscolumns", Rows({"name"}, {{Variant("HRMS_UserField_41")}}));
  auto dict = Dict({{"TableID", Variant(kTable)}, {"FieldName", Variant("Bonus")}, {"FieldName_EN", Variant("B")},
                    {"DataType", Variant(5)}, {"DataTypeName", Variant("decimal")}, {"DataLength", Variant("12")},
                    {"DataWeiSu", Variant(2)}, {"AllowNull", Variant(1)}, {"Sequence", Variant(7)},
                    {"InputTypeName", Variant("textbox")}, {"FieldInfo", Variant("r")}, {"Key", Variant("考勤信息表")}});
  EXPECT_FALSE(update_.SaveFieldEdit(Dsn(), dict));
  EXPECT_EQ(Sent("add").at(0), "alter table HRMS_UserTable_4 add HRMS_UserField_42 decimal(12,2) ");
  std::string insert = Sent("INSERT INTO HRMS_Fields").at(0);
  EXPECT_NE(insert.find("','Bonus','B','','HRMS_UserField_42','decimal',12,2,'" + std::string(kTable) +
                        "',1,'textbox','r ','Normal',0 ,7,0)"),
            std::string::npos)
      << insert;
  EXPECT_EQ(JournalOps(), (std::vector<std::string>{"GetRefAndIssuedReport", "UpdateNewTable", "UpdateNewTable",
                                                    "UpdateNewTable"}));
}

TEST_F(FieldEditTest, NewFieldForATableWithoutPhysicalNameWritesNothing) {
  Db().Reset();
  EXPECT_FALSE(update_.SaveFieldEdit(Dsn(), Dict({{"TableID", Variant("{99999999-0000-0000-0000-000000000009}")}})));
  EXPECT_TRUE(Sent("alter").empty());
  EXPECT_TRUE(Sent("INSERT").empty());
  EXPECT_TRUE(Journal().empty());
}

TEST_F(FieldEditTest, UnquotedValuesMustBeNumbersBeforeAnyWrite) {
  for (const char* key : {"DataLength", "DataWeiSu", "AllowNull", "Sequence"}) {
    SCOPED_TRACE(key);
    SetUp();
    Stored(false, false);
    auto dict = Edit({{key, Variant("1) DROP TABLE HRMS_Fields --")}});
    ComError error = Raised([&] { update_.SaveFieldEdit(Dsn(), dict); });
    EXPECT_EQ(error.Number(), 5);
    EXPECT_NE(error.Description().find("\"" + std::string(key) + "\" must be a number"), std::string::npos)
        << error.Description();
    for (const std::string& sql : Db().Statements()) EXPECT_EQ(sql.rfind("SELECT", 0), 0u) << sql;
  }
}

TEST_F(FieldEditTest, NewFieldMembershipsFollowTheTableCategory) {
  struct Case {
    const char* category;
    const char* type;
    std::vector<std::string> field_categories;
    std::vector<std::string> uses;
  };
  const Case cases[] = {
      {"{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}", "nvarchar",
       {"{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}", "{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}"},
       {"CustomEmpDetailInfo',1)", "CustomEmpDetailInfo',2)", "CustomEmpDetailInfo',4)"}},
      {"DD64B17D-C4D3-487A-B04D-3F4789B2A3FF", "int", {}, {"R1',1)", "CustomEmpDetailInfo',1)"}},
      {"{DD64B17D-C4D3-487A-B04D-3F4789B2A3FF}", "int",
       {"{DCB51886-4057-4FF9-9E14-927FACD57ABD}", "{21315438-0125-4BC9-86B5-0CB77BC0385F}"},
       {"R1',1)", "CustomEmpDetailInfo',1)"}},
      {"{0B0B0B0B-0000-0000-0000-000000000001}", "bit", {},
       {"R1',1)", "R1',2)", "R1',4)", "CustomEmpDetailInfo',1)", "CustomEmpDetailInfo',2)", "CustomEmpDetailInfo',4)"}},
      {"{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}", "UniqueIdentifier", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " " + c.type);
    Db().Reset();
    Db().On("inner join PUB_ReportTableCategoryMembers", Rows({"CategoryID"}, {{Variant(c.category)}}));
    Db().On("FROM PUB_ReportTableMembers", Rows({"ReportName"}, {{Variant("R1")}, {Variant("CustomEmpDetailInfo")}}));
    update_.AddNewFieldMemberships(Dsn(), std::string(kTable), "{F}", c.type);
    std::vector<std::string> field_categories;
    std::vector<std::string> uses;
    for (const auto& [sql, enlisted] : Db().All()) {
      if (sql.starts_with("insert hrms_fieldcategorymembers")) field_categories.push_back(sql.substr(sql.size() - 40, 38));
      if (sql.starts_with("INSERT PUB_ReportFieldMembers")) uses.push_back(sql.substr(sql.find("','") + 3));
    }
    EXPECT_EQ(field_categories, c.field_categories);
    EXPECT_EQ(uses, c.uses);
  }
}

}  // namespace
}  // namespace velmora::dictupdate::testing
