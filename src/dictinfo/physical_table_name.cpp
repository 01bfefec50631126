#include "dictinfo/physical_table_name.h"

#include "dictinfo/rows.h"
#include "frame/statement_text.h"

namespace velmora::dictinfo {

std::string GetPhysicalTableName(ado::Connection& connection, std::string_view table_id) {
  auto rows = connection.Execute(
                  "SELECT a.ID, a.Name, a.sys_table_name "
                  " FROM HRMS_Tables a "
                  " Where a.ID='" +
                      frame::SqlText(table_id) + "'");
  return rows->HasRow() ? rows->Value("sys_table_name").ToString() : std::string();
}

}  // namespace velmora::dictinfo
