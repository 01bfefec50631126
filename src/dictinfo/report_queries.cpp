// DictInfo: the reports that use a field, the tables of the custom report upgrade, whether the
// dictionary upgrades are due, and the lost columns of personnel tables.
#include <string>

#include "ado/recordset.h"
#include "dictinfo/method_frames.h"
#include "dictinfo/lost_column_query.h"
#include "dictinfo/rows.h"
#include "frame/statement_text.h"
#include "host/text_case.h"
#include "schema/next_suffix_number.h"
#include "velmora/dict_info.h"

namespace velmora {
namespace {

using frame::SqlText;

// The installed service pack against the version recorded under ("HRMS", `upgrade_key`):
// true when they differ, letter case ignored. A missing key reads as "".
bool UpgradeDue(frame::MethodCall& call, std::string_view upgrade_key) {
  std::string installed;
  std::string upgraded;
  auto pack = call.Execute("Select Fvalue From t_SystemProfile where FCategory='Base' and FKey='ServicePack' ");
  if (pack->HasRow()) installed = pack->Value("FVALUE").ToString();
  auto done = call.Execute("Select Fvalue From t_SystemProfile where FCategory='HRMS' and FKey='" +
                           std::string(upgrade_key) + "' ");
  if (done->HasRow()) upgraded = done->Value("FVALUE").ToString();
  return host::ToUpperAscii(installed) != host::ToUpperAscii(upgraded);
}

// One statement over all personnel tables, their lost-column selects joined by UNION ALL.
std::string LostColumnsStatement(ado::Recordset& tables) {
  std::string statement;
  for (bool first = true; tables.HasRow(); tables.MoveNext(), first = false) {
    if (!first) statement += "\r\nUNION ALL\r\n";
    statement += dictinfo::BuildLostColumnQuery(tables.Value("name").ToString());
  }
  return statement;
}

}  // namespace

// Votes SetComplete first; its handler votes SetAbort and raises.
constexpr frame::MethodFrame kGetReportListByFieldID{.attribute = dictinfo::kAttribute,
                                                     .entry_vote = host::Vote::kComplete,
                                                     .error_form = frame::ErrorForm::kHandler,
                                                     .source = "Velmora::GetReportListByFieldID"};

DictInfo::ResultSet DictInfo::GetReportListByFieldID(const std::string& sDsn, const Variant& sFieldID) {
  return frame::Guarded(*frame_, kGetReportListByFieldID, sDsn, [&](frame::MethodCall& call) -> ResultSet {
    const std::string field_id = sFieldID.IsNull() ? std::string() : sFieldID.ToString();
    return call.Execute(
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
  });
}

DictInfo::ResultSet DictInfo::GetUpdateReportList(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  return call.Return<ResultSet>(call.Execute(
      "SELECT tcm.CategoryID, tcm.TableID, tb.ID, tb.Name, tb.Name_CHT, tb.Name_EN  "
      " FROM HRMS_TableCategoryMembers tcm inner JOIN HRMS_Tables tb ON tb.ID = tcm.TableID "
      " inner join HRMS_TableCategories ta on tcm.Categoryid=ta.ID "
      " WHERE tb.IsView = 0 AND ta.IsUptCustomRpt=1 ORDER BY ta.CustomRptOrder "));
}

bool DictInfo::IsDictUpdateReport(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  return call.Return(UpgradeDue(call, "DictUptRptPack"));
}

bool DictInfo::IsDictUpdatePaItem(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  return call.Return(UpgradeDue(call, "DictUptPaItemPack"));
}

// Votes SetComplete after the work; its handler votes SetAbort and raises.
constexpr frame::MethodFrame kGetLostDataTable{.attribute = dictinfo::kAttribute,
                                               .error_form = frame::ErrorForm::kHandler,
                                               .source = "Velmora.DictInof::GetLostDataTable"};

DictInfo::Dictionary DictInfo::GetLostDataTable(const std::string& sDsn) {
  return frame::Guarded(*frame_, kGetLostDataTable, sDsn, [&](frame::MethodCall& call) {
    auto result = HostDictionary::Create();
    auto tables = call.Execute(
        "select dt.sys_table_name  as name from hrms_tables dt inner join "
        "hrms_tablecategorymembers m on dt.id=m.tableid and "
        "m.categoryid='{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}' and  dt.isview=0");
    result->SetValue("Table", Variant(std::static_pointer_cast<Object>(call.Execute(LostColumnsStatement(*tables)))));
    result->SetValue("MaxField", Variant(schema::NextSuffixNumber(call.Connection(), "name", call.Localize("字段"),
                                                                  "hrms_fields", false)));
    call.SetComplete();
    return result;
  });
}

}  // namespace velmora
