// The input-type vocabulary: names of input controls (HRMS_Fields.InputType) and their Chinese
// display names, mapped to input codes. Comparison ignores letter case.
#ifndef VELMORA_SCHEMA_INPUT_TYPES_H_
#define VELMORA_SCHEMA_INPUT_TYPES_H_

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora::schema {

struct InputTypeEntry {
  std::string_view name;
  std::string_view display_name;
  int32_t code;
};

// The names are the host's own spellings, misspellings included: a request that names a
// control must match them letter for letter (apart from case).
inline constexpr std::array<InputTypeEntry, 4> kInputTypes{{
    {"textbox", "文本框", 1},
    {"multilinetextbox", "多行文本框", 2},
    {"dropdownlList", "下拉列表", 4},
    {"redioruttonlist", "单选列表", 8},
}};

// Input names that the dictionary writes for its own fields.
inline constexpr std::string_view kTextBoxInput = "TextBox";
inline constexpr std::string_view kDropDownListInput = "dropdownlist";

// The code of an input name or display name; 0 for any other text.
int32_t InputTypeCode(std::string_view name);

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_INPUT_TYPES_H_
