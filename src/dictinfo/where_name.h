// The name comparison of the existence checks, by the call's language.
#ifndef VELMORA_DICTINFO_WHERE_NAME_H_
#define VELMORA_DICTINFO_WHERE_NAME_H_

#include <string_view>

#include "dictinfo/select_lists.h"

namespace velmora::dictinfo {

// " Where a.Name_CHT ='" for CHT, " Where a.Name_EN ='" for EN, " Where a.Name ='" otherwise.
inline std::string_view WhereNameFor(std::string_view language) {
  if (language == "CHT") return sql::kWhereNameCht;
  if (language == "EN") return sql::kWhereNameEn;
  return sql::kWhereName;
}

}  // namespace velmora::dictinfo

#endif  // VELMORA_DICTINFO_WHERE_NAME_H_
