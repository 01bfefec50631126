#include "schema/categories.h"

#include "host/text_case.h"
#include "schema/text_compare.h"
#include "schema/well_known_ids.h"

namespace velmora::schema {
namespace {

constexpr std::array<std::string_view, 2> kPositionDefaults{id::kPositionViewFields,
                                                            id::kPositionMaintenanceFields};
constexpr std::array<std::string_view, 2> kOrgUnitDefaults{id::kOrgUnitViewFields,
                                                           id::kOrgUnitMaintenanceFields};
constexpr std::array<std::string_view, 2> kPersonnelDefaults{id::kPersonalViewFields,
                                                             id::kPersonalMaintenanceFields};
constexpr std::array<std::string_view, 2> kOrganizationDefaults{
    id::kOrganizationViewFields, id::kOrganizationMaintenanceFields};
constexpr std::array<std::string_view, 1> kWorkflowDefaults{id::kWorkflowFields};

struct DefaultsOfCategory {
  std::string_view table_category;
  std::span<const std::string_view> field_categories;
};

constexpr std::array<DefaultsOfCategory, 5> kDefaults{{
    {id::kPositionCategory, kPositionDefaults},
    {id::kOrgUnitCategory, kOrgUnitDefaults},
    {id::kPersonnelCategory, kPersonnelDefaults},
    {id::kOrganizationCategory, kOrganizationDefaults},
    {id::kWorkflowCategory, kWorkflowDefaults},
}};

}  // namespace

std::string QuotedNameList(std::span<const std::string_view> names) {
  std::string list;
  for (std::string_view name : names) {
    if (!list.empty()) list += ',';
    list.append("'").append(name).append("'");
  }
  return list;
}

std::string_view OptionKeyOfFieldCategory(std::string_view name) {
  for (const FieldCategoryOption& option : kFieldCategoryOptions) {
    if (host::EqualsNoCase(name, option.name)) return option.option_key;
  }
  return {};
}

std::span<const std::string_view> DefaultFieldCategories(std::string_view table_category) {
  const std::string_view trimmed = TrimBlanks(table_category);
  for (const DefaultsOfCategory& entry : kDefaults) {
    if (host::EqualsNoCase(trimmed, entry.table_category)) return entry.field_categories;
  }
  return {};
}

}  // namespace velmora::schema
