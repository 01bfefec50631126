// Placeholder definitions; each method is replaced by its real implementation.
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {

bool DictUpdate::SaveSameStructTable(const std::string&, const std::string&, const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SaveSameStructTable", "DictUpdate.SaveSameStructTable is not available yet.");
}

bool DictUpdate::DelSameStructTable(const std::string&, const std::string&, const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::DelSameStructTable", "DictUpdate.DelSameStructTable is not available yet.");
}

void DictUpdate::SaveOrderFields(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SaveOrderFields", "DictUpdate.SaveOrderFields is not available yet.");
}

std::string DictUpdate::SaveLostDataTable(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SaveLostDataTable", "DictUpdate.SaveLostDataTable is not available yet.");
}

void DictUpdate::SynchroWorkFlowUTable(const std::string&, const std::string&, const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SynchroWorkFlowUTable", "DictUpdate.SynchroWorkFlowUTable is not available yet.");
}

std::shared_ptr<Object> DictUpdate::GetAllPaTableInfo(const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::GetAllPaTableInfo", "DictUpdate.GetAllPaTableInfo is not available yet.");
}

}  // namespace velmora
