// The end of a field's life and its standing settings: deleting a field with its memberships,
// report uses, record-order entries and physical column; its usage options as field-category
// memberships; and adopting the physical column's nullability into the dictionary.
#include <string>
#include <string_view>

#include "ado/text_util.h"
#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/statement_text.h"
#include "host/errors.h"
#include "host/text_case.h"
#include "schema/categories.h"
#include "schema/system_fields.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

using dictupdate::IsBlank;
using dictupdate::RequestText;
using frame::SqlText;

constexpr std::string_view kDeleteSource = "Velmora.DictUpdate::DeleteFieldInfo";


int32_t Count(ado::Connection& connection, const std::string& sql) {
  auto rows = connection.Execute(sql);
  return rows->HasRow() ? rows->Value("CNT").ToLong() : 0;
}

// The field about to be deleted: its physical column, table and physical table.
struct DoomedField {
  std::string id;
  std::string column;
  std::string table_id;
  std::string table;
};

DoomedField ReadDoomedField(ado::Connection& connection, const frame::PublicObject& frame, const std::string& id) {
  auto rows = connection.Execute(std::string("SELECT a.ID, a.Name, a.sys_field_name_ ,a.TableID ") + " FROM HRMS_Fields a " +
                                  " Where a.ID='" + SqlText(id) + "'");
  if (!rows->HasRow()) throw host::GuardError(std::string(kDeleteSource), frame.Localize("本字段已经从系统中删除！"));
  DoomedField field{id, rows->Text("sys_field_name_"), rows->Text("TableID"), {}};
  // The single-row marker of a one-to-many table comes and goes with the table's options.
  if (host::EqualsNoCase(ado::TrimSpace(field.column), schema::system_field::kSingleton.sys_field_name)) {
    throw host::GuardError(std::string(kDeleteSource), frame.Localize("本字段是一对多员工信息表的单行标记，只能在表的选项中取消一对多时删除！"));
  }
  rows = connection.Execute(std::string("SELECT a.ID, a.Name, a.sys_table_name ") + " FROM HRMS_Tables a " +
                             " Where a.ID='" + SqlText(field.table_id) + "'");
  if (rows->HasRow()) field.table = rows->Text("sys_table_name");
  // Without its table the column cannot be dropped, and the field would be left half deleted.
  if (IsBlank(field.table)) {
    throw host::GuardError(std::string(kDeleteSource), frame.Localize("本字段所属的表已经从系统中删除，不能删除本字段！"));
  }
  return field;
}

// Refuses while host data names the field by its physical names.
void CheckNotInUse(ado::Connection& connection, const frame::PublicObject& frame, const DoomedField& field) {
  const std::string t = SqlText(field.table);
  const std::string c = SqlText(field.column);
  if (Count(connection, "SELECT COUNT(*) as CNT FROM HRMS_NewEmpSetting WHERE SysTableName='" + t +
                            "' AND SysFieldName='" + c + "'") > 0) {
    throw host::GuardError(std::string(kDeleteSource), frame.Localize("本字段已经被表HRMS_NewEmpSetting引用，不能删除！"));
  }
  if (Count(connection, "SELECT COUNT(*) AS CNT FROM PUB_SchemaRefData WHERE TableSysName='" + t +
                            "' AND FieldSysName='" + c + "'") > 0) {
    throw host::GuardError(std::string(kDeleteSource),
                           frame.Localize("本字段已经被方案项目表[PUB_SchemaRefData]引用，不能删除！"));
  }
}

void DeleteEverywhere(ado::Connection& connection, const DoomedField& field) {
  const std::string id = SqlText(field.id);
  const std::string table = frame::SqlName(field.table);
  connection.Execute("Delete from HRMS_FieldCategoryMembers Where FieldID ='" + id + "' ");
  connection.Execute("DELETE FROM PUB_ReportFieldMembers WHERE FieldID='" + id + "'");
  connection.Execute("Delete from HRMS_Fields Where id='" + id + "'  ");
  connection.Execute("ALTER TABLE " + table + " DROP COLUMN " + frame::SqlIdentifier(field.column) + " ");
  connection.Execute("DELETE FROM HRMS_TableRecordSequence WHERE FieldID='" + id + "'");
}

constexpr std::string_view kOptionCategoryList =
    "('个人信息查看字段','个人信息维护字段','职员维护条件字段','招聘查看字段','招聘维护字段','人事事务异动时可维护字段') ";

// The option categories that a table of the kind `category` offers; "" for any other kind.
std::string OptionCategoriesQuery(const frame::PublicObject& frame, const std::string& category) {
  auto names = [&](std::string_view kind) {
    return host::EqualsNoCase(category, kind) || host::EqualsNoCase(category, frame.Localize(kind));
  };
  std::string list;
  if (names(schema::category::kPersonnel)) {
    list = std::string(kOptionCategoryList);
  } else if (names(schema::category::kRecruitment)) {
    list = "('招聘查看字段','招聘维护字段') ";
  } else {
    return "";
  }
  return std::string("SELECT a.ID, a.Name, a.Description ") + " FROM HRMS_FieldCategories a " + " Where a.Name in " +
         list + " order by a.name ";
}

