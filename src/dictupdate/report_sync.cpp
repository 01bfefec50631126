// Keeping the host's custom reports in step with the dictionary: the synchronization request
// that every maintenance method sends, and the public methods that talk to the report bridge.
#include <array>
#include <exception>
#include <optional>
#include <utility>

#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/localize_message.h"
#include "frame/statement_text.h"
#include "host/dispatch.h"
#include "host/errors.h"
#include "schema/categories.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"
#include "velmora/registry.h"

namespace velmora {
namespace {

using dictupdate::IsBlank;
using dictupdate::RequestText;

// The three bridge language codes, in send order. Operations that touch every language (new table,
// table or field removal, creation from an existing table, upgrade) go out once per code with
// otherwise equal arguments.
constexpr std::array<std::string_view, 3> kBridgeLanguages{"zh-CHS", "zh-CHT", "en"};

// Error source shared by the frames of CallHrUserReportDataAutoEdit and SetSecondUserReport.
constexpr std::string_view kSyncSource = "Velmora.DictUpdate.CallHrUserReportDataAutoEdit";
// Error source shared by the frames of UpdateReport and SaveFieldReportList.
constexpr std::string_view kUpdateReportSource = "Velmora.DictUpdate.UpdateReport";

// The report bridge, created anew for each method call that needs it.
class Bridge {
 public:
  // Each Bridge makes its own object, so all operations of one method call go to the same
  // instance, and separate calls never share one.
  Bridge() : object_(CreateObject(dictupdate::kBridgeProgId)) {}
  Variant Call(std::string_view operation, host::Args args) {
    // The call is late-bound by name, so the bridge's return value comes back as an untyped
    // Variant for the caller to convert.
    return CallByName(object_, operation, InvokeKind::kMethod, args);
  }

