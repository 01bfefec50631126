// The dictionary fields that describe the system columns of user tables: the key ID of every
// table, EM_ID of personnel tables, Index_ of national code standard tables, and the marker
// IsDefaultSingletonValue of one-to-many personnel tables.
#ifndef VELMORA_SCHEMA_SYSTEM_FIELDS_H_
#define VELMORA_SCHEMA_SYSTEM_FIELDS_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "schema/well_known_ids.h"

namespace velmora::schema {

struct SystemField {
  std::string_view sys_field_name;  // physical column
  std::string_view name;            // Simplified Chinese; also the message id of its English name
  std::string_view name_cht;
  // The fixed English name; empty when the English name is the localization of `name`.
  std::string_view name_en;
  std::string_view data_type;
  int32_t data_length;
  std::string_view input_type;      // empty: not written
  std::string_view remark;
  std::string_view status;
  int32_t allow_null;
  int32_t built_in;
  int32_t is_locked;
  std::optional<int32_t> sequence;  // Sequence_, when written
  std::optional<int32_t> scale;     // FWeiSu, when written
  std::string_view ref_field_id;    // empty: no reference
  std::string_view ref_show_field_id;
};

namespace system_field {
inline constexpr SystemField kId{"ID", "唯一标识", "唯一標識", "", "UniqueIdentifier", 16,
                                 "TextBox", "唯一标识", "Normal", 0, 1, 1, std::nullopt,
                                 std::nullopt, "", ""};
inline constexpr SystemField kEmployeeId{"EM_ID", "员工ID", "員工ID", "", "UniqueIdentifier", 16,
                                         "TextBox", "员工ID", "Normal", 0, 1, 1, std::nullopt,
                                         std::nullopt, id::kEmployeeIdField, id::kEmployeeNameField};
inline constexpr SystemField kIndex{"Index_", "排序", "排序", "", "int", 4, "", "排序", "Normal",
                                    0, 1, 1, -1, 0, "", ""};
inline constexpr SystemField kSingleton{"IsDefaultSingletonValue", "是否单行信息显示",
                                        "是否單行資訊顯示", "Is Single Row Show", "bit", 1,
                                        "dropdownlist", "是否单行信息显示", "", 0, 1, 0, 0, 0,
                                        "", ""};
}  // namespace system_field

inline constexpr std::array<const SystemField*, 4> kSystemFields{
    &system_field::kId, &system_field::kEmployeeId, &system_field::kIndex,
    &system_field::kSingleton};

// The system field of a physical column name (letter case ignored), or nullptr.
const SystemField* FindSystemField(std::string_view sys_field_name);

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_SYSTEM_FIELDS_H_
