#include "dictupdate/field_request.h"

#include <cmath>
#include <optional>

#include "dictupdate/requests.h"
#include "host/errors.h"
#include "schema/data_types.h"

namespace velmora::dictupdate {
namespace {

constexpr int32_t kMaxTextLength = 4000;
constexpr int32_t kMaxPrecision = 38;

// `value` as a whole number when it is one (a number without a fraction, or its text).
std::optional<int64_t> WholeNumber(const Variant& value) {
  double number = 0;
  try {
    NumberFromRequest(value, "");
    number = value.ToDouble();
  } catch (const ComError&) {
    return std::nullopt;
  }
  if (std::floor(number) != number || std::fabs(number) > 1e15) return std::nullopt;
  return static_cast<int64_t>(number);
}

// The value of `key` when it is a whole number from `low` to `high`; otherwise ComError 5 whose
// description names the key and the range.
std::string InRange(const HostDictionary& dict, std::string_view key, int64_t low, int64_t high,
                    const frame::PublicObject& frame) {
  Variant value = dict.GetValue(key, Variant(int32_t{0}));
  std::optional<int64_t> whole = WholeNumber(value);
  if (!whole || *whole < low || *whole > high) {
    std::string shown = value.IsObject() ? "?" : value.ToString();
    throw host::GuardError("", "\"" + std::string(key) + "\"" + frame.Localize("必须是整数，允许范围：") +
                                   std::to_string(low) + " ~ " + std::to_string(high) + frame.Localize("，收到的值：") +
                                   shown);
  }
  return std::to_string(*whole);
}

}  // namespace

FieldRequest::FieldRequest(std::shared_ptr<HostDictionary> dict) : dict_(std::move(dict)) {
  const HostDictionary& d = *dict_;
  edit_type_ = LongFromRequest(d.GetValue("EditType", Variant(1)), "EditType");
  table_id = RequestText(d, "TableID");
  field_id = RequestText(d, "FieldID");
  name = RequestText(d, "FieldName");
  is_init_ = FlagValue("IsInit");
  name_cht = RequestText(d, "FieldName_CHT");
  name_en = RequestText(d, "FieldName_EN");
  data_type_name = RequestText(d, "DataTypeName");
  input_type_name = RequestText(d, "InputTypeName");
  field_info = RequestText(d, "FieldInfo");
  key = RequestText(d, "Key");
}

bool FieldRequest::FlagValue(std::string_view key) const {
  return FlagFromRequest(dict_->GetValue(key, Variant(false)), key);
}

bool FieldRequest::IsChangeType() const { return FlagValue("IsChangeType"); }
bool FieldRequest::IsLengthChanged() const { return FlagValue("IsDataLengthChanged"); }
bool FieldRequest::IsExistData() const { return FlagValue("IsExistData"); }

int32_t FieldRequest::DataType() const { return LongFromRequest(dict_->GetValue("DataType", Variant(0)), "DataType"); }

std::string FieldRequest::DataLength() const {
  return NumberFromRequest(dict_->GetValue("DataLength", Variant(0)), "DataLength");
}
std::string FieldRequest::Scale() const {
  return NumberFromRequest(dict_->GetValue("DataWeiSu", Variant(0)), "DataWeiSu");
}
std::string FieldRequest::AllowNull() const {
  return NumberFromRequest(dict_->GetValue("AllowNull", Variant(0)), "AllowNull");
}
std::string FieldRequest::Sequence() const {
  return NumberFromRequest(dict_->GetValue("Sequence", Variant(-1)), "Sequence");
}

FieldRequest::ColumnSize FieldRequest::CheckedColumnSize(int32_t code, const frame::PublicObject& frame) const {
  switch (schema::SizeOfTypeCode(code)) {
    case schema::ColumnSize::kLength:
      return {InRange(*dict_, "DataLength", 1, kMaxTextLength, frame), ""};
    case schema::ColumnSize::kPrecisionAndScale: {
      std::string precision = InRange(*dict_, "DataLength", 1, kMaxPrecision, frame);
      return {precision, InRange(*dict_, "DataWeiSu", 0, std::stoi(precision), frame)};
    }
    case schema::ColumnSize::kNone:
      break;
  }
  return {};
}

}  // namespace velmora::dictupdate