 private:
  std::shared_ptr<Object> object_;
};

// The name suffix ("", "_CHT", "_EN") and bridge code of a language id whose name the
// synchronization sends once; nothing for any other language id.
std::optional<std::pair<std::string_view, std::string_view>> CallLanguage(std::string_view language) {
  // The suffix picks the request key that holds the name in this language. For example, "CHT"
  // reads "TableName_CHT" or "FieldName_CHT" and sends it with "zh-CHT". The comparison is exact,
  // so any other spelling gets nothing.
  if (language == "CHS") return std::pair{std::string_view(""), std::string_view("zh-CHS")};
  if (language == "CHT") return std::pair{std::string_view("_CHT"), std::string_view("zh-CHT")};
  if (language == "EN") return std::pair{std::string_view("_EN"), std::string_view("en")};
  return std::nullopt;
}

// Sends the operations of `call_type` after the report list was read.
void SendOperations(Bridge& bridge, const HostDictionary& request, int32_t call_type, std::string_view language,
              const std::string& connect, const std::string& table, const std::string& list) {
  // The category is read once and goes with every operation sent below.
  std::string category = RequestText(request, "TableCategoryId");
  // Types 1, 4 and 9 send UpdateNewTable, 3 sends RemoveTable and 6 sends RemoveField, each in all
  // three languages. Types 2 (table rename) and 5 (field change) send only the caller's language.
  // That is because only one name, the one under the caller's suffix, is read from the request.
  switch (call_type) {
    case 1:
    case 4:
    case 9:
      for (auto code : kBridgeLanguages) bridge.Call("UpdateNewTable", {code, connect, table, category, list});
      return;
    case 2:
      // A language id outside CHS, CHT and EN sends no rename at all, although the report list was
      // already fetched.
      if (auto named = CallLanguage(language)) {
        std::string name = RequestText(request, "TableName" + std::string(named->first));
        bridge.Call("UpdateTableName", {named->second, connect, table, name, category, list});
      }
      return;
    case 3:
      for (auto code : kBridgeLanguages) bridge.Call("RemoveTable", {code, connect, table, category, list});
      return;
    case 5:
      if (auto named = CallLanguage(language)) {
        std::string name = RequestText(request, "FieldName" + std::string(named->first));
        // UpdateField gets the field's system name and data type after the localized name.
        // Category and list come last, as in every other operation.
        bridge.Call("UpdateField", {named->second, connect, table, name, RequestText(request, "FieldSysName"),
                                    RequestText(request, "FieldDataType"), category, list});
      }
      return;
    case 6:
      for (auto code : kBridgeLanguages) {
        bridge.Call("RemoveField", {code, connect, table, RequestText(request, "FieldSysName"), category, list});
      }
      return;
    // Type 7, and the 0 that stands for a missing CallType, send nothing.
    default:
      return;
  }
}

// Lead of the confirmation question: table types 2, 3 and 9 name a table, field types 5, 6 and 7
// name a field. Any other type gets "", which stops ChkHrUserReportData from building a question.
std::string ChkMessageFirstPiece(int32_t call_type) {
  switch (call_type) {
    case 2:
    case 3:
    case 9: return "该表已被自定义报表[";
    case 5:
    case 6:
    case 7: return "该字段已被自定义报表[";
    default: return "";
  }
}

// Ending of the question, matched to the operation: 2 and 5 ask about modifying, 3 and 6 about
// deleting, 7 about referencing or cancelling, and 9 about re-creating.
std::string ChkMessageSecondPiece(int32_t call_type) {
  switch (call_type) {
    case 2:
    case 5: return "]引用，是否要继续进行修改？";
    case 3:
    case 6: return "]引用，是否要继续进行删除？";
    case 7: return "]引用，是否要继续进行引用或取消？";
    case 9: return "]引用，是否要继续进行重新创建？";
    default: return "";
  }
}

}  // namespace

// No vote; its handler raises number 5 with the synchronization's advice before the cause.
constexpr frame::MethodFrame kCallHrUserReportDataAutoEdit{.attribute = dictupdate::kAttribute,
                                                           .opens_connection = false,
                                                           .error_form = frame::ErrorForm::kHandler,
                                                           .source = kSyncSource,
                                                           .lead = dictupdate::kSyncAdvice,
                                                           .handler_vote = host::Vote::kNone};

// The frame opens no database connection: the bridge gets the connection string parsed from sDsn
// instead. The report list is always read before any operation is sent, and SendOperations passes
// it on with each of them.
bool DictUpdate::CallHrUserReportDataAutoEdit(const std::string& sDsn, const Dictionary& dict) {
  return frame::Guarded(*frame_, kCallHrUserReportDataAutoEdit, sDsn, [&](frame::MethodCall& call) {
    std::string_view language = call.Language();
    std::string code(frame::BridgeLanguage(language));
    std::string connect = frame_->Parse()->ConStr();
    // A null dictionary is read as an empty one, so a missing request ends at the blank-table
    // check.
    auto request = dictupdate::RequestOrEmpty(dict);
    std::string table = RequestText(*request, "TableID");
    // A missing CallType reads as 0, which sends no operation.
    int32_t call_type = request->GetValue("CallType", Variant(0)).ToLong();
    // A blank or whitespace-only TableID ends the call before any bridge object is created.
    if (IsBlank(table)) return true;
    Bridge bridge;
    std::string list = bridge.Call("GetRefAndIssuedReport", {code, connect, table}).ToString();
    SendOperations(bridge, *request, call_type, language, connect, table, list);
    return true;
  });
}

// The connection argument may be an open connection or a DSN string. The result is the ID of a
// main-category table category the table belongs to, or "" when there is none.
std::string DictUpdate::GetTableCategoryIDByTable(const std::string& strTableID, const ConnectionArg& connection) {
  auto open = dictupdate::ConnectionFrom(*frame_, connection);
  auto rows = open->Execute(
      std::string("SELECT c.ID ") + " FROM HRMS_Tables a INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID " +
                 " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID " + " Where a.id='" +
                 frame::SqlText(strTableID) + "' AND c.name IN(" + schema::QuotedNameList(schema::kMainTableCategories) +
                 ")");
  // If the table is in several main categories, only the first row returned is used.
  return rows->HasRow() ? rows->Value("ID").ToString() : std::string();
}

// SetComplete first; the handler covers the work after the connection is open and raises
// number 5 with its advice before the cause.
constexpr frame::MethodFrame kChkHrUserReportData{.attribute = dictupdate::kAttribute,
                                                  .entry_vote = host::Vote::kComplete,
                                                  .error_form = frame::ErrorForm::kHandler,
                                                  .source = "Velmora.DictUpdate.ChkHrUserReportData",
                                                  .lead = "检测自定义报表时发生错误!",
                                                  .handler_vote = host::Vote::kNone};

// Language and connection string are read before Guard, outside the handler's coverage. The result
// dictionary gets its keys only inside the guarded work.
DictUpdate::Dictionary DictUpdate::ChkHrUserReportData(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, kChkHrUserReportData, sDsn);
  std::string code(frame::BridgeLanguage(call.Language()));
  std::string connect = frame_->Parse()->ConStr();
  auto result = HostDictionary::Create();
  call.Guard([&] {
    auto request = dictupdate::RequestOrEmpty(dict);
    std::string table = RequestText(*request, "TableID");
    std::string field = RequestText(*request, "FieldID");
    int32_t call_type = request->GetValue("CallType", Variant(0)).ToLong();
    // With only a FieldID, the field's own TableID is looked up. The connection is released
    // straight after, because the rest of the work goes through the bridge.
    if (IsBlank(table) && !IsBlank(field)) {
      auto rows = call.Execute(std::string("SELECT a.ID, a.Name ,a.sys_field_name_,a.TableID ") + " From HRMS_Fields a " +
                               " Where a.id ='" + frame::SqlText(field) + "'");
      // An unknown field leaves the table blank, so the result goes back with no keys at all.
      if (rows->HasRow()) table = rows->Value("TableID").ToString();
      call.ReleaseConnection();
    }
    if (IsBlank(table)) return;
    Bridge bridge;
    std::string list = bridge.Call("GetRefAndIssuedReport", {code, connect, table}).ToString();
    // strErr carries the bridge's list unchanged. strMsg is set to "" first so that it exists even
    // when no question is built.
    result->SetValue("strErr", Variant(list));
    result->SetValue("strMsg", Variant(""));
    std::string first = ChkMessageFirstPiece(call_type);
    // A question is built only when some report is listed and the type has a lead. For example,
    // type 3 with list "R1" gives the localized table lead, then "R1", then the localized delete
    // ending.
    if (!list.empty() && !first.empty()) {
      result->SetValue("strMsg", Variant(call.Localize(first) + list + call.Localize(ChkMessageSecondPiece(call_type))));
    }
  });
  return call.Return(result);
}

