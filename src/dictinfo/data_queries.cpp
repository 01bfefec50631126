// DictInfo: the rows of the physical tables that the dictionary describes, with columns named
// in the caller's language.
#include <string>

#include "dictinfo/method_frames.h"
#include "dictinfo/key_field.h"
#include "dictinfo/physical_table_name.h"
#include "dictinfo/rows.h"
#include "dictinfo/select_lists.h"
#include "frame/statement_text.h"
#include "velmora/dict_info.h"

namespace velmora {
namespace {

using frame::SqlText;

// The lngType that asks for the code-table form of GetTableDataList.
constexpr int32_t kCodeTableForm = -100;

// Start of the HRMS_Fields select list. It ends in a comma and a space so that kFieldRowsMiddle
// can follow directly, and any other head passed to FieldRowsOf must end the same way, as the head
// in EmployeeRows does.
constexpr std::string_view kFieldRowsHead =
    "SELECT ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength, TableID, ";
// Columns shared by every field-row query that FieldRowsOf builds; there is no leading comma,
// because the head already supplies it.
constexpr std::string_view kFieldRowsMiddle = " AllowNull , Built_in, Category, Sequence_, Remark,Islocked ";
// Fields come back by Sequence_ and then Name, and EmployeeRows appends its columns in that row
// order.
constexpr std::string_view kFieldRowsOrder = " ORDER BY Sequence_, Name ";

// Builds a field-row query for one table: head, shared columns, table filter, an optional extra
// condition that must begin with AND, then the order. For example, " AND sys_field_name_='EM_ID' "
// narrows the rows to that one column.
std::string FieldRowsOf(std::string_view head, std::string_view table_id, std::string_view condition) {
  return std::string(head) + std::string(kFieldRowsMiddle) + " From HRMS_Fields " + " Where TableID ='" +
         SqlText(table_id) + "' " + std::string(condition) + std::string(kFieldRowsOrder);
}

// Code-table form: the select list comes from CodeTableSelectList, which also reports whether the
// table has an Index_ column, so the rows can be ordered by it.
DictInfo::ResultSet CodeTableRows(frame::MethodCall& call, const std::string& table_id, const std::string& physical) {
  // The key field is looked up with names and handed to CodeTableSelectList together with the
  // field rows.
  const dictinfo::KeyField key =
      dictinfo::LookUpKeyField(call, dictinfo::sql::kKeyFieldHeadNames, table_id, /*with_name=*/true);
  auto fields = call.Execute(FieldRowsOf(kFieldRowsHead, table_id, ""));
  // A table with no field rows has no select list to build, so a null result set goes back.
  if (!fields->HasRow()) return nullptr;
  // Must start false; CodeTableSelectList sets it only when it finds an Index_ column.
  bool has_index = false;
  const std::string list = dictinfo::CodeTableSelectList(call, *fields, key, has_index);
  return call.Execute(list + " From " + physical + " a " + (has_index ? " ORDER BY a.Index_" : ""));
}

// Default form: every column except ID and EM_ID, aliased in the caller's language. When the table
// defines EM_ID, its rows are joined to Hm_Employees and led by the employee's name.
DictInfo::ResultSet EmployeeRows(frame::MethodCall& call, const std::string& table_id, const std::string& physical) {
  // Only probes whether an EM_ID field is defined; no value from that row is read.
  auto employee_field = call.Execute(FieldRowsOf(kFieldRowsHead, table_id, " AND sys_field_name_='EM_ID' "));
  const bool employee_table = employee_field->HasRow();
  // ID and EM_ID are left out of the list, because the employee appears by name instead.
  auto fields = call.Execute(FieldRowsOf("SELECT ID, Name, Name_EN, Name_CHT, sys_field_name_, DataType, "
                                         "DataLength, TableID, ",
                                         table_id, " AND ( sys_field_name_<>'ID' AND sys_field_name_<>'EM_ID') "));
  // With no other fields the result is null, even when EM_ID exists.
  if (!fields->HasRow()) return nullptr;
  // The name column ends in a comma so that the aliased columns can follow; its alias is localized
  // and then bracket-escaped.
  std::string list = employee_table
                         ? "Select b.Name As [" + frame::SqlBracketText(call.Localize("员工姓名")) + "], "
                         : std::string("Select ");
  // The list is left with a trailing comma, which WithoutTrailingComma strips before From is
  // added.
  for (; fields->HasRow(); fields->MoveNext()) list += dictinfo::AliasedColumn(call, *fields);
  return call.Execute(dictinfo::WithoutTrailingComma(list) + " From " + physical +
                      (employee_table ? " a Inner Join Hm_Employees b ON a.Em_Id =b.Em_ID " : " a "));
}

}  // namespace

// lngType picks the form: only kCodeTableForm (-100) gives the code-table rows, and any other
// value, such as 0, gives the default form. An unknown table returns a default ResultSet before
// any field lookup.
DictInfo::ResultSet DictInfo::GetTableDataList(const std::string& sDsn, const std::string& strTableID,
                                               int32_t lngType) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string physical = dictinfo::GetPhysicalTableName(call.Connection(), strTableID);
  if (dictinfo::IsBlank(physical)) return call.Return(ResultSet());
  return call.Return(lngType == kCodeTableForm ? CodeTableRows(call, strTableID, physical)
                                               : EmployeeRows(call, strTableID, physical));
}

// Rows of a code table whose key column equals strFieldID. The select list is built as in
// CodeTableRows, but the key is looked up through kKeyFieldHeadCodeNames and the rows are not
// ordered.
DictInfo::ResultSet DictInfo::GetCodeDataList(const std::string& sDsn, const std::string& strTableID,
                                              const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string physical = dictinfo::GetPhysicalTableName(call.Connection(), strTableID);
  if (dictinfo::IsBlank(physical)) return call.Return(ResultSet());
  const dictinfo::KeyField key =
      dictinfo::LookUpKeyField(call, dictinfo::sql::kKeyFieldHeadCodeNames, strTableID, /*with_name=*/true);
  // The same field columns as FieldRowsOf produces, except that Islocked is absent; there is no
  // extra condition.
  auto fields = call.Execute(
      "SELECT ID, Name, Name_EN,Name_CHT,sys_field_name_, DataType, DataLength, TableID, "
      " AllowNull , Built_in, Category, Sequence_, Remark "
      " From HRMS_Fields "
      " Where TableID ='" +
      SqlText(strTableID) + "' " + std::string(kFieldRowsOrder));
  // A table without fields returns a default ResultSet instead of running a statement with an
  // empty select list.
  if (!fields->HasRow()) return call.Return(ResultSet());
  bool has_index = false;
  const std::string list = dictinfo::CodeTableSelectList(call, *fields, key, has_index);
  // strFieldID is compared as quoted text against the key column, escaped by SqlText, whatever the
  // key's type.
  return call.Return<ResultSet>(call.Execute(list + " From " + physical + " a " + " Where a.[" +
                                             frame::SqlBracketText(key.column) + "] ='" + SqlText(strFieldID) +
                                             "'"));
}

// The input options stored for one field; an unknown field yields a result with no rows rather
// than an error.
DictInfo::ResultSet DictInfo::GetFieldUserDataList(const std::string& sDsn, const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  return call.Return<ResultSet>(call.Execute(
      "SELECT ID,FieldValue,Text_, Built_in  "
      " FROM HRMS_Fields_InputOptions "
      " Where FieldID ='" +
      SqlText(strFieldID) + "'"));
}

}  // namespace velmora
