// `velmora register` and `velmora unregister`: the component's own entries in a registry file.
#include "host/registry_file.h"
#include "host/text_case.h"
#include "velmora/registry.h"

namespace velmora {

namespace {

// The key under which the file holds `progid` (its own spelling), or "" when absent.
std::string KeyOf(const nlohmann::json& registry, std::string_view progid) {
  for (auto it = registry.begin(); it != registry.end(); ++it) {
    if (host::EqualsNoCase(it.key(), progid)) return it.key();
  }
  return "";
}

}  // namespace

const std::vector<std::string>& VelmoraProgIds() {
  static const std::vector<std::string> ids = {"Velmora.DictInfo", "Velmora.DictUpdate", "Velmora.clsBrennick",
                                               "Velmora.clsDbUpdate", "Velmora.clsSysParamsInfo"};
  return ids;
}

void RegisterServer(const std::string& path) {
  nlohmann::json registry = host::ReadRegistryFile(path);
  for (const std::string& progid : VelmoraProgIds()) {
    std::string key = KeyOf(registry, progid);
    if (key.empty()) key = progid;
    nlohmann::json& entry = registry[key];
    if (!entry.is_object()) entry = nlohmann::json::object();  // a null entry is installed again
    if (progid == "Velmora.DictInfo") entry["clsid"] = kDictInfoClassId;
  }
  host::WriteRegistryFile(path, registry);
}

void UnregisterServer(const std::string& path) {
  nlohmann::json registry = host::ReadRegistryFile(path);
  bool changed = false;
  for (const std::string& progid : VelmoraProgIds()) {
    std::string key = KeyOf(registry, progid);
    if (!key.empty()) changed = registry.erase(key) > 0 || changed;
  }
  if (changed) host::WriteRegistryFile(path, registry);
}

}  // namespace velmora
