// The rows of code tables and other dictionary tables: the generic row editor, which writes
// caller-given values into the columns a request names, and the deletion of a row that no
// other table refers to.
#include <vector>

#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/statement_text.h"
#include "host/errors.h"
#include "host/text_case.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

using dictupdate::IsBlank;
using dictupdate::RequestText;
using frame::SqlText;


// The table's row: whether it exists, and its physical name.
struct DataTable {
  bool found = false;
  std::string physical;
};

DataTable ReadDataTable(ado::Connection& connection, const std::string& table_id) {
  auto rows = connection.Execute(std::string("SELECT a.ID, a.Name, a.sys_table_name, a.Description, a.Built_in, a.Category ") +
                                  " FROM HRMS_Tables a " + " Where a.ID='" + SqlText(table_id) + "'");
  if (!rows->HasRow()) return {};
  return {true, rows->Text("sys_table_name")};
}

bool IsNumberType(int32_t code) { return code == 3 || code == 5 || code == 6 || code == 11; }
bool IsQuotedType(int32_t code) { return code == 7 || code == 135 || code == 200 || code == -200; }

// Builds the insert or update of one row from a row edit request. Every column a request names
// must be a column of the physical table (it is then written so that it names only that
// column), and every value written unquoted must be a number; both are checked before the
// statement runs.
class RowStatement {
 public:
  RowStatement(ado::Connection& connection, const frame::PublicObject& frame, HostDictionary& request,
               const std::string& table_id, const DataTable& table)
      : connection_(connection), frame_(frame), request_(request), table_id_(table_id), table_(table) {}

  // The insert, or "" when the request gives no column.
  std::string Insert(int32_t cols) {
    std::string names;
    std::string values;
    for (int32_t n = 1; n <= cols; ++n) {
      std::string code = Code(n);
      int32_t type = TypeCode(n);
      names += frame::SqlName(CheckedColumn(code)) + ",";
      if (!IsNumberType(type) && !IsQuotedType(type)) {
        throw host::GuardError("", frame_.Localize("不支持的数据类型代码：") + std::to_string(type) + " (" + code + ")");
      }
      std::string value = ValueOf(n, code);
      if (IsNumberType(type)) {
        values += (IsBlank(value) ? std::string("0") : Number(value, n)) + ",";
      } else {
        values += "'" + SqlText(value) + "',";
      }
    }
    names = WithoutLastComma(names);
    values = WithoutLastComma(values);
    if (IsBlank(names) || IsBlank(values)) return "";
    return "Insert Into " + Physical() + " ( " + names + " ) VALUES ( " + values + " ) ";
  }

  // The update, or "" when no column other than the key column is given.
  std::string Update(int32_t cols) {
    std::string key = RequestText(request_, "KeyCode");
    std::string list;
    for (int32_t n = 1; n <= cols; ++n) {
      std::string code = Code(n);
      int32_t type = TypeCode(n);
      std::string value = ValueOf(n, code);
      if (host::EqualsNoCase(code, key)) continue;
      std::string column = frame::SqlIdentifier(CheckedColumn(code));
      if (IsNumberType(type)) {
        list += column + "=" + (IsBlank(value) ? std::string("NULL") : Number(value, n)) + ",";
      } else {
        list += column + "='" + SqlText(value) + "',";
      }
    }
    if (IsBlank(list)) return "";
    return "Update " + Physical() + " Set " + WithoutLastComma(list) + " Where " +
           frame::SqlIdentifier(CheckedColumn(key)) + "='" + SqlText(RequestText(request_, "FieldID")) + "' ";
  }

 private:
  std::string Code(int32_t n) const { return RequestText(request_, "Code" + std::to_string(n)); }
  int32_t TypeCode(int32_t n) const { return request_.GetValue("DataType" + std::to_string(n), Variant(0)).ToLong(); }

  std::string Number(const std::string& value, int32_t n) const {
    return dictupdate::NumberFromRequest(Variant(value), "Value" + std::to_string(n));
  }

  // The column's value; a blank value takes the column's dictionary default, which is also
  // written back into the request.
  std::string ValueOf(int32_t n, const std::string& code) {
    std::string key = "Value" + std::to_string(n);
    std::string value =
        dictupdate::CheckedRequestText(HostUtility::ValueOrDefault(request_.Value(key), Variant("")).ToString(), key);
    if (!IsBlank(value)) return value;
    auto rows = connection_.Execute("select DefaultExpress from hrms_fields where TableID='" + SqlText(table_id_) +
                                     "' and sys_field_name_='" + SqlText(code) + "'");
    std::string fallback = rows->Text("DefaultExpress");
    if (IsBlank(fallback)) return value;
    request_.SetValue(key, Variant(fallback));
    return fallback;
  }

  // `code` as the physical table spells it; a guard error when the table has no such column.
  const std::string& CheckedColumn(const std::string& code) {
    if (IsBlank(table_.physical)) {
      throw host::GuardError("", frame_.Localize(table_.found ? "物理表名为空，请检查！" : "数据表已经被他人删除！"));
    }
    if (!columns_read_) ReadColumns();
    for (const std::string& column : columns_) {
      if (host::EqualsNoCase(column, code)) return column;
    }
    throw host::GuardError("", frame_.Localize("数据表中不存在这个字段：") + code);
  }

  void ReadColumns() {
    auto rows = connection_.Execute("SELECT c.name FROM syscolumns c INNER JOIN sysobjects o ON c.id=o.id WHERE o.name='" +
                                     SqlText(table_.physical) + "'");
    for (; rows->HasRow(); rows->MoveNext()) columns_.push_back(rows->Text("name"));
    columns_read_ = true;
  }

