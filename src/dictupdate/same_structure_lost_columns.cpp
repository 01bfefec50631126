// Adopting a lost column: a physical column of a table that no dictionary field describes gets
// its field row, the personnel self-service and detail report memberships, and, for personnel
// tables, the report bridge's notice. The method answers with a message instead of raising.
#include <exception>

#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/cls_guid.h"
#include "frame/statement_text.h"
#include "host/dispatch.h"
#include "host/errors.h"
#include "host/text_case.h"
#include "schema/data_types.h"
#include "schema/well_known_ids.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"
#include "velmora/registry.h"

namespace velmora {
namespace {

using frame::SqlText;

// The entry of a lost-column request that the call handles: the one numbered "Count".
struct LostColumn {
  std::string table_id;
  std::string column;
  std::string name;
  std::string type;  // database type name
  int32_t length = 0;
  int32_t scale = 0;
};

int32_t WholeNumber(const HostDictionary& request, const std::string& key) {
  Variant value = request.Value(key);
  dictupdate::NumberFromRequest(value, key);
  return value.ToLong();
}

std::string GetSqlTypeName(std::string_view name) { return std::string(schema::TypeNameOfDisplayName(name)); }

LostColumn ReadLostColumn(const HostDictionary& request) {
  std::string n = std::to_string(request.Value("Count").ToLong());
  LostColumn lost;
  auto text = [&](const std::string& key) { return dictupdate::CheckedRequestText(request.Value(key).ToString(), key); };
  lost.column = text("SysFieldName" + n);
  lost.name = text("FieldName" + n);
  lost.type = GetSqlTypeName(text("DataType" + n));
  lost.length = WholeNumber(request, "Length" + n);
  lost.scale = WholeNumber(request, "Scale" + n);
  lost.table_id = text("TableID" + n);
  return lost;
}

bool FieldNameExistsInTable(ado::Connection& connection, const std::string& table_id, const std::string& name) {
  auto rows = connection.Execute("SELECT COUNT(*) AS CNT FROM hrms_fields where tableid='" + SqlText(table_id) +
                                  "' AND name='" + SqlText(name) + "'");
  return rows->HasRow() && rows->Value("CNT").ToLong() > 0;
}

// Whether the table's physical table has the column and no field of the table describes it
// yet, so that the adopted field can only ever describe a real, undescribed column.
bool ColumnIsUndescribed(ado::Connection& connection, const std::string& table_id, const std::string& column) {
  std::string table = SqlText(table_id);
  auto rows = connection.Execute(
                  std::string("SELECT COUNT(*) AS CNT FROM syscolumns c INNER JOIN sysobjects o ON c.id=o.id ") +
                      " INNER JOIN HRMS_Tables t ON o.name=t.sys_table_name " + " WHERE t.ID='" + table +
                      "' AND c.name='" + SqlText(column) + "' AND NOT EXISTS(SELECT 1 FROM HRMS_Fields f " +
                      " WHERE f.TableID='" + table + "' AND f.sys_field_name_=c.name)");
  return rows->HasRow() && rows->Value("CNT").ToLong() > 0;
}

// Writes the field row and, unless it holds unique identifiers, its memberships. "" on success,
// else the database's description (statements that ran before stay for the caller's vote).
std::string InsertAdoptedField(ado::Connection& connection, const LostColumn& lost) {
  try {
    std::string id = frame::clsGuID::GenUUID();
    std::string name = SqlText(lost.name);
    connection.Execute(
        std::string("INSERT HRMS_Fields(ID,Name,sys_field_name_,datatype,datalength,FWeisu,tableid,Remark,Built_in,Sequence_,islocked,ImpPaDisPlay) ") +
        "VALUES('" + id + "','" + name + "','" + SqlText(lost.column) + "','" + SqlText(lost.type) + "'," +
        std::to_string(lost.length) + "," + std::to_string(lost.scale) + ",'" + SqlText(lost.table_id) + "','" +
        name + "',0,-1,0,0)");
    if (host::ToLowerAscii(lost.type) == "uniqueidentifier") return "";
    for (std::string_view category : {schema::id::kPersonalViewFields, schema::id::kPersonalMaintenanceFields}) {
      connection.Execute("INSERT HRMS_FieldCategoryMembers(FieldID,CategoryID) VALUES('" + id + "','" +
                         std::string(category) + "')");
    }
    for (std::string_view status : {"1", "2", "4"}) {
      connection.Execute("INSERT PUB_ReportFieldMembers(FieldID,ReportName,Status) VALUES('" + id +
                         "','CustomEmpDetailInfo'," + std::string(status) + ")");
    }
  } catch (...) {
    return host::CaughtError(std::current_exception()).Description();
  }
  return "";
}

// Tells the report bridge about the adopted field when its table is a personnel table.
void NotifyBridge(ado::Connection& connection, const LostColumn& lost) {
  auto bridge = CreateObject(dictupdate::kBridgeProgId);
  auto rows = connection.Execute("select * from hrms_tablecategorymembers where (categoryid='" +
                                  std::string(schema::id::kPersonnelCategory) + "' and tableid='" +
                                  SqlText(lost.table_id) + "')");
  if (!rows->HasRow()) return;
  for (std::string_view code : {"zh-CHS", "zh-CHT", "en"}) {
    CallByName(bridge, "UpdateNewField", InvokeKind::kMethod,
               {code, connection.ConnectionString(), lost.table_id, lost.name, lost.column, lost.type,
                schema::id::kPersonnelCategory, "", ""});
  }
}

// The adoption after the request was read: the message of a refusal or of a failed insert, or
// "" when the field was adopted. Votes as its result says; a refusal casts no vote.
std::string Adopt(ado::Connection& connection, const frame::PublicObject& frame, frame::MethodCall& call,
                  const LostColumn& lost) {
  if (FieldNameExistsInTable(connection, lost.table_id, lost.name)) {
    return frame.Localize("相同字段名称在数据字典中已经存在");
  }
  if (!ColumnIsUndescribed(connection, lost.table_id, lost.column)) {
    return frame.Localize("数据表中没有这个尚未登记的字段：") + lost.column;
  }
  std::string result = InsertAdoptedField(connection, lost);
  if (result.empty()) NotifyBridge(connection, lost);
  if (dictupdate::IsBlank(result)) {
    call.SetComplete();
  } else {
    call.SetAbort();
  }
  return result;
}

}  // namespace

// Votes by its result (SetComplete when the field was adopted, SetAbort otherwise). Its handler
// votes SetAbort and answers with the synchronization's advice and the cause instead of raising.
constexpr frame::MethodFrame kSaveLostDataTable{
    .attribute = dictupdate::kAttribute,
    .error_form = frame::ErrorForm::kHandler,
    .lead = dictupdate::kSyncAdvice};

std::string DictUpdate::SaveLostDataTable(const std::string& sDsn, const Dictionary& oDict) {
  frame::MethodCall call(*frame_, kSaveLostDataTable);
  std::string result;
  try {
    call.Open(sDsn);
    result = Adopt(call.Connection(), *frame_, call, ReadLostColumn(*dictupdate::RequestOrEmpty(oDict)));
  } catch (...) {
    result = call.Handled(std::current_exception()).Description();
  }
  return call.Return(result);
}

}  // namespace velmora
