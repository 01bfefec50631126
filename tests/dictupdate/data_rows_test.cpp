// Code-table rows and field options on a demo database: typed values, dictionary defaults, the
// key column, refusals of names and values that could reach beyond their column, the reference
// and in-use checks before a delete, and the statements each method sends.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "dictupdate/fixture.h"
#include "frame/localize_message.h"

namespace velmora::dictupdate::testing {
namespace {

const std::string kCodes = "{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}";       // HRMS_UserTable_3, key HRMS_UserField_10
const std::string kCodeName = "{84905055-D7C3-4A5E-B399-C76A6E46E594}";    // HRMS_UserField_11
const std::string kEducation = "{A789E72C-772F-44BF-81BF-736C2D40DAB3}";   // HRMS_UserTable_2
const std::string kSchool = "{47EC9826-FF1A-48E0-B3B4-E5C7207FD900}";      // HRMS_UserField_7
const std::string kStudyMode = "{3197D554-2770-452B-8562-EF5A098C0F06}";   // HRMS_UserField_9, options 1 and 2
const std::string kFullTime = "{6832F043-B22D-478D-8220-2BE6B04BAEE2}";    // option "1", held by rows
const std::string kNoSuchField = "{0F0F0F0F-0000-4000-8000-000000000000}";
const std::string kNewRow = "{5D2C1A0B-1111-4222-8333-944455556666}";

class DataRowsTest : public DemoDictUpdateTest {};

// A row edit request of the code table: "Type", then columns as (code, type code, value).
std::shared_ptr<HostDictionary> RowRequest(int32_t type, const std::vector<std::tuple<std::string, int32_t, Variant>>& cols) {
  auto dict = Dict({{"Type", Variant(type)}, {"Cols", Variant(static_cast<int32_t>(cols.size()))}, {"TableID", Variant(kCodes)},
                    {"KeyCode", Variant("HRMS_UserField_10")}, {"FieldID", Variant("71")}});
  for (size_t i = 0; i < cols.size(); ++i) {
    std::string n = std::to_string(i + 1);
    dict->SetValue("Code" + n, Variant(std::get<0>(cols[i])));
    dict->SetValue("DataType" + n, Variant(std::get<1>(cols[i])));
    dict->SetValue("Value" + n, std::get<2>(cols[i]));
  }
  return dict;
}

std::string CodeRow(const DataRowsTest& test, const std::string& code) {
  auto rows = test.Query("SELECT ID, Index_, HRMS_UserField_10, HRMS_UserField_11 FROM HRMS_UserTable_3 WHERE HRMS_UserField_10='" +
                         code + "'");
  return rows.empty() ? "" : rows[0];
}

TEST_P(DataRowsTest, InsertAndUpdateWriteEachTypeAndTakeDictionaryDefaults) {
  Execute("UPDATE HRMS_Fields SET DefaultExpress='未知' WHERE ID='" + kCodeName + "'");
  auto insert = RowRequest(1, {{"ID", -200, Variant(kNewRow)}, {"Index_", 3, Variant(" ")},
                               {"hrms_userfield_10", 200, Variant("71")}, {"HRMS_UserField_11", 200, Variant("")}});
  EXPECT_FALSE(update_.SaveCountryCodeTableData(DemoDsn(), insert));
  EXPECT_EQ(CodeRow(*this, "71"), kNewRow.substr(1, 36) + "|0|71|未知") << "a blank number is 0, a blank text takes the default";
  EXPECT_EQ(insert->Value("Value4").ToString(), "未知") << "the caller sees the default";

  auto update = RowRequest(2, {{"HRMS_UserField_10", 200, Variant("99")}, {"Index_", 3, Variant("")},
                               {"HRMS_UserField_11", 200, Variant("中'专")}});
  EXPECT_FALSE(update_.SaveCountryCodeTableData(DemoDsn(), update));
  EXPECT_EQ(CodeRow(*this, "71"), kNewRow.substr(1, 36) + "|NULL|71|中'专") << "the key column is left alone, a blank number is NULL";

  auto journal = Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[1].substr(0, journal[1].find('|')), "GetRefAndIssuedReport");
  EXPECT_EQ(journal[1].substr(journal[1].rfind('|') + 1), kCodes);
}

TEST_P(DataRowsTest, BlankDateIsTheBaseDateOnInsert) {
  auto insert = RowRequest(1, {{"ID", -200, Variant(kNewRow)}, {"HRMS_UserField_8", 7, Variant("")}});
  insert->SetValue("TableID", Variant(kEducation));
  EXPECT_FALSE(update_.SaveCountryCodeTableData(DemoDsn(), insert));
  EXPECT_EQ(Query("SELECT HRMS_UserField_8 FROM HRMS_UserTable_2 WHERE ID='" + kNewRow + "'"),
            std::vector<std::string>{"1900-01-01 00:00:00.000"});
}

TEST_P(DataRowsTest, RequestsWithNothingToWriteStillSynchronize) {
  const auto before = Query("SELECT * FROM HRMS_UserTable_3");
  EXPECT_FALSE(update_.SaveCountryCodeTableData(DemoDsn(), RowRequest(2, {{"HRMS_UserField_10", 200, Variant("99")}})));
  EXPECT_FALSE(update_.SaveCountryCodeTableData(DemoDsn(), RowRequest(1, {})));
  EXPECT_EQ(Query("SELECT * FROM HRMS_UserTable_3"), before);
  EXPECT_EQ(Journal().size(), 2u);
}

TEST_P(DataRowsTest, NamesAndValuesThatReachBeyondTheirColumnFailAndWriteNothing) {
  const std::string hostile_column = "HRMS_UserField_11) VALUES ('x') DELETE FROM HRMS_Tables --";
  struct Case {
    const char* what;
    std::shared_ptr<HostDictionary> request;
    int32_t number;
    std::string description;
  };
  auto hostile_key = RowRequest(2, {{"HRMS_UserField_11", 200, Variant("x")}});
  hostile_key->SetValue("KeyCode", Variant("HRMS_UserField_10]='71' OR 1=1 --"));
  auto missing_table = RowRequest(1, {{"ID", -200, Variant(kNewRow)}});
  missing_table->SetValue("TableID", Variant(kNoSuchField));
  const Case cases[] = {
      {"insert column", RowRequest(1, {{"ID", -200, Variant(kNewRow)}, {hostile_column, 200, Variant("x")}}), 5,
       "数据表中不存在这个字段：" + hostile_column},
      {"update column", RowRequest(2, {{"HRMS_UserField_11]=''--", 200, Variant("x")}}), 5,
       "数据表中不存在这个字段：HRMS_UserField_11]=''--"},
      {"key column", hostile_key, 5, "数据表中不存在这个字段：HRMS_UserField_10]='71' OR 1=1 --"},
      {"insert number", RowRequest(1, {{"ID", -200, Variant(kNewRow)}, {"Index_", 3, Variant("0); DELETE FROM HRMS_Tables; --")}}),
       13, "The request's \"Value2\" must be a number, but it is \"0); DELETE FROM HRMS_Tables; --\"."},
      {"update number", RowRequest(2, {{"Index_", 11, Variant("1 OR 1=1")}}), 13,
       "The request's \"Value1\" must be a number, but it is \"1 OR 1=1\"."},
      {"unknown type code", RowRequest(1, {{"ID", -200, Variant(kNewRow)}, {"HRMS_UserField_11", 99, Variant("x")}}), 5,
       "不支持的数据类型代码：99 (HRMS_UserField_11)"},
      {"table gone", missing_table, 5, "数据表已经被他人删除！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Query("SELECT * FROM HRMS_UserTable_3");
    const auto tables = Query("SELECT COUNT(*) FROM HRMS_Tables");
    ComError error = Raised([&] { update_.SaveCountryCodeTableData(DemoDsn(), c.request); });
    EXPECT_EQ(error.Number(), c.number);
    EXPECT_EQ(error.Description(), c.description);
    EXPECT_EQ(Query("SELECT * FROM HRMS_UserTable_3"), before);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM HRMS_Tables"), tables);
  }
  EXPECT_TRUE(Journal().empty());
}

TEST_P(DataRowsTest, CodeRowsGoOnlyWhileNoTableRefersToThem) {
  auto remove = [&](const std::string& code, std::string_view language = "CHS") {
    update_.DelCountryCodeTableData(DemoDsn(language), Dict({{"TableID", Variant(kCodes)}, {"KeyID", Variant(code)}}));
  };
  // A field that stores the code's name refers to the row as surely as one that stores its key.
  Execute("UPDATE HRMS_Fields SET RefFieldID='" + kCodeName + "' WHERE ID='" + kSchool + "'");
  Execute("UPDATE HRMS_UserTable_2 SET HRMS_UserField_7='普通高中毕业' WHERE HRMS_UserField_6='14'");
  ComError by_name = Raised([&] { remove("61"); });
  EXPECT_EQ(by_name.Description(), "此值已经被表学历信息的字段毕业院校引用！不能删除！");
  EXPECT_NE(CodeRow(*this, "61"), "");

  Execute("UPDATE HRMS_UserTable_2 SET HRMS_UserField_7='清华大学' WHERE HRMS_UserField_6='14'");
  remove("61");
  EXPECT_EQ(CodeRow(*this, "61"), "") << "no education row holds 61 any more";
  EXPECT_EQ(Query("SELECT COUNT(*) FROM HRMS_UserTable_3"), std::vector<std::string>{"4"});

  ComError held = Raised([&] { remove("14"); });
  EXPECT_EQ(held.Number(), 5);
  EXPECT_EQ(held.Source(), "");
  EXPECT_EQ(held.Description(), "此值已经被表学历信息的字段学历引用！不能删除！");
  ComError held_en = Raised([&] { remove("14", "EN"); });
  EXPECT_EQ(held_en.Description(), frame::LocalizeMessage("此值已经被表", "EN") + "Education" +
                                       frame::LocalizeMessage("的字段", "EN") + "Education Level" +
                                       frame::LocalizeMessage("引用！不能删除！", "EN"));
  EXPECT_NE(CodeRow(*this, "14"), "");
  EXPECT_TRUE(Journal().empty()) << "deleting a code row tells the bridge nothing";
}

TEST_P(DataRowsTest, OptionValuesStayUniqueWithinTheirField) {
  auto option = [&](int32_t edit_type, const std::string& id, const std::string& value, const std::string& text) {
    return Dict({{"EditType", Variant(edit_type)}, {"ID", Variant(id)}, {"FieldID", Variant(kStudyMode)},
                 {"Value", Variant(value)}, {"Text", Variant(text)}});
  };
  const std::string options = "SELECT FieldValue, Text_, Built_in FROM HRMS_Fields_InputOptions WHERE FieldID='" +
                              kStudyMode + "' ORDER BY FieldValue";
  EXPECT_FALSE(update_.SaveUserDataEdit(DemoDsn(), option(1, "ignored", "3'", "函授")));
  EXPECT_FALSE(update_.SaveUserDataEdit(DemoDsn(), option(2, kFullTime, "1", "全日制学习")));
  EXPECT_EQ(Query(options), (std::vector<std::string>{"1|全日制学习|0", "2|非全日制|0", "3'|函授|0"}));

  const auto before = Query(options);
  ComError added = Raised([&] { update_.SaveUserDataEdit(DemoDsn(), option(1, "", "2", "重复")); });
  EXPECT_EQ(added.Number(), 5);
  EXPECT_EQ(added.Description(), "发现相同的'字段值=2'已经存在,请重新输入!");
  ComError edited = Raised([&] { update_.SaveUserDataEdit(DemoDsn(), option(2, kFullTime, "3'", "重复")); });
  EXPECT_EQ(edited.Description(), "发现相同的'字段值=3''已经存在,请重新输入!");
  EXPECT_EQ(Query(options), before);

  auto journal = Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].substr(journal[0].rfind('|') + 1), kEducation) << "the option's table is synchronized";
}

