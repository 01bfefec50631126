// Placeholder definitions; each method is replaced by its real implementation.
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {

bool DictUpdate::DeleteFieldInfo(const std::string&, const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::DeleteFieldInfo", "DictUpdate.DeleteFieldInfo is not available yet.");
}

bool DictUpdate::SaveFieldOptionsSet(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SaveFieldOptionsSet", "DictUpdate.SaveFieldOptionsSet is not available yet.");
}

DictUpdate::Dictionary DictUpdate::UpdateFieldIsAllowNull(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::UpdateFieldIsAllowNull", "DictUpdate.UpdateFieldIsAllowNull is not available yet.");
}

}  // namespace velmora
