// The class registry: how a ProgID becomes an object. Every layer registers its classes at
// start-up (built-in entries); a JSON registry file can take an entry out, point it at a plugin
// library or give it settings:
//
//   {
//     "Velmora.DictInfo":       {"clsid": "{87BD62BC-48AF-11D7-9E44-00E01869F6B0}"},
//     "Tarnby.Loader":          null,                                   // not installed
//     "Brennick.DictReportXml": {"settings": {"journal": "/tmp/j.jsonl", "fail": ["Edit"]}},
//     "Acme.Thing":             {"library": "/opt/acme/libthing.so", "settings": {}}
//   }
//
// The file is the one set by SetRegistryFile, else the one named by the environment variable
// VELMORA_REGISTRY, else none (built-in entries only). It is read at every creation, so a
// change takes effect at once.
#ifndef VELMORA_REGISTRY_H_
#define VELMORA_REGISTRY_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/object.h"

namespace velmora {

// The settings object of a registry entry ("settings"), as the created object reads it.
class ClassSettings {
 public:
  ClassSettings();
  // `json` must be a JSON object; std::invalid_argument otherwise.
  static ClassSettings FromJson(std::string_view json);

  // Keys compare without regard to letter case.
  bool Has(std::string_view key) const;
  // A text setting as it stands; a number or flag in its JSON form; `fallback` when absent.
  std::string Text(std::string_view key, std::string_view fallback = {}) const;
  // An array of texts; a single text is a list of one; absent is empty.
  std::vector<std::string> List(std::string_view key) const;
  // The whole settings object as JSON text ("{}" when there are none).
  std::string Json() const;

 private:
  struct Data;
  std::shared_ptr<const Data> data_;
};

// Creates a fresh object of a built-in class; may throw ComError.
using ClassFactory = std::function<std::shared_ptr<Object>(const ClassSettings& settings)>;

// A plugin library named by a registry entry exports, with C linkage, a function of this type
// under the name kPluginFactorySymbol. It stores a new object for `progid` in `*out` (leaving it
// empty means the plugin does not serve that ProgID) or throws ComError. The library is linked
// against (or loaded into a process holding) libvelmora and stays loaded for the process's life.
using PluginFactoryFunction = void(const char* progid, const ClassSettings* settings,
                                   std::shared_ptr<Object>* out);
inline constexpr const char* kPluginFactorySymbol = "velmora_create_object";

// Creates the object registered under `progid` (letter case ignored). ComError 429 when the
// entry is null, unknown, or its plugin cannot be loaded; the description says which.
std::shared_ptr<Object> CreateObject(std::string_view progid);

// The registry file to use from now on (empty: back to VELMORA_REGISTRY).
void SetRegistryFile(std::string path);
// The registry file in effect, or "" when there is none.
std::string RegistryFile();

// Self-registration of the component's own classes.
inline constexpr std::string_view kDictInfoClassId = "{87BD62BC-48AF-11D7-9E44-00E01869F6B0}";
// The five public ProgIDs: Velmora.DictInfo, DictUpdate, clsBrennick, clsDbUpdate, clsSysParamsInfo.
const std::vector<std::string>& VelmoraProgIds();
// Writes the five entries into the registry file at `path` (created when missing), keeping its
// other entries and the settings of existing ones. ComError 75 when the file cannot be read or
// written.
void RegisterServer(const std::string& path);
// Removes the five entries from the file at `path`, keeping the others; no file, nothing to do.
void UnregisterServer(const std::string& path);

}  // namespace velmora

#endif  // VELMORA_REGISTRY_H_
