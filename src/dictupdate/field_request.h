// A field edit request as SaveFieldEdit reads it: every key with its default, and the values
// that statements take unquoted already checked to be numbers.
#ifndef VELMORA_DICTUPDATE_FIELD_REQUEST_H_
#define VELMORA_DICTUPDATE_FIELD_REQUEST_H_

#include <cstdint>
#include <string>

#include "velmora/host_dictionary.h"

namespace velmora::dictupdate {

struct FieldRequest {
  int32_t edit_type = 1;
  std::string table_id;
  std::string field_id;
  std::string name;
  std::string name_cht;
  std::string name_en;
  int32_t data_type = 0;
  std::string data_type_name;
  std::string data_length;  // checked numbers, as the statements write them
  std::string scale;
  std::string allow_null;
  std::string sequence;
  std::string input_type_name;
  std::string field_info;
  std::string key;
  bool is_init = false;
  bool is_change_type = false;
  bool is_length_changed = false;
  bool is_exist_data = false;

  bool IsEdit() const { return edit_type == 2; }
};

// Reads `dict`. ComError 13 when "DataLength", "DataWeiSu", "AllowNull" or "Sequence" is not a
// number, or "DataType" or "EditType" cannot be read as one.
FieldRequest ReadFieldRequest(const HostDictionary& dict);

}  // namespace velmora::dictupdate

#endif  // VELMORA_DICTUPDATE_FIELD_REQUEST_H_
