// The name of the temporary table that a table copy passes its rows through.
#ifndef VELMORA_ADMIN_WORK_TABLE_NAME_H_
#define VELMORA_ADMIN_WORK_TABLE_NAME_H_

#include <chrono>
#include <string>
#include <string_view>

namespace velmora::admin {

// `prefix` (a local temporary name such as "#HR_Temp"), the local time of `now` as
// yyyymmddhhmmss, and the seconds since local midnight with their hundredths, the decimal point
// and trailing zeros of the fraction left out ("#HR_Temp20261213113005" + "4140525" for
// 41405.25 s).
std::string WorkTableName(std::string_view prefix, std::chrono::system_clock::time_point now);

}  // namespace velmora::admin

#endif  // VELMORA_ADMIN_WORK_TABLE_NAME_H_
