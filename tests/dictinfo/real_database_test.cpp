// DictInfo's main paths on a real database holding the host schema and the demonstration data,
// through the engine-backed providers: the embedded file and a PostgreSQL server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ado/recordset.h"
#include "support/demo_database_test.h"
#include "support/recordset_column.h"
#include "velmora/com_error.h"
#include "velmora/dict_info.h"

namespace velmora::dictinfo::testing {
namespace {

using velmora::testing::ColumnValues;

constexpr const char* kWorkHistoryTable = "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}";
constexpr const char* kEducationCodeTable = "{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}";

// A demo database a test, built as `velmora init --demo` builds it, plus one category that only
// has an English name.
class RealDatabaseTest : public velmora::testing::DemoDatabaseTest {
 protected:
  void SetUp() override {
    DemoDatabaseTest::SetUp();
    if (IsSkipped()) return;
    db_ = MakeDatabase("hr.db");
    Exec(db_,
         "INSERT INTO HRMS_TableCategories (ID, Name, Name_EN, Name_CHT, Class, IsAllowAddNew, IsShowInDict, "
         "IsShowInView, ShowOrder) VALUES (NewID(), '', 'English Only', '', 'Demo.EnglishOnly', 0, 0, 0, 99)");
  }
  std::string Dsn(const char* language) const { return DsnOf(db_, language); }
  static std::shared_ptr<HostDictionary> Key(const std::string& value) {
    auto dict = HostDictionary::Create();
    dict->SetValue("Key", Variant(value));
    return dict;
  }
  // Every value of `column`, as text.
  static bool Contains(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
  }

  std::string db_;
  DictInfo dict_info_;
};

TEST_P(RealDatabaseTest, CategoriesAndTablesOfThePersonnelCategoryInEachLanguage) {
  EXPECT_TRUE(
      Contains(ColumnValues(dict_info_.GetTableCategories(Dsn("EN")), "Name_EN"), "Personnel Information Tables"));
  struct Case {
    const char* language;
    const char* category;
    const char* column;
    const char* table;
  } cases[] = {
      {"EN", "Personnel Information Tables", "Name_EN", "Work History"},
      {"CHS", "人事信息表", "Name", "工作经历"},
  };
  for (const auto& c : cases) {
    auto tables = ColumnValues(dict_info_.GetTableInfoList(Dsn(c.language), Key(c.category)), c.column);
    EXPECT_TRUE(Contains(tables, c.table)) << c.language;
  }
}

TEST_P(RealDatabaseTest, AnEnglishOnlyCategoryNameIsFoundInEnglishOnly) {
  EXPECT_NO_THROW(dict_info_.GetTableInfoList(Dsn("EN"), Key("English Only")));
  EXPECT_THROW(dict_info_.GetTableInfoList(Dsn("CHS"), Key("English Only")), ComError);
}

TEST_P(RealDatabaseTest, FieldsRowsAndLostColumns) {
  EXPECT_FALSE(ColumnValues(dict_info_.GetFieldInfoList(Dsn("EN"), Key(kWorkHistoryTable)), "Name_EN").empty());
  auto code_rows = std::dynamic_pointer_cast<ado::Recordset>(
      dict_info_.GetTableDataList(Dsn("CHS"), kEducationCodeTable, -100));
  ASSERT_TRUE(code_rows);
  EXPECT_GT(code_rows->RecordCount(), 0);
  auto lost = dict_info_.GetLostDataTable(Dsn("EN"));
  ASSERT_TRUE(lost);
  auto lost_columns = ColumnValues(std::dynamic_pointer_cast<Object>(lost->Value("Table").ToObject()), "fieldname");
  EXPECT_EQ(lost_columns, std::vector<std::string>{"HRMS_UserField_16"}) << "the demo's one undescribed column";
  auto options = dict_info_.GetTableOptionInfo(Dsn("EN"), kWorkHistoryTable);
  ASSERT_TRUE(options);
  EXPECT_GT(options->Count(), 0);
}

TEST_P(RealDatabaseTest, TableDataExistence) {
  struct Case {
    const char* table;
    bool has_rows;
  } cases[] = {{kEducationCodeTable, true}, {"{00000000-0000-0000-0000-000000000001}", false}};
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(dict_info_.ChkTableDataIsExist(Dsn("EN"), c.table), c.has_rows) << c.table;
    } catch (const ComError& error) {
      ADD_FAILURE() << c.table << ": " << error.Description();
    }
  }
}

VELMORA_INSTANTIATE_ON_BACKENDS(RealDatabaseTest);

}  // namespace
}  // namespace velmora::dictinfo::testing
