// The drift check on small models: a clean pair of dictionary and schema, then one fault at a
// time, each of which must be found with its kind, table and field.
#include "schema/schema_drift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace velmora::schema {
namespace {

constexpr const char* kPeople = "{11111111-0000-0000-0000-000000000001}";
constexpr const char* kCodes = "{11111111-0000-0000-0000-000000000002}";
constexpr const char* kCodeField = "{22222222-0000-0000-0000-000000000004}";
constexpr const char* kOneToOne = "{A0BD2295-E955-488E-AE6B-974918722F77}";
constexpr const char* kOneToMany = "{3D8926E5-AF3E-4F51-82F8-8665FAA2488D}";

DictField Field(std::string id, std::string table_id, std::string sys_name, std::string type, int32_t length,
                int32_t scale = 0) {
  DictField field;
  field.id = std::move(id);
  field.table_id = std::move(table_id);
  field.name = sys_name;
  field.sys_name = std::move(sys_name);
  field.data_type = std::move(type);
  field.length = length;
  field.scale = scale;
  return field;
}

// A personnel table (one-to-one) whose degree refers to a code table, described exactly.
struct Fixture {
  DictionaryModel model;
  PhysicalSchema schema;

  Fixture() {
    model.tables = {{kPeople, "教育", "Education", "教育", "HRMS_UserTable_1", false},
                    {kCodes, "学历", "Degrees", "學歷", "HRMS_UserTable_2", false}};
    model.fields = {Field("{22222222-0000-0000-0000-000000000001}", kPeople, "ID", "UniqueIdentifier", 16),
                    Field("{22222222-0000-0000-0000-000000000002}", kPeople, "HRMS_UserField_1", "nvarchar", 50),
                    Field("{22222222-0000-0000-0000-000000000003}", kPeople, "HRMS_UserField_2", "decimal", 18, 2),
                    Field(kCodeField, kCodes, "ID", "uniqueidentifier", 16),
                    Field("{22222222-0000-0000-0000-000000000005}", kCodes, "HRMS_UserField_3", "nvarchar", 20)};
    DictField degree = Field("{22222222-0000-0000-0000-000000000006}", kPeople, "HRMS_UserField_4", "uniqueidentifier", 16);
    degree.ref_field_id = "22222222-0000-0000-0000-000000000004";  // unbraced, as statements may write it
    degree.ref_show_field_id = "{22222222-0000-0000-0000-000000000005}";
    degree.ref_table_name = "hrms_usertable_2";  // letter case differs from the table's
    model.fields.push_back(degree);
    model.table_categories = {{kOneToOne, "一对一员工信息表", "", ""}, {kOneToMany, "一对多员工信息表", "", ""}};
    model.table_category_members = {{kPeople, "A0BD2295-E955-488E-AE6B-974918722F77"}};
    model.field_category_members = {};
    model.report_table_members = {{kPeople, "CustomEmpDetailInfo"}};
    model.report_field_members = {{"{22222222-0000-0000-0000-000000000002}", "CustomEmpDetailInfo"}};
    schema.tables = {{"HRMS_UserTable_1",
                      false,
                      {{"ID", "uniqueidentifier", 16, 0, 0},
                       {"HRMS_UserField_1", "nvarchar", 100, 0, 0},
                       {"HRMS_UserField_2", "decimal", 9, 18, 2},
                       {"HRMS_UserField_4", "uniqueidentifier", 16, 0, 0}}},
                     {"HRMS_UserTable_2", false, {{"ID", "uniqueidentifier", 16, 0, 0}, {"hrms_userfield_3", "nvarchar", 40, 0, 0}}}};
  }

