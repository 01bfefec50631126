// Small readers shared by the DictInfo queries: running a statement, reading result fields and
// request values the way the dictionary's callers expect them.
#ifndef VELMORA_DICTINFO_ROWS_H_
#define VELMORA_DICTINFO_ROWS_H_

#include <memory>
#include <string>
#include <string_view>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "velmora/host_dictionary.h"

namespace velmora::dictinfo {

// Runs `sql`; its result set, or an open empty one when the statement produced none.
std::shared_ptr<ado::Recordset> Run(ado::Connection& connection, std::string_view sql);

// True when the recordset stands on a row.
bool HasRow(const ado::Recordset& rows);
// The field's value at the current row as text; raises "Invalid use of Null" for a Null.
std::string Text(const ado::Recordset& rows, std::string_view field);
// The field's value as text, Null read as "".
std::string TextOrEmpty(const ado::Recordset& rows, std::string_view field);
// True when the field's value is a number greater than 0 (a COUNT).
bool CountAboveZero(const ado::Recordset& rows, std::string_view field);

// `text` is empty once blanks at either end are removed.
bool IsBlank(std::string_view text);
// `text` without blanks at either end, in upper or lower case (ASCII letters).
std::string TrimmedUpper(std::string_view text);
std::string Lower(std::string_view text);

// A request dictionary's value under `key` as text ("" when absent); a missing dictionary
// raises "Object variable not set".
std::string ReadKey(const std::shared_ptr<HostDictionary>& dict, std::string_view key);

// The name column for the call's language: "Name_CHT" for CHT, "Name_EN" for EN, else "Name".
std::string_view NameColumn(std::string_view language);

// A name for use between square brackets: each "]" doubled.
std::string BracketText(std::string_view name);

}  // namespace velmora::dictinfo

#endif  // VELMORA_DICTINFO_ROWS_H_
