// References held by a field: to a field of another table (a lookup whose stored value is the
// other table's key), set and cleared only while the field's column is empty and told to the
// report bridge; and to a field of a view, set and cleared freely.
#include <string>
#include <string_view>

#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/statement_text.h"
#include "host/errors.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

using dictupdate::IsBlank;
using dictupdate::RequestText;
using frame::SqlText;


// A table reference may only change while the field's column holds no value at all (an empty
// text counts as a value). `names_query` finds the physical names; `refusal` is the message.
void CheckColumnEmpty(ado::Connection& connection, const frame::PublicObject& frame, const std::string& field,
                      std::string_view names_query, std::string_view refusal) {
  auto names = connection.Execute(std::string(names_query) + SqlText(field) + "'");
  if (!names->HasRow()) throw host::GuardError("", frame.Localize("本字段已经从系统中删除！"));
  auto rows = connection.Execute("SELECT COUNT(*) AS RCount FROM " + frame::SqlName(names->Text("TName")) +
                                  " WHERE " + frame::SqlIdentifier(names->Text("FName")) + " IS NOT NULL");
  if (rows->HasRow() && rows->Value("RCount").ToLong() > 0) throw host::GuardError("", frame.Localize(refusal));
}

// The field's table, read with `query` ("" when the field is gone).
std::string TableOfField(ado::Connection& connection, const std::string& query, const std::string& field) {
  auto rows = connection.Execute(query + " From HRMS_Fields a " + " Where a.id ='" + SqlText(field) + "'");
  return rows->HasRow() ? rows->Text("TableID") : std::string();
}

// The report bridge's notice that the field's reference changed.
std::shared_ptr<HostDictionary> ReferenceNotice(const std::string& table) {
  auto sync = HostDictionary::Create();
  sync->SetValue("TableID", Variant(table));
  sync->SetValue("CallType", Variant(7));
  return sync;
}

std::string SetReferenceStatement(const HostDictionary& request, const std::string& field) {
  auto value = [&](std::string_view key) { return SqlText(RequestText(request, key)); };
  std::string sql = "Update HRMS_Fields set RefFieldID='" + value("RefFieldID") + "', " + " RefShowFieldID='" +
                    value("RefShowFieldID");
  std::string business = RequestText(request, "RefBusinessTypeID");
  if (!IsBlank(business)) {
    sql += std::string("', ") + " FBusinessTypeID='" + SqlText(business) + "', ";
  } else {
    sql += std::string("', ") + " FBusinessTypeID=Null, ";
  }
  return sql + " FRefTableName='" + value("RefTableSQLName") + "', " + " FRefTableNameAS='" +
         value("RefTableSQLNameAS") + "', " + " FRefFieldName='" + value("RefFieldSQLName") + "', " +
         " FRefShowFieldName='" + value("RefShowFieldSQLName") + "', " + " FRefShowFieldName_CHT='" +
         value("RefShowFieldSQLName_CHT") + "', " + " FRefShowFieldName_EN='" + value("RefShowFieldSQLName_EN") +
         "', " + " FToteFieldName1='" + value("ToteFieldName1") + "', " + " FToteFieldName2='" +
         value("ToteFieldName2") + "', " + " FToteFieldName3='" + value("ToteFieldName3") + "' " + " where id ='" +
         SqlText(field) + "'";
}

std::string SetViewReferenceStatement(const HostDictionary& request, const std::string& field) {
  auto value = [&](std::string_view key) { return SqlText(RequestText(request, key)); };
  return std::string("Update HRMS_Fields set ") + " FRefViewFieldID='" + value("RefViewFieldID") + "', " +
         " FRefViewFieldName='" + value("RefViewFieldName") + "', " + " FRefViewName='" + value("ViewSQLName") +
         "', " + " FRefViewNameAS='" + value("ViewSQLNameAs") + "' " + " where ID='" + SqlText(field) + "' ";
}

}  // namespace

bool DictUpdate::SaveFieldRefSet(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto request = dictupdate::RequestOrEmpty(dict);
  const std::string field = RequestText(*request, "FieldID");
  CheckColumnEmpty(call.Connection(), *frame_, field,
                   "SELECT t.sys_table_name AS TName ,f.sys_field_name_ AS FName FROM HRMS_tables t INNER JOIN "
                   "HRMS_Fields f ON t.id=f.TableID WHERE f.ID='",
                   "数据库已经存在记录，不能修改其引用关系！");
  if (!IsBlank(field)) call.Execute(SetReferenceStatement(*request, field));
  std::string table =
      TableOfField(call.Connection(), std::string("SELECT a.ID, a.Name ,a.Name_CHT ,a.Name_EN ,a.sys_field_name_,a.TableID "), field);
  CallHrUserReportDataAutoEdit(sDsn, ReferenceNotice(table));
  call.SetComplete();
  return call.Return(false);
}

bool DictUpdate::DelFieldRefSet(const std::string& sDsn, const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  CheckColumnEmpty(call.Connection(), *frame_, strFieldID,
                   "SELECT t.sys_table_name AS TName,f.sys_field_name_ AS FName FROM HRMS_tables t INNER JOIN "
                   "HRMS_Fields f ON t.id=f.TableID WHERE f.ID='",
                   "数据库已经存在记录，不能取消其引用关系！");
  // The bridge is told before the reference goes, while reports can still see it.
  std::string table = TableOfField(
      call.Connection(), std::string("SELECT a.ID, a.Name ,a.Name_EN ,a.Name_CHT ,a.sys_field_name_,a.TableID ,RefShowFieldID "),
      strFieldID);
  CallHrUserReportDataAutoEdit(sDsn, ReferenceNotice(table));
  call.Execute(
      std::string("Update HRMS_Fields set RefFieldID=null,RefShowFieldID=null,FBusinessTypeID=null, ") +
      " FRefFieldName='',FRefShowFieldName='',FRefShowFieldName_CHT='',FRefShowFieldName_EN='', " +
      " FRefTableName='',FRefTableNameAS='',FToteFieldName1='',FToteFieldName2='', FToteFieldName3='' " +
      " where id ='" + SqlText(strFieldID) + "'");
  call.SetComplete();
  return call.Return(false);
}

bool DictUpdate::SaveFieldViewRef(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto request = dictupdate::RequestOrEmpty(dict);
  const std::string field = RequestText(*request, "RefFieldID");
  if (!IsBlank(field)) call.Execute(SetViewReferenceStatement(*request, field));
  call.SetComplete();
  return call.Return(false);
}

bool DictUpdate::DelFieldViewRef(const std::string& sDsn, const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  if (!IsBlank(strFieldID)) {
    call.Execute(std::string("Update HRMS_Fields set ") + " FRefViewFieldID=Null, " + " FRefViewFieldName='', " +
                        " FRefViewName='', " + " FRefViewNameAS='' " + " where ID='" + SqlText(strFieldID) + "' ");
  }
  call.SetComplete();
  return call.Return(false);
}

}  // namespace velmora
