// DictUpdate on a real embedded database holding the host schema and the demonstration data:
// what a new employee table and its fields leave behind, the rollback when the report bridge is
// missing, and a column length change on a table that has rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dictupdate/fixture.h"
#include "schema/well_known_ids.h"
#include "support/recordset_column.h"
#include "tsql/engine.h"
#include "velmora/com_error.h"
#include "velmora/dict_info.h"
#include "velmora/dict_update.h"

namespace velmora::dictupdate::testing {
namespace {

using velmora::testing::ColumnValues;

// The demo database fixture, read a column at a time, with DictInfo to list what DictUpdate made.
class RealDatabaseTest : public DemoDictUpdateTest {
 protected:
  std::string Dsn() const { return DemoDsn(); }
  // The first column of every row `query` returns, read from the committed file.
  std::vector<std::string> Query(const std::string& query) const { return FirstValues(query); }
  std::vector<std::string> Columns(const std::string& table) const {
    auto names = Query("SELECT c.name FROM syscolumns c INNER JOIN sysobjects o ON c.id = o.id WHERE o.name = '" + table + "'");
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool Contains(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
  }

  std::shared_ptr<HostDictionary> NewTable() const {
    return Dict({{"TableName", Variant("奖惩记录")}, {"TableName_EN", Variant("Rewards")},
                 {"TableName_CHT", Variant("獎懲記錄")}, {"TableInfo", Variant("奖惩")}, {"Sequence", Variant("20")},
                 {"Key", Variant("人事信息表")}, {"OperatorIP", Variant("10.0.0.1")}, {"OperatorHost", Variant("pc1")}});
  }
  std::shared_ptr<HostDictionary> NewField(const std::string& table, const char* name, const char* name_en) const {
    return Dict({{"EditType", Variant(1)}, {"TableID", Variant(table)}, {"FieldName", Variant(name)},
                 {"FieldName_CHT", Variant(name)}, {"FieldName_EN", Variant(name_en)}, {"DataType", Variant(200)},
                 {"DataTypeName", Variant("nvarchar")}, {"DataLength", Variant(50)}, {"DataWeiSu", Variant(0)},
                 {"AllowNull", Variant(1)}, {"InputTypeName", Variant("TextBox")}, {"FieldInfo", Variant(name)},
                 {"Sequence", Variant(3)}, {"Key", Variant("人事信息表")}});
  }
  // Creates the employee table with fields named `fields`; its ID and physical name.
  std::pair<std::string, std::string> CreateTable(const std::vector<std::pair<const char*, const char*>>& fields) {
    auto table = NewTable();
    EXPECT_FALSE(update_.CreateNewTable(Dsn(), table));
    std::string id = table->Value("TableID").ToString();
    for (const auto& [name, name_en] : fields) EXPECT_FALSE(update_.SaveFieldEdit(Dsn(), NewField(id, name, name_en)));
    auto physical = Query("SELECT sys_table_name FROM HRMS_Tables WHERE ID = '" + id + "'");
    return {id, physical.empty() ? "" : physical[0]};
  }

  DictInfo dict_info_;
};

TEST_P(RealDatabaseTest, NewEmployeeTableWithTwoFieldsIsCompleteAndListed) {
  auto [id, physical] = CreateTable({{"奖惩类型", "Kind"}, {"奖惩日期", "When"}});
  ASSERT_FALSE(physical.empty()) << "no HRMS_Tables row for " << id;

  auto user_fields = Query("SELECT sys_field_name_ FROM HRMS_Fields WHERE TableID = '" + id + "' AND Built_in = 0");
  ASSERT_EQ(user_fields.size(), 2u);
  std::vector<std::string> expected_columns{"EM_ID", "ID", user_fields[0], user_fields[1]};
  std::sort(expected_columns.begin(), expected_columns.end());
  EXPECT_EQ(Columns(physical), expected_columns);
  auto built_in = Query("SELECT sys_field_name_ FROM HRMS_Fields WHERE TableID = '" + id + "' AND Built_in = 1");
  std::sort(built_in.begin(), built_in.end());
  EXPECT_EQ(built_in, (std::vector<std::string>{"EM_ID", "ID"}));

  EXPECT_EQ(Query("SELECT COUNT(*) FROM HRMS_TableCategoryMembers WHERE TableID = '" + id + "' AND CategoryID IN ('" +
                  std::string(schema::id::kPersonnelCategory) + "', '" + std::string(schema::id::kOneToOneCategory) + "')"),
            std::vector<std::string>{"2"})
      << "personnel and one-to-one";
  auto expected_reports = Query("SELECT ReportName FROM PUB_ReportTableCategoryMembers WHERE TableCategoryID = '" +
                                std::string(schema::id::kPersonnelCategory) + "'");
  auto reports = Query("SELECT ReportName FROM PUB_ReportTableMembers WHERE TableID = '" + id + "'");
  std::sort(expected_reports.begin(), expected_reports.end());
  std::sort(reports.begin(), reports.end());
  EXPECT_EQ(reports, expected_reports);

  auto key = HostDictionary::Create();
  key->SetValue("Key", Variant("人事信息表"));
  EXPECT_TRUE(Contains(ColumnValues(dict_info_.GetTableInfoList(Dsn(), key), "Name"), "奖惩记录"));
  key->SetValue("Key", Variant(id));
  auto listed = ColumnValues(dict_info_.GetFieldInfoList(Dsn(), key), "Name");
  EXPECT_TRUE(Contains(listed, "奖惩类型"));
  EXPECT_TRUE(Contains(listed, "奖惩日期"));

  auto ops = JournalOps();
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "UpdateNewTable"), 9) << "three languages for the table and each field";
}

TEST_P(RealDatabaseTest, MissingReportBridgeLeavesNothingBehind) {
  Bridge({}, false);
  const std::string before_tables = Query("SELECT COUNT(*) FROM HRMS_Tables")[0];
  const std::string before_fields = Query("SELECT COUNT(*) FROM HRMS_Fields")[0];
  const std::string before_members = Query("SELECT COUNT(*) FROM HRMS_TableCategoryMembers")[0];
  const std::string before_reports = Query("SELECT COUNT(*) FROM PUB_ReportTableMembers")[0];
  const std::string before_objects = Query("SELECT COUNT(*) FROM sysobjects WHERE xtype = 'U'")[0];

  try {
    update_.CreateNewTable(Dsn(), NewTable());
    ADD_FAILURE() << "no error was raised";
  } catch (const ComError& error) {
    EXPECT_FALSE(error.Description().empty());
  }

  EXPECT_TRUE(Query("SELECT ID FROM HRMS_Tables WHERE Name = '奖惩记录'").empty());
  EXPECT_EQ(Query("SELECT COUNT(*) FROM HRMS_Tables")[0], before_tables);
  EXPECT_EQ(Query("SELECT COUNT(*) FROM HRMS_Fields")[0], before_fields);
  EXPECT_EQ(Query("SELECT COUNT(*) FROM HRMS_TableCategoryMembers")[0], before_members);
  EXPECT_EQ(Query("SELECT COUNT(*) FROM PUB_ReportTableMembers")[0], before_reports);
  EXPECT_EQ(Query("SELECT COUNT(*) FROM sysobjects WHERE xtype = 'U'")[0], before_objects);
}

TEST_P(RealDatabaseTest, LengthChangeOnATableWithRowsKeepsThem) {
  auto [id, physical] = CreateTable({{"奖惩类型", "Kind"}});
  ASSERT_FALSE(physical.empty());
  auto field = Query("SELECT ID FROM HRMS_Fields WHERE TableID = '" + id + "' AND Built_in = 0");
  ASSERT_EQ(field.size(), 1u);
  const std::string column = Query("SELECT sys_field_name_ FROM HRMS_Fields WHERE ID = '" + field[0] + "'")[0];
  {
    tsql::Session session = OpenSession(DbPath());
    session.Execute("INSERT INTO " + physical + " (ID, EM_ID, " + column + ") VALUES (NEWID(), NEWID(), N'嘉奖')");
  }
  auto edit = NewField(id, "奖惩类型", "Kind");
  edit->SetValue("EditType", Variant(2));
  edit->SetValue("FieldID", Variant(field[0]));
  edit->SetValue("DataLength", Variant(100));
  edit->SetValue("IsDataLengthChanged", Variant(true));
  edit->SetValue("IsExistData", Variant(true));
  EXPECT_FALSE(update_.SaveFieldEdit(Dsn(), edit));

  EXPECT_EQ(Query("SELECT " + column + " FROM " + physical), std::vector<std::string>{"嘉奖"});
  EXPECT_EQ(Query("SELECT DataLength FROM HRMS_Fields WHERE ID = '" + field[0] + "'"), std::vector<std::string>{"100"});
  auto length = Query("SELECT c.length FROM syscolumns c INNER JOIN sysobjects o ON c.id = o.id WHERE o.name = '" +
                      physical + "' AND c.name = '" + column + "'");
  EXPECT_EQ(length, std::vector<std::string>{"200"}) << "nvarchar(100) takes 200 bytes";

  const std::string fields_before = Query("SELECT COUNT(*) FROM HRMS_Fields")[0];
  edit->SetValue("DataLength", Variant("100 ) DROP TABLE HRMS_Fields --"));
  try {
    update_.SaveFieldEdit(Dsn(), edit);
    ADD_FAILURE() << "no error was raised";
  } catch (const ComError& error) {
    EXPECT_NE(error.Description().find("\"DataLength\" must be a number"), std::string::npos) << error.Description();
  }
  EXPECT_EQ(Query("SELECT COUNT(*) FROM HRMS_Fields")[0], fields_before);
  EXPECT_EQ(Query("SELECT DataLength FROM HRMS_Fields WHERE ID = '" + field[0] + "'"), std::vector<std::string>{"100"});
}

VELMORA_INSTANTIATE_ON_BACKENDS(RealDatabaseTest);

}  // namespace
}  // namespace velmora::dictupdate::testing