  std::string Physical() const { return frame::SqlName(table_.physical); }

  static std::string WithoutLastComma(const std::string& list) {
    return !list.empty() && list.back() == ',' ? list.substr(0, list.size() - 1) : list;
  }

  ado::Connection& connection_;
  const frame::PublicObject& frame_;
  HostDictionary& request_;
  const std::string& table_id_;
  const DataTable& table_;
  std::vector<std::string> columns_;
  bool columns_read_ = false;
};

// A field of another table that refers to a field of the table whose row is deleted.
struct ReferringField {
  std::string referred_field;
  std::string table;
  std::string column;
  std::string table_name;  // in the call's language
  std::string field_name;
};

std::vector<ReferringField> ReadReferringFields(ado::Connection& connection, std::string_view language,
                                                const std::string& table_id) {
  auto rows = connection.Execute(
                  std::string("select f.id as fieldid,f.sys_field_name_ as fieldname, ") +
                      " f.name AS FieldUserName,f.Name_CHT AS FieldUserName_CHT,f.Name_EN AS FieldUserName_EN, " +
                      " f.RefFieldID as RefFieldID,t.id as tableid,t.sys_table_name as tablename, " +
                      " t.name as username,t.Name_Cht as username_Cht,t.Name_En as username_En " +
                      " from hrms_fields f inner join hrms_tables t on f.tableid=t.id where " +
                      " f.RefFieldID IN (select id from hrms_fields where tableid ='" + SqlText(table_id) + "')");
  std::string suffix = language == "CHT" ? "_CHT" : language == "EN" ? "_EN" : "";
  std::vector<ReferringField> fields;
  for (; rows->HasRow(); rows->MoveNext()) {
    fields.push_back({rows->Text("RefFieldID"), rows->Text("tablename"), rows->Text("fieldname"),
                      rows->Text("username" + suffix), rows->Text("FieldUserName" + suffix)});
  }
  return fields;
}

// The number of rows of the referring table that hold the value of the row keyed `key_id`.
// The row is found by the table's key column; without one, by the referred column itself.
int32_t ReferringRows(ado::Connection& connection, const ReferringField& field, const std::string& key_column,
                      const std::string& key_id) {
  auto referred = connection.Execute(std::string("SELECT f.sys_field_name_,t.sys_table_name FROM HRMS_Fields f inner join hrms_tables t on f.tableid=t.id WHERE f.id='") +
                                      SqlText(field.referred_field) + "'");
  std::string column = referred->Text("sys_field_name_");
  std::string table = referred->Text("sys_table_name");
  std::string filter = IsBlank(key_column) ? column : key_column;
  auto rows = connection.Execute("SELECT COUNT(*) AS CNT FROM " + frame::SqlName(field.table) + " WHERE " +
                                  frame::SqlIdentifier(field.column) + " IN(SELECT " + frame::SqlIdentifier(column) +
                                  " FROM " + frame::SqlIdentifier(table) + " WHERE " +
                                  frame::SqlName(filter) + "='" + SqlText(key_id) + "')");
  return rows->HasRow() ? rows->Value("CNT").ToLong() : 0;
}

std::string KeyColumn(ado::Connection& connection, const std::string& table_id) {
  auto rows = connection.Execute(std::string("SELECT a.ID, a.PrimaryKeyID,b.sys_field_name_,b.Name ") +
                                  " From HRMS_Tables a Inner join HRMS_Fields b ON a.PrimaryKeyID=b.id " +
                                  " Where a.ID ='" + SqlText(table_id) + "' ");
  return rows->HasRow() ? rows->Text("sys_field_name_") : std::string();
}

}  // namespace

bool DictUpdate::SaveCountryCodeTableData(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto request = dictupdate::RequestOrEmpty(dict);
  int32_t type = request->GetValue("Type", Variant(1)).ToLong();
  int32_t cols = request->GetValue("Cols", Variant(0)).ToLong();
  std::string table_id = RequestText(*request, "TableID");
  DataTable table = ReadDataTable(call.Connection(), table_id);
  RowStatement row(call.Connection(), *frame_, *request, table_id, table);
  std::string sql = type == 1 ? row.Insert(cols) : row.Update(cols);
  if (!sql.empty()) call.Execute(sql);
  auto sync = HostDictionary::Create();
  sync->SetValue("TableID", Variant(table_id));
  sync->SetValue("CallType", Variant(8));
  CallHrUserReportDataAutoEdit(sDsn, sync);
  call.SetComplete();
  return call.Return(false);
}

bool DictUpdate::DelCountryCodeTableData(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto request = dictupdate::RequestOrEmpty(dict);
  std::string table_id = RequestText(*request, "TableID");
  std::string key_id = RequestText(*request, "KeyID");
  std::vector<ReferringField> referring = ReadReferringFields(call.Connection(), frame_->LanguageId(), table_id);
  std::string physical = ReadDataTable(call.Connection(), table_id).physical;
  std::string key_column = KeyColumn(call.Connection(), table_id);
  for (const ReferringField& field : referring) {
    if (ReferringRows(call.Connection(), field, key_column, key_id) <= 0) continue;
    call.ReleaseConnection();
    throw host::GuardError("", frame_->Localize("此值已经被表") + field.table_name + frame_->Localize("的字段") +
                                   field.field_name + frame_->Localize("引用！不能删除！"));
  }
  if (!IsBlank(physical)) {
    call.Execute(" Delete From " + frame::SqlName(physical) + " Where " +
                        frame::SqlIdentifier(key_column) + " ='" + SqlText(key_id) + "'");
  }
  call.SetComplete();
  return call.Return(false);
}

}  // namespace velmora
