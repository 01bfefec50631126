// HostDictionary and HostVector: the host's keyed value bag and its list, as the public methods
// receive and return them. Keys compare without regard to letter case; insertion order is kept.
#ifndef VELMORA_HOST_DICTIONARY_H_
#define VELMORA_HOST_DICTIONARY_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/object.h"
#include "velmora/variant.h"

namespace velmora {

class HostDictionary : public Object {
 public:
  static std::shared_ptr<HostDictionary> Create();

  // The stored value; Empty when the key is absent.
  Variant Value(std::string_view key) const;
  // Stores a value, replacing an earlier one under the same key (the key keeps its first place
  // and spelling). An object that stands for a value (DefaultValue) is stored as that value at
  // this moment; other objects are stored by reference.
  void SetValue(std::string_view key, Variant value);
  // The stored value, or `fallback` when the key is absent.
  Variant GetValue(std::string_view key, const Variant& fallback = Variant()) const;
  bool Exists(std::string_view key) const;
  void Remove(std::string_view key);
  int32_t Count() const;
  // Keys in insertion order, as first written.
  std::vector<std::string> Keys() const;

  std::string_view TypeName() const override { return "HostDictionary"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;

 private:
  std::vector<std::pair<std::string, Variant>> items_;
};

class HostVector : public Object {
 public:
  static std::shared_ptr<HostVector> Create();

  int32_t Count() const;
  // The item at `index`, counted from 1; ComError 9 (subscript out of range) outside 1..Count.
  std::shared_ptr<HostDictionary> Item(int32_t index) const;
  void Add(std::shared_ptr<HostDictionary> item);

  std::string_view TypeName() const override { return "HostVector"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;

 private:
  std::vector<std::shared_ptr<HostDictionary>> items_;
};

// The host's utility object.
struct HostUtility {
  // `value`, or `fallback` when `value` is Null; an object that stands for a value (a result-set
  // field) is first replaced by that value.
  static Variant ValueOrDefault(const Variant& value, const Variant& fallback);
};

}  // namespace velmora

#endif  // VELMORA_HOST_DICTIONARY_H_
