#include <gtest/gtest.h>

#include <string>

#include "schema/categories.h"
#include "schema/data_types.h"
#include "schema/input_types.h"
#include "schema/well_known_ids.h"

namespace velmora::schema {
namespace {

TEST(VocabularyTest, DisplayNameToTypeName) {
  struct Case {
    std::string_view input;
    std::string_view type_name;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"逻辑", "bit"}, {"  文本 ", "nvarchar"}, {"日期", "datetime"}, {"整型", "int"},
           {"唯一标识", "uniqueidentifier"}, {"货币", "money"}, {"实数", "decimal"},
           {"bit", "nvarchar"}, {"", "nvarchar"}, {"数字", "nvarchar"}}) {
    EXPECT_EQ(TypeNameOfDisplayName(c.input), c.type_name) << c.input;
  }
}

TEST(VocabularyTest, TypeNameToTypeCode) {
  struct Case {
    std::string_view input;
    int32_t code;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"BIT", 11},         {"逻辑", 11},          {"Char", 200},    {"nchar", 200},
           {"NVARCHAR", 200},   {"varchar", 200},      {"文本", 200},    {"DateTime", 7},
           {"smalldatetime", 7}, {"日期", 7},          {"int", 3},       {"TinyInt", 3},
           {"整型", 3},         {"UniqueIdentifier", -200}, {"唯一标识", -200},
           {"Money", 6},        {"货币", 6},           {"decimal", 5},   {"FLOAT", 5},
           {"real", 5},         {"numeric", 5},        {"bigint", 5},    {"实数", 5},
           {"smallint", 200},   {"ntext", 200},        {" int", 200},    {"", 200}}) {
    EXPECT_EQ(TypeCodeOfTypeName(c.input), c.code) << c.input;
  }
}

TEST(VocabularyTest, TypeCodeToColumn) {
  struct Case {
    int32_t code;
    std::string_view column;
    std::string_view new_column;
    std::string_view recreated;
  };
  for (const Case& c : std::initializer_list<Case>{
           {3, "int", " int  ", "] int  "},
           {5, "decimal(18,2)", " decimal(18,2) ", "] decimal(18,2) "},
           {6, "money", " money ", "] money "},
           {7, "datetime", " datetime  ", "] datetime  "},
           {135, "datetime", " datetime  ", "] datetime  "},
           {11, "bit", " bit  ", "] bit  "},
           {-200, "uniqueidentifier", " uniqueidentifier  ", "] uniqueidentifier  "},
           {200, "nvarchar(18)", " nvarchar( 18)  ", "] nvarchar( 18)  "},
           {2, "nvarchar(18)", " nvarchar( 18)  ", "] nvarchar( 18)  "},
           {99, "nvarchar(18)", " nvarchar( 18)  ", "] nvarchar( 18)  "}}) {
    EXPECT_EQ(ColumnTypeOfTypeCode(c.code, "18", "2"), c.column) << c.code;
    EXPECT_EQ(ColumnDefinitionAfterName(c.code, "18", "2", false), c.new_column) << c.code;
    EXPECT_EQ(ColumnDefinitionAfterName(c.code, "18", "2", true), c.recreated) << c.code;
  }
}

TEST(VocabularyTest, InputTypeCode) {
  struct Case {
    std::string_view input;
    int32_t code;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"TextBox", 1}, {"文本框", 1}, {"MultiLineTextBox", 2}, {"多行文本框", 2},
           {"DropDownLList", 4}, {"下拉列表", 4}, {"RedioRuttonList", 8}, {"单选列表", 8},
           // The dictionary's own spelling for its marker field is not in the vocabulary.
           {"dropdownlist", 0}, {"radiobuttonlist", 0}, {"", 0}}) {
    EXPECT_EQ(InputTypeCode(c.input), c.code) << c.input;
  }
}

TEST(VocabularyTest, DefaultFieldCategoriesByTableCategory) {
  const auto personnel = DefaultFieldCategories(" {6e1d1b8a-127d-4f92-ad56-3646a8cf0215} ");
  ASSERT_EQ(personnel.size(), 2u);
  EXPECT_EQ(personnel[0], id::kPersonalViewFields);
  EXPECT_EQ(personnel[1], id::kPersonalMaintenanceFields);
  EXPECT_EQ(DefaultFieldCategories(id::kWorkflowCategory).size(), 1u);
  EXPECT_TRUE(DefaultFieldCategories(id::kOneToOneCategory).empty());
  EXPECT_TRUE(DefaultFieldCategories("").empty());
}

TEST(VocabularyTest, OptionKeysOfFieldCategories) {
  EXPECT_EQ(OptionKeyOfFieldCategory("招聘查看字段"), "IsPerInfo");
  EXPECT_EQ(OptionKeyOfFieldCategory("人事事务异动时可维护字段"), "IsRedeployDisp");
  EXPECT_EQ(OptionKeyOfFieldCategory("人事信息表"), "");
}

TEST(VocabularyTest, MainCategoriesInTheirOrder) {
  EXPECT_EQ(QuotedNameList(kMainTableCategories),
            "'人事信息表','国家人事指标体系','国家人事代码标准','考勤信息表','绩效信息表','组织信息表',"
            "'工作流信息表','组织单元信息表','职位信息表','培训发展信息表','招聘选拔信息表','后备人才信息表'");
}

TEST(VocabularyTest, UnbracedIdentifier) {
  EXPECT_EQ(id::Unbraced(id::kPersonnelCategory), "6E1D1B8A-127D-4F92-AD56-3646A8CF0215");
  EXPECT_EQ(id::Unbraced(id::kOneToOneCategory), id::kOneToOneCategory);
}

}  // namespace
}  // namespace velmora::schema
