// Field editing: a new field gets its physical column, metadata row, stamp, memberships and
// report notification; an edited field its metadata, stamp, column change and notification.
#include <algorithm>
#include <exception>
#include <vector>

#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "dictupdate/field_request.h"
#include "frame/cls_guid.h"
#include "frame/statement_text.h"
#include "host/errors.h"
#include "schema/data_types.h"
#include "schema/next_suffix_number.h"
#include "schema/physical_names.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

using frame::PublicObject;
using dictupdate::FieldRequest;
using frame::SqlText;

int32_t Count(ado::Connection& connection, const std::string& sql, std::string_view column) {
  auto rows = connection.Execute(sql);
  return rows->HasRow() ? rows->Value(column).ToLong() : 0;
}


bool Flag(const std::shared_ptr<ado::Recordset>& rows, std::string_view column) {
  return HostUtility::ValueOrDefault(rows->Value(column), Variant(false)).ToBool();
}

[[noreturn]] void RaiseDuplicateName(const frame::PublicObject& frame, const FieldRequest& field) {
  throw host::GuardError("", frame.Localize("发现相同的字段名：") + field.name);
}

// The field's current state, as the edit path reads it.
struct StoredField {
  int32_t allow_null = 0;
  bool built_in = false;
  std::string column;
};

StoredField ReadStoredField(ado::Connection& connection, const frame::PublicObject& frame, const FieldRequest& field) {
  auto rows = connection.Execute("SELECT AllowNull,sys_field_name_,Built_in FROM HRMS_Fields WHERE id='" +
                                  SqlText(field.field_id) + "'");
  if (!rows->HasRow()) throw host::GuardError("", frame.Localize("本字段已经从系统中删除！"));
  return StoredField{Flag(rows, "AllowNull") ? 1 : 0, Flag(rows, "Built_in"), rows->Text("sys_field_name_")};
}

// Refuses to make a field mandatory while rows lack a value in its column.
void CheckMandatory(ado::Connection& connection, const frame::PublicObject& frame, const std::string& allow_null,
                    const StoredField& stored, const std::string& table) {
  if (Variant(allow_null).ToDouble() == stored.allow_null || stored.allow_null != 1) return;
  const std::string& c = stored.column;
  std::string sql = "SELECT COUNT(*) AS RCOUNT FROM " + table;
  if (!dictupdate::IsBlank(c)) {
    sql += " WHERE " + c + " IS NULL " + " OR REPLACE(RTRIM(LTRIM(" + c + ")),'','')=''";
  }
  if (Count(connection, sql, "RCount") > 0) {
    throw host::GuardError("", frame.Localize("数据库已经存在本表的记录，不允许修改 允许为空 属性！"));
  }
}

std::string EditStatement(std::string_view language, const FieldRequest& field, bool built_in,
                          const std::string& allow_null) {
  std::string sql;
  if (language == "CHT") {
    sql = "Update HRMS_Fields set Name_CHT='" + SqlText(field.name_cht);
  } else if (language == "EN") {
    sql = "Update HRMS_Fields set Name_EN='" + SqlText(field.name_en);
  } else {
    sql = "Update HRMS_Fields set Name='" + SqlText(field.name);
  }
  sql += "' ,Sequence_=" + field.Sequence() + " ,AllowNull=" + allow_null;
  if (field.IsChangeType()) sql += " ,DataType='" + SqlText(field.data_type_name) + "'";
  sql += " ,DataLength=" + field.DataLength() + " ,FWeiSu=" + field.Scale() + ",Remark='" + SqlText(field.field_info) + "'";
  if (!built_in) sql += " ,InputType='" + SqlText(field.input_type_name) + "' ";
  return sql + " where id ='" + SqlText(field.field_id) + "'";
}

// The column change of an edit, in the order the statements run. The type code and the size
// are converted only when a column changes, and checked before anything is written.
std::vector<std::string> ColumnChange(const FieldRequest& field, const frame::PublicObject& frame, const std::string& t,
                                      const std::string& c) {
  if (field.IsInit() || !(field.IsLengthChanged() || field.IsChangeType())) return {};
  const bool exist_data = field.IsExistData();
  const bool change_type = field.IsChangeType();
  const int32_t d = field.DataType();
  if (!exist_data && change_type) {
    const FieldRequest::ColumnSize size = field.CheckedColumnSize(d, frame);
    return {" Alter Table " + t + " Drop COLUMN [" + c + "]",
            "alter table " + t + " add [" + c + schema::ColumnDefinitionAfterName(d, size.length, size.scale, true)};
  }
  // Only a text or decimal column changes in place; the size is checked only then.
  if (d == schema::type_code::kText) {
    const std::string l = field.CheckedColumnSize(d, frame).length;
    if (!exist_data) return {"ALTER TABLE " + t + " ALTER COLUMN " + c + " nvarchar(" + l + ")"};
    return {"alter table " + t + " ALTER COLUMN [" + c + "] nvarchar( " + l + ")  "};
  }
  if (d == schema::type_code::kDecimal) {
    const FieldRequest::ColumnSize size = field.CheckedColumnSize(d, frame);
    return {"alter table " + t + " ALTER COLUMN [" + c + "] decimal(" + size.length + "," + size.scale + ") "};
  }
  return {};
}

