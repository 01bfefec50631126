// The built-in side of the class registry: the entries each layer registers at start-up, with
// the description of their members for `velmora methods`.
#ifndef VELMORA_HOST_REGISTRY_H_
#define VELMORA_HOST_REGISTRY_H_

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/member_info.h"
#include "velmora/registry.h"

namespace velmora::host {

using MemberDescriber = std::function<std::vector<MemberInfo>()>;

class Registry {
 public:
  // The one registry of the process; safe to use from static initializers of any file.
  static Registry& Instance();

  // Adds or replaces the built-in entry for `progid` (letter case ignored).
  void Register(std::string progid, ClassFactory factory, MemberDescriber describe = {});
  bool IsBuiltIn(std::string_view progid) const;
  // ProgIDs of the built-in entries, as registered, sorted without regard to case.
  std::vector<std::string> BuiltInProgIds() const;
  // The members of a built-in class; empty when it has no description or is unknown.
  std::vector<MemberInfo> Describe(std::string_view progid) const;
  // Creates a built-in object; ComError 429 when `progid` has no built-in entry.
  std::shared_ptr<Object> CreateBuiltIn(std::string_view progid, const ClassSettings& settings) const;

 private:
  struct Entry {
    std::string progid;
    ClassFactory factory;
    MemberDescriber describe;
  };
  const Entry* Find(std::string_view progid) const;

  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;  // by ProgID folded to lower case
};

// Registers a built-in class when its file's static objects are constructed.
struct ClassRegistrar {
  ClassRegistrar(std::string progid, ClassFactory factory, MemberDescriber describe = {});
};

}  // namespace velmora::host

#define VELMORA_REGISTRY_CONCAT_INNER(a, b) a##b
#define VELMORA_REGISTRY_CONCAT(a, b) VELMORA_REGISTRY_CONCAT_INNER(a, b)

// VELMORA_REGISTER_CLASS("Velmora.DictInfo", factory): `factory` is a ClassFactory, or anything
// that converts to one; an optional third argument describes the members.
#define VELMORA_REGISTER_CLASS(progid, ...)                                                  \
  static const ::velmora::host::ClassRegistrar VELMORA_REGISTRY_CONCAT(velmora_registrar_, \
                                                                       __COUNTER__)(progid, __VA_ARGS__)

#endif  // VELMORA_HOST_REGISTRY_H_
