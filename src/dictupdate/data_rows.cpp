// Placeholder definitions; each method is replaced by its real implementation.
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {

bool DictUpdate::SaveCountryCodeTableData(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SaveCountryCodeTableData", "DictUpdate.SaveCountryCodeTableData is not available yet.");
}

bool DictUpdate::DelCountryCodeTableData(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::DelCountryCodeTableData", "DictUpdate.DelCountryCodeTableData is not available yet.");
}

bool DictUpdate::SaveUserDataEdit(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SaveUserDataEdit", "DictUpdate.SaveUserDataEdit is not available yet.");
}

bool DictUpdate::DelUserFieldData(const std::string&, const std::string&, const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::DelUserFieldData", "DictUpdate.DelUserFieldData is not available yet.");
}

}  // namespace velmora