std::shared_ptr<HostDictionary> Notification(const FieldRequest& field, const std::string& column,
                                             const std::string& category, int32_t call_type) {
  auto sync = HostDictionary::Create();
  sync->SetValue("TableID", Variant(field.table_id));
  sync->SetValue("FieldName", Variant(field.name));
  sync->SetValue("FieldName_CHT", Variant(field.name_cht));
  sync->SetValue("FieldName_EN", Variant(field.name_en));
  sync->SetValue("FieldSysName", Variant(column));
  sync->SetValue("TableCategoryId", Variant(category));
  sync->SetValue("FieldDataType", Variant(field.data_type_name));
  sync->SetValue("CallType", Variant(call_type));
  return sync;
}

std::string TableOf(ado::Connection& connection, const FieldRequest& field) {
  auto rows = connection.Execute(std::string("SELECT a.ID, a.Name, a.sys_table_name ") + " FROM HRMS_Tables a " +
                                  " Where a.ID='" + SqlText(field.table_id) + "'");
  return rows->HasRow() ? rows->Text("sys_table_name") : std::string();
}

}  // namespace

namespace dictupdate {

// The two paths of SaveFieldEdit; each returns whether it completed (a new field for a table
// without a physical name ends early and writes nothing).
class FieldEditor {
 public:
  FieldEditor(DictUpdate& self, frame::PublicObject& frame, std::shared_ptr<ado::Connection> connection,
              const std::string& sDsn, const FieldRequest& field, std::shared_ptr<HostDictionary> stamp)
      : self_(self), frame_(frame), connection_(std::move(connection)), dsn_(sDsn), field_(field),
        stamp_(std::move(stamp)) {}

  void Edit() {
    ado::Connection& connection = *connection_;
    std::string sql = "SELECT COUNT(*) AS CNT FROM HRMS_Fields WHERE Name='" + SqlText(field_.name) + "' AND ID<>'" +
                      SqlText(field_.field_id) + "' AND TableID='" + SqlText(field_.table_id) + "'";
    if (Count(connection, sql, "CNT") > 0) RaiseDuplicateName(frame_, field_);
    StoredField stored = ReadStoredField(connection, frame_, field_);
    std::string table = TableOf(connection, field_);
    const std::string allow_null = field_.AllowNull();
    CheckMandatory(connection, frame_, allow_null, stored, table);
    const std::string update = EditStatement(frame_.LanguageId(), field_, stored.built_in, allow_null);
    const std::vector<std::string> changes = ColumnChange(field_, frame_, table, stored.column);
    connection.Execute(update);
    Stamp(field_.field_id);
    for (const std::string& change : changes) connection.Execute(change);
    Notify(stored.column, 5);
  }

  bool Add() {
    ado::Connection& connection = *connection_;
    std::string sql = "SELECT COUNT(*) AS CNT FROM HRMS_Fields WHERE Name='" + SqlText(field_.name) +
                      "' AND TableID='" + SqlText(field_.table_id) + "'";
    if (Count(connection, sql, "CNT") > 0) RaiseDuplicateName(frame_, field_);
    auto rows = connection.Execute(std::string("SELECT a.ID, a.Name,a.Name_CHT,a.Name_EN, a.sys_table_name ") +
                                    " FROM HRMS_Tables a " + " Where a.ID='" + SqlText(field_.table_id) + "'");
    std::string table = rows->HasRow() ? rows->Text("sys_table_name") : std::string();
    if (IsBlank(table)) return false;
    // Every value the column and the row take is converted and checked before the first change.
    const int32_t type = field_.DataType();
    const FieldRequest::ColumnSize size = field_.CheckedColumnSize(type, frame_);
    const Numbers numbers{field_.DataLength(), field_.Scale(), field_.AllowNull(), field_.Sequence()};
    std::string column = schema::UserFieldName(self_.GetNextUserFieldNumber(ConnectionValue(connection_)));
    connection.Execute("alter table " + table + " add " + column +
                       schema::ColumnDefinitionAfterName(type, size.length, size.scale, false));
    std::string id = frame::clsGuID::GenUUID();
    connection.Execute(InsertStatement(id, column, numbers));
    Stamp(id);
    self_.AddNewFieldMemberships(ConnectionValue(connection_), field_.table_id, id, field_.data_type_name);
    auto sync = Notification(field_, column, Category(), 4);
    sync->SetValue("TableName", Variant(rows->Text("Name")));
    sync->SetValue("TableName_CHT", Variant(rows->Text("Name_CHT")));
    sync->SetValue("TableName_EN", Variant(rows->Text("Name_EN")));
    self_.CallHrUserReportDataAutoEdit(dsn_, sync);
    return true;
  }

