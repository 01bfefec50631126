// The statements that make a year the current plan year of the HR module.
#ifndef VELMORA_ADMIN_PLAN_YEAR_H_
#define VELMORA_ADMIN_PLAN_YEAR_H_

#include <string>
#include <string_view>

namespace velmora::admin {

// The GL and HR "CurrentYear" settings and every position plan's FYear become `year`.
std::string PlanYearBatch(std::string_view year);

// The four HR planning settings ("LockStatus", "CurrentYear" = `year`, "PlanEnableStatus",
// "PlanManageModel"), each inserted when missing and updated otherwise; then every position's
// plan quantities taken from its month-0 row, and MS_Message emptied.
std::string PlanSettingsBatch(std::string_view year);

}  // namespace velmora::admin

#endif  // VELMORA_ADMIN_PLAN_YEAR_H_
