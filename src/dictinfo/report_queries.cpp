// DictInfo: the reports that use a field, the tables of the custom report upgrade, whether the
// dictionary upgrades are due, and the lost columns of personnel tables.
#include <string>

#include "ado/text_util.h"
#include "dictinfo/call_frame.h"
#include "dictinfo/lost_column_query.h"
#include "dictinfo/rows.h"
#include "frame/statement_text.h"
#include "host/errors.h"
#include "schema/next_suffix_number.h"
#include "velmora/dict_info.h"

namespace velmora {
namespace {

using dictinfo::QueryCall;
using frame::SqlText;

// The installed service pack against the version recorded under ("HRMS", `upgrade_key`):
// true when they differ, letter case ignored. A missing key reads as "".
bool UpgradeDue(QueryCall& call, std::string_view upgrade_key) {
  std::string installed;
  std::string upgraded;
  auto pack = call.Execute("Select Fvalue From t_SystemProfile where FCategory='Base' and FKey='ServicePack' ");
  if (dictinfo::HasRow(*pack)) installed = dictinfo::Text(*pack, "FVALUE");
  auto done = call.Execute("Select Fvalue From t_SystemProfile where FCategory='HRMS' and FKey='" +
                           std::string(upgrade_key) + "' ");
  if (dictinfo::HasRow(*done)) upgraded = dictinfo::Text(*done, "FVALUE");
  return ado::ToUpperAscii(installed) != ado::ToUpperAscii(upgraded);
}

// One statement over all personnel tables, their lost-column selects joined by UNION ALL.
std::string LostColumnsStatement(ado::Recordset& tables) {
  std::string statement;
  for (bool first = true; dictinfo::HasRow(tables); tables.MoveNext(), first = false) {
    if (!first) statement += "\r\nUNION ALL\r\n";
    statement += dictinfo::BuildLostColumnQuery(dictinfo::Text(tables, "name"));
  }
  return statement;
}

}  // namespace

DictInfo::ResultSet DictInfo::GetReportListByFieldID(const std::string& sDsn, const Variant& sFieldID) {
  frame::MethodScope scope(dictinfo::kAttribute);
  try {
    scope.SetComplete();
    frame_->InitializeCall(sDsn);
    auto connection = frame_->OpenConnection();
    const std::string field_id = sFieldID.IsNull() ? std::string() : sFieldID.ToString();
    ResultSet reports = dictinfo::Run(
        *connection,
        "SELECT r.Name AS Name, r.Comment AS Comment, "
        "r.Comment_CHT AS Comment_CHT,r.Comment_EN AS Comment_EN,f.Status AS Status, "
        "f.FieldID AS FieldID, r.Name AS ReportID "
        "FROM "
        "PUB_Report"
        " r INNER JOIN PUB_ReportTableMembers rt ON "
        "r.Name=rt.ReportName INNER JOIN HRMS_Fields fs ON fs.TableID=rt.TableID "
        "LEFT OUTER JOIN "
        "PUB_ReportFieldMembers f ON "
        "r.Name = f.ReportName AND f.FieldID=fs.ID "
        "WHERE fs.ID='" +
            SqlText(field_id) +
            "' "
            "ORDER BY f.FieldID,r.Name");
    return scope.Return(reports);
  } catch (...) {
    const ComError caught = host::CaughtError(std::current_exception());
    scope.SetAbort();
    throw host::HandlerError(caught, "Velmora::GetReportListByFieldID");
  }
}

DictInfo::ResultSet DictInfo::GetUpdateReportList(const std::string& sDsn) {
  QueryCall call(*frame_, sDsn);
  return call.Return<ResultSet>(call.Execute(
      "SELECT tcm.CategoryID, tcm.TableID, tb.ID, tb.Name, tb.Name_CHT, tb.Name_EN  "
      " FROM HRMS_TableCategoryMembers tcm inner JOIN HRMS_Tables tb ON tb.ID = tcm.TableID "
      " inner join HRMS_TableCategories ta on tcm.Categoryid=ta.ID "
      " WHERE tb.IsView = 0 AND ta.IsUptCustomRpt=1 ORDER BY ta.CustomRptOrder "));
}

bool DictInfo::IsDictUpdateReport(const std::string& sDsn) {
  QueryCall call(*frame_, sDsn);
  return call.Return(UpgradeDue(call, "DictUptRptPack"));
}

bool DictInfo::IsDictUpdatePaItem(const std::string& sDsn) {
  QueryCall call(*frame_, sDsn);
  return call.Return(UpgradeDue(call, "DictUptPaItemPack"));
}

DictInfo::Dictionary DictInfo::GetLostDataTable(const std::string& sDsn) {
  frame::MethodScope scope(dictinfo::kAttribute);
  try {
    frame_->InitializeCall(sDsn);
    auto connection = frame_->OpenConnection();
    auto result = HostDictionary::Create();
    auto tables = dictinfo::Run(*connection,
                                "select dt.sys_table_name  as name from hrms_tables dt inner join "
                                "hrms_tablecategorymembers m on dt.id=m.tableid and "
                                "m.categoryid='{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}' and  dt.isview=0");
    result->SetValue("Table", Variant(std::static_pointer_cast<Object>(
                                  dictinfo::Run(*connection, LostColumnsStatement(*tables)))));
    result->SetValue("MaxField", Variant(schema::NextSuffixNumber(*connection, "name", frame_->Localize("字段"),
                                                          "hrms_fields", false)));
    scope.SetComplete();
    return scope.Return(result);
  } catch (...) {
    const ComError caught = host::CaughtError(std::current_exception());
    scope.SetAbort();
    throw host::HandlerError(caught, "Velmora.DictInof::GetLostDataTable");
  }
}

}  // namespace velmora
