#include "schema/system_fields.h"

#include "host/text_case.h"

namespace velmora::schema {

const SystemField* FindSystemField(std::string_view sys_field_name) {
  for (const SystemField* field : kSystemFields) {
    if (host::EqualsNoCase(sys_field_name, field->sys_field_name)) return field;
  }
  return nullptr;
}

}  // namespace velmora::schema
