// Small readers shared by the DictInfo queries: reading result fields and request values the way
// the dictionary's callers expect them.
#ifndef VELMORA_DICTINFO_ROWS_H_
#define VELMORA_DICTINFO_ROWS_H_

#include <memory>
#include <string>
#include <string_view>

#include "ado/recordset.h"
#include "velmora/host_dictionary.h"

namespace velmora::dictinfo {

// True when the field's value is a number greater than 0 (a COUNT).
bool CountAboveZero(const ado::Recordset& rows, std::string_view field);

// `text` is empty once blanks at either end are removed.
bool IsBlank(std::string_view text);

// A request dictionary's value under `key` as text ("" when absent); a missing dictionary
// raises "Object variable not set".
std::string ReadKey(const std::shared_ptr<HostDictionary>& dict, std::string_view key);

// The name column for the call's language: "Name_CHT" for CHT, "Name_EN" for EN, else "Name".
std::string_view NameColumn(std::string_view language);

}  // namespace velmora::dictinfo

#endif  // VELMORA_DICTINFO_ROWS_H_
