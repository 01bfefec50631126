#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "frame/localize_message.h"
#include "schema/categories.h"
#include "schema/scripts.h"
#include "schema/well_known_ids.h"

namespace velmora::schema {
namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// The quoted values of every "INSERT INTO [table] (...) VALUES (...)" of `script`, in order.
std::vector<std::vector<std::string>> InsertedTexts(std::string_view script, std::string_view table) {
  const std::string head = "INSERT INTO [" + std::string(table) + "]";
  std::vector<std::vector<std::string>> rows;
  for (size_t at = script.find(head); at != std::string_view::npos; at = script.find(head, at + 1)) {
    size_t pos = script.find("VALUES (", at) + 8;
    std::vector<std::string> texts;
    while (script[pos] != ')') {
      if (script[pos] == '\'') {
        std::string text;
        for (++pos; !(script[pos] == '\'' && script[pos + 1] != '\''); ++pos) {
          if (script[pos] == '\'') ++pos;  // a doubled quote
          text += script[pos];
        }
        texts.push_back(text);
      }
      ++pos;
    }
    rows.push_back(texts);
  }
  return rows;
}

// Category rows hold ID, Name, Name_EN, Name_CHT as their first texts: the English and
// traditional Chinese names must be what the loader makes of Name, or a caller who names a
// category in those languages would not find it.
TEST(HostScriptTest, CategoryNamesAreTheCatalogueTranslations) {
  for (std::string_view table : {"HRMS_TableCategories", "HRMS_FieldCategories"}) {
    const auto rows = InsertedTexts(HostScript(), table);
    ASSERT_FALSE(rows.empty()) << table;
    for (const auto& row : rows) {
      ASSERT_GE(row.size(), 4u);
      EXPECT_NE(row[2], row[1]) << "no English translation of " << row[1];
      EXPECT_EQ(row[2], frame::LocalizeMessage(row[1], "EN")) << row[1];
      EXPECT_EQ(row[3], frame::LocalizeMessage(row[1], "CHT")) << row[1];
    }
  }
}

TEST(HostScriptTest, ShipsEveryWellKnownRow) {
  const std::string script = Upper(HostScript());
  for (std::string_view identifier :
       {id::kPersonnelCategory, id::kPositionCategory, id::kOrgUnitCategory, id::kOrganizationCategory,
        id::kWorkflowCategory, id::kOneToOneCategory, id::kOneToManyCategory, id::kPayrollCategory,
        id::kBusinessTypedTable, id::kPersonalViewFields, id::kPersonalMaintenanceFields,
        id::kSingleRowFields, id::kPositionViewFields, id::kPositionMaintenanceFields,
        id::kOrgUnitViewFields, id::kOrgUnitMaintenanceFields, id::kOrganizationViewFields,
        id::kOrganizationMaintenanceFields, id::kWorkflowFields, id::kEmployeeIdField,
        id::kEmployeeNameField, id::kFallbackHrUser, id::kEmployeeDetailReport}) {
    EXPECT_NE(script.find(Upper(id::Unbraced(identifier))), std::string::npos) << identifier;
  }
  std::vector<std::string_view> names(kMainTableCategories.begin(), kMainTableCategories.end());
  for (std::string_view name : {category::kPersonalView, category::kPersonalMaintenance,
                                category::kApplicant, category::kOneToOne, category::kOneToMany}) {
    names.push_back(name);
  }
  for (const FieldCategoryOption& option : kFieldCategoryOptions) names.push_back(option.name);
  for (std::string_view name : names) {
    EXPECT_NE(script.find("'" + std::string(name) + "'"), std::string::npos) << name;
  }
}

TEST(HostScriptTest, ScriptsAreEmbedded) {
  EXPECT_NE(HostScript().find("CREATE TABLE [HRMS_Fields]"), std::string_view::npos);
  EXPECT_NE(DemoScript().find("INSERT INTO [Hm_Employees]"), std::string_view::npos);
  EXPECT_EQ(HostScript().find('\0'), std::string_view::npos);
}

}  // namespace
}  // namespace velmora::schema
