// Same-structure pairs, the record order of a table, the report bridge's notice for a caller that
// holds a plain connection string, and the list of every shown table with its categories.
#include <array>
#include <exception>
#include <vector>

#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/localize_message.h"
#include "frame/statement_text.h"
#include "host/dispatch.h"
#include "host/errors.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"
#include "velmora/registry.h"

namespace velmora {
namespace {

using dictupdate::IsBlank;
using dictupdate::RequestText;
using frame::SqlText;

std::string PairDelete(const std::string& table, const std::string& structure) {
  return "Delete From HRMS_SameStructTables where FTableID='" + table + "' AND FStrucTableID='" + structure + "' ";
}

std::string SameStructFlag(const std::string& table, bool paired) {
  return std::string("Update hrms_tables set FIsSameStruct =") + (paired ? "1" : "0") + " where ID='" + table + "' ";
}

// One ordering field of a record order request, its unquoted order value already checked.
struct OrderField {
  std::string field_id;
  std::string column;
  std::string order;
};

// True when `text` is one complete quoted text literal: it starts and ends with a quote and
// every quote inside is doubled, so it cannot end early and carry more statement text.
bool IsQuotedLiteral(std::string_view text) {
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return false;
  std::string_view inside = text.substr(1, text.size() - 2);
  for (size_t i = 0; i < inside.size(); ++i) {
    if (inside[i] != '\'') continue;
    if (i + 1 >= inside.size() || inside[i + 1] != '\'') return false;
    ++i;
  }
  return true;
}

// The order value as the statement takes it, unquoted: a number, or a text the caller has
// already written as a quoted literal (the stored orders are texts such as 'desc'). Anything
// else is refused before a statement runs.
std::string OrderValue(const Variant& value, const std::string& key) {
  if (value.Type() == VarType::kString && IsQuotedLiteral(value.ToString())) return value.ToString();
  try {
    return dictupdate::NumberFromRequest(value, key);
  } catch (const ComError& error) {
    std::string text = error.Description();
    text.replace(text.find("must be a number"), 16, "must be a number or a quoted text such as 'desc'");
    throw ComError(error.Number(), error.Source(), text);
  }
}

std::vector<OrderField> ReadOrderFields(const HostDictionary& request) {
  int32_t size = request.GetValue("Size", Variant(0)).ToLong();
  std::vector<OrderField> fields;
  for (int32_t n = 1; n <= size; ++n) {
    std::string suffix = std::to_string(n);
    fields.push_back({dictupdate::CheckedRequestText(request.Value("FieldID" + suffix).ToString(), "FieldID" + suffix),
                      dictupdate::CheckedRequestText(request.Value("FieldName" + suffix).ToString(), "FieldName" + suffix),
                      OrderValue(request.Value("Order" + suffix), "Order" + suffix)});
  }
  return fields;
}

// The physical name of the table whose record order is stored; a guard error when the table's
// row is gone or names no physical table.
std::string OrderedTable(ado::Connection& connection, const frame::PublicObject& frame, const std::string& table) {
  auto rows = connection.Execute("SELECT sys_table_name from hrms_tables where id='" + table + "'");
  if (!rows->HasRow()) throw host::GuardError("", frame.Localize("数据表已经被他人删除！"));
  std::string physical = rows->Text("sys_Table_name");
  if (IsBlank(physical)) throw host::GuardError("", frame.Localize("物理表名为空，请检查！"));
  return physical;
}

}  // namespace

bool DictUpdate::SaveSameStructTable(const std::string& sDsn, const std::string& strTableID,
                                     const std::string& strStrucTableID) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  if (!IsBlank(strTableID)) {
    std::string table = SqlText(strTableID);
    std::string structure = SqlText(strStrucTableID);
    call.Execute(PairDelete(table, structure));
    call.Execute(std::string("Insert into HRMS_SameStructTables (FTableID,FStrucTableID,FIsFixed ) ") +
                        " Values ( '" + table + "','" + structure + "',0 ) ");
    call.Execute(SameStructFlag(table, true));
  }
  call.SetComplete();
  return call.Return(false);
}

bool DictUpdate::DelSameStructTable(const std::string& sDsn, const std::string& strTableID,
                                    const std::string& strStrucTableID) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  if (!IsBlank(strTableID)) {
    std::string table = SqlText(strTableID);
    call.Execute(PairDelete(table, SqlText(strStrucTableID)));
    auto rest = call.Execute("select *  From HRMS_SameStructTables where FTableID='" + table + "' ");
    call.Execute(SameStructFlag(table, rest->HasRow()));
  }
  call.SetComplete();
  return call.Return(false);
}

