// Well-known table and field categories, recognised by their Simplified Chinese Name.
#ifndef VELMORA_SCHEMA_CATEGORIES_H_
#define VELMORA_SCHEMA_CATEGORIES_H_

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace velmora::schema {

namespace category {
inline constexpr std::string_view kPersonnel = "人事信息表";
inline constexpr std::string_view kPersonalView = "个人信息查看表";
inline constexpr std::string_view kPersonalMaintenance = "个人信息维护表";
inline constexpr std::string_view kApplicant = "应聘人员信息表";
inline constexpr std::string_view kOneToOne = "一对一员工信息表";
inline constexpr std::string_view kOneToMany = "一对多员工信息表";
inline constexpr std::string_view kNationalIndicators = "国家人事指标体系";
inline constexpr std::string_view kNationalCodes = "国家人事代码标准";
inline constexpr std::string_view kAttendance = "考勤信息表";
inline constexpr std::string_view kPerformance = "绩效信息表";
inline constexpr std::string_view kOrganization = "组织信息表";
inline constexpr std::string_view kWorkflow = "工作流信息表";
inline constexpr std::string_view kOrgUnit = "组织单元信息表";
inline constexpr std::string_view kPosition = "职位信息表";
inline constexpr std::string_view kTraining = "培训发展信息表";
inline constexpr std::string_view kRecruitment = "招聘选拔信息表";
inline constexpr std::string_view kTalentReserve = "后备人才信息表";

// Names of the two self-service field categories as messages about them call them.
inline constexpr std::string_view kPersonalViewLabel = "个人信息查看";
inline constexpr std::string_view kPersonalMaintenanceLabel = "个人信息维护";
}  // namespace category

// The main table categories, in the order by which a table's main category is found.
inline constexpr std::array<std::string_view, 12> kMainTableCategories{
    category::kPersonnel,   category::kNationalIndicators, category::kNationalCodes,
    category::kAttendance,  category::kPerformance,        category::kOrganization,
    category::kWorkflow,    category::kOrgUnit,            category::kPosition,
    category::kTraining,    category::kRecruitment,        category::kTalentReserve,
};

// The names as a statement lists them: quoted and joined by commas ("'人事信息表','国家人事指标体系'").
std::string QuotedNameList(std::span<const std::string_view> names);

// Option keys of a field request that stand for field-category memberships.
namespace option_key {
inline constexpr std::string_view kPerInfo = "IsPerInfo";
inline constexpr std::string_view kPerEdit = "IsPerEdit";
inline constexpr std::string_view kQuery = "IsQuery";
inline constexpr std::string_view kQueryDisp = "IsQueryDisp";
inline constexpr std::string_view kRedeployDisp = "IsRedeployDisp";
}  // namespace option_key

struct FieldCategoryOption {
  std::string_view name;
  std::string_view option_key;
  // False for the one category that membership editing leaves alone (it is only read).
  bool written;
};

inline constexpr std::array<FieldCategoryOption, 7> kFieldCategoryOptions{{
    {"个人信息查看字段", option_key::kPerInfo, true},
    {"招聘查看字段", option_key::kPerInfo, true},
    {"个人信息维护字段", option_key::kPerEdit, true},
    {"招聘维护字段", option_key::kPerEdit, true},
    {"职员维护条件字段", option_key::kQuery, true},
    {"条件查询显示字段", option_key::kQueryDisp, false},
    {"人事事务异动时可维护字段", option_key::kRedeployDisp, true},
}};

// The option key of a field category name; empty when the name is not one of the above.
std::string_view OptionKeyOfFieldCategory(std::string_view name);

// The field categories that a new field of a table joins, by the table's category identifier,
// in their order. Blanks around `table_category` are ignored and letter case does not count;
// braces do (identifiers are compared as read from the database, "{...}"). Empty for any other
// category.
std::span<const std::string_view> DefaultFieldCategories(std::string_view table_category);

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_CATEGORIES_H_