// Builds a type-9 synchronization request from TableID and the category found by name from Key,
// using this call's shared connection. CallHrUserReportDataAutoEdit then sends UpdateNewTable in
// every language. The result is false in every case.
bool DictUpdate::CreateUserReportReSet(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto request = dictupdate::RequestOrEmpty(dict);
  auto sync = HostDictionary::Create();
  sync->SetValue("TableID", Variant(RequestText(*request, "TableID")));
  sync->SetValue("TableCategoryId",
                 Variant(GetTableCategoryIDByName(dictupdate::ConnectionValue(call.SharedConnection()),
                                                  RequestText(*request, "Key"))));
  sync->SetValue("CallType", Variant(9));
  // The synchronization's return value is not used.
  CallHrUserReportDataAutoEdit(sDsn, sync);
  call.SetComplete();
  return call.Return(false);
}

// SetAbort first, SetComplete after the bridge's work; the handler raises number 5 with its
// advice before the cause, leaving the votes as they stand.
constexpr frame::MethodFrame kSetSecondUserReport{.attribute = dictupdate::kAttribute,
                                                  .entry_vote = host::Vote::kAbort,
                                                  .error_form = frame::ErrorForm::kHandler,
                                                  .source = kSyncSource,
                                                  .lead = "自动同步二次开发平台时发生错误!",
                                                  .handler_vote = host::Vote::kNone};

// The category is looked up by name from Key. Each language's CreateExistTableToBase gets all
// three table names, not only its own.
bool DictUpdate::SetSecondUserReport(const std::string& sDsn, const Dictionary& dict) {
  frame::Guarded(*frame_, kSetSecondUserReport, sDsn, [&](frame::MethodCall& call) {
    std::string connect = frame_->Parse()->ConStr();
    auto request = dictupdate::RequestOrEmpty(dict);
    std::string category =
        GetTableCategoryIDByName(dictupdate::ConnectionValue(call.SharedConnection()), RequestText(*request, "Key"));
    Bridge bridge;
    for (auto code : kBridgeLanguages) {
      bridge.Call("CreateExistTableToBase",
                  {code, connect, category, RequestText(*request, "TableID"), RequestText(*request, "SysTableName"),
                   RequestText(*request, "TableName"), RequestText(*request, "TableName_CHT"),
                   RequestText(*request, "TableName_EN")});
    }
    // SetComplete is reached only after all three languages succeed, so an error leaves the
    // entry's SetAbort in place.
    call.SetComplete();
  });
  // False is returned whatever the bridge did.
  return false;
}

