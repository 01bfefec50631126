// A dictionary table's key field and the select lists that the data queries build from the
// table's field rows, naming each column in the caller's language.
#ifndef VELMORA_DICTINFO_KEY_FIELD_H_
#define VELMORA_DICTINFO_KEY_FIELD_H_

#include <string>
#include <string_view>

#include "ado/recordset.h"
#include "frame/method_call.h"

namespace velmora::dictinfo {

struct KeyField {
  std::string column;          // its physical name, "" when the table has no key field
  std::string name;            // its display name in the call's language (when asked for)
  std::string primary_key_id;  // HRMS_Tables.PrimaryKeyID
};

// Looks up the key field of `table_id` with the statement head `head`; the display name is
// read only when `with_name`.
KeyField LookUpKeyField(frame::MethodCall& call, std::string_view head, std::string_view table_id, bool with_name);

// The select list of the code-table form over the field rows `fields`: the key column first
// (aliased with its name when it has one), then every other field; the trailing comma removed.
// `has_index` tells whether a field (the key included) is the physical column "Index_".
std::string CodeTableSelectList(frame::MethodCall& call, ado::Recordset& fields, const KeyField& key, bool& has_index);

// "a.[column] AS [display name], " for the field row where `fields` stands.
std::string AliasedColumn(frame::MethodCall& call, const ado::Recordset& fields);

// `list` without blanks at either end and without its last character (the trailing comma).
std::string WithoutTrailingComma(std::string_view list);

}  // namespace velmora::dictinfo

#endif  // VELMORA_DICTINFO_KEY_FIELD_H_
