// DictInfo: a field's options and key role, and the yes/no tests on fields.
#include <string>

#include "dictinfo/method_frames.h"
#include "dictinfo/rows.h"
#include "dictinfo/select_lists.h"
#include "dictinfo/where_name.h"
#include "frame/statement_text.h"
#include "host/errors.h"
#include "host/text_case.h"
#include "host/variant_errors.h"
#include "schema/categories.h"
#include "schema/text_compare.h"
#include "velmora/dict_info.h"

namespace velmora {
namespace {

using frame::SqlText;

// True when another field than `field_id` already uses `alias` in `alias_column`.
bool AliasTaken(frame::MethodCall& call, std::string_view alias_column, std::string_view field_id, std::string_view alias) {
  // Copied so that it can be concatenated. It enters the statement without escaping, and the
  // callers here pass only the fixed names FRefViewNameAS and FRefTableNameAS.
  const std::string column(alias_column);
  // The ID filter leaves out the field itself, so a field keeping its own current alias is not
  // reported as taken.
  auto rows = call.Execute("SELECT a.ID, a.Name, a." + column + " " + " From HRMS_Fields a " + " Where a.ID <>'" +
                           SqlText(field_id) + "' AND a." + column + "='" + SqlText(alias) + "'");
  return rows->HasRow();
}

}  // namespace

// Every option starts at 0, and each option whose field category the field belongs to is set to 1.
// Categories that map to no option key are skipped.
DictInfo::Dictionary DictInfo::GetFieldOptionInfo(const std::string& sDsn, const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  auto options = HostDictionary::Create();
  // All five keys are present in the result even when the field belongs to no category.
  for (std::string_view key : {schema::option_key::kPerInfo, schema::option_key::kPerEdit, schema::option_key::kQuery,
                               schema::option_key::kQueryDisp, schema::option_key::kRedeployDisp}) {
    options->SetValue(key, Variant(int16_t{0}));
  }
  auto categories = call.Execute(
      "SELECT c.Name, b.FieldId, b.CategoryID "
      " FROM HRMS_FieldCategoryMembers b "
      " INNER JOIN HRMS_FieldCategories c ON c.ID = b.CategoryID "
      " Where b.FieldId='" +
      SqlText(strFieldID) + "'");
  for (; categories->HasRow(); categories->MoveNext()) {
    // Category names are trimmed of blanks before the lookup; an empty key means the category sets
    // no option.
    const std::string_view key =
        schema::OptionKeyOfFieldCategory(schema::TrimBlanks(categories->Text("Name")));
    if (!key.empty()) options->SetValue(key, Variant(int16_t{1}));
  }
  return call.Return(options);
}

// Reports the table's key field: KeyCode is its column name, KeyName its display name, and Key
// whether a name was found. A table with no key yields two empty strings and Key false.
DictInfo::Dictionary DictInfo::CheckPrimaryKeyInfo(const std::string& sDsn, const std::string& strTableID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  auto result = HostDictionary::Create();
  auto key_field = call.Execute(std::string(dictinfo::sql::kKeyFieldHead) + std::string(dictinfo::sql::kKeyFieldJoin) +
                                std::string(dictinfo::sql::kKeyFieldWhere) + SqlText(strTableID) +
                                std::string(dictinfo::sql::kKeyFieldEnd));
  std::string key_code;
  std::string key_name;
  // Only the first row is read if the query returns several.
  if (key_field->HasRow()) {
    key_code = key_field->Value("sys_field_name_").ToString();
    key_name = key_field->Value("Name").ToString();
  }
  result->SetValue("KeyCode", Variant(key_code));
  result->SetValue("KeyName", Variant(key_name));
  // Key follows the display name, not the column, so a key row with a blank Name reports false.
  result->SetValue("Key", Variant(!dictinfo::IsBlank(key_name)));
  return call.Return(result);
}

bool DictInfo::ChkFieldNameIsExist(const std::string& sDsn, const std::string& strTableID,
                                   const std::string& strName) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  // The name column compared depends on the call's language. WhereNameFor supplies the WHERE
  // clause up to an open quote, which the escaped name and the closing quote complete.
  auto rows = call.Execute("SELECT a.ID, a.Name From HRMS_Fields a  " +
                           std::string(dictinfo::WhereNameFor(call.Language())) + SqlText(strName) + "'" +
                           " AND a.TableID='" + SqlText(strTableID) + "'");
  return call.Return(rows->HasRow());
}

bool DictInfo::ChkFieldViewRefNameAS(const std::string& sDsn, const std::string& strFieldID,
                                     const std::string& strViewNameAS) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  // A blank field identifier returns false without running any query.
  if (dictinfo::IsBlank(strFieldID)) return call.Return(false);
  return call.Return(AliasTaken(call, "FRefViewNameAS", strFieldID, strViewNameAS));
}

bool DictInfo::ChkFieldRefNameAS(const std::string& sDsn, const std::string& strFieldID,
                                 const std::string& strTableNameAS) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  if (dictinfo::IsBlank(strFieldID)) return call.Return(false);
  return call.Return(AliasTaken(call, "FRefTableNameAS", strFieldID, strTableNameAS));
}

// Reads FieldID from the dictionary, finds the table that holds that field, and returns true only
// when that table's TableType equals 2.
bool DictInfo::IsMultiTableField(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string field_id = dictinfo::ReadKey(dict, "FieldID");
  auto table = call.Execute(
      "SELECT TableType FROM HRMS_Tables WHERE ID=(SELECT TableID FROM HRMS_Fields WHERE ID='" + SqlText(field_id) +
      "')");
  // No row means the field or its table is no longer found; the method throws with a localized
  // message rather than returning false.
  if (!table->HasRow()) {
    throw host::GuardError("Velmora.DictInof::IsMultiTableField", call.Localize("本字段所在的表可能已经被删除"));
  }
  const Variant table_type = table->Value("TableType");
  // A Null TableType raises the invalid-use-of-Null error instead of being compared.
  if (table_type.IsNull()) host::RaiseInvalidUseOfNull();
  return call.Return(table_type.VbEquals(Variant(int32_t{2})));
}

// True only for fields whose type is text, ntext or image, in any case and with blanks around it.
// A blank or unknown field identifier gives false.
bool DictInfo::IsHideColumn(const std::string& sDsn, const std::string& sFieldID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  if (dictinfo::IsBlank(sFieldID)) return call.Return(false);
  auto field = call.Execute("SELECT DataType FROM HRMS_Fields WHERE ID = '" + SqlText(sFieldID) + "'");
  if (!field->HasRow()) return call.Return(false);
  const std::string type = host::ToUpperAscii(schema::TrimBlanks(field->Text("DataType")));
  return call.Return(type == "TEXT" || type == "NTEXT" || type == "IMAGE");
}

// A field is hidden when it references no other field, or when it references one and is itself the
// EM_ID column. Blank or unknown identifiers give false.
bool DictInfo::IsHideRedeployItem(const std::string& sDsn, const std::string& sFieldID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  if (dictinfo::IsBlank(sFieldID)) return call.Return(false);
  auto field = call.Execute("SELECT RefFieldID,sys_field_name_ FROM HRMS_Fields WHERE ID = '" + SqlText(sFieldID) + "'");
  if (!field->HasRow()) return call.Return(false);
  // Only an exactly empty RefFieldID counts as no reference; unlike the column name below, it is
  // not trimmed.
  if (field->Text("RefFieldID").empty()) return call.Return(true);
  return call.Return(host::ToUpperAscii(schema::TrimBlanks(field->Text("sys_field_name_"))) == "EM_ID");
}

}  // namespace velmora
