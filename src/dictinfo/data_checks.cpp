// DictInfo: whether a key value is taken, whether a table holds data, whether a column holds
// data. The front end asks before it lets a user change a table or a field.
#include <algorithm>
#include <array>
#include <string>

#include "dictinfo/method_frames.h"
#include "dictinfo/key_field.h"
#include "dictinfo/physical_table_name.h"
#include "dictinfo/rows.h"
#include "dictinfo/select_lists.h"
#include "frame/statement_text.h"
#include "host/text_case.h"
#include "schema/text_compare.h"
#include "schema/well_known_ids.h"
#include "velmora/com_error.h"
#include "velmora/dict_info.h"

namespace velmora {
namespace {

using frame::SqlText;

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> candidates) {
  return std::find(candidates.begin(), candidates.end(), value) != candidates.end();
}

// The comparison of the key column with the value, by the key's type (in small letters).
std::string KeyValueCondition(std::string_view type, const Variant& value) {
  if (IsOneOf(type, {"bit", "int", "tinyint", "smallint"})) {
    return "] =" + std::to_string(value.ToInteger());
  }
  if (IsOneOf(type, {"money", "smallmoney", "decimal", "float", "real", "numeric", "bigint"})) {
    return "] =" + Variant(value.ToDouble()).ToString();
  }
  // A Null value joins as nothing, as text joining does.
  return "] ='" + SqlText(value.IsNull() ? std::string() : value.ToString()) + "'";
}

// The condition under which a column counts as holding data, by its type (in small letters).
std::string DataCondition(std::string_view type, const std::string& column) {
  const std::string bracketed = frame::SqlBracketText(column);
  if (IsOneOf(type, {"bit", "uniqueidentifier", "text", "ntext", "image"})) {
    return " Where a.[" + bracketed + "] IS NOT NULL";
  }
  if (IsOneOf(type, {"int", "tinyint", "smallint", "money", "smallmoney", "decimal", "float", "real", "numeric",
                     "bigint"})) {
    return " Where Isnull(a.[" + bracketed + "],0)<>0  ";
  }
  return " Where Isnull(a.[" + bracketed + "],'')<>''  ";
}

// The column that names the owner of a row in personnel, position and unit tables.
std::string_view OwnerColumn(std::string_view category_id) {
  if (host::EqualsNoCase(schema::TrimBlanks(category_id), schema::id::kPositionCategory)) return "PositionID";
  if (host::EqualsNoCase(schema::TrimBlanks(category_id), schema::id::kOrgUnitCategory)) return "UnitID";
  return "EM_ID";
}

// Past the first count: true when one owner (employee, position, unit) has several rows, or
// when the table belongs to none of those categories.
bool OwnerHasSeveralRows(frame::MethodCall& call, const std::string& physical) {
  auto category = call.Execute(
      "SELECT CategoryID FROM HRMS_TableCategoryMembers WHERE TableID=(select id from hrms_tables where "
      "sys_table_name='" +
      SqlText(physical) + "') " +
      "AND CategoryID IN('{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}','{F9124E57-BB27-4AD0-8149-865BEA519B53}',"
      "'{DD64B17D-C4D3-487A-B04D-3F4789B2A3FF}')");
  if (!category->HasRow()) return true;
  const std::string_view owner = OwnerColumn(category->Text("CategoryID"));
  auto groups = call.Execute("SELECT COUNT(*) AS CUNT FROM (SELECT COUNT(*) AS CNT FROM " + physical +
                             " GROUP BY " + std::string(owner) + ") a WHERE a.CNT>1");
  return dictinfo::CountAboveZero(*groups, "CUNT");
}

}  // namespace

bool DictInfo::ChkPrimaryKeyIsExist(const std::string& sDsn, const std::string& strTableID,
                                    const Variant& valValue) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string physical = dictinfo::GetPhysicalTableName(call.Connection(), strTableID);
  if (dictinfo::IsBlank(physical)) return call.Return(false);
  const dictinfo::KeyField key =
      dictinfo::LookUpKeyField(call, dictinfo::sql::kKeyFieldHead, strTableID, /*with_name=*/false);
  std::string type;
  // Without a key field there is no identifier to look its type up by; the comparison below
  // then names the empty column "[]", which the database refuses.
  if (!dictinfo::IsBlank(key.primary_key_id)) {
    auto key_type = call.Execute(
        "select id ,name ,sys_field_name_, datatype from HRMS_Fields "
        " where id='" +
        SqlText(key.primary_key_id) + "'");
    if (key_type->HasRow()) type = host::ToLowerAscii(key_type->Text("DataType"));
  }
  auto rows = call.Execute("Select a.* From " + physical + " a " + " Where a.[" + frame::SqlBracketText(key.column) +
                           KeyValueCondition(type, valValue));
  return call.Return(rows->HasRow());
}

bool DictInfo::ChkTableDataIsExist(const std::string& sDsn, const std::string& strTableID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string physical = dictinfo::GetPhysicalTableName(call.Connection(), strTableID);
  bool result = false;
  if (!dictinfo::IsBlank(physical)) {
    result = dictinfo::CountAboveZero(*call.Execute("Select COUNT(*) AS CNT From " + physical), "CNT");
  }
  // From here on a failing step leaves the result reached so far.
  try {
    const std::string upper = host::ToUpperAscii(schema::TrimBlanks(physical));
    if (upper == "HM_EMPLOYEES" || upper == "ORG_UNIT" || upper == "ORG_POSITION") return call.Return(result);
    if (!result) return call.Return(false);
    result = OwnerHasSeveralRows(call, physical);
  } catch (const ComError&) {
  }
  return call.Return(result);
}

bool DictInfo::ChkFieldDataIsExist(const std::string& sDsn, const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  auto field = call.Execute(
      "SELECT a.ID, a.Name, a.sys_field_name_, a.TableID,a.datatype "
      " From HRMS_Fields a  "
      " Where a.ID ='" +
      SqlText(strFieldID) + "'");
  std::string table_id;
  std::string column;
  std::string type;
  if (field->HasRow()) {
    table_id = field->Text("TableID");
    column = field->Text("sys_field_name_");
    type = host::ToLowerAscii(field->Text("DataType"));
  }
  // A field that is not found has no table: the physical name is looked up by the empty
  // identifier, which the database refuses to convert, and the call fails there.
  const std::string physical = dictinfo::GetPhysicalTableName(call.Connection(), table_id);
  if (dictinfo::IsBlank(physical)) return call.Return(false);
  auto rows = call.Execute("Select a.* From " + physical + " a " + DataCondition(type, column));
  return call.Return(rows->HasRow());
}

}  // namespace velmora
