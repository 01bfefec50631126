#include "admin/plan_year.h"

#include "frame/statement_text.h"

namespace velmora::admin {
namespace {

// The blanks that end each line of the settings batch.
constexpr std::string_view kLineEnd = "    ";

struct PlanSetting {
  std::string_view key;
  std::string_view value;  // empty: the year
  std::string_view readonly;
  std::string_view description;
};

constexpr PlanSetting kSettings[] = {
    {"LockStatus", "0", "0", "HR当前账套使用状态"},
    {"CurrentYear", "", "1", "HR当前财年"},
    {"PlanEnableStatus", "0", "0", "账套的规划状态"},
    {"PlanManageModel", "1", "0", "系统的人力规划管理模式"},
};

std::string Line(std::string_view text) { return std::string(text) + std::string(kLineEnd); }

std::string SettingBlock(const PlanSetting& setting, const std::string& year) {
  std::string key(setting.key);
  std::string value = setting.value.empty() ? year : std::string(setting.value);
  std::string readonly(setting.readonly);
  std::string description(setting.description);
  return Line("IF NOT EXISTS (SELECT 1 FROM t_SystemProfile WHERE FCategory = 'HRMS' AND FKey = '" + key + "')") +
         Line("INSERT INTO t_SystemProfile") +
         Line("(FCategory, FKey, FValue, FReadonly, FDescription, FLevel, FExplanation, FFormat, FSort)") +
         Line("VALUES ('HRMS', '" + key + "', '" + value + "', '" + readonly + "', '" + description +
              "', NULL, NULL, NULL, NULL)") +
         Line("Else") +
         Line("UPDATE t_SystemProfile SET FValue='" + value + "',FReadonly='" + readonly + "',FDescription='" +
              description + "' WHERE FCategory = 'HRMS' AND FKey = '" + key + "'");
}

}  // namespace

std::string PlanYearBatch(std::string_view year) {
  std::string quoted = frame::SqlText(year);
  return std::string("UPDATE t_SystemProfile ") + "    SET FValue = '" + quoted + "'" +
         "     WHERE (FCategory = 'GL' OR FCategory = 'HRMS') " + "           AND (FKey = 'CurrentYear') " +
         "        UPDATE ORG_PositionPlan SET FYear = '" + quoted + "'";
}

std::string PlanSettingsBatch(std::string_view year) {
  std::string quoted = frame::SqlText(year);
  std::string batch;
  for (const PlanSetting& setting : kSettings) batch += SettingBlock(setting, quoted);
  return batch + "\r\n" + Line(" UPDATE op SET op.Qty = opp.Qty") + Line("     FROM ORG_PositionPlan op") +
         Line("     INNER JOIN  ORG_PositionPlan opp ON opp.PositionID = op.PositionID AND opp.FMonth = '0' ") +
         Line("     Delete From MS_Message");
}

}  // namespace velmora::admin
