// Placeholder definitions; each method is replaced by its real implementation.
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {

bool DictUpdate::SaveTableOptionsSet(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SaveTableOptionsSet", "DictUpdate.SaveTableOptionsSet is not available yet.");
}

bool DictUpdate::SaveTableNameEdit(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SaveTableNameEdit", "DictUpdate.SaveTableNameEdit is not available yet.");
}

bool DictUpdate::DeleteTableInfo(const std::string&, const std::string&, const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::DeleteTableInfo", "DictUpdate.DeleteTableInfo is not available yet.");
}

bool DictUpdate::SaveTablePrimaryKey(const std::string&, const std::string&, const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::SaveTablePrimaryKey", "DictUpdate.SaveTablePrimaryKey is not available yet.");
}

std::string DictUpdate::ChkTableCategorys(const std::string&, const Dictionary&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::ChkTableCategorys", "DictUpdate.ChkTableCategorys is not available yet.");
}

std::string DictUpdate::ChkTableCategory(const ConnectionArg&, const std::string&, const std::string&, const std::string&) {
  throw ComError(kErrInternal, "Velmora.DictUpdate::ChkTableCategory", "DictUpdate.ChkTableCategory is not available yet.");
}

}  // namespace velmora
