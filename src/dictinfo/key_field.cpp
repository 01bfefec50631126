#include "dictinfo/key_field.h"

#include "dictinfo/rows.h"
#include "dictinfo/select_lists.h"
#include "frame/statement_text.h"
#include "schema/text_compare.h"

namespace velmora::dictinfo {

KeyField LookUpKeyField(QueryCall& call, std::string_view head, std::string_view table_id, bool with_name) {
  auto rows = call.Execute(std::string(head) + std::string(sql::kKeyFieldJoin) + std::string(sql::kKeyFieldWhere) +
                           frame::SqlText(table_id) + std::string(sql::kKeyFieldEnd));
  KeyField key;
  if (!HasRow(*rows)) return key;
  key.column = Text(*rows, "sys_field_name_");
  key.primary_key_id = TextOrEmpty(*rows, "PrimaryKeyID");
  if (with_name) key.name = Text(*rows, NameColumn(call.Language()));
  return key;
}

std::string AliasedColumn(QueryCall& call, const ado::Recordset& fields) {
  return "a.[" + BracketText(Text(fields, "sys_field_name_")) + "] AS [" +
         BracketText(Text(fields, NameColumn(call.Language()))) + "], ";
}

std::string CodeTableSelectList(QueryCall& call, ado::Recordset& fields, const KeyField& key, bool& has_index) {
  std::string list = IsBlank(key.name)
                         ? std::string("Select ")
                         : "Select a.[" + BracketText(key.column) + "] as  [" + BracketText(key.name) + "], ";
  has_index = false;
  for (; HasRow(fields); fields.MoveNext()) {
    const std::string column = Text(fields, "sys_field_name_");
    if (schema::SameText(column, "Index_")) has_index = true;
    if (!schema::SameText(column, key.column)) list += AliasedColumn(call, fields);
  }
  return WithoutTrailingComma(list);
}

std::string WithoutTrailingComma(std::string_view list) {
  std::string_view trimmed = schema::TrimBlanks(list);
  if (!trimmed.empty()) trimmed.remove_suffix(1);
  return std::string(trimmed);
}

}  // namespace velmora::dictinfo
