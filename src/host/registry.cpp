/*
 * Keeps the process's built-in classes in one map keyed by the lower-cased ProgID. Each entry
 * holds the ProgID as spelled in its latest registration, plus its factory and an optional member
 * describer. ClassRegistrar objects fill the map during static initialization through Instance().
 * The public methods take mutex_ before they look anything up through Find, and they call
 * factories and describers only after releasing it.
 */
#include "host/registry.h"

#include <algorithm>

#include "host/text_case.h"
#include "velmora/com_error.h"

namespace velmora::host {

Registry& Registry::Instance() {
  // A function-local static is built on its first call, so registrars in other files get a
  // constructed registry whatever their initialization order.
  static Registry registry;
  return registry;
}

void Registry::Register(std::string progid, ClassFactory factory, MemberDescriber describe) {
  std::lock_guard lock(mutex_);
  std::string key = ToLowerAscii(progid);
  // A second registration under any letter case of the same ProgID replaces the whole entry,
  // including its spelling.
  entries_[key] = Entry{std::move(progid), std::move(factory), std::move(describe)};
}

const Registry::Entry* Registry::Find(std::string_view progid) const {
  // Find takes no lock of its own, so every caller must already hold mutex_.
  auto it = entries_.find(ToLowerAscii(progid));
  return it == entries_.end() ? nullptr : &it->second;
}

bool Registry::IsBuiltIn(std::string_view progid) const {
  std::lock_guard lock(mutex_);
  return Find(progid) != nullptr;
}

std::vector<std::string> Registry::BuiltInProgIds() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> ids;
  for (const auto& [key, entry] : entries_) ids.push_back(entry.progid);
  return ids;  // the map's order is the case-folded order
}

std::vector<MemberInfo> Registry::Describe(std::string_view progid) const {
  MemberDescriber describe;
  {
    std::lock_guard lock(mutex_);
    const Entry* entry = Find(progid);
    // The describer is copied out under the lock and called after the lock is released, just as
    // CreateBuiltIn does with the factory.
    if (entry) describe = entry->describe;
  }
  return describe ? describe() : std::vector<MemberInfo>{};
}

std::shared_ptr<Object> Registry::CreateBuiltIn(std::string_view progid, const ClassSettings& settings) const {
  ClassFactory factory;
  {
    std::lock_guard lock(mutex_);
    const Entry* entry = Find(progid);
    if (entry) factory = entry->factory;
  }
  if (!factory) {
    throw ComError(kErrCannotCreateObject, std::string(progid),
                   "Cannot create object '" + std::string(progid) + "': no class is registered under this name.");
  }
  // The factory runs outside the lock: it may itself create objects.
  return factory(settings);
}

ClassRegistrar::ClassRegistrar(std::string progid, ClassFactory factory, MemberDescriber describe) {
  Registry::Instance().Register(std::move(progid), std::move(factory), std::move(describe));
}

}  // namespace velmora::host
