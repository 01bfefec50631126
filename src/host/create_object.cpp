// CreateObject: a ProgID through the registry file, then the built-in entries.
#include <cstdlib>
#include <mutex>

#include "host/dry_run.h"
#include "host/plugin_library.h"
#include "host/registry.h"
#include "host/registry_file.h"
#include "host/text_case.h"
#include "velmora/com_error.h"

namespace velmora {

namespace {

std::mutex& PathMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& ExplicitPath() {
  static std::string path;
  return path;
}

[[noreturn]] void RaiseCannotCreate(std::string_view progid, const std::string& reason) {
  std::string name(progid);
  throw ComError(kErrCannotCreateObject, name, "Cannot create object '" + name + "': " + reason);
}

// The registry file's entry for `progid`, or end() when it has none.
nlohmann::json::const_iterator FindEntry(const nlohmann::json& registry, std::string_view progid) {
  for (auto it = registry.begin(); it != registry.end(); ++it) {
    if (host::EqualsNoCase(it.key(), progid)) return it;
  }
  return registry.end();
}

ClassSettings SettingsOf(const nlohmann::json& entry, std::string_view progid) {
  auto it = entry.find("settings");
  if (it == entry.end() || it->is_null()) return ClassSettings();
  if (!it->is_object()) RaiseCannotCreate(progid, "its \"settings\" in the registry file must be a JSON object.");
  return ClassSettings::FromJson(it->dump());
}

std::shared_ptr<Object> CreateFromEntry(const nlohmann::json& entry, std::string_view progid) {
  if (entry.is_null()) RaiseCannotCreate(progid, "the class is not installed.");
  if (!entry.is_object()) {
    RaiseCannotCreate(progid, "its registry entry must be null or an object with \"library\" or \"settings\".");
  }
  ClassSettings settings = SettingsOf(entry, progid);
  auto library = entry.find("library");
  if (library != entry.end()) {
    if (!library->is_string()) RaiseCannotCreate(progid, "its \"library\" in the registry file must be a path.");
    return host::CreateFromPlugin(library->get<std::string>(), std::string(progid), settings);
  }
  return host::Registry::Instance().CreateBuiltIn(progid, settings);
}

}  // namespace

void SetRegistryFile(std::string path) {
  std::lock_guard lock(PathMutex());
  ExplicitPath() = std::move(path);
}

std::string RegistryFile() {
  {
    std::lock_guard lock(PathMutex());
    if (!ExplicitPath().empty()) return ExplicitPath();
  }
  const char* env = std::getenv("VELMORA_REGISTRY");
  return env ? env : "";
}

std::shared_ptr<Object> CreateObject(std::string_view progid) {
  std::string path = RegistryFile();
  if (!path.empty()) {
    nlohmann::json registry = host::ReadRegistryFile(path);
    // The entry's own spelling of the ProgID is what a plugin is asked for.
    auto entry = FindEntry(registry, progid);
    if (entry != registry.end()) {
      if (entry.value().is_null()) return CreateFromEntry(entry.value(), entry.key());  // not installed: fails
      if (auto stand_in = host::DryRun::BridgeStandIn(progid)) return stand_in;
      return CreateFromEntry(entry.value(), entry.key());
    }
  }
  if (auto stand_in = host::DryRun::BridgeStandIn(progid)) return stand_in;
  return host::Registry::Instance().CreateBuiltIn(progid, ClassSettings());
}

}  // namespace velmora
