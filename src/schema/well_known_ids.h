// Identifiers of rows that the host database ships and that statements name directly. Each is
// spelled as statements write it, braces and letter case included; `Unbraced` gives the other
// form where a statement writes it without braces.
#ifndef VELMORA_SCHEMA_WELL_KNOWN_IDS_H_
#define VELMORA_SCHEMA_WELL_KNOWN_IDS_H_

#include <string_view>

namespace velmora::schema::id {

// Table categories.
// Personnel information tables (人事信息表): employee tables keyed by EM_ID.
inline constexpr std::string_view kPersonnelCategory = "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}";
// Position tables (职位信息表), keyed by PositionID.
inline constexpr std::string_view kPositionCategory = "{F9124E57-BB27-4AD0-8149-865BEA519B53}";
// Organization-unit tables (组织单元信息表), keyed by UnitID.
inline constexpr std::string_view kOrgUnitCategory = "{DD64B17D-C4D3-487A-B04D-3F4789B2A3FF}";
// Organization tables (组织信息表): two default field categories.
inline constexpr std::string_view kOrganizationCategory = "{63895CCE-C7FF-4C6C-9529-52240B8F428E}";
// Workflow tables (工作流信息表): one default field category.
inline constexpr std::string_view kWorkflowCategory = "{F4D496E7-EB2F-4E01-AA3A-84C4C3D48853}";
// One-to-one employee tables (一对一员工信息表); every new personnel table joins it.
inline constexpr std::string_view kOneToOneCategory = "A0BD2295-E955-488E-AE6B-974918722F77";
// One-to-many employee tables (一对多员工信息表).
inline constexpr std::string_view kOneToManyCategory = "3D8926E5-AF3E-4F51-82F8-8665FAA2488D";
// Payroll tables (薪资信息表), left out of the all-table lists.
inline constexpr std::string_view kPayrollCategory = "E9309364-50A4-4B67-A8D1-CB5EFE07293C";

// The employee business records (HR_Business_Record), listed once per business category type
// in the all-table list.
inline constexpr std::string_view kBusinessTypedTable = "CBE935C6-4630-4ADF-9F3F-86D17B110A8A";

// Field categories.
// Personal information view fields (个人信息查看字段).
inline constexpr std::string_view kPersonalViewFields = "{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}";
// Personal information maintenance fields (个人信息维护字段).
inline constexpr std::string_view kPersonalMaintenanceFields =
    "{8B6C9D54-3C40-4F37-8D95-972DA66D59CA}";
// Fields shown by condition queries (条件查询显示字段); a table's fields leave it when the
// table becomes one-to-many.
inline constexpr std::string_view kSingleRowFields = "{3FC99AC2-5938-4FD2-B559-D4C4562B25E4}";
inline constexpr std::string_view kPositionViewFields = "{398583E1-C162-4332-B318-811D61C41917}";
inline constexpr std::string_view kPositionMaintenanceFields =
    "{4FE4242C-8A4E-4AFF-9473-5A0A9B182F3F}";
inline constexpr std::string_view kOrgUnitViewFields = "{DCB51886-4057-4FF9-9E14-927FACD57ABD}";
inline constexpr std::string_view kOrgUnitMaintenanceFields =
    "{21315438-0125-4BC9-86B5-0CB77BC0385F}";
inline constexpr std::string_view kOrganizationViewFields = "{ED39E5DD-FB48-4409-9734-703D9AFB51F5}";
inline constexpr std::string_view kOrganizationMaintenanceFields =
    "{F753C4F2-DBF6-417E-AEAA-C259343E445C}";
inline constexpr std::string_view kWorkflowFields = "{ED3967DD-FB48-4409-9734-703D9AFB51F5}";

// Fields of the employee master Hm_Employees.
// Em_ID: the field that every new EM_ID field references.
inline constexpr std::string_view kEmployeeIdField = "{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}";
// Name: the field shown for that reference.
inline constexpr std::string_view kEmployeeNameField = "{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}";

// The HR user that stamps changes when the caller has none.
inline constexpr std::string_view kFallbackHrUser = "A3BD5182-CA00-4584-94F7-7DD54E82B7A6";

// The report that every field created for a personnel table joins (statuses 1, 2 and 4).
inline constexpr std::string_view kEmployeeDetailReport = "CustomEmpDetailInfo";

// `id` without its surrounding braces; an unbraced `id` as it is.
constexpr std::string_view Unbraced(std::string_view id) {
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
  return id;
}

}  // namespace velmora::schema::id

#endif  // VELMORA_SCHEMA_WELL_KNOWN_IDS_H_