TEST_P(DataRowsTest, OptionsGoOnlyWhileNoRowHoldsThem) {
  const std::string count = "SELECT COUNT(*) FROM HRMS_Fields_InputOptions";
  ComError held = Raised([&] { update_.DelUserFieldData(DemoDsn("EN"), kFullTime, kStudyMode); });
  EXPECT_EQ(held.Number(), 5);
  EXPECT_EQ(held.Description(), frame::LocalizeMessage("在表", "EN") + "Education" +
                                    frame::LocalizeMessage("中已经引用这个值，不能删除！", "EN"));
  EXPECT_EQ(Query(count), std::vector<std::string>{"4"});
  EXPECT_TRUE(Journal().empty());

  Execute("UPDATE HRMS_UserTable_2 SET HRMS_UserField_9='2'");
  EXPECT_FALSE(update_.DelUserFieldData(DemoDsn(), kFullTime, kStudyMode));
  EXPECT_EQ(Query(count), std::vector<std::string>{"3"});
  EXPECT_EQ(Journal().size(), 1u) << "the field's table is synchronized before the option goes";

  // An option whose field is gone goes without a check or a notice; one whose field is not
  // named is not deleted: the field's lookup refuses the blank identifier.
  Execute("INSERT INTO HRMS_Fields_InputOptions (ID, FieldID, FieldValue, Text_, Built_in) VALUES ('" + kNewRow +
          "', '" + kNoSuchField + "', 'x', 'x', 0)");
  EXPECT_FALSE(update_.DelUserFieldData(DemoDsn(), kNewRow, kNoSuchField));
  EXPECT_EQ(Query(count), std::vector<std::string>{"3"});
  const std::string part_time = "{14AAABDA-F522-4253-9D0A-68F035EDA46B}";  // "2", which the rows now hold
  ComError blank = Raised([&] { update_.DelUserFieldData(DemoDsn(), part_time, " "); });
  EXPECT_EQ(blank.NativeError(), 8169) << blank.Description();
  EXPECT_EQ(Query(count), std::vector<std::string>{"3"}) << "the option in use stays";
  EXPECT_EQ(Journal().size(), 1u);
}

