// Table creation: the statements an employee table sends, the duplicate-name guard, and the
// creation of several tables with copied fields.
#include <map>
#include <regex>

#include "dictupdate/fixture.h"
#include "frame/localize_message.h"

namespace velmora::dictupdate::testing {
namespace {

// The statements with every generated identifier replaced by {G1}, {G2}... in order of first
// appearance, so that they compare with fixed text.
std::vector<std::string> WithNamedIdentifiers(const std::vector<std::string>& statements) {
  // Matches only upper-case, braced identifiers of the 8-4-4-4-12 form. Lower-case ones would pass
  // through unchanged.
  static const std::regex kGuid(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})");
  std::map<std::string, std::string> names;
  std::vector<std::string> out;
  for (const std::string& sql : statements) {
    std::string text;
    auto last = sql.cbegin();
    for (std::sregex_iterator it(sql.begin(), sql.end(), kGuid), end; it != end; ++it) {
      std::string guid = it->str();
      // These identifiers are fixed in the expected text, so they are kept literally rather than
      // numbered.
      bool well_known = guid == kPersonnel || guid == "{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}" ||
                        guid == "{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}";
      // Numbering follows first appearance across all statements. The first unknown identifier
      // becomes {G1}, and every repeat of it maps to {G1} again.
      if (!well_known && !names.count(guid)) names[guid] = "{G" + std::to_string(names.size() + 1) + "}";
      // Copies the text between the previous match and this one, then the replacement, so the
      // statement is rebuilt piece by piece.
      text.append(last, (*it)[0].first);
      text += well_known ? guid : names[guid];
      last = (*it)[0].second;
    }
    text.append(last, sql.cend());
    out.push_back(text);
  }
  return out;
}

// Each stamped row sends three statements: the server date query, the operator lookup for user 7,
// and the Update that names the row.
std::vector<std::string> Stamp(const std::string& table, const std::string& id) {
  return {"select top 1 getdate() as FsysDate from HRMS_Tables ",
          std::string("Select hrms_users.ID UserID,hrms_users.Account, hm_employees.Em_ID,hm_employees.Name ") +
              " From t_user inner join hrms_users on t_user.FUserID = hrms_users.FUserID " +
              " inner join hm_employees on hrms_users.FEmpID = hm_employees.Em_ID " + " Where t_user.FUserID=7",
          "Update " + table + " set " + " FOperator='" + "OPERATOR-7" + "', " + " FOperateTime='" +
              "2026-12-13 08:09:10 " + "', " + " FOperatorIP='" + "10.0.0.8" + "', " + " FOperatorHost='" + "pc-1" +
              "' " + " where " + "ID" + "='" + id + "' "};
}

TEST_F(DictUpdateTest, EmployeeTableSendsThePiecesInOrder) {
  Db().On("WHERE Name='人事信息表'", Rows({"ID"}, {{Variant(kPersonnel)}}));
  Db().On("FROM PUB_ReportTableCategoryMembers", Rows({"ReportName"}, {{Variant("CustomEmpDetailInfo")}}));
  // The existing names yield HRMS_UserTable_10, one past the 9 found. The "9x" entry does not
  // raise the number.
  Db().On("FROM sysobjects", Rows({"name"}, {{Variant("HRMS_UserTable_9")}, {Variant("HRMS_UserTable_9x")}}));
  auto dict = Dict({{"TableName", Variant("员工奖惩")}, {"TableName_EN", Variant("Rewards")},
                    {"TableName_CHT", Variant("員工獎懲")}, {"TableInfo", Variant("desc")}, {"Key", Variant("人事信息表")},
                    {"OperatorIP", Variant("10.0.0.8")}, {"OperatorHost", Variant("pc-1")}});

  // The call is expected to return false even though the work below is committed.
  EXPECT_FALSE(update_.CreateNewTable(Dsn(), dict));

  // The English field names come from the localization lookup, so the expected text follows
  // whatever it returns.
  std::string en_id = frame::LocalizeMessage("唯一标识", "EN");
  std::string en_emp = frame::LocalizeMessage("员工ID", "EN");
  // The order is: name probes in three sources, the duplicate check, the table row, category
  // memberships, report membership, then CREATE TABLE. Sequence is absent, so FSequence is written
  // as -1.
  std::vector<std::string> expected{
      "SELECT sys_table_name FROM HRMS_Tables WHERE sys_table_name LIKE 'HRMS_UserTable_%'",
      "SELECT name FROM sysobjects WHERE name LIKE 'HRMS_UserTable_%' AND xtype='U'",
      "SELECT FTableName FROM t_tableDescription WHERE FTableName LIKE 'HRMS_UserTable_%'",
      "SELECT COUNT(*) AS CNT FROM HRMS_Tables WHERE Name='员工奖惩'",
      std::string("INSERT INTO HRMS_Tables (ID, Name,Name_EN,Name_CHT,sys_table_name,Description,Built_in,Category,FSequence,IsAllowAddNew,IsAllowEditField,ViewStatus,TableType,IsLocked) ") +
          " Values('" + "{G1}" + "','" + "员工奖惩" + "','" + "Rewards" + "','" + "員工獎懲" + "','" +
          "HRMS_UserTable_10" + "','" + "desc" + "',0,'" + "Human.Employee" + "'," + "-1" + " ,1,1,3,1,0)",
      "SELECT ID FROM HRMS_TableCategories WHERE Name='人事信息表'",
      std::string("INSERT INTO HRMS_TableCategoryMembers (TableID, CategoryID) ") + " Values('" + "{G1}" + "','" +
          std::string(kPersonnel) + "' )",
      std::string("INSERT INTO HRMS_TableCategoryMembers (TableID, CategoryID) ") + " Values('" + "{G1}" +
          "','A0BD2295-E955-488E-AE6B-974918722F77' )",
      "SELECT * FROM PUB_ReportTableCategoryMembers WHERE TableCategoryID='" + std::string(kPersonnel) + "'",
      "INSERT INTO PUB_ReportTableMembers(ReportName,TableID) VALUES('CustomEmpDetailInfo','{G1}')",
      std::string("CREATE TABLE [") + "HRMS_UserTable_10" + "] (" + " [ID] [uniqueidentifier] NOT NULL , " +
          " [EM_ID] [uniqueidentifier] NULL ," + " PRIMARY KEY  CLUSTERED ( [ID] )  ON [PRIMARY] " + " ) ON [PRIMARY] "};
  auto add = [&](const std::vector<std::string>& more) { expected.insert(expected.end(), more.begin(), more.end()); };
  add(Stamp("HRMS_Tables", "{G1}"));
  add({std::string("INSERT INTO HRMS_Fields (ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength, TableID, ") +
       " AllowNull, InputType, Remark, Status, Built_in ,IsLocked) " + " Values('" + "{G2}" + "','唯一标识','" + en_id +
       "','唯一標識','ID','UniqueIdentifier',16,'" + "{G1}" + "'," + " 0,'TextBox','唯一标识','Normal',1 ,1)"});
  add(Stamp("HRMS_Fields", "{G2}"));
  // PrimaryKeyID can only be set once the ID field row exists. EM_ID then points at the two fixed
  // reference identifiers.
  add({std::string("Update HRMS_Tables Set PrimaryKeyID='") + "{G2}" + "'" + " Where ID='" + "{G1}" + "'",
       std::string("INSERT INTO HRMS_Fields (ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength, TableID, ") +
           " AllowNull, InputType, Remark, Status, Built_in ,RefFieldID , RefShowFieldID,IsLocked) " + " Values('" +
           "{G3}" + "','员工ID','" + en_emp + "','員工ID','EM_ID','UniqueIdentifier',16,'" + "{G1}" + "'," +
           " 0,'TextBox','员工ID','Normal',1 ,'{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}','{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}',1)"});
  add(Stamp("HRMS_Fields", "{G3}"));
  // The report bridge looks up the table's reports inside the call's transaction.
  add({"SELECT DISTINCT r.Name FROM PUB_ReportTableMembers m INNER JOIN PUB_Report r ON r.Name = m.ReportName "
       "WHERE m.TableID = '{G1}' ORDER BY r.Name"});
  // Enlisted holds only the statements run inside the transaction, in order, with generated
  // identifiers renamed.
  EXPECT_EQ(WithNamedIdentifiers(Db().Enlisted()), expected);

  // CreateNewTable writes the generated table ID back into the dictionary, and it is the same
  // identifier named {G1} above.
  std::string table = dict->Value("TableID").ToString();
  EXPECT_EQ(WithNamedIdentifiers({table}), std::vector<std::string>{"{G1}"});
  // The journal shows the connect string only up to "Password=", with the password masked.
  std::string tail = "|" + ConnectString().substr(0, ConnectString().find("Password=")) + "Password=***|" + table;
  // The report call comes first, then one UpdateNewTable for each language: zh-CHS, zh-CHT and en.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"GetRefAndIssuedReport|zh-CHS" + tail,
                                                 "UpdateNewTable|zh-CHS" + tail + "|" + std::string(kPersonnel) + "|",
                                                 "UpdateNewTable|zh-CHT" + tail + "|" + std::string(kPersonnel) + "|",
                                                 "UpdateNewTable|en" + tail + "|" + std::string(kPersonnel) + "|"}));
  EXPECT_EQ(Db().Outcomes(), std::vector<std::string>{"commit"});
}

