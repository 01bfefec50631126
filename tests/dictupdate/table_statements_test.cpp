// The statements that table maintenance sends, for one representative call of each method,
// compared with the text joined from their pieces, so that a drift in any of them shows.
#include <functional>
#include <regex>

#include "dictupdate/fixture.h"

namespace velmora::dictupdate::testing {
namespace {

constexpr std::string_view kTable = "{11111111-2222-3333-4444-555555555555}";

// The statements sent, with the identifier of a new field row written as {NEW}.
std::vector<std::string> SentStatements() {
  static const std::regex kNewField(R"(VALUES\( '\{[0-9A-F-]{36}\}')");
  std::vector<std::string> out;
  for (const std::string& sql : RecordingDatabase::Instance().Enlisted()) {
    out.push_back(std::regex_replace(sql, kNewField, "VALUES( '{NEW}'"));
  }
  return out;
}

std::vector<std::string> Stamp(const std::string& id) {
  return {"select top 1 getdate() as FsysDate from HRMS_Tables ",
          std::string("Select hrms_users.ID UserID,hrms_users.Account, hm_employees.Em_ID,hm_employees.Name ") +
              " From t_user inner join hrms_users on t_user.FUserID = hrms_users.FUserID " +
              " inner join hm_employees on hrms_users.FEmpID = hm_employees.Em_ID " + " Where t_user.FUserID=7",
          std::string("Update HRMS_Tables set ") + " FOperator='" + "OPERATOR-7" + "', " + " FOperateTime='" +
              "2026-12-13 08:09:10 " + "', " + " FOperatorIP='" + "10.0.0.8" + "', " + " FOperatorHost='" + "pc-1" +
              "' " + " where " + "ID" + "='" + id + "' "};
}

// The report bridge's lookup of the table's reports, which it runs inside the call's transaction.
std::string BridgeLookup(std::string_view id) {
  return "SELECT DISTINCT r.Name FROM PUB_ReportTableMembers m INNER JOIN PUB_Report r ON r.Name = m.ReportName "
         "WHERE m.TableID = '" + std::string(id) + "' ORDER BY r.Name";
}

struct Call {
  const char* name;
  std::function<void(DictUpdateTest&)> arrange;
  std::function<void(DictUpdate&)> run;
  std::vector<std::string> statements;
};

std::vector<Call> Calls() {
  const std::string t(kTable);
  const std::string p = "HRMS_UserTable_8";
  std::vector<Call> calls;

  calls.push_back(
      {"options: an employee table becomes one-to-many and self-viewed",
       [](DictUpdateTest& test) {
         test.Db().On("AND CategoryID ='{6E1D1B8A", Rows({"CategoryID"}, {{Variant(kPersonnel)}}));
         test.Db().On("from hrms_tables a left join", Rows({"ID", "sys_Table_name"}, {{Variant(kTable), Variant(" HRMS_UserTable_8 ")}}));
         test.Db().On("FROM HRMS_TableCategories a ",
                      Rows({"ID", "Name"}, {{Variant("{C0000000-0000-0000-0000-000000000001}"), Variant("一对多员工信息表")},
                                            {Variant("{C0000000-0000-0000-0000-000000000002}"), Variant("一对一员工信息表")},
                                            {Variant("{C0000000-0000-0000-0000-000000000003}"), Variant("个人信息查看表 ")},
                                            {Variant("{C0000000-0000-0000-0000-000000000004}"), Variant("个人信息维护表")}}));
         test.Db().On("FROM HRMS_TableCategoryMembers tcm", Rows({"CategoryID"}, {{Variant(kPersonnel)}}));
       },
       [](DictUpdate& update) {
         update.SaveTableOptionsSet(Dsn(), Dict({{"TableID", Variant(kTable)}, {"IsEmpInfo", Variant(1)},
                                                 {"IsEmpMult", Variant(true)}, {"IsMyInfo", Variant(1)}}));
       },
       {"SELECT CategoryID FROM HRMS_TableCategoryMembers WHERE TableID='" + t +
            "' AND CategoryID ='{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}'",
        std::string("select ID,Name from hrms_Fields where sys_field_name_='IsDefaultSingletonValue' ") + " AND TableID='" +
            t + "'",
        std::string("select a.ID,a.sys_Table_name,b.sys_field_name_ ,a.Primarykeyid ") +
            " from hrms_tables a left join hrms_fields b on a.Primarykeyid = b.id " + " where a.id='" + t + "' ",
        std::string("Delete FROM HRMS_TableCategoryMembers  ") + " Where TableId='" + t +
            "' AND CategoryID IN (SELECT ID FROM HRMS_TableCategories WHERE Name IN('个人信息查看表','个人信息维护表','应聘人员信息表'))",
        std::string("SELECT a.ID, a.Name, a.Description ") + " FROM HRMS_TableCategories a " +
            " Where a.Name in ('一对一员工信息表','一对多员工信息表','个人信息查看表','个人信息维护表','应聘人员信息表') " +
            " order by a.name ",
        "DELETE FROM HRMS_TableCategoryMembers WHERE TableID='" + t +
            "' and CategoryID IN('A0BD2295-E955-488E-AE6B-974918722F77','3D8926E5-AF3E-4F51-82F8-8665FAA2488D')",
        std::string("INSERT INTO HRMS_TableCategoryMembers (TableID, CategoryID) ") + " Values('" + t + "','" +
            "{C0000000-0000-0000-0000-000000000001}" + "' )",
        std::string("if not exists(select c.Name from sysobjects s ") + " inner join syscolumns c on s.id = c.id " +
            " where object_name(s.ID)='" + p + "'" + " and c.Name = 'IsDefaultSingletonValue') " + " ALTER TABLE " + p +
            " ADD [IsDefaultSingletonValue] [bit] not null " + " constraint [df_" + p + "_IsDefaultSingletonValue] default(0) ",
        std::string("INSERT INTO HRMS_Fields(ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, ") +
            " DataLength, TableID, RefFieldID, RefShowFieldID, AllowNull, DefaultExpress, " +
            " InputType, Remark, Status, Built_in, Category, Alias, Sequence_, " + " FWeiSu, ImpPaDisPlay,Islocked) " +
            " VALUES( '" + "{NEW}" + "','是否单行信息显示','Is Single Row Show','是否單行資訊顯示', " +
            "'IsDefaultSingletonValue','bit',1,'" + t + "',Null,Null,'0', " +
            "'','dropdownlist','是否单行信息显示','',1,'','',0,0,0,0) ",
        std::string("INSERT INTO HRMS_TableCategoryMembers (TableID, CategoryID) ") + " Values('" + t + "','" +
            "{C0000000-0000-0000-0000-000000000003}" + "' )",
        "UPDATE HRMS_Tables SET TableType=2 WHERE ID='" + t + "'",
        "DELETE FROM HRMS_FieldCategoryMembers WHERE CategoryID='{3FC99AC2-5938-4FD2-B559-D4C4562B25E4}' AND FieldID IN(SELECT ID FROM HRMS_Fields WHERE TableID='" +
            t + "')",
        std::string("SELECT tcm.CategoryID, tcm.TableID, tb.ID, tb.Name, tb.Name_CHT, tb.Name_EN  ") +
            " FROM HRMS_TableCategoryMembers tcm inner JOIN HRMS_Tables tb ON tb.ID = tcm.TableID " +
            " inner join HRMS_TableCategories ta on tcm.Categoryid=ta.ID " + " WHERE tb.IsView = 0 AND ta.IsUptCustomRpt=1 " +
            " AND tb.ID='" + t + "'  ORDER BY ta.CustomRptOrder ",
        BridgeLookup("11111111-2222-3333-4444-555555555555")}});

  // Back to one-to-one, on a table that has the marker: the marker's removal.
  calls.push_back(
      {"options: back to one-to-one",
       [](DictUpdateTest& test) {
         test.Db().On("AND CategoryID ='{6E1D1B8A", Rows({"CategoryID"}, {{Variant(kPersonnel)}}));
         test.Db().On("select ID,Name from hrms_Fields", Rows({"ID"}, {{Variant("{F0000000-0000-0000-0000-000000000001}")}}));
         test.Db().On("from hrms_tables a left join", Rows({"sys_Table_name"}, {{Variant("HRMS_UserTable_8")}}));
         test.Db().On("FROM HRMS_TableCategories a ",
                      Rows({"ID", "Name"}, {{Variant("{C0000000-0000-0000-0000-000000000002}"), Variant("一对一员工信息表")}}));
       },
       [](DictUpdate& update) {
         update.SaveTableOptionsSet(Dsn(), Dict({{"TableID", Variant(kTable)}, {"IsEmpInfo", Variant(true)},
                                                 {"IsEmpSingle", Variant(true)}}));
       },
       {"SELECT CategoryID FROM HRMS_TableCategoryMembers WHERE TableID='" + t +
            "' AND CategoryID ='{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}'",
        std::string("select ID,Name from hrms_Fields where sys_field_name_='IsDefaultSingletonValue' ") + " AND TableID='" +
            t + "'",
        std::string("select a.ID,a.sys_Table_name,b.sys_field_name_ ,a.Primarykeyid ") +
            " from hrms_tables a left join hrms_fields b on a.Primarykeyid = b.id " + " where a.id='" + t + "' ",
        std::string("Delete FROM HRMS_TableCategoryMembers  ") + " Where TableId='" + t +
            "' AND CategoryID IN (SELECT ID FROM HRMS_TableCategories WHERE Name IN('个人信息查看表','个人信息维护表','应聘人员信息表'))",
        std::string("SELECT a.ID, a.Name, a.Description ") + " FROM HRMS_TableCategories a " +
            " Where a.Name in ('一对一员工信息表','一对多员工信息表','个人信息查看表','个人信息维护表','应聘人员信息表') " +
            " order by a.name ",
        "DELETE FROM HRMS_TableCategoryMembers WHERE TableID='" + t +
            "' and CategoryID IN('A0BD2295-E955-488E-AE6B-974918722F77','3D8926E5-AF3E-4F51-82F8-8665FAA2488D')",
        std::string("INSERT INTO HRMS_TableCategoryMembers (TableID, CategoryID) ") + " Values('" + t + "','" +
            "{C0000000-0000-0000-0000-000000000002}" + "' )",
        std::string("if exists (select *  from sysobjects where name ='df_") + p + "_IsDefaultSingletonValue')" +
            " ALTER TABLE [" + p + "] DROP CONSTRAINT [df_" + p + "_IsDefaultSingletonValue]",
        std::string("if exists(select c.Name from sysobjects s ") + " inner join syscolumns c on s.id = c.id " +
            " where object_name(s.ID)='" + p + "'" + " and c.Name = 'IsDefaultSingletonValue') " + " ALTER TABLE " + p +
            " drop COLUMN [IsDefaultSingletonValue]  ",
        "delete from HRMS_Fields where Tableid='" + t + "'" + " AND sys_field_name_ ='IsDefaultSingletonValue' ",
        "UPDATE HRMS_Tables SET TableType=1 WHERE ID='" + t + "'",
        std::string("SELECT tcm.CategoryID, tcm.TableID, tb.ID, tb.Name, tb.Name_CHT, tb.Name_EN  ") +
            " FROM HRMS_TableCategoryMembers tcm inner JOIN HRMS_Tables tb ON tb.ID = tcm.TableID " +
            " inner join HRMS_TableCategories ta on tcm.Categoryid=ta.ID " + " WHERE tb.IsView = 0 AND ta.IsUptCustomRpt=1 " +
            " AND tb.ID='" + t + "'  ORDER BY ta.CustomRptOrder "}});

  std::vector<std::string> rename{"Update HRMS_Tables set Name_EN='" + std::string("O''Neil") + "'," + " Description='" +
                                  "desc" + "' ,FSequence =" + "12" + " where id ='" + t + "'"};
  for (const std::string& sql : Stamp(t)) rename.push_back(sql);
  rename.push_back("SELECT ID FROM HRMS_TableCategories WHERE Name_EN='Personnel'");
  rename.push_back(BridgeLookup(t));
  calls.push_back({"rename in English",
                   [](DictUpdateTest& test) {
                     test.Db().On("WHERE Name_EN='Personnel'", Rows({"ID"}, {{Variant(kPersonnel)}}));
                   },
                   [](DictUpdate& update) {
                     update.SaveTableNameEdit(
                         Dsn("EN"), Dict({{"TableID", Variant(kTable)}, {"TableName", Variant("甲")},
                                          {"TableName_EN", Variant("O'Neil")}, {"TableInfo", Variant("desc")},
                                          {"Sequence", Variant(12)}, {"Key", Variant("Personnel")},
                                          {"OperatorIP", Variant("10.0.0.8")}, {"OperatorHost", Variant("pc-1")}}));
                   },
                   rename});

  const std::string fields = " Select id from HRMS_Fields Where TableId='" + t + "' ";
  calls.push_back(
      {"delete",
       [](DictUpdateTest& test) {
         test.Db().On("FROM PUB_SchemaRefData", Rows({"CNT"}, {{Variant(0)}}));
         test.Db().On("WHERE Name='人事信息表'", Rows({"ID"}, {{Variant(kPersonnel)}}));
         test.Db().On("FROM HRMS_Tables a ", Rows({"sys_table_name"}, {{Variant("HRMS_UserTable_8")}}));
       },
       [](DictUpdate& update) { update.DeleteTableInfo(Dsn(), std::string(kTable), "人事信息表"); },
       {"SELECT COUNT(*) AS CNT FROM PUB_SchemaRefData WHERE TableSysName=(SELECT sys_table_name FROM HRMS_Tables WHERE ID='" +
            t + "')",
        "SELECT ID FROM HRMS_TableCategories WHERE Name='人事信息表'",
        BridgeLookup(t),
        std::string("SELECT a.ID, a.Name, a.sys_table_name ") + " FROM HRMS_Tables a " + " Where a.ID='" + t + "'",
        "Update HRMS_Tables Set PrimaryKeyID=Null " + std::string(" Where ID='") + t + "'",
        "Delete from HRMS_FieldCategoryMembers Where FieldID in ( " + fields + ") ",
        "DELETE FROM PUB_ReportFieldMembers WHERE  FieldID in ( " + fields + ") ",
        "DELETE FROM PUB_ReportTableMembers WHERE TableID='" + t + "'",
        "Delete from HRMS_Fields_InputOptions Where FieldID in (" + fields + ")",
        "Delete from HRMS_Fields Where TableId='" + t + "'  ",
        "Delete from HRMS_TableCategoryMembers Where TableId='" + t + "'  ",
        "Delete from HRMS_WebReportTableXml Where FTableId='" + t + "'  ",
        "Delete from HRMS_TableRecordSequence Where TableID='" + t + "'",
        "Update HRMS_Tables Set FIsSameStruct=0 Where ID in (Select FTableID from HRMS_SameStructTables Where "
        "FStrucTableID='" + t + "') AND ID not in (Select FTableID from HRMS_SameStructTables Where FStrucTableID<>'" + t +
            "')",
        "Delete from HRMS_SameStructTables Where FTableID='" + t + "' OR FStrucTableID='" + t + "'",
        "Delete from HRMS_Tables Where ID='" + t + "'  ",
        "Drop Table " + p}});

  calls.push_back({"primary key", [](DictUpdateTest&) {},
                   [](DictUpdate& update) {
                     update.SaveTablePrimaryKey(Dsn(), std::string(kTable), "{F0000000-0000-0000-0000-000000000009}");
                   },
                   {"Update HRMS_Tables Set PrimaryKeyID='{F0000000-0000-0000-0000-000000000009}'" +
                    std::string(" Where ID='") + t + "'"}});

  auto check = [&](const char* category) {
    return std::string("select fcn = isnull(count(*),0)") + " From" + " HRMS_FieldCategoryMembers fc" +
           " inner join HRMS_Fields f on fc.FieldID = f.ID" + " where f.TableID ='" + t + "' and fc.CategoryID = '" +
           category + "'";
  };
  calls.push_back({"self-service checks",
                   [](DictUpdateTest& test) { test.Db().On("select fcn", Rows({"fcn"}, {{Variant(0)}})); },
                   [](DictUpdate& update) {
                     EXPECT_EQ(update.ChkTableCategorys(Dsn(), Dict({{"TableID", Variant(kTable)},
                                                                     {"IsMyInfo", Variant(1)},
                                                                     {"IsEmpEditInfo", Variant(1)}})),
                               "该表没有字段属于[个人信息查看]类别!\r\n该表没有字段属于[个人信息维护]类别!");
                   },
                   {check("A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6"), check("8B6C9D54-3C40-4F37-8D95-972DA66D59CA")}});
  return calls;
}

TEST_F(DictUpdateTest, TableMaintenanceSendsThePiecesInOrder) {
  for (const Call& call : Calls()) {
    SCOPED_TRACE(call.name);
    TearDown();
    SetUp();
    call.arrange(*this);
    call.run(update_);
    EXPECT_EQ(SentStatements(), call.statements);
    EXPECT_EQ(Db().Outcomes(), std::vector<std::string>{"commit"});
  }
}

}  // namespace
}  // namespace velmora::dictupdate::testing
