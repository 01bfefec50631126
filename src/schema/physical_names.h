// How the tables and columns that users create are named in the database.
#ifndef VELMORA_SCHEMA_PHYSICAL_NAMES_H_
#define VELMORA_SCHEMA_PHYSICAL_NAMES_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::schema {

inline constexpr std::string_view kUserTablePrefix = "HRMS_UserTable_";
inline constexpr std::string_view kUserFieldPrefix = "HRMS_UserField_";

// "HRMS_UserTable_" and `number` in decimal, no leading zeros.
std::string UserTableName(int32_t number);
// "HRMS_UserField_" and `number` in decimal, no leading zeros.
std::string UserFieldName(int32_t number);

// Name of the default constraint of a one-to-many table's marker column:
// "df_" + physical table name + "_IsDefaultSingletonValue".
std::string SingletonDefaultConstraintName(std::string_view physical_table);

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_PHYSICAL_NAMES_H_
