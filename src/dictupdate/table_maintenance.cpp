// Changing a table that exists: its name in the caller's language, description and display
// order (stamped and told to the report bridge), and its primary key field.
#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/statement_text.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

using dictupdate::RequestText;
using frame::SqlText;

// The start of the name update: the name column of the call's language and the request's name
// for it. A language other than CHT and EN writes Name, as names are chosen everywhere else.
std::string NameAssignment(std::string_view language, const HostDictionary& request) {
  if (language == "CHT") return "Update HRMS_Tables set Name_CHT='" + SqlText(RequestText(request, "TableName_CHT"));
  if (language == "EN") return "Update HRMS_Tables set Name_EN='" + SqlText(RequestText(request, "TableName_EN"));
  return "Update HRMS_Tables set Name='" + SqlText(RequestText(request, "TableName"));
}

// "Sequence" as a 32-bit integer (-1 when absent); anything but a number fails before any
// statement runs.
int32_t SequenceOf(const HostDictionary& request) {
  Variant sequence = request.GetValue("Sequence", Variant(-1));
  dictupdate::NumberFromRequest(sequence, "Sequence");
  return sequence.ToLong();
}

}  // namespace

bool DictUpdate::SaveTableNameEdit(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto request = dictupdate::RequestOrEmpty(dict);
  std::string table = RequestText(*request, "TableID");
  std::string info = RequestText(*request, "TableInfo");
  int32_t sequence = SequenceOf(*request);
  auto stamp = dictupdate::StampRequestFrom(*request);
  if (!dictupdate::IsBlank(table)) {
    call.Execute(NameAssignment(frame_->LanguageId(), *request) + "'," + " Description='" + SqlText(info) +
                        "' ,FSequence =" + std::to_string(sequence) + " where id ='" + SqlText(table) + "'");
  }
  // The row is stamped also when the identifier was blank; the stamp's statement then fails,
  // and with it the call.
  dictupdate::AimStamp(*stamp, "HRMS_Tables", table);
  SaveDataOperatorLog(sDsn, stamp);
  auto sync = HostDictionary::Create();
  sync->SetValue("TableID", Variant(table));
  for (std::string_view key : {"TableName", "TableName_CHT", "TableName_EN"}) {
    sync->SetValue(key, Variant(RequestText(*request, key)));
  }
  sync->SetValue("TableCategoryId", Variant(GetTableCategoryIDByName(dictupdate::ConnectionValue(call.SharedConnection()),
                                                                     RequestText(*request, "Key"))));
  sync->SetValue("CallType", Variant(2));
  CallHrUserReportDataAutoEdit(sDsn, sync);
  call.SetComplete();
  return call.Return(false);
}

bool DictUpdate::SaveTablePrimaryKey(const std::string& sDsn, const std::string& strTableID,
                                     const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  call.Execute("Update HRMS_Tables Set PrimaryKeyID='" + SqlText(strFieldID) + "'" + " Where ID='" +
                      SqlText(strTableID) + "'");
  call.SetComplete();
  return call.Return(false);
}

}  // namespace velmora
