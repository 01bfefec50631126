// The fixed options of a field (HRMS_Fields_InputOptions): adding and changing an option, whose
// value must stay unique within its field, and deleting one that no data row still holds.
#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/cls_guid.h"
#include "frame/statement_text.h"
#include "host/errors.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

using dictupdate::RequestText;
using frame::SqlText;


bool CountAboveZero(ado::Connection& connection, const std::string& sql) {
  auto rows = connection.Execute(sql);
  return rows->HasRow() && rows->Value("CNT").ToLong() > 0;
}

// The synchronization request of an option change, filled from the field's row when there is one.
std::shared_ptr<HostDictionary> OptionNotice(const std::shared_ptr<ado::Recordset>& field) {
  auto sync = HostDictionary::Create();
  if (field->HasRow()) {
    sync->SetValue("TableID", Variant(field->Text("TableID")));
    sync->SetValue("FieldName", Variant(field->Text("Name")));
    sync->SetValue("FieldName_EN", Variant(field->Text("Name_EN")));
    sync->SetValue("FieldName_CHT", Variant(field->Text("Name_CHT")));
    sync->SetValue("FieldSysName", Variant(field->Text("sys_field_name_")));
  }
  sync->SetValue("CallType", Variant(8));
  return sync;
}

std::string_view TableNameColumn(std::string_view language) {
  if (language == "CHT") return "TableName_Cht";
  if (language == "EN") return "TableName_En";
  return "TableName";
}

}  // namespace

bool DictUpdate::SaveUserDataEdit(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto request = dictupdate::RequestOrEmpty(dict);
  std::string option = SqlText(RequestText(*request, "ID"));
  std::string raw_value = RequestText(*request, "Value");
  std::string value = SqlText(raw_value);
  std::string text = SqlText(RequestText(*request, "Text"));
  std::string field = SqlText(RequestText(*request, "FieldID"));
  bool edit = request->GetValue("EditType", Variant(1)).ToLong() == 2;
  std::string duplicate = edit ? "SELECT COUNT(*) AS CNT FROM HRMS_Fields_InputOptions WHERE FieldValue='" + value +
                                     "' AND FieldID='" + field + "' AND ID<>'" + option + "'"
                               : "SELECT COUNT(*) AS CNT FROM HRMS_Fields_InputOptions WHERE FieldID='" + field +
                                     "' AND FieldValue='" + value + "'";
  std::string new_option = edit ? std::string() : frame::clsGuID::GenUUID();
  if (CountAboveZero(call.Connection(), duplicate)) {
    call.ReleaseConnection();
    throw host::GuardError("", frame_->Localize("发现相同的'字段值=") + raw_value +
                                   frame_->Localize("'已经存在,请重新输入!"));
  }
  if (edit) {
    call.Execute("Update HRMS_Fields_InputOptions set FieldValue='" + value + "'" + " ,Text_='" + text + "'" +
                        " where id ='" + option + "'" + " AND FieldID='" + field + "'");
  } else {
    call.Execute(std::string("INSERT INTO HRMS_Fields_InputOptions (ID, FieldID, FieldValue, Text_, Built_in) ") +
                        " Values('" + new_option + "','" + field + "','" + value + "','" + text + "',0  )");
  }
  auto row = call.Execute(std::string("SELECT a.ID, a.Name ,a.Name_CHT ,a.Name_EN ,a.sys_field_name_,a.TableID ") +
                                  " From HRMS_Fields a " + " Where a.id ='" + field + "'");
  CallHrUserReportDataAutoEdit(sDsn, OptionNotice(row));
  call.SetComplete();
  return call.Return(false);
}

bool DictUpdate::DelUserFieldData(const std::string& sDsn, const std::string& strID, const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  std::string option = SqlText(strID);
  auto row = call.Execute(
                 std::string("SELECT a.ID, a.Name ,a.Name_CHT ,a.Name_EN ,a.sys_field_name_,a.TableID,b.sys_table_name, ") +
                     " b.Name as TableName,b.Name_Cht as TableName_Cht,b.Name_En as TableName_En " +
                     " From HRMS_Fields a inner join HRMS_Tables b ON a.tableid=b.id " + " Where a.id ='" +
                     SqlText(strFieldID) + "'");
  if (row->HasRow()) {
    auto sync = OptionNotice(row);
    std::string table_name = row->Text(TableNameColumn(frame_->LanguageId()));
    bool in_use = CountAboveZero(call.Connection(), "SELECT COUNT(*) AS CNT FROM " + frame::SqlIdentifier(row->Text("sys_table_name")) +
                                                  " WHERE " + frame::SqlIdentifier(row->Text("sys_field_name_")) + "=(" +
                                                  "SELECT FieldValue FROM HRMS_Fields_InputOptions WHERE ID='" + option +
                                                  "')");
    if (in_use) {
      call.ReleaseConnection();
      throw host::GuardError("", frame_->Localize("在表") + table_name + frame_->Localize("中已经引用这个值，不能删除！"));
    }
    CallHrUserReportDataAutoEdit(sDsn, sync);
  }
  call.Execute("Delete From  HRMS_Fields_InputOptions " + std::string(" where id ='") + option + "'");
  call.SetComplete();
  return call.Return(false);
}

}  // namespace velmora
