#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ado/scratch_database.h"
#include "schema/names.h"
#include "schema/scripts.h"
#include "tsql/engine.h"

namespace velmora::schema {
namespace {

class ScriptsOnEngineTest : public ::testing::Test {
 protected:
  // The first value of the first row of `sql`'s result, as text.
  std::string Scalar(std::string_view sql) {
    const tsql::BatchResult result = session_.Execute(sql);
    if (result.sets.empty() || result.sets[0].rows.empty()) return "(no row)";
    return result.sets[0].rows[0][0].ToString();
  }

  testing::ScratchDatabase scratch_;
  tsql::Session session_ = tsql::Session::Open(scratch_.Path());
};

TEST_F(ScriptsOnEngineTest, HostScriptBuildsTheTablesAndBuiltInRows) {
  ASSERT_NO_THROW(session_.ExecuteScript(HostScript()));
  for (std::string_view name :
       {table::kTables, table::kFields, table::kTableCategories, table::kTableCategoryMembers,
        table::kFieldCategories, table::kFieldCategoryMembers, table::kInputOptions,
        table::kSameStructTables, table::kTableRecordSequence, table::kWebReportTableXml,
        table::kNewEmpSetting, table::kBusinessCategoryTypes, table::kReports,
        table::kReportTableMembers, table::kReportFieldMembers, table::kReportTableCategoryMembers,
        table::kSchemaRefData, table::kHrUsers, table::kHostUsers, table::kEmployees,
        table::kSystemProfile, table::kHostTableCatalogue, table::kHostFieldCatalogue,
        table::kPayItems, table::kUserDataFlowProfile, table::kPositionPlan, table::kMessages}) {
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM sysobjects WHERE xtype='U' AND name='" + std::string(name) + "'"), "1")
        << name;
  }
  // An identifier finds its row with or without braces, in either letter case.
  EXPECT_EQ(Scalar("SELECT Name FROM HRMS_TableCategories WHERE ID='{a0bd2295-e955-488e-ae6b-974918722f77}'"),
            "一对一员工信息表");
  EXPECT_EQ(Scalar("SELECT Name FROM HRMS_TableCategories WHERE ID='A0BD2295-E955-488E-AE6B-974918722F77'"),
            "一对一员工信息表");
  EXPECT_EQ(Scalar("SELECT f.sys_field_name_ FROM HRMS_Fields f INNER JOIN HRMS_Tables t ON t.ID=f.TableID "
                   "WHERE f.ID='{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}' AND t.sys_table_name='Hm_Employees'"),
            "Em_ID");
  // A table row cannot go while its fields remain (547: a foreign key refuses the statement).
  try {
    session_.Execute("DELETE FROM HRMS_Tables WHERE sys_table_name='Hm_Employees'");
    ADD_FAILURE() << "the delete went through";
  } catch (const tsql::Error& error) {
    EXPECT_EQ(error.Number(), 547) << error.what();
  }
}

TEST_F(ScriptsOnEngineTest, DemoScriptLeavesOneColumnUndescribed) {
  session_.ExecuteScript(HostScript());
  ASSERT_NO_THROW(session_.ExecuteScript(DemoScript()));
  const tsql::BatchResult undescribed = session_.Execute(
      "SELECT o.name, c.name FROM sysobjects o INNER JOIN syscolumns c ON c.id=o.id "
      "INNER JOIN HRMS_Tables t ON t.sys_table_name=o.name AND t.IsView=0 "
      "WHERE o.xtype='U' AND c.name NOT IN "
      "(SELECT f.sys_field_name_ FROM HRMS_Fields f WHERE f.TableID=t.ID)");
  ASSERT_EQ(undescribed.sets.size(), 1u);
  ASSERT_EQ(undescribed.sets[0].rows.size(), 1u);
  EXPECT_EQ(undescribed.sets[0].rows[0][0].ToString(), "HRMS_UserTable_1");
  EXPECT_EQ(undescribed.sets[0].rows[0][1].ToString(), "HRMS_UserField_16");
}

}  // namespace
}  // namespace velmora::schema
