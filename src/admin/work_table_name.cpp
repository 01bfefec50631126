#include "admin/work_table_name.h"

#include <cstdio>
#include <ctime>

namespace velmora::admin {

std::string WorkTableName(std::string_view prefix, std::chrono::system_clock::time_point now) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  long since_midnight = parts.tm_hour * 3600L + parts.tm_min * 60L + parts.tm_sec;
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d%ld", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, since_midnight);
  std::string name = std::string(prefix) + stamp;
  char fraction[4] = "";
  if (hundredths % 10 != 0) {
    std::snprintf(fraction, sizeof fraction, "%02d", static_cast<int>(hundredths));
  } else if (hundredths != 0) {
    std::snprintf(fraction, sizeof fraction, "%d", static_cast<int>(hundredths / 10));
  }
  name += fraction;
  return name;
}

}  // namespace velmora::admin