TEST_F(DictUpdateTest, TableKindsGetTheirColumnsAndMemberships) {
  struct Case {
    const char* key;
    const char* create_columns;
    size_t memberships;
    size_t field_inserts;
  };
  // An empty key gets no category membership and only the ID field. "国家人事代码标准" adds an int Index_
  // column and a second field row. "国家人事指标体系" adds a membership but no extra column.
  const Case cases[] = {
      {"", " [ID] [uniqueidentifier] NOT NULL ,  PRIMARY KEY", 0, 1},
      {"国家人事代码标准", " [ID] [uniqueidentifier] NOT NULL , [Index_] [int] PRIMARY KEY", 1, 2},
      {"国家人事指标体系", " [ID] [uniqueidentifier] NOT NULL ,  PRIMARY KEY", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Db().Reset();
    Db().On("FROM HRMS_TableCategories", Rows({"ID"}, {{Variant("{0B0B0B0B-0000-0000-0000-000000000001}")}}));
    auto dict = Dict({{"TableName", Variant("T")}, {"Key", Variant(c.key)}, {"Sequence", Variant("4")}});
    update_.CreateNewTable(Dsn(), dict);
    ASSERT_EQ(Sent("CREATE TABLE").size(), 1u);
    EXPECT_NE(Sent("CREATE TABLE").at(0).find(c.create_columns), std::string::npos) << Sent("CREATE TABLE").at(0);
    EXPECT_EQ(Sent("INSERT INTO HRMS_TableCategoryMembers").size(), c.memberships);
    EXPECT_EQ(Sent("INSERT INTO HRMS_Fields").size(), c.field_inserts);
    // The Sequence text "4" is written as the number 4, followed by 1,1,0,1,0. The employee table
    // instead had 3 in the fourth place.
    EXPECT_NE(Sent("INSERT INTO HRMS_Tables").at(0).find("',4 ,1,1,0,1,0)"), std::string::npos);
    if (c.field_inserts == 2) {
      // The statement holding the Index_ field row must end with the 排序 remark and the trailing
      // -1,0,NULL,NULL,1.
      EXPECT_NE(Sent("'Index_','int',4,").at(0).find(" 0,'排序','Normal',1 ,-1,0,NULL,NULL,1)"), std::string::npos);
    }
  }
}

// A count of 1 from the duplicate check stops the call before anything is written.
TEST_F(DictUpdateTest, DuplicateTableNameWritesNothing) {
  Db().On("SELECT COUNT(*) AS CNT FROM HRMS_Tables", Rows({"CNT"}, {{Variant(1)}}));
  ComError error = Raised([&] { update_.CreateNewTable(Dsn(), Dict({{"TableName", Variant("O'Neil")}})); });
  EXPECT_EQ(error.Number(), 5);
  EXPECT_EQ(error.Source(), "");
  // The message shows the name as typed, while the query on the next line doubles its quote.
  EXPECT_EQ(error.Description(), "发现相同的表名：O'Neil，请重新命名!");
  EXPECT_EQ(Sent("WHERE Name=").at(0), "SELECT COUNT(*) AS CNT FROM HRMS_Tables WHERE Name='O''Neil'");
  EXPECT_TRUE(Sent("INSERT").empty());
  EXPECT_TRUE(Db().Committed().empty());
}

TEST_F(DictUpdateTest, SeveralTablesCopyTheirTemplateFields) {
  // Only template field 1 has a scripted row. Its null FWeiSu is written as 0, which gives
  // decimal(10,0).
  Db().On("Where a.id ='{AAAAAAAA-0000-0000-0000-000000000001}'",
          Rows({"DataType", "DataLength", "FWeiSu", "AllowNull", "InputType"},
               {{Variant("decimal"), Variant(10), Variant::Null(), Variant(true), Variant("多行文本框")}}));
  Db().On("FROM HRMS_Tables a", Rows({"Name", "Name_CHT", "Name_EN", "sys_table_name"},
                                    {{Variant("T"), Variant(""), Variant(""), Variant("HRMS_UserTable_1")}}));
  Db().On("FROM HRMS_TableCategories", Rows({"ID"}, {{Variant("{0B0B0B0B-0000-0000-0000-000000000001}")}}));
  // Size 2 walks FieldID1 and FieldID2. The second has no template row, so it adds neither a
  // column nor a field row.
  auto item = Dict({{"TableName", Variant("T")}, {"Key", Variant("考勤信息表")}, {"Size", Variant(2)},
                    {"FieldID1", Variant("{AAAAAAAA-0000-0000-0000-000000000001}")}, {"FieldName1", Variant("Amount")},
                    {"Sequence1", Variant(3)}, {"FieldInfo1", Variant("note")},
                    {"FieldID2", Variant("{AAAAAAAA-0000-0000-0000-000000000002}")}, {"FieldName2", Variant("Gone")}});
  auto vector = HostVector::Create();
  vector->Add(item);

  EXPECT_FALSE(update_.CreateNewTableMuData(Dsn(), vector));

  ASSERT_EQ(Sent("alter table HRMS_UserTable_1 add").size(), 1u) << "the missing template is skipped";
  EXPECT_EQ(Sent("alter table HRMS_UserTable_1 add").at(0), "alter table HRMS_UserTable_1 add HRMS_UserField_1 decimal(10,0) ");
  // The remark is written with a trailing blank after "note", and Sequence1 lands as 3 near the
  // end of the values.
  EXPECT_NE(Sent("INSERT INTO HRMS_Fields (ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength,FWeiSu").at(0).find("'decimal',10,0,'" + item->Value("TableID").ToString() + "',1,'多行文本框','note ','Normal',0 ,3,0)"),
            std::string::npos)
      << Sent("INSERT INTO HRMS_Fields (ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength,FWeiSu").at(0);
  // The table and its copied fields are committed together in one transaction.
  EXPECT_EQ(Db().Outcomes(), std::vector<std::string>{"commit"});
}

}  // namespace
}  // namespace velmora::dictupdate::testing
