#include "cli/key_check.h"

#include <algorithm>

#include "cli/subcommand.h"
#include "velmora/host_dictionary.h"

namespace velmora::cli {
namespace {

std::string KeyList(const host::MethodGuide& guide) {
  std::string list;
  for (const auto& key : guide.keys) list += (list.empty() ? "" : ", ") + key.name;
  return list;
}

void CheckDictionary(const std::string& method, const host::MethodGuide& guide, const HostDictionary& dictionary,
                     const std::string& where) {
  for (const std::string& key : dictionary.Keys()) {
    bool read = std::any_of(guide.keys.begin(), guide.keys.end(),
                            [&](const host::KeyInfo& info) { return host::KeyMatches(info.name, key); });
    if (read) continue;
    throw UsageError(method + " never reads the key \"" + key + "\" of " + where + ". It reads: " + KeyList(guide) +
                     " (\"{n}\" stands for 1, 2, ...). Check the spelling, or give --lenient to pass the key anyway.");
  }
}

}  // namespace

void CheckKeys(const std::string& method, const host::MethodGuide& guide, const Variant& value) {
  if (!value.IsObject()) return;
  std::shared_ptr<Object> object = value.ToObject();
  if (auto dictionary = std::dynamic_pointer_cast<HostDictionary>(object)) {
    CheckDictionary(method, guide, *dictionary, "its argument " + guide.param);
  } else if (auto vector = std::dynamic_pointer_cast<HostVector>(object)) {
    for (int32_t i = 1; i <= vector->Count(); ++i) {
      CheckDictionary(method, guide, *vector->Item(i), "item " + std::to_string(i) + " of its argument " + guide.param);
    }
  }
}

}  // namespace velmora::cli
