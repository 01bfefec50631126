// The operator stamp of metadata rows, and the two identities it writes: the server's time and
// the operator's HR user. Also the lookup of a table category by its name.
#include <ctime>

#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/statement_text.h"
#include "host/dispatch.h"
#include "schema/well_known_ids.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

using dictupdate::IsBlank;
using dictupdate::RequestText;

// The stamp text of a point in time: "yyyy-mm-dd hh:mm:ss" and one trailing blank.
std::string StampTime(const Date& date) { return date.ToString() + " "; }

Date LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return Date::FromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                         parts.tm_sec);
}

std::string StampStatement(const HostDictionary& request, const std::string& table, const std::string& operator_id,
                           const std::string& time) {
  return "Update " + frame::SqlName(table) + " set " + " FOperator='" + frame::SqlText(operator_id) +
         "', " + " FOperateTime='" + frame::SqlText(time) + "', " + " FOperatorIP='" +
         frame::SqlText(RequestText(request, "OperatorIP")) + "', " + " FOperatorHost='" +
         frame::SqlText(RequestText(request, "OperatorHost")) + "' " + " where " +
         frame::SqlName(RequestText(request, "TableKey")) + "='" +
         frame::SqlText(RequestText(request, "TableKeyValue")) + "' ";
}

std::string_view CategoryNameStatement(std::string_view language) {
  if (language == "CHT") return "SELECT ID FROM HRMS_TableCategories WHERE Name_CHT='";
  if (language == "EN") return "SELECT ID FROM HRMS_TableCategories WHERE Name_EN='";
  return "SELECT ID FROM HRMS_TableCategories WHERE Name='";
}

}  // namespace

bool DictUpdate::SaveDataOperatorLog(const std::string& sDsn, const Dictionary& DictInfo) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto request = dictupdate::RequestOrEmpty(DictInfo);
  std::string table = RequestText(*request, "TableName");
  if (!IsBlank(table)) {
    std::string time = GetSQLSystemDate(sDsn);
    std::string operator_id = GetHRUserAcctID(sDsn);
    call.Execute(StampStatement(*request, table, operator_id, time));
  }
  call.SetComplete();
  return call.Return(true);
}

std::string DictUpdate::GetSQLSystemDate(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictupdate::kLookup, sDsn);
  std::string result = StampTime(LocalNow());
  auto rows = call.Execute("select top 1 getdate() as FsysDate from HRMS_Tables ");
  if (rows->HasRow()) result = StampTime(rows->Value("FsysDate").ToDate());
  rows.reset();
  return call.Return(result);
}

std::string DictUpdate::GetHRUserAcctID(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictupdate::kLookup, sDsn);
  auto security = call.Activity().CreateInstance(dictupdate::kSecurityProgId);
  int32_t user = CallByName(security, "GetCurrentUserID", InvokeKind::kMethod,
                            {Variant(frame_->Parse()->PropsString())})
                     .ToLong();
  auto rows = call.Execute(
      std::string("Select hrms_users.ID UserID,hrms_users.Account, hm_employees.Em_ID,hm_employees.Name ") +
                       " From t_user inner join hrms_users on t_user.FUserID = hrms_users.FUserID " +
                       " inner join hm_employees on hrms_users.FEmpID = hm_employees.Em_ID " +
                       " Where t_user.FUserID=" + std::to_string(user));
  std::string result;
  if (rows->HasRow()) result = rows->Text("UserID");
  if (IsBlank(result)) result = std::string(schema::id::kFallbackHrUser);
  return call.Return(result);
}

std::string DictUpdate::GetTableCategoryIDByName(const ConnectionArg& connection, const std::string& name) {
  auto open = dictupdate::ConnectionFrom(*frame_, connection);
  auto rows = open->Execute(std::string(CategoryNameStatement(frame_->LanguageId())) +
                                         frame::SqlText(name) + "'");
  if (!rows->HasRow()) {
    throw ComError(kErrInvalidProcedureCall, "", frame_->Localize("表类别中不存在Class='") + name + "'");
  }
  return rows->Value("ID").ToString();
}

}  // namespace velmora
