// Placeholder definitions; each method is replaced by its real implementation.
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {

bool DictUpdate::UpdateDictReportPamaSet(const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::UpdateDictReportPamaSet", "DictUpdate.UpdateDictReportPamaSet is not available yet.");
}

bool DictUpdate::UpdateDictPaItemPamaSet(const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::UpdateDictPaItemPamaSet", "DictUpdate.UpdateDictPaItemPamaSet is not available yet.");
}

void DictUpdate::UpdateDictReportPADesc(const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::UpdateDictReportPADesc", "DictUpdate.UpdateDictReportPADesc is not available yet.");
}

}  // namespace velmora
