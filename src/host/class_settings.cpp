#include <nlohmann/json.hpp>
#include <stdexcept>

#include "host/text_case.h"
#include "velmora/registry.h"

namespace velmora {

struct ClassSettings::Data {
  nlohmann::json json = nlohmann::json::object();

  const nlohmann::json* Find(std::string_view key) const {
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (host::EqualsNoCase(it.key(), key)) return &it.value();
    }
    return nullptr;
  }
};

ClassSettings::ClassSettings() : data_(std::make_shared<Data>()) {}

ClassSettings ClassSettings::FromJson(std::string_view json) {
  auto data = std::make_shared<Data>();
  data->json = nlohmann::json::parse(json, nullptr, false);
  if (!data->json.is_object()) throw std::invalid_argument("class settings must be a JSON object");
  ClassSettings settings;
  settings.data_ = std::move(data);
  return settings;
}

bool ClassSettings::Has(std::string_view key) const { return data_->Find(key) != nullptr; }

std::string ClassSettings::Text(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* value = data_->Find(key);
  if (!value || value->is_null()) return std::string(fallback);
  return value->is_string() ? value->get<std::string>() : value->dump();
}

std::vector<std::string> ClassSettings::List(std::string_view key) const {
  const nlohmann::json* value = data_->Find(key);
  std::vector<std::string> items;
  if (!value || value->is_null()) return items;
  if (!value->is_array()) return {value->is_string() ? value->get<std::string>() : value->dump()};
  for (const auto& item : *value) items.push_back(item.is_string() ? item.get<std::string>() : item.dump());
  return items;
}

std::string ClassSettings::Json() const { return data_->json.dump(); }

}  // namespace velmora
