#include "velmora/host_dictionary.h"

#include <algorithm>

#include "host/text_case.h"
#include "velmora/com_error.h"

namespace velmora {

namespace {

// The value to keep for `value`: an object that stands for a value is replaced by that value.
Variant StoredForm(Variant value) {
  Variant resolved;
  if (value.IsObject() && value.ToObject() && value.ToObject()->DefaultValue(resolved)) return resolved;
  return value;
}

void RequireArguments(const std::vector<Variant>& args, size_t count, std::string_view type,
                      std::string_view member) {
  if (args.size() < count) {
    throw ComError(kErrInvalidProcedureCall, std::string(type),
                   std::string(type) + "." + std::string(member) + " needs " + std::to_string(count) +
                       " argument(s), " + std::to_string(args.size()) + " given.");
  }
}

}  // namespace

std::shared_ptr<HostDictionary> HostDictionary::Create() { return std::make_shared<HostDictionary>(); }

Variant HostDictionary::Value(std::string_view key) const { return GetValue(key); }

void HostDictionary::SetValue(std::string_view key, Variant value) {
  Variant stored = StoredForm(std::move(value));
  for (auto& item : items_) {
    if (host::EqualsNoCase(item.first, key)) {
      item.second = std::move(stored);
      return;
    }
  }
  items_.emplace_back(std::string(key), std::move(stored));
}

Variant HostDictionary::GetValue(std::string_view key, const Variant& fallback) const {
  for (const auto& item : items_) {
    if (host::EqualsNoCase(item.first, key)) return item.second;
  }
  return fallback;
}

bool HostDictionary::Exists(std::string_view key) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const auto& item) { return host::EqualsNoCase(item.first, key); });
}

void HostDictionary::Remove(std::string_view key) {
  std::erase_if(items_, [&](const auto& item) { return host::EqualsNoCase(item.first, key); });
}

int32_t HostDictionary::Count() const { return static_cast<int32_t>(items_.size()); }

std::vector<std::string> HostDictionary::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(items_.size());
  for (const auto& item : items_) keys.push_back(item.first);
  return keys;
}

Variant HostDictionary::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  // The default member (an empty name) is Value.
  bool is_value = member.empty() || host::EqualsNoCase(member, "Value") || host::EqualsNoCase(member, "Item");
  if (is_value && kind == InvokeKind::kPropertyPut) {
    RequireArguments(args, 2, TypeName(), member);
    SetValue(args[0].ToString(), args[1]);
    return Variant();
  }
  if (is_value) {
    RequireArguments(args, 1, TypeName(), member);
    return Value(args[0].ToString());
  }
  if (host::EqualsNoCase(member, "GetValue")) {
    RequireArguments(args, 1, TypeName(), member);
    return GetValue(args[0].ToString(), args.size() > 1 ? args[1] : Variant());
  }
  if (host::EqualsNoCase(member, "Exists")) {
    RequireArguments(args, 1, TypeName(), member);
    return Exists(args[0].ToString());
  }
  if (host::EqualsNoCase(member, "Remove")) {
    RequireArguments(args, 1, TypeName(), member);
    Remove(args[0].ToString());
    return Variant();
  }
  if (host::EqualsNoCase(member, "Count")) return Count();
  return Object::Invoke(member, kind, args);
}

std::shared_ptr<HostVector> HostVector::Create() { return std::make_shared<HostVector>(); }

int32_t HostVector::Count() const { return static_cast<int32_t>(items_.size()); }

std::shared_ptr<HostDictionary> HostVector::Item(int32_t index) const {
  if (index < 1 || index > Count()) {
    throw ComError(kErrSubscriptOutOfRange, std::string(TypeName()),
                   "Subscript out of range: item " + std::to_string(index) + " was asked for, the list holds " +
                       std::to_string(Count()) + " item(s), counted from 1.");
  }
  return items_[static_cast<size_t>(index - 1)];
}

void HostVector::Add(std::shared_ptr<HostDictionary> item) { items_.push_back(std::move(item)); }

Variant HostVector::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  if (host::EqualsNoCase(member, "Count")) return Count();
  if (host::EqualsNoCase(member, "Item")) {
    RequireArguments(args, 1, TypeName(), member);
    return Variant(std::static_pointer_cast<Object>(Item(args[0].ToLong())));
  }
  if (host::EqualsNoCase(member, "Add")) {
    RequireArguments(args, 1, TypeName(), member);
    auto item = std::dynamic_pointer_cast<HostDictionary>(args[0].ToObject());
    if (!item) {
      throw ComError(kErrTypeMismatch, std::string(TypeName()), "Type mismatch: a list item must be a dictionary.");
    }
    Add(std::move(item));
    return Variant();
  }
  return Object::Invoke(member, kind, args);
}

Variant HostUtility::ValueOrDefault(const Variant& value, const Variant& fallback) {
  Variant resolved = StoredForm(value);
  return resolved.IsNull() ? fallback : resolved;
}

}  // namespace velmora
