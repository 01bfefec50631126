#include "dictinfo/key_field.h"

#include "dictinfo/rows.h"
#include "dictinfo/select_lists.h"
#include "frame/statement_text.h"
#include "host/text_case.h"
#include "schema/text_compare.h"

namespace velmora::dictinfo {

KeyField LookUpKeyField(frame::MethodCall& call, std::string_view head, std::string_view table_id, bool with_name) {
  auto rows = call.Execute(std::string(head) + std::string(sql::kKeyFieldJoin) + std::string(sql::kKeyFieldWhere) +
                           frame::SqlText(table_id) + std::string(sql::kKeyFieldEnd));
  KeyField key;
  if (!rows->HasRow()) return key;
  key.column = rows->Value("sys_field_name_").ToString();
  key.primary_key_id = rows->Text("PrimaryKeyID");
  if (with_name) key.name = rows->Value(NameColumn(call.Language())).ToString();
  return key;
}

std::string AliasedColumn(frame::MethodCall& call, const ado::Recordset& fields) {
  return "a.[" + frame::SqlBracketText(fields.Value("sys_field_name_").ToString()) + "] AS [" +
         frame::SqlBracketText(fields.Value(NameColumn(call.Language())).ToString()) + "], ";
}

std::string CodeTableSelectList(frame::MethodCall& call, ado::Recordset& fields, const KeyField& key, bool& has_index) {
  std::string list = IsBlank(key.name)
                         ? std::string("Select ")
                         : "Select a.[" + frame::SqlBracketText(key.column) + "] as  [" + frame::SqlBracketText(key.name) + "], ";
  has_index = false;
  for (; fields.HasRow(); fields.MoveNext()) {
    const std::string column = fields.Value("sys_field_name_").ToString();
    if (host::EqualsNoCase(column, "Index_")) has_index = true;
    if (!host::EqualsNoCase(column, key.column)) list += AliasedColumn(call, fields);
  }
  return WithoutTrailingComma(list);
}

std::string WithoutTrailingComma(std::string_view list) {
  std::string_view trimmed = schema::TrimBlanks(list);
  if (!trimmed.empty()) trimmed.remove_suffix(1);
  return std::string(trimmed);
}

}  // namespace velmora::dictinfo
