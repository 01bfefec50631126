/*
 * Handles arguments for late-bound members: picking arguments, replacing objects by the values
 * they stand for, and raising the usual call errors.
 */
#include "ado/invoke_support.h"

#include <string>

#include "velmora/com_error.h"

namespace velmora::ado {

const Variant& Argument(const std::vector<Variant>& args, size_t index) {
  if (index >= args.size()) {
    throw ComError(450, "", "Wrong number of arguments or invalid property assignment");
  }
  return args[index];
}

bool HasArgument(const std::vector<Variant>& args, size_t index) {
  // An Empty argument counts as omitted.
  return index < args.size() && !args[index].IsEmpty();
}

Variant ValueOf(const Variant& value) {
  // A non-object or a null object comes back as it is, and so does an object whose DefaultValue
  // gives false.
  if (!value.IsObject() || !value.ToObject()) return value;
  Variant inner;
  return value.ToObject()->DefaultValue(inner) ? inner : value;
}

Variant AssignedValue(const std::vector<Variant>& args) {
  if (args.empty()) throw ComError(450, "", "Wrong number of arguments or invalid property assignment");
  return ValueOf(args.back());
}

void RaiseNoSuchMember(std::string_view type_name, std::string_view member) {
  throw ComError(kErrNoSuchMember, "",
                 "Object doesn't support this property or method: " + std::string(type_name) + "." +
                     std::string(member));
}

}  // namespace velmora::ado
