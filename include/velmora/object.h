// Object: what a Variant holds by reference, and what late binding (Dispatch) reaches by name.
// Every class that the host or a script can create or receive derives from it.
#ifndef VELMORA_OBJECT_H_
#define VELMORA_OBJECT_H_

#include <memory>
#include <string_view>
#include <vector>

#include "velmora/variant.h"

namespace velmora {

enum class InvokeKind { kMethod, kPropertyGet, kPropertyPut };

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;

  // The class name, as a script's TypeName() shows it.
  virtual std::string_view TypeName() const = 0;

  // Late-bound call of a member by name, letter case ignored. For kPropertyPut the last argument
  // is the value. Arguments are passed by reference, so a callee may write back into them.
  // The default raises ComError 438 (object doesn't support this property or method).
  virtual Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args);

  // The default member's value, for objects that stand for a value (a result-set field stands
  // for its value at that moment). Returns false when the object has none.
  virtual bool DefaultValue(Variant& out) const;
};

}  // namespace velmora

#endif  // VELMORA_OBJECT_H_
