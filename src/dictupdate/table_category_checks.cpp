// Whether a table has fields in the self-service field categories that its options ask for: one
// message per category it lacks, for the front end to show before it saves the options.
#include <exception>

#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/statement_text.h"
#include "schema/categories.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

// True only when the request holds `key` and its value compares equal to 1 under the host's
// comparison; an absent key falls back to 0 and counts as unset.
bool FlagSet(const HostDictionary& request, std::string_view key) {
  return request.GetValue(key, Variant(0)).VbEquals(Variant(1));
}

}  // namespace

// Runs one category check per flag set, on the call's own connection. The separator follows the
// personal view check even when that check found nothing: with both flags set and only the
// maintenance category lacking, the answer is "\r\n" followed by that message.
std::string DictUpdate::ChkTableCategorys(const std::string& sDsn, const Dictionary& DictData) {
  frame::MethodCall call(*frame_, dictupdate::kNoVote, sDsn);
  auto request = dictupdate::RequestOrEmpty(DictData);
  std::string result;
  if (FlagSet(*request, "IsMyInfo")) {
    result += ChkTableCategory(dictupdate::ConnectionValue(call.SharedConnection()), "A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6",
                               frame_->Localize(schema::category::kPersonalViewLabel),
                               dictupdate::RequestText(*request, "TableID"));
    result += "\r\n";
  }
  if (FlagSet(*request, "IsEmpEditInfo")) {
    result += ChkTableCategory(dictupdate::ConnectionValue(call.SharedConnection()), "8B6C9D54-3C40-4F37-8D95-972DA66D59CA",
                               frame_->Localize(schema::category::kPersonalMaintenanceLabel),
                               dictupdate::RequestText(*request, "TableID"));
  }
  return call.Return(result);
}

// Never raises: a failed check answers with the database-error message.
std::string DictUpdate::ChkTableCategory(const ConnectionArg& cn, const std::string& CategoryID,
                                         const std::string& CategoryName, const std::string& TableID) {
  try {
    // Uses the connection object ChkTableCategorys passes in; a properties string opens a new one
    // instead.
    auto connection = dictupdate::ConnectionFrom(*frame_, cn);
    auto rows = connection->Execute(std::string("select fcn = isnull(count(*),0)") + " From" +
                                                 " HRMS_FieldCategoryMembers fc" +
                                                 " inner join HRMS_Fields f on fc.FieldID = f.ID" + " where f.TableID ='" +
                                                 frame::SqlText(TableID) + "' and fc.CategoryID = '" +
                                                 frame::SqlText(CategoryID) + "'");
    // A missing row gives no message. Only a count read as 0 means the table lacks the category.
    bool none = rows->HasRow() && rows->Value("fcn").ToLong() == 0;
    if (rows) rows->Close();
    if (!none) return {};
    return frame_->Localize("该表没有字段属于[") + CategoryName + frame_->Localize("]类别!");
  } catch (...) {
    // Any failure, from opening the connection through reading the count, lands here, so the
    // caller gets text rather than an error.
    return frame_->Localize("检查该表是否有字段属于[") + CategoryName + frame_->Localize("]类别时,数据库操作出错!");
  }
}

}  // namespace velmora
