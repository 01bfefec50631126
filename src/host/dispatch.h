// Late binding for every class: a static table per class from member names (letter case
// ignored) to callables, with dispatch identifiers and parameter descriptions.
//
// A class declares its members once:
//
//   class Loader : public host::Dispatchable<Loader> {
//    public:
//     static const host::DispatchTable<Loader>& Dispatch();
//     std::string_view TypeName() const override { return "Loader"; }
//     ...
//   };
//
//   const host::DispatchTable<Loader>& Loader::Dispatch() {
//     static const auto table = host::DispatchTable<Loader>()
//         .Method("LoadString", {{"text", ValueKind::kText}}, ValueKind::kText,
//                 [](Loader& self, Args& a) { return Variant(self.LoadString(a[0].ToString())); })
//         .Property("LanguageID", ValueKind::kText, getter, setter);
//     return table;
//   }
//   VELMORA_REGISTER_DISPATCH_CLASS("Tarnby.Loader", Loader);
#ifndef VELMORA_HOST_DISPATCH_H_
#define VELMORA_HOST_DISPATCH_H_

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/member_info.h"
#include "host/registry.h"
#include "velmora/host_dictionary.h"
#include "velmora/object.h"
#include "velmora/registry.h"
#include "velmora/variant.h"

namespace velmora::host {

using Args = std::vector<Variant>;

// The first dispatch identifier given to members that do not name their own.
inline constexpr int32_t kFirstDispatchId = 0x60030000;

// The type-erased core of a dispatch table: members by name, callables on Object&.
class DispatchTableBase {
 public:
  using Call = std::function<Variant(Object& self, Args& args)>;

  // Calls `name` on `self`. Missing optional arguments are added as Empty values. ComError 438
  // for an unknown member or a kind it lacks (a put on a read-only property), 450 for a wrong
  // number of arguments.
  Variant Invoke(Object& self, std::string_view name, InvokeKind kind, Args& args) const;
  std::vector<MemberInfo> Members() const;
  // The member called `name` (letter case ignored), or nullptr.
  const MemberInfo* Find(std::string_view name) const;

 protected:
  void AddMethod(MemberInfo info, Call call);
  void AddProperty(MemberInfo info, Call get, Call put);

 private:
  struct Entry {
    MemberInfo info;
    Call method;
    Call get;
    Call put;
  };
  int32_t NextDispatchId(int32_t requested) const;
  const Entry* FindEntry(std::string_view name) const;

  std::vector<Entry> entries_;
};

// The dispatch table of class T; callables receive the object as T&.
template <class T>
class DispatchTable : public DispatchTableBase {
 public:
  using TypedCall = std::function<Variant(T& self, Args& args)>;

  // A method; `dispid` 0 means one more than the previous member's (the first: kFirstDispatchId).
  DispatchTable&& Method(std::string name, std::vector<ParamInfo> params, ValueKind result, TypedCall call,
                         int32_t dispid = 0) && {
    AddMethod(MemberInfo{std::move(name), dispid, MemberKind::kMethod, std::move(params), result, true, false},
              Erase(std::move(call)));
    return std::move(*this);
  }

  // A property; a put receives its value as the last argument. No `put`: read-only.
  DispatchTable&& Property(std::string name, ValueKind kind, TypedCall get, TypedCall put = {},
                           std::vector<ParamInfo> params = {}, int32_t dispid = 0) && {
    bool writable = static_cast<bool>(put);
    AddProperty(MemberInfo{std::move(name), dispid, MemberKind::kProperty, std::move(params), kind,
                           static_cast<bool>(get), writable},
                Erase(std::move(get)), Erase(std::move(put)));
    return std::move(*this);
  }

 private:
  static Call Erase(TypedCall call) {
    if (!call) return {};
    return [call = std::move(call)](Object& self, Args& args) { return call(static_cast<T&>(self), args); };
  }
};

// Base of a class whose members are reached through its static table `T::Dispatch()`.
template <class T>
class Dispatchable : public Object {
 public:
  Variant Invoke(std::string_view member, InvokeKind kind, Args& args) override {
    return T::Dispatch().Invoke(*this, member, kind, args);
  }
};

// Registers T under `progid` with its member descriptions. T is made from its settings when it
// has a constructor taking `const ClassSettings&`, else default-constructed.
template <class T>
struct DispatchClassRegistrar {
  explicit DispatchClassRegistrar(std::string progid) {
    Registry::Instance().Register(
        std::move(progid),
        [](const ClassSettings& settings) -> std::shared_ptr<Object> {
          if constexpr (std::is_constructible_v<T, const ClassSettings&>) {
            return std::make_shared<T>(settings);
          } else {
            (void)settings;
            return std::make_shared<T>();
          }
        },
        [] { return T::Dispatch().Members(); });
  }
};

// Arguments as the kinds a member declares. ComError 13 when the value is not of that kind.
std::shared_ptr<HostDictionary> ArgDictionary(const Variant& value);
std::shared_ptr<HostVector> ArgVector(const Variant& value);

// Late-bound call of `name` on `object` (ComError 91 when there is none); arguments are passed
// by reference, so the callee may write back into them.
Variant CallByName(const std::shared_ptr<Object>& object, std::string_view name, InvokeKind kind, Args& args);
Variant CallByName(const std::shared_ptr<Object>& object, std::string_view name, InvokeKind kind,
                   Args&& args = {});
// Sets property `name` to `value`.
void PutProperty(const std::shared_ptr<Object>& object, std::string_view name, Variant value);

}  // namespace velmora::host

namespace velmora {
using host::CallByName;
}  // namespace velmora

#define VELMORA_REGISTER_DISPATCH_CLASS(progid, T)                                                \
  static const ::velmora::host::DispatchClassRegistrar<T> VELMORA_REGISTRY_CONCAT(velmora_class_, \
                                                                                  __COUNTER__)(progid)

#endif  // VELMORA_HOST_DISPATCH_H_
