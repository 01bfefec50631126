#include "cli/value_json.h"

#include <limits>

#include "ado/field.h"
#include "ado/recordset.h"
#include "cli/subcommand.h"
#include "velmora/host_dictionary.h"

namespace velmora::cli {
namespace {

nlohmann::ordered_json RecordsetToJson(ado::Recordset& recordset) {
  if (!recordset.IsOpen()) return nullptr;
  nlohmann::ordered_json columns = nlohmann::ordered_json::array();
  for (int32_t i = 0; i < recordset.FieldCount(); ++i) columns.push_back(recordset.Column(i).name);
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (recordset.MoveFirst(); !recordset.Eof(); recordset.MoveNext()) {
    nlohmann::ordered_json row = nlohmann::ordered_json::array();
    for (int32_t i = 0; i < recordset.FieldCount(); ++i) row.push_back(VariantToJson(recordset.Value(i)));
    rows.push_back(std::move(row));
  }
  if (recordset.RecordCount() > 0) recordset.MoveFirst();
  return {{"columns", columns}, {"rows", rows}};
}

nlohmann::ordered_json ObjectToJson(const std::shared_ptr<Object>& object) {
  if (!object) return nullptr;
  if (auto recordset = std::dynamic_pointer_cast<ado::Recordset>(object)) return RecordsetToJson(*recordset);
  if (auto dictionary = std::dynamic_pointer_cast<HostDictionary>(object)) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const std::string& key : dictionary->Keys()) out[key] = VariantToJson(dictionary->Value(key));
    return out;
  }
  if (auto vector = std::dynamic_pointer_cast<HostVector>(object)) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (int32_t i = 1; i <= vector->Count(); ++i) out.push_back(VariantToJson(Variant(std::static_pointer_cast<Object>(vector->Item(i)))));
    return out;
  }
  Variant value;
  if (object->DefaultValue(value)) return VariantToJson(value);
  return {{"object", std::string(object->TypeName())}};
}

// An exact decimal as a JSON number (a double when it has a fraction).
nlohmann::ordered_json DecimalToJson(const std::string& text) { return nlohmann::ordered_json::parse(text, nullptr, false); }

}  // namespace

nlohmann::ordered_json VariantToJson(const Variant& value) {
  switch (value.Type()) {
    case VarType::kEmpty:
    case VarType::kNull: return nullptr;
    case VarType::kBoolean: return value.AsBool();
    case VarType::kInteger: return value.AsInteger();
    case VarType::kLong: return value.AsLong();
    case VarType::kDouble: return value.AsDouble();
    case VarType::kCurrency: return DecimalToJson(value.ToDecimal().ToString());
    case VarType::kDecimal: return DecimalToJson(value.AsDecimal().ToString());
    case VarType::kDate: return value.AsDate().ToString();
    case VarType::kString: return value.AsString();
    case VarType::kObject: return ObjectToJson(value.ToObject());
  }
  return nullptr;
}

Variant JsonToVariant(const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::null: return Variant::Null();
    case nlohmann::ordered_json::value_t::boolean: return Variant(value.get<bool>());
    case nlohmann::ordered_json::value_t::string: return Variant(value.get<std::string>());
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned: {
      if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
          value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
        return Variant(static_cast<int32_t>(value.get<int64_t>()));
      }
      return Variant(value.get<double>());
    }
    case nlohmann::ordered_json::value_t::number_float: return Variant(value.get<double>());
    case nlohmann::ordered_json::value_t::object: {
      auto dictionary = HostDictionary::Create();
      for (const auto& [key, item] : value.items()) dictionary->SetValue(key, JsonToVariant(item));
      return Variant(std::static_pointer_cast<Object>(dictionary));
    }
    case nlohmann::ordered_json::value_t::array: {
      auto vector = HostVector::Create();
      for (const auto& item : value) {
        if (!item.is_object()) throw UsageError("a list argument must hold JSON objects only, as in [{\"Key\": \"x\"}]");
        vector->Add(std::dynamic_pointer_cast<HostDictionary>(JsonToVariant(item).ToObject()));
      }
      return Variant(std::static_pointer_cast<Object>(vector));
    }
    default: throw UsageError("this JSON value cannot be passed to a method");
  }
}

}  // namespace velmora::cli
