// Deleting a table: refused while a scheme item refers to it; otherwise the report bridge is told
// first, then every row that belongs to the table or its fields goes, the dictionary row last,
// and the physical table is dropped in the same transaction. Rows of other tables' fields are
// never changed.
#include <string>
#include <vector>

#include "ado/text_util.h"
#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/statement_text.h"
#include "host/errors.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {


constexpr std::string_view kSource = "Velmora.DictUpdate::DeleteTableInfo";

bool ReferredToBySchemes(ado::Connection& connection, const std::string& table) {
  auto rows = connection.Execute("SELECT COUNT(*) AS CNT FROM PUB_SchemaRefData WHERE TableSysName=" +
                                  std::string("(SELECT sys_table_name FROM HRMS_Tables WHERE ID='") + table + "')");
  return rows->HasRow() && rows->Value("CNT").ToLong() > 0;
}

std::string PhysicalName(ado::Connection& connection, const std::string& table) {
  auto rows = connection.Execute(std::string("SELECT a.ID, a.Name, a.sys_table_name ") + " FROM HRMS_Tables a " +
                                  " Where a.ID='" + table + "'");
  if (!rows->HasRow()) return {};
  return std::string(ado::TrimSpace(rows->Text("sys_table_name")));
}

// The fields of the table, as a subquery.
std::string FieldsOf(const std::string& table) {
  return " Select id from HRMS_Fields Where TableId='" + table + "' ";
}

// Every row that belongs to the table or to one of its fields, in an order that no reference
// outlives what it refers to. `table` stands between quotes as it is.
std::vector<std::string> DeletionStatements(const std::string& table) {
  return {
      "Update HRMS_Tables Set PrimaryKeyID=Null " + std::string(" Where ID='") + table + "'",
      "Delete from HRMS_FieldCategoryMembers Where FieldID in ( " + FieldsOf(table) + ") ",
      "DELETE FROM PUB_ReportFieldMembers WHERE  FieldID in ( " + FieldsOf(table) + ") ",
      "DELETE FROM PUB_ReportTableMembers WHERE TableID='" + table + "'",
      // The fixed options of its fields. Fields of other tables that refer to its fields keep
      // their references: they are not this table's to change.
      "Delete from HRMS_Fields_InputOptions Where FieldID in (" + FieldsOf(table) + ")",
      "Delete from HRMS_Fields Where TableId='" + table + "'  ",
      "Delete from HRMS_TableCategoryMembers Where TableId='" + table + "'  ",
      "Delete from HRMS_WebReportTableXml Where FTableId='" + table + "'  ",
      // Its record order, and its same-structure pairs: a table left without any pair is no
      // longer marked as having one.
      "Delete from HRMS_TableRecordSequence Where TableID='" + table + "'",
      "Update HRMS_Tables Set FIsSameStruct=0 Where ID in (Select FTableID from HRMS_SameStructTables Where "
      "FStrucTableID='" + table + "') AND ID not in (Select FTableID from HRMS_SameStructTables Where FStrucTableID<>'" +
          table + "')",
      "Delete from HRMS_SameStructTables Where FTableID='" + table + "' OR FStrucTableID='" + table + "'",
      "Delete from HRMS_Tables Where ID='" + table + "'  ",
  };
}

}  // namespace

bool DictUpdate::DeleteTableInfo(const std::string& sDsn, const std::string& strTableID, const std::string& strKey) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  std::string table = frame::SqlText(strTableID);
  if (ReferredToBySchemes(call.Connection(), table)) {
    throw host::GuardError(std::string(kSource),
                           frame_->Localize("本表已经被表PUB_SchemaRefData引用，不能删除！"));
  }
  auto sync = HostDictionary::Create();
  sync->SetValue("TableID", Variant(strTableID));
  sync->SetValue("TableCategoryId", Variant(GetTableCategoryIDByName(dictupdate::ConnectionValue(call.SharedConnection()), strKey)));
  sync->SetValue("CallType", Variant(3));
  CallHrUserReportDataAutoEdit(sDsn, sync);
  std::string physical = PhysicalName(call.Connection(), table);
  for (const std::string& sql : DeletionStatements(table)) call.Execute(sql);
  if (!physical.empty()) call.Execute("Drop Table " + frame::SqlName(physical));
  call.SetComplete();
  return call.Return(false);
}

}  // namespace velmora
