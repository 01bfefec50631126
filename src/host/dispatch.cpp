#include "host/dispatch.h"

#include <algorithm>

#include "host/text_case.h"
#include "velmora/com_error.h"

namespace velmora::host {

namespace {

[[noreturn]] void RaiseNoSuchMember(const Object& self, std::string_view name, std::string_view why) {
  std::string type(self.TypeName());
  throw ComError(kErrNoSuchMember, type,
                 "Object doesn't support this property or method: " + type + "." + std::string(name) + std::string(why));
}

size_t RequiredCount(const MemberInfo& info) {
  return static_cast<size_t>(std::count_if(info.params.begin(), info.params.end(),
                                           [](const ParamInfo& p) { return !p.optional; }));
}

// Brings `args` to the member's parameter list: too few required or too many is an error,
// missing optional ones become Empty. A put carries the value as one extra argument.
void FitArguments(const Object& self, const MemberInfo& info, bool is_put, Args& args) {
  size_t extra = is_put ? 1 : 0;
  size_t given = args.size() >= extra ? args.size() - extra : 0;
  if (args.size() < extra || given < RequiredCount(info) || given > info.params.size()) {
    std::string type(self.TypeName());
    throw ComError(kErrWrongArgumentCount, type,
                   "Wrong number of arguments: " + type + "." + info.name + " takes " +
                       std::to_string(RequiredCount(info)) +
                       (info.params.size() > RequiredCount(info) ? " to " + std::to_string(info.params.size()) : "") +
                       " argument(s), " + std::to_string(given) + " given.");
  }
  Variant value;
  if (is_put) {
    value = std::move(args.back());
    args.pop_back();
  }
  args.resize(info.params.size());
  if (is_put) args.push_back(std::move(value));
}

}  // namespace

int32_t DispatchTableBase::NextDispatchId(int32_t requested) const {
  if (requested != 0) return requested;
  return entries_.empty() ? kFirstDispatchId : entries_.back().info.dispid + 1;
}

void DispatchTableBase::AddMethod(MemberInfo info, Call call) {
  info.dispid = NextDispatchId(info.dispid);
  entries_.push_back(Entry{std::move(info), std::move(call), {}, {}});
}

void DispatchTableBase::AddProperty(MemberInfo info, Call get, Call put) {
  info.dispid = NextDispatchId(info.dispid);
  entries_.push_back(Entry{std::move(info), {}, std::move(get), std::move(put)});
}

const DispatchTableBase::Entry* DispatchTableBase::FindEntry(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (EqualsNoCase(entry.info.name, name)) return &entry;
  }
  return nullptr;
}

const MemberInfo* DispatchTableBase::Find(std::string_view name) const {
  const Entry* entry = FindEntry(name);
  return entry ? &entry->info : nullptr;
}

std::vector<MemberInfo> DispatchTableBase::Members() const {
  std::vector<MemberInfo> members;
  for (const Entry& entry : entries_) members.push_back(entry.info);
  return members;
}

Variant DispatchTableBase::Invoke(Object& self, std::string_view name, InvokeKind kind, Args& args) const {
  const Entry* entry = FindEntry(name);
  if (!entry) RaiseNoSuchMember(self, name, ".");
  // A method and a property read are one call to a late-bound caller.
  const Call* call = nullptr;
  if (kind == InvokeKind::kPropertyPut) {
    call = entry->put ? &entry->put : nullptr;
  } else {
    call = entry->method ? &entry->method : (entry->get ? &entry->get : nullptr);
  }
  if (!call) RaiseNoSuchMember(self, name, kind == InvokeKind::kPropertyPut ? " (it cannot be assigned)." : ".");
  FitArguments(self, entry->info, kind == InvokeKind::kPropertyPut, args);
  return (*call)(self, args);
}

std::shared_ptr<HostDictionary> ArgDictionary(const Variant& value) {
  auto dict = value.IsObject() ? std::dynamic_pointer_cast<HostDictionary>(value.ToObject()) : nullptr;
  if (!dict) throw ComError(kErrTypeMismatch, "Velmora", "Type mismatch: a dictionary was expected.");
  return dict;
}

std::shared_ptr<HostVector> ArgVector(const Variant& value) {
  auto list = value.IsObject() ? std::dynamic_pointer_cast<HostVector>(value.ToObject()) : nullptr;
  if (!list) throw ComError(kErrTypeMismatch, "Velmora", "Type mismatch: a list of dictionaries was expected.");
  return list;
}

Variant CallByName(const std::shared_ptr<Object>& object, std::string_view name, InvokeKind kind, Args& args) {
  if (!object) {
    throw ComError(kErrObjectNotSet, "Velmora",
                   "Object variable not set: '" + std::string(name) + "' was called on no object.");
  }
  return object->Invoke(name, kind, args);
}

Variant CallByName(const std::shared_ptr<Object>& object, std::string_view name, InvokeKind kind, Args&& args) {
  return CallByName(object, name, kind, args);
}

void PutProperty(const std::shared_ptr<Object>& object, std::string_view name, Variant value) {
  Args args{std::move(value)};
  CallByName(object, name, InvokeKind::kPropertyPut, args);
}

}  // namespace velmora::host
