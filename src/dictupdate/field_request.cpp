#include "dictupdate/field_request.h"

#include "dictupdate/call_frame.h"

namespace velmora::dictupdate {
namespace {

std::string Number(const HostDictionary& dict, std::string_view key, int32_t fallback) {
  return NumberFromRequest(dict.GetValue(key, Variant(fallback)), key);
}

bool Flag(const HostDictionary& dict, std::string_view key) { return dict.GetValue(key, Variant(false)).ToBool(); }

}  // namespace

FieldRequest ReadFieldRequest(const HostDictionary& dict) {
  FieldRequest r;
  r.edit_type = dict.GetValue("EditType", Variant(1)).ToLong();
  r.table_id = RequestText(dict, "TableID");
  r.field_id = RequestText(dict, "FieldID");
  r.name = RequestText(dict, "FieldName");
  r.name_cht = RequestText(dict, "FieldName_CHT");
  r.name_en = RequestText(dict, "FieldName_EN");
  r.data_type = dict.GetValue("DataType", Variant(0)).ToLong();
  r.data_type_name = RequestText(dict, "DataTypeName");
  r.data_length = Number(dict, "DataLength", 0);
  r.scale = Number(dict, "DataWeiSu", 0);
  r.allow_null = Number(dict, "AllowNull", 0);
  r.sequence = Number(dict, "Sequence", -1);
  r.input_type_name = RequestText(dict, "InputTypeName");
  r.field_info = RequestText(dict, "FieldInfo");
  r.key = RequestText(dict, "Key");
  r.is_init = Flag(dict, "IsInit");
  r.is_change_type = Flag(dict, "IsChangeType");
  r.is_length_changed = Flag(dict, "IsDataLengthChanged");
  r.is_exist_data = Flag(dict, "IsExistData");
  return r;
}

}  // namespace velmora::dictupdate
