// Helpers for the late-bound members (Invoke) of the data-access objects.
#ifndef VELMORA_ADO_INVOKE_SUPPORT_H_
#define VELMORA_ADO_INVOKE_SUPPORT_H_

#include <string_view>
#include <vector>

#include "velmora/object.h"
#include "velmora/variant.h"

namespace velmora::ado {

// Argument `index` of a late-bound call; ComError 450 (wrong number of arguments) when absent.
const Variant& Argument(const std::vector<Variant>& args, size_t index);
// True when argument `index` is present and not Empty.
bool HasArgument(const std::vector<Variant>& args, size_t index);
// The value being assigned in a property put: the last argument, an object that stands for a
// value (a field) replaced by that value.
Variant AssignedValue(const std::vector<Variant>& args);
// `value`, or the value an object stands for.
Variant ValueOf(const Variant& value);
// ComError 438, naming the class and the member.
[[noreturn]] void RaiseNoSuchMember(std::string_view type_name, std::string_view member);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_INVOKE_SUPPORT_H_
