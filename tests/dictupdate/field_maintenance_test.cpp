// Deleting a field, its usage options and the adoption of its column's nullability, on the
// demonstration database; and the statements each method sends, on the recording database.
#include <functional>

#include "dictupdate/field_demo_database.h"
#include "dictupdate/fixture.h"

namespace velmora::dictupdate::testing {
namespace {

class FieldMaintenanceTest : public FieldDemoDatabase {
 protected:
  // Every row that still mentions `field` by its ID or its column.
  std::vector<std::string> Traces(std::string_view field, std::string_view column) const {
    std::vector<std::string> traces;
    const std::pair<const char*, const char*> kUses[] = {{"HRMS_Fields", "ID"},
                                                         {"HRMS_TableRecordSequence", "FieldID"},
                                                         {"HRMS_FieldCategoryMembers", "FieldID"},
                                                         {"PUB_ReportFieldMembers", "FieldID"}};
    for (const auto& [table, key] : kUses) {
      for (auto& row : Query(std::string("SELECT * FROM ") + table + " WHERE " + key + " = '" + std::string(field) + "'")) {
        traces.push_back(table + (": " + row));
      }
    }
    for (auto& row : Query("SELECT name FROM syscolumns WHERE name = '" + std::string(column) + "'")) {
      traces.push_back("column " + row);
    }
    return traces;
  }
  // The names of the field categories `field` belongs to.
  std::vector<std::string> Memberships(std::string_view field) const {
    return Sorted("SELECT c.Name FROM HRMS_FieldCategoryMembers m INNER JOIN HRMS_FieldCategories c ON c.ID = "
                  "m.CategoryID WHERE m.FieldID = '" + std::string(field) + "'");
  }
};

TEST_P(FieldMaintenanceTest, DeletingAFieldRemovesEveryTraceAfterTellingTheBridge) {
  struct Case {
    const char* name;
    std::string_view field;
    const char* column;
  };
  const Case cases[] = {{"dated column in reports and record order", demo::kStartDate, "HRMS_UserField_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_FALSE(Traces(c.field, c.column).empty());
    const auto rows_before = Query("SELECT ID, HRMS_UserField_3 FROM HRMS_UserTable_1");
    EXPECT_FALSE(update_.DeleteFieldInfo(Dsn(), std::string(c.field)));
    EXPECT_EQ(Traces(c.field, c.column), std::vector<std::string>{});
    EXPECT_EQ(Query("SELECT ID, HRMS_UserField_3 FROM HRMS_UserTable_1"), rows_before) << "the table's rows stay";
    auto journal = Journal();
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_TRUE(journal[0].starts_with("GetRefAndIssuedReport|zh-CHS|"));
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_TRUE(journal[i].starts_with("RemoveField|" + std::string(i == 1 ? "zh-CHS" : i == 2 ? "zh-CHT" : "en")));
      EXPECT_NE(journal[i].find("|" + std::string(demo::kWorkHistory) + "|" + c.column +
                                "|{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}|"),
                std::string::npos)
          << journal[i];
    }
  }
}

TEST_P(FieldMaintenanceTest, RefusedOrFailedDeletionLeavesEverythingAsItWas) {
  struct Case {
    const char* name;
    std::string field;
    std::string description;
    std::vector<std::string> failing_bridge_ops;
    const char* prepare;
  };
  const std::string source = "Velmora.DictUpdate::DeleteFieldInfo";
  const Case cases[] = {
      {"new-employee setting", std::string(demo::kEducationLevel), "本字段已经被表HRMS_NewEmpSetting引用，不能删除！", {}, ""},
      {"new-employee setting wins over a scheme", std::string(demo::kEducationLevel),
       "本字段已经被表HRMS_NewEmpSetting引用，不能删除！", {},
       "INSERT INTO PUB_SchemaRefData (ID, FSchemeName, TableSysName, FieldSysName) VALUES (NEWID(), 'x', "
       "'HRMS_UserTable_2', 'HRMS_UserField_6')"},
      {"scheme item", std::string(demo::kGraduation), "本字段已经被方案项目表[PUB_SchemaRefData]引用，不能删除！", {}, ""},
      {"no such field", std::string(demo::kNoSuchField), "本字段已经从系统中删除！", {}, ""},
      // The database refuses to compare a blank identifier, at the field's lookup.
      {"blank field", "  ", "", {}, ""},
      {"single-row marker", std::string(demo::kSingleRow),
       "本字段是一对多员工信息表的单行标记，只能在表的选项中取消一对多时删除！", {}, ""},
      {"table gone", std::string(demo::kSchool), "本字段所属的表已经从系统中删除，不能删除本字段！", {},
       "UPDATE HRMS_Tables SET sys_table_name = '' WHERE ID = '{A789E72C-772F-44BF-81BF-736C2D40DAB3}'"},
      {"bridge fails", std::string(demo::kStartDate), "", {"RemoveField"}, ""},
      // Its metadata rows are deleted before the drop, which the primary key refuses.
      {"column the key needs", std::string(demo::kWorkHistoryId), "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Bridge(c.failing_bridge_ops);
    if (*c.prepare) Execute(c.prepare);
    const auto before = Snapshot();
    ComError error = Raised([&] { update_.DeleteFieldInfo(Dsn(), c.field); });
    EXPECT_EQ(Snapshot(), before);
    if (!c.description.empty()) {
      EXPECT_EQ(error.Number(), 5);
      EXPECT_EQ(error.Source(), source);
      EXPECT_EQ(error.Description(), c.description);
    } else {
      EXPECT_FALSE(error.Description().empty());
    }
  }
}

TEST_P(FieldMaintenanceTest, GuardMessagesFollowTheCallersLanguage) {
  ComError error = Raised([&] { update_.DeleteFieldInfo(Dsn("EN"), std::string(demo::kGraduation)); });
  EXPECT_EQ(error.Description(), "This field is referenced by the scheme item table [PUB_SchemaRefData] and cannot be deleted!");
}

TEST_P(FieldMaintenanceTest, OptionsBecomeMembershipsOfTheCategoriesTheTableKindOffers) {
  struct Case {
    const char* name;
    const char* language;
    const char* category;
    std::vector<std::pair<std::string, Variant>> flags;
    std::vector<std::string> memberships;
  };
  const std::string kept = "条件查询显示字段";  // not an option category: it stays whatever the flags say
  const Case cases[] = {
      {"personnel, view and query", "CHS", "人事信息表",
       {{"IsPerInfo", Variant(1)}, {"IsQuery", Variant("1")}},
       {"个人信息查看字段", "招聘查看字段", kept, "职员维护条件字段"}},
      {"personnel, edit and transactions", "CHS", "人事信息表",
       {{"IsPerEdit", Variant(1)}, {"IsRedeployDisp", Variant(1)}},
       {"个人信息维护字段", "人事事务异动时可维护字段", "招聘维护字段", kept}},
      {"only 1 counts", "CHS", "人事信息表",
       {{"IsPerInfo", Variant(2)}, {"IsPerEdit", Variant(true)}, {"IsQuery", Variant("yes")}},
       {kept}},
      {"recruitment offers its two", "CHS", "招聘选拔信息表",
       {{"IsPerInfo", Variant(1)}, {"IsPerEdit", Variant(1)}, {"IsQuery", Variant(1)}, {"IsRedeployDisp", Variant(1)}},
       {"招聘查看字段", "招聘维护字段", kept}},
      {"localized kind, any letter case", "EN", "PERSONNEL INFORMATION TABLES", {{"IsPerEdit", Variant(1)}},
       {"个人信息维护字段", "招聘维护字段", kept}},
      {"other kinds only lose their options", "CHS", "考勤信息表", {{"IsPerInfo", Variant(1)}}, {kept}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto request = Dict({{"FieldID", Variant(demo::kSchool)}, {"Category", Variant(c.category)}});
    for (const auto& [key, value] : c.flags) request->SetValue(key, value);
    EXPECT_FALSE(update_.SaveFieldOptionsSet(Dsn(c.language), request));
    auto expected = c.memberships;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Memberships(demo::kSchool), expected);
  }
}

TEST_P(FieldMaintenanceTest, NullableColumnWithoutDefaultMakesTheFieldNullable) {
  Execute("UPDATE HRMS_Fields SET AllowNull = 0 WHERE ID IN ('" + std::string(demo::kSchool) + "', '" +
          std::string(demo::kGraduation) + "', '" + std::string(demo::kSingleRow) + "')");
  Execute("ALTER TABLE HRMS_UserTable_2 ADD CONSTRAINT df_graduation DEFAULT ('20000101') FOR HRMS_UserField_8");
  struct Case {
    const char* name;
    std::string table;
    std::string field;
    const char* result;  // IsAllowNull, IsDefCheck, IsIsEdit
    const char* allow_null;
  };
  const Case cases[] = {
      {"nullable without default", std::string(demo::kEducation), std::string(demo::kSchool), "1 0 1", "1"},
      {"nullable with default", std::string(demo::kEducation), std::string(demo::kGraduation), "1 1 0", "0"},
      {"not nullable", std::string(demo::kWorkHistory), std::string(demo::kSingleRow), "0 0 0", "0"},
      {"field of another table", std::string(demo::kWorkHistory), std::string(demo::kSchool), "0 0 0", "1"},
      {"no such field", std::string(demo::kEducation), std::string(demo::kNoSuchField), "0 0 0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = update_.UpdateFieldIsAllowNull(Dsn(), Dict({{"TableID", Variant(c.table)}, {"FieldID", Variant(c.field)}}));
    std::string got;
    for (const char* key : {"IsAllowNull", "IsDefCheck", "IsIsEdit"}) {
      EXPECT_EQ(result->Value(key).Type(), VarType::kLong) << key;
      got += (got.empty() ? "" : " ") + result->Value(key).ToString();
    }
    EXPECT_EQ(got, c.result);
    if (*c.allow_null) {
      EXPECT_EQ(Query("SELECT AllowNull FROM HRMS_Fields WHERE ID = '" + c.field + "'"),
                std::vector<std::string>{c.allow_null});
    }
  }
}

// The statements of one representative call of each method, as the recording database saw them.
class FieldMaintenanceStatementTest : public DictUpdateTest {};

TEST_F(FieldMaintenanceStatementTest, EachMethodSendsItsStatementsInOrder) {
  const std::string f = "{F0000000-0000-0000-0000-00000000000F}";
  const std::string t = "{70000000-0000-0000-0000-000000000007}";
  const std::string category = "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}";
  struct Case {
    const char* name;
    std::function<void(DictUpdate&)> call;
    std::vector<std::string> statements;
  };
  const Case cases[] = {
      {"DeleteFieldInfo",
       [&](DictUpdate& u) { u.DeleteFieldInfo(Dsn(), f); },
       {"SELECT a.ID, a.Name, a.sys_field_name_ ,a.TableID  FROM HRMS_Fields a  Where a.ID='" + f + "'",
        "SELECT a.ID, a.Name, a.sys_table_name  FROM HRMS_Tables a  Where a.ID='" + t + "'",
        "SELECT COUNT(*) as CNT FROM HRMS_NewEmpSetting WHERE SysTableName='HRMS_UserTable_9' AND "
        "SysFieldName='HRMS_UserField_90'",
        "SELECT COUNT(*) AS CNT FROM PUB_SchemaRefData WHERE TableSysName='HRMS_UserTable_9' AND "
        "FieldSysName='HRMS_UserField_90'",
        "SELECT c.ID  FROM HRMS_Tables a INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID  INNER JOIN "
        "HRMS_TableCategories c ON c.ID = b.CategoryID  Where a.id='" + t +
            "' AND c.name IN('人事信息表','国家人事指标体系','国家人事代码标准','考勤信息表','绩效信息表','组织信息表','工作流信息表',"
            "'组织单元信息表','职位信息表','培训发展信息表','招聘选拔信息表','后备人才信息表')",
        "Delete from HRMS_FieldCategoryMembers Where FieldID ='" + f + "' ",
        "DELETE FROM PUB_ReportFieldMembers WHERE FieldID='" + f + "'",
        "Delete from HRMS_Fields Where id='" + f + "'  ",
        "ALTER TABLE HRMS_UserTable_9 DROP COLUMN [HRMS_UserField_90] ",
        "DELETE FROM HRMS_TableRecordSequence WHERE FieldID='" + f + "'"}},
      {"SaveFieldOptionsSet",
       [&](DictUpdate& u) {
         u.SaveFieldOptionsSet(Dsn(), Dict({{"FieldID", Variant(f)}, {"Category", Variant("招聘选拔信息表")},
                                            {"IsPerEdit", Variant(1)}}));
       },
       {"Delete FROM HRMS_FieldCategoryMembers   Where FieldId='" + f +
            "' AND CategoryID in (SELECT ID  FROM HRMS_FieldCategories  Where Name in "
            "('个人信息查看字段','个人信息维护字段', '职员维护条件字段','招聘查看字段','招聘维护字段','人事事务异动时可维护字段') )",
        "SELECT a.ID, a.Name, a.Description  FROM HRMS_FieldCategories a  Where a.Name in ('招聘查看字段','招聘维护字段')  "
        "order by a.name ",
        "INSERT INTO HRMS_FieldCategoryMembers (FieldID, CategoryID)  Values('" + f + "','{C2}' )"}},
      {"UpdateFieldIsAllowNull",
       [&](DictUpdate& u) { u.UpdateFieldIsAllowNull(Dsn(), Dict({{"TableID", Variant(t)}, {"FieldID", Variant(f)}})); },
       {"select ID,Name,sys_Table_name from hrms_tables  Where ID='" + t + "'",
        "select ID,Name,sys_Field_Name_ from hrms_Fields  Where ID='" + f + "'",
        "select a.name FieldName, b.name tableNam,c.name DefName,  c.type,a.cdefault,a.isnullable  from syscolumns a "
        "inner join  sysobjects b on a.id =b.id  Left join sysobjects c on c.id = a.cdefault AND c.type='D'  where "
        "a.isnullable= 1 AND a.name='HRMS_UserField_90' AND b.Name='HRMS_UserTable_9' ",
        "Update hrms_Fields set AllowNull= 1 Where ID='" + f + "'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Db().On("SELECT c.ID ", Rows({"ID"}, {{Variant(category)}}));
    Db().On("FROM HRMS_Fields a", Rows({"sys_field_name_", "TableID"}, {{Variant("HRMS_UserField_90"), Variant(t)}}));
    Db().On("FROM HRMS_Tables a", Rows({"sys_table_name"}, {{Variant("HRMS_UserTable_9")}}));
    Db().On("select c.name DefName", Rows({"DefName"}, {{Variant("df_90")}}));
    Db().On("FROM HRMS_FieldCategories a", Rows({"ID", "Name"}, {{Variant("{C1}"), Variant("招聘查看字段")},
                                                                {Variant("{C2}"), Variant(" 招聘维护字段 ")}}));
    Db().On("from hrms_tables", Rows({"sys_Table_name"}, {{Variant("HRMS_UserTable_9")}}));
    Db().On("from hrms_Fields", Rows({"sys_field_name_"}, {{Variant("HRMS_UserField_90")}}));
    Db().On("from syscolumns a", Rows({"DefName"}, {{Variant("")}}));
    c.call(update_);
    // The report bridge reads the report list inside the call's transaction; that read is its own.
    std::vector<std::string> ours = Db().Enlisted();
    std::erase_if(ours, [](const std::string& sql) { return sql.find("FROM PUB_ReportTableMembers m") != std::string::npos; });
    EXPECT_EQ(ours, c.statements);
    EXPECT_EQ(Db().Outcomes(), std::vector<std::string>{"commit"});
  }
}

VELMORA_INSTANTIATE_ON_BACKENDS(FieldMaintenanceTest);

}  // namespace
}  // namespace velmora::dictupdate::testing
