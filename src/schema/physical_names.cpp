#include "schema/physical_names.h"

namespace velmora::schema {

std::string UserTableName(int32_t number) {
  return std::string(kUserTablePrefix) + std::to_string(number);
}

std::string UserFieldName(int32_t number) {
  return std::string(kUserFieldPrefix) + std::to_string(number);
}

std::string SingletonDefaultConstraintName(std::string_view physical_table) {
  std::string name = "df_";
  name += physical_table;
  name += "_IsDefaultSingletonValue";
  return name;
}

}  // namespace velmora::schema
