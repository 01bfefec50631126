// Placeholder definitions; each method is replaced by its real implementation.
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {

bool DictUpdate::SaveFieldRefSet(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SaveFieldRefSet", "DictUpdate.SaveFieldRefSet is not available yet.");
}

bool DictUpdate::DelFieldRefSet(const std::string&, const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::DelFieldRefSet", "DictUpdate.DelFieldRefSet is not available yet.");
}

bool DictUpdate::SaveFieldViewRef(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SaveFieldViewRef", "DictUpdate.SaveFieldViewRef is not available yet.");
}

bool DictUpdate::DelFieldViewRef(const std::string&, const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::DelFieldViewRef", "DictUpdate.DelFieldViewRef is not available yet.");
}

}  // namespace velmora
