// Names of the dictionary's metadata tables, of the host tables it reads and writes, and of the
// columns that code (rather than statement text) needs to name, e.g. to read a result field.
#ifndef VELMORA_SCHEMA_NAMES_H_
#define VELMORA_SCHEMA_NAMES_H_

#include <string_view>

namespace velmora::schema {

// Metadata tables owned by the dictionary.
namespace table {
inline constexpr std::string_view kTables = "HRMS_Tables";
inline constexpr std::string_view kFields = "HRMS_Fields";
inline constexpr std::string_view kTableCategories = "HRMS_TableCategories";
inline constexpr std::string_view kTableCategoryMembers = "HRMS_TableCategoryMembers";
inline constexpr std::string_view kFieldCategories = "HRMS_FieldCategories";
inline constexpr std::string_view kFieldCategoryMembers = "HRMS_FieldCategoryMembers";
inline constexpr std::string_view kInputOptions = "HRMS_Fields_InputOptions";
inline constexpr std::string_view kSameStructTables = "HRMS_SameStructTables";
inline constexpr std::string_view kTableRecordSequence = "HRMS_TableRecordSequence";
inline constexpr std::string_view kWebReportTableXml = "HRMS_WebReportTableXml";
inline constexpr std::string_view kNewEmpSetting = "HRMS_NewEmpSetting";
inline constexpr std::string_view kBusinessCategoryTypes = "HR_Base_CategoryType";
inline constexpr std::string_view kReports = "PUB_Report";
inline constexpr std::string_view kReportTableMembers = "PUB_ReportTableMembers";
inline constexpr std::string_view kReportFieldMembers = "PUB_ReportFieldMembers";
inline constexpr std::string_view kReportTableCategoryMembers = "PUB_ReportTableCategoryMembers";
inline constexpr std::string_view kSchemaRefData = "PUB_SchemaRefData";

// Host tables.
inline constexpr std::string_view kHrUsers = "hrms_users";
inline constexpr std::string_view kHostUsers = "t_user";
inline constexpr std::string_view kEmployees = "Hm_Employees";
inline constexpr std::string_view kSystemProfile = "t_SystemProfile";
inline constexpr std::string_view kHostTableCatalogue = "t_tableDescription";
inline constexpr std::string_view kHostFieldCatalogue = "t_FieldDescription";
inline constexpr std::string_view kPayItems = "t_PAItem";
inline constexpr std::string_view kUserDataFlowProfile = "T_UserDataFlowProfile";
inline constexpr std::string_view kPositionPlan = "ORG_PositionPlan";
inline constexpr std::string_view kMessages = "MS_Message";

// Database catalogue tables that numbering reads.
inline constexpr std::string_view kSysObjects = "sysobjects";
inline constexpr std::string_view kSysColumns = "syscolumns";
}  // namespace table

// Columns.
namespace column {
inline constexpr std::string_view kId = "ID";
inline constexpr std::string_view kName = "Name";
inline constexpr std::string_view kNameEn = "Name_EN";
inline constexpr std::string_view kNameCht = "Name_CHT";
inline constexpr std::string_view kTableId = "TableID";
inline constexpr std::string_view kFieldId = "FieldID";
inline constexpr std::string_view kCategoryId = "CategoryID";
inline constexpr std::string_view kSysTableName = "sys_table_name";
inline constexpr std::string_view kSysFieldName = "sys_field_name_";
inline constexpr std::string_view kPrimaryKeyId = "PrimaryKeyID";
inline constexpr std::string_view kDataType = "DataType";
inline constexpr std::string_view kDataLength = "DataLength";
inline constexpr std::string_view kScale = "FWeiSu";
inline constexpr std::string_view kTableType = "TableType";
inline constexpr std::string_view kIsView = "IsView";
inline constexpr std::string_view kRefFieldId = "RefFieldID";
inline constexpr std::string_view kRefViewFieldId = "FRefViewFieldID";
inline constexpr std::string_view kHostTableName = "FTableName";   // t_tableDescription
inline constexpr std::string_view kHostFieldName = "FFieldName";   // t_FieldDescription
inline constexpr std::string_view kCatalogueName = "name";         // sysobjects, syscolumns
}  // namespace column

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_NAMES_H_
