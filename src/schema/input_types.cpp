#include "schema/input_types.h"

#include "host/text_case.h"

namespace velmora::schema {

int32_t InputTypeCode(std::string_view name) {
  for (const InputTypeEntry& entry : kInputTypes) {
    if (host::EqualsNoCase(name, entry.name) || host::EqualsNoCase(name, entry.display_name)) return entry.code;
  }
  return 0;
}

}  // namespace velmora::schema