  PhysicalTable& Table(const std::string& name) {
    return *std::find_if(schema.tables.begin(), schema.tables.end(), [&](const auto& t) { return t.name == name; });
  }
  PhysicalColumn& Column(const std::string& table, const std::string& name) {
    auto& columns = Table(table).columns;
    return *std::find_if(columns.begin(), columns.end(), [&](const auto& c) { return c.name == name; });
  }
  DictField& FieldNamed(const std::string& sys_name) {
    return *std::find_if(model.fields.begin(), model.fields.end(), [&](const auto& f) { return f.sys_name == sys_name; });
  }
};

std::string Describe(const std::vector<DriftFinding>& findings) {
  std::string text;
  for (const auto& f : findings) text += f.kind + " " + f.table + "." + f.field + ": " + f.detail + "\n";
  return text;
}

TEST(SchemaDriftTest, AMatchingDictionaryAndSchemaHaveNoDrift) {
  Fixture fixture;
  auto findings = FindDrift(fixture.model, fixture.schema);
  EXPECT_TRUE(findings.empty()) << Describe(findings);
}

struct DriftCase {
  const char* name;
  std::function<void(Fixture&)> fault;
  std::string_view kind;
  std::string table;
  std::string field;
  std::string detail_part;
};

TEST(SchemaDriftTest, EachFaultIsFoundWithItsKindTableAndField) {
  const std::vector<DriftCase> cases = {
      {"dropped column",
       [](Fixture& f) { std::erase_if(f.Table("HRMS_UserTable_1").columns, [](auto& c) { return c.name == "HRMS_UserField_1"; }); },
       drift::kMissingColumn, "HRMS_UserTable_1", "HRMS_UserField_1", "nvarchar(50)"},
      {"column without a field",
       [](Fixture& f) { f.Table("HRMS_UserTable_2").columns.push_back({"HRMS_UserField_9", "int", 4, 10, 0}); },
       drift::kUndescribedColumn, "HRMS_UserTable_2", "HRMS_UserField_9", "int"},
      {"table gone", [](Fixture& f) { std::erase_if(f.schema.tables, [](auto& t) { return t.name == "HRMS_UserTable_2"; }); },
       drift::kMissingTable, "HRMS_UserTable_2", "", "学历"},
      {"type changed", [](Fixture& f) { f.Column("HRMS_UserTable_1", "HRMS_UserField_1").type_name = "int"; },
       drift::kTypeMismatch, "HRMS_UserTable_1", "HRMS_UserField_1", "says nvarchar(50), the column is int"},
      {"text length", [](Fixture& f) { f.Column("HRMS_UserTable_1", "HRMS_UserField_1").length = 40; },
       drift::kLengthMismatch, "HRMS_UserTable_1", "HRMS_UserField_1", "the column is nvarchar(20)"},
      {"decimal scale", [](Fixture& f) { f.FieldNamed("HRMS_UserField_2").scale = 4; }, drift::kLengthMismatch,
       "HRMS_UserTable_1", "HRMS_UserField_2", "decimal(18,4)"},
      {"reference to a deleted field",
       [](Fixture& f) { std::erase_if(f.model.fields, [](auto& x) { return x.id == kCodeField; }); },
       drift::kDanglingReference, "HRMS_UserTable_1", "HRMS_UserField_4", "RefFieldID"},
      {"reference to a field of a deleted table row",
       [](Fixture& f) { f.FieldNamed("HRMS_UserField_3").table_id = "{99999999-0000-0000-0000-000000000000}"; },
       drift::kOrphanField, "", "HRMS_UserField_3", "99999999"},
      {"view reference to nothing",
       [](Fixture& f) { f.FieldNamed("HRMS_UserField_1").ref_view_field_id = "{88888888-0000-0000-0000-000000000000}"; },
       drift::kDanglingViewReference, "HRMS_UserTable_1", "HRMS_UserField_1", "FRefViewFieldID"},
      {"referenced table name gone", [](Fixture& f) { f.FieldNamed("HRMS_UserField_4").ref_table_name = "HRMS_UserTable_7"; },
       drift::kDanglingReference, "HRMS_UserTable_1", "HRMS_UserField_4", "FRefTableName names HRMS_UserTable_7"},
      {"membership of a deleted table",
       [](Fixture& f) { f.model.table_category_members.push_back({"{77777777-0000-0000-0000-000000000000}", kOneToOne}); },
       drift::kOrphanMembership, "HRMS_TableCategoryMembers", "", "77777777"},
      {"report role of a deleted field",
       [](Fixture& f) { f.model.report_field_members.push_back({"{66666666-0000-0000-0000-000000000000}", "Roster"}); },
       drift::kOrphanMembership, "PUB_ReportFieldMembers", "", "66666666"},
      {"one-to-many without its marker",
       [](Fixture& f) { f.model.table_category_members = {{kPeople, kOneToMany}}; }, drift::kMissingMarker,
       "HRMS_UserTable_1", "IsDefaultSingletonValue", "one-to-many"},
      {"marker on a one-to-one table",
       [](Fixture& f) {
         f.Table("HRMS_UserTable_1").columns.push_back({"IsDefaultSingletonValue", "bit", 1, 1, 0});
         f.model.fields.push_back(Field("{22222222-0000-0000-0000-000000000010}", kPeople, "IsDefaultSingletonValue", "bit", 1));
       },
       drift::kUnexpectedMarker, "HRMS_UserTable_1", "IsDefaultSingletonValue", "one-to-one"},
  };
  for (const DriftCase& c : cases) {
    Fixture fixture;
    c.fault(fixture);
    auto findings = FindDrift(fixture.model, fixture.schema);
    auto match = std::find_if(findings.begin(), findings.end(), [&](const DriftFinding& f) {
      return f.kind == c.kind && f.table == c.table && f.field == c.field && f.detail.find(c.detail_part) != std::string::npos;
    });
    EXPECT_NE(match, findings.end()) << c.name << ": found instead\n" << Describe(findings);
  }
}

TEST(SchemaDriftTest, ADroppedTableIsOneFindingNotOnePerField) {
  Fixture fixture;
  std::erase_if(fixture.schema.tables, [](auto& t) { return t.name == "HRMS_UserTable_1"; });
  auto findings = FindDrift(fixture.model, fixture.schema);
  ASSERT_EQ(findings.size(), 1u) << Describe(findings);
  EXPECT_EQ(findings[0].kind, drift::kMissingTable);
}

}  // namespace
}  // namespace velmora::schema