// SetAbort first, SetComplete after the bridge's upgrade; no connection; the handler raises the
// caught number with the method's source.
constexpr frame::MethodFrame kUpdateReport{.attribute = dictupdate::kAttribute,
                                           .entry_vote = host::Vote::kAbort,
                                           .opens_connection = false,
                                           .error_form = frame::ErrorForm::kHandler,
                                           .source = kUpdateReportSource,
                                           .keep_number = true,
                                           .handler_vote = host::Vote::kNone};

void DictUpdate::UpdateReport(const std::string& sDsn) {
  frame::Guarded(*frame_, kUpdateReport, sDsn, [&](frame::MethodCall& call) {
    std::string connect = frame_->Parse()->ConStr();
    Bridge bridge;
    // Upgrade takes the connection string before the language code, unlike the other operations,
    // and its last argument is sent as a 16-bit Integer.
    for (auto code : kBridgeLanguages) bridge.Call("Upgrade", {connect, code, Variant(int16_t{1})});
    call.SetComplete();
  });
}

constexpr frame::MethodFrame kUpdateOneTableReport{.attribute = dictupdate::kAttribute,
                                                   .entry_vote = host::Vote::kAbort,
                                                   .opens_connection = false,
                                                   .error_form = frame::ErrorForm::kHandler,
                                                   .source = "Velmora.DictUpdate.UpdateOneTableReport",
                                                   .keep_number = true,
                                                   .handler_vote = host::Vote::kNone};

// The report list is fetched once, in the caller's language, and that same list goes with
// UpdateNewTable in all three languages. The result is true whenever the method returns.
bool DictUpdate::UpdateOneTableReport(const std::string& sDsn, const std::string& strTableID,
                                      const std::string& strTableCategoryId) {
  frame::Guarded(*frame_, kUpdateOneTableReport, sDsn, [&](frame::MethodCall& call) {
    std::string connect = frame_->Parse()->ConStr();
    Bridge bridge;
    std::string code(frame::BridgeLanguage(call.Language()));
    std::string list = bridge.Call("GetRefAndIssuedReport", {code, connect, strTableID}).ToString();
    for (auto each : kBridgeLanguages) {
      bridge.Call("UpdateNewTable", {each, connect, strTableID, strTableCategoryId, list});
    }
    call.SetComplete();
  });
  return true;
}

// SetComplete after the work; the handler votes SetAbort and raises the caught number.
constexpr frame::MethodFrame kSaveFieldReportList{.attribute = dictupdate::kAttribute,
                                                  .error_form = frame::ErrorForm::kHandler,
                                                  .source = kUpdateReportSource,
                                                  .keep_number = true};

// Replaces a field's report memberships: all its rows are deleted, then rows are inserted from
// ReportID1 to ReportID<Step>. For example, with Step 2, ReportID1Dispaly and ReportID1Sort true
// and no flags for report 2, this inserts report 1 twice, with status 1 and with status 4, and
// report 2 not at all.
void DictUpdate::SaveFieldReportList(const std::string& sDsn, const Dictionary& dict) {
  frame::Guarded(*frame_, kSaveFieldReportList, sDsn, [&](frame::MethodCall& call) {
    auto request = dictupdate::RequestOrEmpty(dict);
    std::string field = frame::SqlText(RequestText(*request, "FieldID"));
    call.Connection().Execute("delete from pub_reportfieldmembers WHERE FieldID='" + field + "'");
    // A missing Step reads as 0, so the call only deletes.
    int32_t steps = request->GetValue("Step", Variant(0)).ToLong();
    constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kUses{
        {{"Dispaly", "1"}, {"Condition", "2"}, {"Sort", "4"}}};
    for (int32_t i = 1; i <= steps; ++i) {
      std::string key = "ReportID" + std::to_string(i);
      std::string report = frame::SqlText(RequestText(*request, key));
      for (const auto& [suffix, status] : kUses) {
        // A missing flag reads as False, so that use is skipped.
        if (!request->GetValue(key + std::string(suffix), Variant(false)).ToBool()) continue;
        call.Connection().Execute("INSERT PUB_ReportFieldMembers(FieldID,ReportName,Status) VALUES('" + field + "','" +
                                  report + "'," + std::string(status) + ")");
      }
    }
    // SetComplete comes only after every insert. A failure on the way makes the handler vote
    // SetAbort.
    call.SetComplete();
  });
}

}  // namespace velmora
