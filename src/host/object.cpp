#include "velmora/object.h"

#include <string>

#include "velmora/com_error.h"

namespace velmora {

Variant Object::Invoke(std::string_view member, InvokeKind /*kind*/, std::vector<Variant>& /*args*/) {
  throw ComError(kErrNoSuchMember, std::string(TypeName()),
                 "Object doesn't support this property or method: " + std::string(TypeName()) + "." +
                     std::string(member) + ".");
}

bool Object::DefaultValue(Variant& /*out*/) const { return false; }

}  // namespace velmora