 private:
  // The values the new row takes unquoted.
  struct Numbers {
    std::string length;
    std::string scale;
    std::string allow_null;
    std::string sequence;
  };

  std::string InsertStatement(const std::string& id, const std::string& column, const Numbers& numbers) const {
    return std::string("INSERT INTO HRMS_Fields (ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength,FWeiSu, TableID, ") +
           " AllowNull, InputType, Remark, Status, Built_in ,Sequence_,IsLocked ) " + " Values('" + SqlText(id) +
           "','" + SqlText(field_.name) + "','" + SqlText(field_.name_en) + "','" + SqlText(field_.name_cht) + "','" +
           column + "','" + SqlText(field_.data_type_name) + "'," + numbers.length + "," + numbers.scale + ",'" +
           SqlText(field_.table_id) + "'," + numbers.allow_null + ",'" + SqlText(field_.input_type_name) + "','" +
           SqlText(field_.field_info) + " ','Normal',0 ," + numbers.sequence + ",0)";
  }

  void Stamp(const std::string& id) {
    AimStamp(*stamp_, "HRMS_Fields", id);
    self_.SaveDataOperatorLog(dsn_, stamp_);
  }

  std::string Category() { return self_.GetTableCategoryIDByName(ConnectionValue(connection_), field_.key); }

  void Notify(const std::string& column, int32_t call_type) {
    self_.CallHrUserReportDataAutoEdit(dsn_, Notification(field_, column, Category(), call_type));
  }

  DictUpdate& self_;
  frame::PublicObject& frame_;
  std::shared_ptr<ado::Connection> connection_;
  const std::string& dsn_;
  const FieldRequest& field_;
  std::shared_ptr<HostDictionary> stamp_;
};

}  // namespace dictupdate

// SetAbort first, SetComplete once the field is saved; the connection opens after the request
// is read. The handler votes SetAbort again and raises number 5.
constexpr frame::MethodFrame kSaveFieldEdit{.attribute = dictupdate::kAttribute,
                                            .entry_vote = host::Vote::kAbort,
                                            .opens_connection = false,
                                            .error_form = frame::ErrorForm::kHandler,
                                            .source = "Velmora.DictUpdate::SaveFieldEdit"};

bool DictUpdate::SaveFieldEdit(const std::string& sDsn, const Dictionary& dict) {
  frame::Guarded(*frame_, kSaveFieldEdit, sDsn, [&](frame::MethodCall& call) {
    auto request = dictupdate::RequestOrEmpty(dict);
    const dictupdate::FieldRequest field(request);
    call.OpenConnection();
    dictupdate::FieldEditor editor(*this, *frame_, call.SharedConnection(), sDsn, field,
                                   dictupdate::StampRequestFrom(*request));
    bool completed = true;
    if (field.IsEdit()) {
      editor.Edit();
    } else {
      completed = editor.Add();
    }
    if (completed) call.SetComplete();
  });
  return false;
}

int16_t DictUpdate::GetNextUserFieldNumber(const ConnectionArg& connection) {
  auto open = dictupdate::ConnectionFrom(*frame_, connection);
  int32_t largest = schema::NextSuffixNumber(*open, "sys_field_name_", schema::kUserFieldPrefix, "HRMS_Fields", false);
  largest = std::max(largest, schema::NextSuffixNumber(*open, "name", schema::kUserFieldPrefix, "syscolumns", false));
  largest = std::max(largest, schema::NextSuffixNumber(*open, "FFieldName", schema::kUserFieldPrefix,
                                                       "t_fieldDescription", false));
  return Variant(largest).ToInteger();
}

}  // namespace velmora
