// The physical name of a dictionary table, as the data queries look it up.
#ifndef VELMORA_DICTINFO_PHYSICAL_TABLE_NAME_H_
#define VELMORA_DICTINFO_PHYSICAL_TABLE_NAME_H_

#include <string>
#include <string_view>

#include "ado/connection.h"

namespace velmora::dictinfo {

// sys_table_name of the HRMS_Tables row `table_id`, or "" when there is none.
std::string GetPhysicalTableName(ado::Connection& connection, std::string_view table_id);

}  // namespace velmora::dictinfo

#endif  // VELMORA_DICTINFO_PHYSICAL_TABLE_NAME_H_
