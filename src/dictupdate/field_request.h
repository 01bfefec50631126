// A field edit request as SaveFieldEdit reads it. The texts, "EditType" and "IsInit" are read
// when the call starts; every other number and flag is converted where the edit uses it, so a
// key that the chosen path never uses cannot fail the call.
#ifndef VELMORA_DICTUPDATE_FIELD_REQUEST_H_
#define VELMORA_DICTUPDATE_FIELD_REQUEST_H_

#include <cstdint>
#include <memory>
#include <string>

#include "velmora/host_dictionary.h"

namespace velmora::frame {
class PublicObject;
}  // namespace velmora::frame

namespace velmora::dictupdate {

class FieldRequest {
 public:
  // Reads the texts, "EditType" (default 1) and "IsInit" (default False) of `dict`. ComError 13
  // naming the key when "EditType" or "IsInit" cannot be converted.
  explicit FieldRequest(std::shared_ptr<HostDictionary> dict);

  bool IsEdit() const { return edit_type_ == 2; }
  bool IsInit() const { return is_init_; }
  // "IsChangeType", "IsDataLengthChanged", "IsExistData", each False when absent.
  bool IsChangeType() const;
  bool IsLengthChanged() const;
  bool IsExistData() const;

  // "DataType" (default 0) as a 32-bit integer.
  int32_t DataType() const;
  // Values that statements take unquoted, checked to be numbers: "DataLength" (default 0),
  // "DataWeiSu" (default 0), "AllowNull" (default 0; a Boolean as 1 or 0), "Sequence" (default
  // -1). Each conversion raises ComError 13 naming its key.
  std::string DataLength() const;
  std::string Scale() const;
  std::string AllowNull() const;
  std::string Sequence() const;

  // The length and scale that a column definition of type `code` is written with. When the
  // definition takes them (text: a length of 1 to 4000; decimal: a precision of 1 to 38 and a
  // scale from 0 to the precision) they must be whole numbers in that range: ComError 5 naming
  // the key and the range otherwise, in the call's language.
  struct ColumnSize {
    std::string length;
    std::string scale;
  };
  ColumnSize CheckedColumnSize(int32_t code, const frame::PublicObject& frame) const;

  std::string table_id;
  std::string field_id;
  std::string name;
  std::string name_cht;
  std::string name_en;
  std::string data_type_name;
  std::string input_type_name;
  std::string field_info;
  std::string key;

 private:
  bool FlagValue(std::string_view key) const;

  std::shared_ptr<HostDictionary> dict_;
  int32_t edit_type_ = 1;
  bool is_init_ = false;
};

}  // namespace velmora::dictupdate

#endif  // VELMORA_DICTUPDATE_FIELD_REQUEST_H_