TEST_F(DictUpdateTest, DataRowMethodsSendThePiecesInOrder) {
  const std::string table_row = std::string("SELECT a.ID, a.Name, a.sys_table_name, a.Description, a.Built_in, a.Category ") +
                                " FROM HRMS_Tables a " + " Where a.ID='{T}'";
  const std::string catalogue =
      "SELECT c.name FROM syscolumns c INNER JOIN sysobjects o ON c.id=o.id WHERE o.name='HRMS_UserTable_3'";
  auto lookup = [](const std::string& column) {
    return "select DefaultExpress from hrms_fields where TableID='{T}' and sys_field_name_='" + column + "'";
  };
  auto row = [](int32_t type) {
    return Dict({{"Type", Variant(type)}, {"Cols", Variant(3)}, {"TableID", Variant("{T}")}, {"KeyCode", Variant("HRMS_UserField_10")},
                 {"FieldID", Variant("7'1")}, {"Code1", Variant("HRMS_UserField_10")}, {"DataType1", Variant(200)},
                 {"Value1", Variant("71")}, {"Code2", Variant("Index_")}, {"DataType2", Variant(3)}, {"Value2", Variant("")},
                 {"Code3", Variant("HRMS_UserField_11")}, {"DataType3", Variant(200)}, {"Value3", Variant("")}});
  };
  const std::string option_field = std::string("SELECT a.ID, a.Name ,a.Name_CHT ,a.Name_EN ,a.sys_field_name_,a.TableID ") +
                                   " From HRMS_Fields a " + " Where a.id ='{F}'";
  struct Case {
    const char* method;
    std::function<void()> call;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"SaveCountryCodeTableData insert", [&] { update_.SaveCountryCodeTableData(Dsn(), row(1)); },
       {table_row, catalogue, lookup("Index_"), lookup("HRMS_UserField_11"),
        "Insert Into HRMS_UserTable_3 ( HRMS_UserField_10,Index_,HRMS_UserField_11 ) VALUES ( '71',0,'未知' ) "}},
      {"SaveCountryCodeTableData update", [&] { update_.SaveCountryCodeTableData(Dsn(), row(2)); },
       {table_row, lookup("Index_"), catalogue, lookup("HRMS_UserField_11"),
        "Update HRMS_UserTable_3 Set [Index_]=NULL,[HRMS_UserField_11]='未知' Where [HRMS_UserField_10]='7''1' "}},
      {"DelCountryCodeTableData",
       [&] { update_.DelCountryCodeTableData(Dsn(), Dict({{"TableID", Variant("{T}")}, {"KeyID", Variant("6'1")}})); },
       {std::string("select f.id as fieldid,f.sys_field_name_ as fieldname, ") +
            " f.name AS FieldUserName,f.Name_CHT AS FieldUserName_CHT,f.Name_EN AS FieldUserName_EN, " +
            " f.RefFieldID as RefFieldID,t.id as tableid,t.sys_table_name as tablename, " +
            " t.name as username,t.Name_Cht as username_Cht,t.Name_En as username_En " +
            " from hrms_fields f inner join hrms_tables t on f.tableid=t.id where " +
            " f.RefFieldID IN (select id from hrms_fields where tableid ='{T}')",
        table_row,
        std::string("SELECT a.ID, a.PrimaryKeyID,b.sys_field_name_,b.Name ") +
            " From HRMS_Tables a Inner join HRMS_Fields b ON a.PrimaryKeyID=b.id " + " Where a.ID ='{T}' ",
        "SELECT f.sys_field_name_,t.sys_table_name FROM HRMS_Fields f inner join hrms_tables t on f.tableid=t.id WHERE "
        "f.id='{R}'",
        "SELECT COUNT(*) AS CNT FROM HRMS_UserTable_2 WHERE [HRMS_UserField_6] IN(SELECT [HRMS_UserField_10] FROM "
        "[HRMS_UserTable_3] WHERE HRMS_UserField_10='6''1')",
        " Delete From HRMS_UserTable_3 Where [HRMS_UserField_10] ='6''1'"}},
      {"SaveUserDataEdit",
       [&] {
         update_.SaveUserDataEdit(Dsn(), Dict({{"EditType", Variant(2)}, {"ID", Variant("{O}")}, {"FieldID", Variant("{F}")},
                                               {"Value", Variant("a'b")}, {"Text", Variant("c")}}));
       },
       {"SELECT COUNT(*) AS CNT FROM HRMS_Fields_InputOptions WHERE FieldValue='a''b' AND FieldID='{F}' AND ID<>'{O}'",
        std::string("Update HRMS_Fields_InputOptions set FieldValue='a''b'") + " ,Text_='c'" + " where id ='{O}'" +
            " AND FieldID='{F}'",
        option_field}},
      {"DelUserFieldData", [&] { update_.DelUserFieldData(Dsn(), "{O}", "{F}"); },
       {std::string("SELECT a.ID, a.Name ,a.Name_CHT ,a.Name_EN ,a.sys_field_name_,a.TableID,b.sys_table_name, ") +
            " b.Name as TableName,b.Name_Cht as TableName_Cht,b.Name_En as TableName_En " +
            " From HRMS_Fields a inner join HRMS_Tables b ON a.tableid=b.id " + " Where a.id ='{F}'",
        "SELECT COUNT(*) AS CNT FROM [HRMS_UserTable_2] WHERE [HRMS_UserField_9]=(SELECT FieldValue FROM "
        "HRMS_Fields_InputOptions WHERE ID='{O}')",
        std::string("Delete From  HRMS_Fields_InputOptions ") + " where id ='{O}'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    TearDown();
    SetUp();
    Db().On("SELECT a.ID, a.Name, a.sys_table_name", Rows({"sys_table_name"}, {{Variant("HRMS_UserTable_3")}}));
    Db().On("FROM syscolumns c", Rows({"name"}, {{Variant("ID")}, {Variant("Index_")}, {Variant("HRMS_UserField_10")},
                                                  {Variant("HRMS_UserField_11")}}));
    Db().On("sys_field_name_='HRMS_UserField_11'", Rows({"DefaultExpress"}, {{Variant("未知")}}));
    Db().On("select DefaultExpress", Rows({"DefaultExpress"}, {{Variant()}}));
    Db().On("f.RefFieldID IN", Rows({"fieldname", "RefFieldID", "tablename", "username", "FieldUserName"},
                                    {{Variant("HRMS_UserField_6"), Variant("{R}"), Variant("HRMS_UserTable_2"),
                                      Variant("学历信息"), Variant("学历")}}));
    Db().On("SELECT f.sys_field_name_,t.sys_table_name", Rows({"sys_field_name_", "sys_table_name"},
                                                              {{Variant("HRMS_UserField_10"), Variant("HRMS_UserTable_3")}}));
    Db().On("a.PrimaryKeyID,b.sys_field_name_", Rows({"sys_field_name_"}, {{Variant("HRMS_UserField_10")}}));
    Db().On("From HRMS_Fields a inner join HRMS_Tables b",
            Rows({"ID", "Name", "Name_CHT", "Name_EN", "TableID", "sys_field_name_", "sys_table_name", "TableName"},
                 {{Variant("{F}"), Variant("学习形式"), Variant("學習形式"), Variant("Study Mode"), Variant("{T}"),
                   Variant("HRMS_UserField_9"), Variant("HRMS_UserTable_2"), Variant("学历信息")}}));
    c.call();
    // The bridge stand-in's own reading of a table's reports is not the method's.
    std::vector<std::string> sent;
    for (const std::string& sql : Db().Enlisted()) {
      if (sql.find("INNER JOIN PUB_Report r") == std::string::npos) sent.push_back(sql);
    }
    EXPECT_EQ(sent, c.expected);
  }
}

VELMORA_INSTANTIATE_ON_BACKENDS(DataRowsTest);

}  // namespace
}  // namespace velmora::dictupdate::testing
