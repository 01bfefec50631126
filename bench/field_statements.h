// The field select with both joins, as the dictionary sends it to the engine and as it is
// written by hand for SQLite (the same columns, joins and collation).
#ifndef VELMORA_BENCH_FIELD_STATEMENTS_H_
#define VELMORA_BENCH_FIELD_STATEMENTS_H_

#include <string>

#include "dictinfo/select_lists.h"

namespace velmora::bench {

// Every field column, the field-and-table join and the operator join (one-blank form).
inline std::string EngineFieldSelect() {
  namespace sql = velmora::dictinfo::sql;
  return std::string(sql::kFieldSelectHead) + std::string(sql::kFieldSelectMiddle) + std::string(sql::kStampWide) +
         std::string(sql::kFieldTableJoin) + std::string(sql::kOperatorJoinOneBlank);
}

// Text columns carry the engine's collation in their table definitions, so ORDER BY and = on
// names compare the same way here.
inline constexpr const char* kHandFieldSelect =
    "SELECT a.ID, a.Name, a.Name_EN, a.Name_CHT, a.sys_field_name_, b.Name, b.sys_table_name, a.DataType, "
    "a.DataLength, a.TableID, a.FWeiSu, a.AllowNull, a.Built_in, a.Category, a.Sequence_, a.Remark, "
    "a.InputType, a.IsLocked, a.FOperator, u.Account, a.FOperatorIP, a.FOperateTime, a.FOperatorHost "
    "FROM HRMS_Fields a JOIN HRMS_Tables b ON a.TableID = b.ID LEFT JOIN hrms_users u ON a.FOperator = u.ID ";

}  // namespace velmora::bench

#endif  // VELMORA_BENCH_FIELD_STATEMENTS_H_