// Whether the request asks for membership in the option category `name`: only a flag of 1 counts.
bool Wanted(const HostDictionary& request, const std::string& name) {
  for (const schema::FieldCategoryOption& option : schema::kFieldCategoryOptions) {
    if (!option.written || !host::EqualsNoCase(name, option.name)) continue;
    return request.GetValue(option.option_key, Variant(0)).VbEquals(Variant(1));
  }
  return false;
}

std::shared_ptr<HostDictionary> NullabilityResult() {
  auto result = HostDictionary::Create();
  for (std::string_view key : {"IsAllowNull", "IsDefCheck", "IsIsEdit"}) result->SetValue(key, Variant(int32_t{0}));
  return result;
}

// The value of `column` in the row of `id` that `sql` reads; "" without a row.
std::string LookUp(ado::Connection& connection, const std::string& id, const std::string& sql, std::string_view column) {
  auto rows = connection.Execute(sql + " Where ID='" + SqlText(id) + "'");
  return rows->HasRow() ? rows->Text(column) : std::string();
}

}  // namespace

bool DictUpdate::DeleteFieldInfo(const std::string& sDsn, const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  DoomedField field = ReadDoomedField(call.Connection(), *frame_, strFieldID);
  CheckNotInUse(call.Connection(), *frame_, field);
  // The bridge is told first, while it can still find the field.
  auto sync = HostDictionary::Create();
  sync->SetValue("TableID", Variant(field.table_id));
  sync->SetValue("FieldSysName", Variant(field.column));
  sync->SetValue("TableCategoryId",
                 Variant(GetTableCategoryIDByTable(field.table_id, dictupdate::ConnectionValue(call.SharedConnection()))));
  sync->SetValue("CallType", Variant(6));
  CallHrUserReportDataAutoEdit(sDsn, sync);
  DeleteEverywhere(call.Connection(), field);
  call.SetComplete();
  return call.Return(false);
}

bool DictUpdate::SaveFieldOptionsSet(const std::string& sDsn, const Dictionary& DictData) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto request = dictupdate::RequestOrEmpty(DictData);
  const std::string field = SqlText(RequestText(*request, "FieldID"));
  call.Execute(std::string("Delete FROM HRMS_FieldCategoryMembers  ") + " Where FieldId='" + field + "'" +
                      " AND CategoryID in (SELECT ID " +
                      " FROM HRMS_FieldCategories  Where Name in ('个人信息查看字段','个人信息维护字段'," +
                      " '职员维护条件字段','招聘查看字段','招聘维护字段','人事事务异动时可维护字段') )");
  std::string query = OptionCategoriesQuery(*frame_, RequestText(*request, "Category"));
  auto rows = query.empty() ? ado::Recordset::OrEmpty(nullptr) : call.Execute(query);
  for (; rows->HasRow(); rows->MoveNext()) {
    if (!Wanted(*request, std::string(ado::TrimSpace(rows->Text("Name"))))) continue;
    call.Execute(std::string("INSERT INTO HRMS_FieldCategoryMembers (FieldID, CategoryID) ") + " Values('" +
                        field + "','" + SqlText(rows->Text("ID")) + "' )");
  }
  call.SetComplete();
  return call.Return(false);
}

DictUpdate::Dictionary DictUpdate::UpdateFieldIsAllowNull(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto result = NullabilityResult();
  auto request = dictupdate::RequestOrEmpty(dict);
  const std::string field = RequestText(*request, "FieldID");
  std::string t = LookUp(call.Connection(), RequestText(*request, "TableID"),
                         std::string("select ID,Name,sys_Table_name from hrms_tables "), "sys_Table_name");
  std::string c = LookUp(call.Connection(), field, std::string("select ID,Name,sys_Field_Name_ from hrms_Fields "),
                         "sys_field_name_");
  // Only a column that accepts Null comes back.
  auto rows = call.Execute(std::string("select a.name FieldName, b.name tableNam,c.name DefName, ") +
                                   " c.type,a.cdefault,a.isnullable " +
                                   " from syscolumns a inner join  sysobjects b on a.id =b.id " +
                                   " Left join sysobjects c on c.id = a.cdefault AND c.type='D' " +
                                   " where a.isnullable= 1" + " AND a.name='" + SqlText(c) + "' AND b.Name='" +
                                   SqlText(t) + "' ");
  if (rows->HasRow()) {
    result->SetValue("IsAllowNull", Variant(int32_t{1}));
    if (!IsBlank(rows->Text("DefName"))) result->SetValue("IsDefCheck", Variant(int32_t{1}));
  }
  if (result->Value("IsAllowNull").ToLong() == 1 && result->Value("IsDefCheck").ToLong() == 0) {
    call.Execute("Update hrms_Fields set AllowNull= 1 Where ID='" + SqlText(field) + "'");
    result->SetValue("IsIsEdit", Variant(int32_t{1}));
  }
  call.SetComplete();
  return call.Return(result);
}

}  // namespace velmora