// SetAbort first, SetComplete after the last row; an error passes on (as the caller's error, a
// fault of the component as number 51) once the connection is released.
constexpr frame::MethodFrame kSaveOrderFields{.attribute = dictupdate::kAttribute,
                                              .entry_vote = host::Vote::kAbort,
                                              .error_form = frame::ErrorForm::kPassOn};

void DictUpdate::SaveOrderFields(const std::string& sDsn, const Dictionary& dict) {
  frame::Guarded(*frame_, kSaveOrderFields, sDsn, [&](frame::MethodCall& call) {
    auto request = dictupdate::RequestOrEmpty(dict);
    std::string table = SqlText(RequestText(*request, "TableID"));
    // Every order value is written unquoted: all are checked before the first statement runs.
    std::vector<OrderField> fields = ReadOrderFields(*request);
    call.Connection().Execute("DELETE FROM HRMS_TableRecordSequence WHERE TableID='" + table + "'");
    std::string physical = SqlText(OrderedTable(call.Connection(), *frame_, table));
    for (size_t i = 0; i < fields.size(); ++i) {
      call.Connection().Execute(
          std::string("INSERT INTO HRMS_TableRecordSequence(TableID,sys_table_name,FieldID,sys_field_name_,index_,Order_) ") +
          "VALUES('" + table + "','" + physical + "','" + SqlText(fields[i].field_id) + "','" +
          SqlText(fields[i].column) + "'," + std::to_string(i + 1) + "," + fields[i].order + ")");
    }
    call.ReleaseConnection();
    call.SetComplete();
  });
}

// Starts no call of its own (no InitializeCall, no connection, no vote): the language is the
// one the latest call on this object left. The handler raises number 5 with the
// synchronization's advice before the cause.
constexpr frame::MethodFrame kSynchroWorkFlowUTable{
    .attribute = dictupdate::kAttribute,
    .opens_connection = false,
    .error_form = frame::ErrorForm::kHandler,
    .source = "Velmora.DictUpdate::SynchroWorkFlowUTable",
    .lead = dictupdate::kSyncAdvice,
    .handler_vote = host::Vote::kNone};

void DictUpdate::SynchroWorkFlowUTable(const std::string& strConn, const std::string& strTableID,
                                       const std::string& strTableCategoryId) {
  frame::MethodCall call(*frame_, kSynchroWorkFlowUTable);
  call.Guard([&] {
    std::string code(frame::BridgeLanguage(frame_->LanguageId()));
    auto bridge = CreateObject(dictupdate::kBridgeProgId);
    Variant list = CallByName(bridge, "GetRefAndIssuedReport", InvokeKind::kMethod, {code, strConn, strTableID});
    for (std::string_view each : {"zh-CHS", "zh-CHT", "en"}) {
      CallByName(bridge, "UpdateNewTable", InvokeKind::kMethod,
                 {each, strConn, strTableID, strTableCategoryId, list.ToString()});
    }
  });
  call.Finish();
}

std::shared_ptr<Object> DictUpdate::GetAllPaTableInfo(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictupdate::kNoVote, sDsn);
  auto rows = call.Execute(
      std::string("SELECT DISTINCT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_table_name, a.Description, a.Built_in, a.Category, ") +
          " a.PrimaryKeyID, a.IsView,a.FSequence,b.sys_field_Name_  as FieldSysName ,b.name as FieldName, " +
          " a.IsAllowAddNew,a.IsAllowEditField,a.IsEditOption,a.ViewStatus,a.TableType,a.IsLocked ,c.Name TableCategryName,c.Name_Cht as TableCategryName_Cht,c.Name_En as TableCategryName_En " +
          " FROM HRMS_Tables a Left outer join HRMS_Fields b on a.PrimarykeyID=b.id " +
          " INNER JOIN HRMS_TableCategoryMembers m ON a.ID = m.TableID  " +
          " INNER JOIN HRMS_TableCategories c ON m.CategoryID = c.ID " +
          " where c.IsShowindict=1 and c.id<>'E9309364-50A4-4B67-A8D1-CB5EFE07293C' and a.isview = 0 " +
          " order by  c.Name,a.sys_table_name,a.FSequence,a.Name ");
  return call.Return(std::static_pointer_cast<Object>(rows));
}

}  // namespace velmora
