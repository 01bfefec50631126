#include "dictinfo/rows.h"

#include "schema/text_compare.h"
#include "velmora/com_error.h"

namespace velmora::dictinfo {

bool CountAboveZero(const ado::Recordset& rows, std::string_view field) { return rows.Value(field).ToDouble() > 0; }

bool IsBlank(std::string_view text) { return schema::TrimBlanks(text).empty(); }

std::string ReadKey(const std::shared_ptr<HostDictionary>& dict, std::string_view key) {
  if (!dict) {
    throw ComError(kErrObjectNotSet, "Velmora",
                   "Object variable not set: the request dictionary was not given (key \"" + std::string(key) + "\").");
  }
  return dict->GetValue(key, Variant("")).ToString();
}

std::string_view NameColumn(std::string_view language) {
  if (language == "CHT") return "Name_CHT";
  if (language == "EN") return "Name_EN";
  return "Name";
}

}  // namespace velmora::dictinfo
