#include "schema/input_types.h"

#include "schema/text_compare.h"

namespace velmora::schema {

int32_t InputTypeCode(std::string_view name) {
  for (const InputTypeEntry& entry : kInputTypes) {
    if (SameText(name, entry.name) || SameText(name, entry.display_name)) return entry.code;
  }
  return 0;
}

}  // namespace velmora::schema
