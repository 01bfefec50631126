// Table creation: the dictionary row, its memberships, the physical table, the built-in fields
// and their stamps, and the report bridge's notice; and the creation of several tables with
// fields copied from existing ones.
#include <algorithm>

#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/cls_guid.h"
#include "frame/localize_message.h"
#include "frame/statement_text.h"
#include "host/text_case.h"
#include "schema/categories.h"
#include "schema/data_types.h"
#include "schema/input_types.h"
#include "schema/next_suffix_number.h"
#include "schema/physical_names.h"
#include "schema/well_known_ids.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

using dictupdate::IsBlank;
using dictupdate::RequestText;
using frame::SqlText;

// Employee tables get an EM_ID column and field, code tables an Index_ column and field, and other
// tables only ID.
enum class TableKind { kEmployee, kCode, kOther };

// True when key equals the category's name in the frame's language or in its untranslated form,
// letter case ignored, so a request may name the category either way.
bool KeyNames(const frame::PublicObject& frame, const std::string& key, std::string_view category) {
  return host::EqualsNoCase(key, frame.Localize(category)) || host::EqualsNoCase(key, category);
}

// Any key that names neither category, a blank one included, gives kOther.
TableKind KindOf(const frame::PublicObject& frame, const std::string& key) {
  if (KeyNames(frame, key, schema::category::kPersonnel)) return TableKind::kEmployee;
  if (KeyNames(frame, key, schema::category::kNationalCodes)) return TableKind::kCode;
  return TableKind::kOther;
}

// Written to the Category column of the table row; kOther writes the empty text.
std::string_view CategoryText(TableKind kind) {
  if (kind == TableKind::kEmployee) return "Human.Employee";
  if (kind == TableKind::kCode) return "Human.Employee.Code";
  return "";
}

// Used for the Name_EN values of built-in fields. When no loader translates the text, the text
// comes back unchanged.
std::string English(std::string_view text) { return frame::LocalizeMessage(text, "EN"); }

// ID is always the clustered primary key. Code tables add an int Index_ column and employee tables
// a nullable EM_ID column, matching the second field row that SecondFieldInsert writes.
std::string CreateTableStatement(TableKind kind, const std::string& physical) {
  std::string columns = " [ID] [uniqueidentifier] NOT NULL , ";
  if (kind == TableKind::kCode) columns = " [ID] [uniqueidentifier] NOT NULL , [Index_] [int]";
  if (kind == TableKind::kEmployee) columns = std::string(" [ID] [uniqueidentifier] NOT NULL , ") + " [EM_ID] [uniqueidentifier] NULL ,";
  return "CREATE TABLE [" + physical + "] (" + columns + " PRIMARY KEY  CLUSTERED ( [ID] )  ON [PRIMARY] " +
         " ) ON [PRIMARY] ";
}

// Only the request's names and description pass through SqlText; id and physical are generated by
// Create. Built_in is 0, and the trailing flags differ only in ViewStatus: 3 for employee tables,
// 0 otherwise.
std::string TableInsert(const HostDictionary& request, const std::string& id, const std::string& physical,
                        TableKind kind, int32_t sequence) {
  return std::string(
             "INSERT INTO HRMS_Tables (ID, Name,Name_EN,Name_CHT,sys_table_name,Description,Built_in,Category,FSequence,IsAllowAddNew,IsAllowEditField,ViewStatus,TableType,IsLocked) ") +
         " Values('" + id + "','" + SqlText(RequestText(request, "TableName")) + "','" +
         SqlText(RequestText(request, "TableName_EN")) + "','" + SqlText(RequestText(request, "TableName_CHT")) +
         "','" + physical + "','" + SqlText(RequestText(request, "TableInfo")) + "',0,'" +
         std::string(CategoryText(kind)) + "'," + std::to_string(sequence) +
         (kind == TableKind::kEmployee ? " ,1,1,3,1,0)" : " ,1,1,0,1,0)");
}

// Writes the built-in, locked, non-nullable UniqueIdentifier field of length 16 for the ID column.
// Create then makes its id the table's PrimaryKeyID.
std::string IdFieldInsert(const std::string& field, const std::string& table) {
  return std::string("INSERT INTO HRMS_Fields (ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength, TableID, ") +
         " AllowNull, InputType, Remark, Status, Built_in ,IsLocked) " + " Values('" + field + "','唯一标识','" +
         SqlText(English("唯一标识")) + "','唯一標識','ID','UniqueIdentifier',16,'" + table + "'," +
         " 0,'TextBox','唯一标识','Normal',1 ,1)";
}

// Create calls this only for employee and code tables. Any kind other than kEmployee gets the
// Index_ row.
std::string SecondFieldInsert(TableKind kind, const std::string& field, const std::string& table) {
  if (kind == TableKind::kEmployee) {
    return std::string("INSERT INTO HRMS_Fields (ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength, TableID, ") +
           " AllowNull, InputType, Remark, Status, Built_in ,RefFieldID , RefShowFieldID,IsLocked) " + " Values('" +
           field + "','员工ID','" + SqlText(English("员工ID")) + "','員工ID','EM_ID','UniqueIdentifier',16,'" + table +
           "'," + " 0,'TextBox','员工ID','Normal',1 ,'{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}','{CB25FACB-5849-47AB-8142-CDD91F1FA3A3}',1)";
  }
  // The Index_ row is an int of length 4 with Sequence_ -1, FWeiSu 0 and no references.
  return std::string("INSERT INTO HRMS_Fields (ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength, TableID, ") +
         " AllowNull, Remark, Status, Built_in ,Sequence_,FWeiSu,RefFieldID , RefShowFieldID,IsLocked) " +
         " Values('" + field + "','排序','" + SqlText(English("排序")) + "','排序','Index_','int',4,'" + table + "'," +
         " 0,'排序','Normal',1 ,-1,0,NULL,NULL,1)";
}

// category is inserted exactly as given, so callers pass it already quoted by SqlText or as a
// fixed id.
std::string MembershipInsert(const std::string& table, std::string_view category) {
  return std::string("INSERT INTO HRMS_TableCategoryMembers (TableID, CategoryID) ") + " Values('" + table + "','" +
         std::string(category) + "' )";
}

// The field edit request that copies template field `row` into the new table.
std::shared_ptr<HostDictionary> CopiedField(const HostDictionary& item, const std::shared_ptr<ado::Recordset>& row,
                                            int32_t n, const std::string& table) {
  // n selects one copied field's request keys. For n = 3 the names come from FieldName3,
  // FieldName_EN3 and FieldName_CHT3, the sequence from Sequence3 and the info from FieldInfo3.
  std::string suffix = std::to_string(n);
  auto field = HostDictionary::Create();
  for (std::string_view key : {"FieldName", "FieldName_EN", "FieldName_CHT"}) {
    field->SetValue(key, item.GetValue(std::string(key) + suffix));
  }
  // The template's type goes into the request both as its name and as the code GetDataTypeCode
  // gives for it.
  std::string type_name = row->Text("DataType");
  field->SetValue("DataTypeName", Variant(type_name));
  field->SetValue("DataType", Variant(DictUpdate::GetDataTypeCode(type_name)));
  field->SetValue("DataLength", row->Value("DataLength"));
  // A null FWeiSu on the template becomes 0.
  field->SetValue("DataWeiSu", HostUtility::ValueOrDefault(row->Value("FWeiSu"), Variant(0)));
  Variant input = row->Value("InputType");
  // A null or 0 input type means none, giving code 0 and an empty name. Otherwise the code is
  // looked up from the stored name.
  bool no_input = input.IsNull() || input.VbEquals(Variant(0));
  field->SetValue("InputType", Variant(no_input ? 0 : DictUpdate::GetInputTypeCode(input.ToString())));
  field->SetValue("InputTypeName", Variant(no_input ? std::string() : input.ToString()));
  // A missing SequenceN gives -1.
  field->SetValue("Sequence", item.GetValue("Sequence" + suffix, Variant(-1)));
  // A null AllowNull counts as false, and the flag is stored as 1 or 0.
  field->SetValue("AllowNull", Variant(HostUtility::ValueOrDefault(row->Value("AllowNull"), Variant(false)).ToBool() ? 1 : 0));
  field->SetValue("FieldInfo", item.GetValue("FieldInfo" + suffix));
  field->SetValue("IsExistData", Variant(false));
  field->SetValue("EditType", Variant(1));
  // Category, key and table come from the new table's item, not from the template row.
  field->SetValue("TableCategoryId", item.GetValue("TableCategoryId"));
  field->SetValue("Key", item.GetValue("Key"));
  field->SetValue("TableID", Variant(table));
  return field;
}

}  // namespace

namespace dictupdate {

// The steps of CreateNewTable after its frame is open, on the call's connection.
class TableCreator {
 public:
  // Keeps references to sDsn and request, so both must outlive the creator. The stamp request is
  // built once here and re-aimed for each row that gets logged.
  TableCreator(DictUpdate& self, frame::PublicObject& frame, std::shared_ptr<ado::Connection> connection,
               const std::string& sDsn, const HostDictionary& request)
      : self_(self), frame_(frame), connection_(std::move(connection)), dsn_(sDsn), request_(request),
        stamp_(StampRequestFrom(request)) {}

  // Returns the new table's identifier ("" when none could be made and nothing was written).
  std::string Create() {
    std::string key = RequestText(request_, "Key");
    // A missing Sequence stores -1 in FSequence.
    int32_t sequence = request_.GetValue("Sequence", Variant(-1)).ToLong();
    TableKind kind = KindOf(frame_, key);
    // The number comes from GetNextUserTableNumber, read on this same connection.
    std::string physical = schema::UserTableName(self_.GetNextUserTableNumber(ConnectionValue(connection_)));
    std::string table = frame::clsGuID::GenUUID();
    // Returning here, before any write, is what lets an empty result mean nothing was written.
    if (IsBlank(table)) return "";
    // The duplicate check precedes the first insert, so a clash throws with nothing written.
    CheckDuplicateName();
    connection_->Execute(TableInsert(request_, table, physical, kind, sequence));
    // A blank key joins no category and leaves category empty for the bridge notice.
    std::string category = IsBlank(key) ? std::string() : JoinCategory(table, key);
    connection_->Execute(CreateTableStatement(kind, physical));
    // Each generated row is logged right after it is written: the table first, then each field.
    Stamp("HRMS_Tables", table);
    std::string id_field = frame::clsGuID::GenUUID();
    connection_->Execute(IdFieldInsert(id_field, table));
    Stamp("HRMS_Fields", id_field);
    // Runs only after the ID field exists, since its generated id is what PrimaryKeyID records.
    connection_->Execute("Update HRMS_Tables Set PrimaryKeyID='" + id_field + "'" + " Where ID='" + table + "'");
    // kOther tables get no second field, matching their single-column physical table.
    if (kind != TableKind::kOther) {
      std::string second = frame::clsGuID::GenUUID();
      connection_->Execute(SecondFieldInsert(kind, second, table));
      Stamp("HRMS_Fields", second);
    }
    // The report bridge receives the table id, the category id (empty without a key) and CallType
    // 1.
    auto sync = HostDictionary::Create();
    sync->SetValue("TableID", Variant(table));
    sync->SetValue("TableCategoryId", Variant(category));
    sync->SetValue("CallType", Variant(1));
    self_.CallHrUserReportDataAutoEdit(dsn_, sync);
    return table;
  }

 private:
  // Counts HRMS_Tables rows whose Name equals the requested name. On a match the recordset is
  // closed, this creator's connection reference is dropped and ComError is raised with the
  // localized message.
  void CheckDuplicateName() {
    std::string name = RequestText(request_, "TableName");
    auto rows = connection_->Execute("SELECT COUNT(*) AS CNT FROM HRMS_Tables WHERE Name='" + SqlText(name) + "'");
    // An empty result counts as no duplicate.
    bool duplicate = rows->HasRow() && rows->Value("CNT").ToLong() > 0;
    if (rows) rows->Close();
    if (!duplicate) return;
    connection_.reset();
    throw ComError(kErrInvalidProcedureCall, "",
                   frame_.Localize("发现相同的表名：") + name + frame_.Localize("，请重新命名!"));
  }

  // The category memberships and report memberships of the new table; the category's ID.
  std::string JoinCategory(const std::string& table, const std::string& key) {
    std::string category = self_.GetTableCategoryIDByName(ConnectionValue(connection_), key);
    std::string quoted_category = SqlText(category);
    connection_->Execute(MembershipInsert(table, quoted_category));
    // Only the personnel category, compared with letter case ignored, also joins the one-to-one
    // category.
    if (host::EqualsNoCase(category, schema::id::kPersonnelCategory)) {
      connection_->Execute(MembershipInsert(table, schema::id::kOneToOneCategory));
    }
    // Every report linked to the category is linked to the new table as well; a category with no
    // reports adds no rows.
    auto reports = connection_->Execute("SELECT * FROM PUB_ReportTableCategoryMembers WHERE TableCategoryID='" +
                                         quoted_category + "'");
    for (; reports->HasRow(); reports->MoveNext()) {
      std::string report = reports->Text("ReportName");
      connection_->Execute("INSERT INTO PUB_ReportTableMembers(ReportName,TableID) VALUES('" + SqlText(report) +
                           "','" + table + "')");
    }
    // Returned unquoted; this is the id the bridge notice carries.
    return category;
  }

  // Points the shared stamp request at one row, then saves an operator log entry for it.
  void Stamp(std::string_view table, const std::string& id) {
    AimStamp(*stamp_, table, id);
    self_.SaveDataOperatorLog(dsn_, stamp_);
  }

  DictUpdate& self_;
  frame::PublicObject& frame_;
  std::shared_ptr<ado::Connection> connection_;
  const std::string& dsn_;
  const HostDictionary& request_;
  // Built once from the request; each Stamp overwrites its target before saving.
  std::shared_ptr<HostDictionary> stamp_;
};

}  // namespace dictupdate

// The whole creation runs inside one kChange method call on that call's shared connection. A
// duplicate name leaves as the ComError raised by TableCreator.
bool DictUpdate::CreateNewTable(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto request = dictupdate::RequestOrEmpty(dict);
  std::string table = dictupdate::TableCreator(*this, *frame_, call.SharedConnection(), sDsn, *request).Create();
  // TableID is stored only when a table was made, so a blank TableID afterwards means none was
  // created.
  if (!table.empty()) request->SetValue("TableID", Variant(table));
  call.SetComplete();
  return call.Return(false);
}

// Creates one table per item, counting from 1, then copies fields into it from existing field
// rows.
bool DictUpdate::CreateNewTableMuData(const std::string& sDsn, const Vector& VectData) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  // A null vector gives no iterations.
  int32_t count = VectData ? VectData->Count() : 0;
  for (int32_t i = 1; i <= count; ++i) {
    auto item = VectData->Item(i);
    // Each item is a complete CreateNewTable request; its TableID is read back afterwards.
    CreateNewTable(sDsn, item);
    std::string table = RequestText(*item, "TableID");
    // Size is the number of FieldIDn groups the item carries; when absent it is 0 and nothing is
    // copied.
    int32_t size = item->GetValue("Size", Variant(0)).ToLong();
    // Items whose table was not made copy no fields.
    if (IsBlank(table)) continue;
    for (int32_t n = 1; n <= size; ++n) {
      std::string template_id = RequestText(*item, "FieldID" + std::to_string(n));
      // The template is found by the id under FieldIDn; an id with no matching row is skipped.
      auto row = call.Execute(
          std::string("SELECT a.ID, a.Name, a.sys_field_name_, a.DataType, a.DataLength, a.TableID, ") +
                           " a.FWeiSu,a.AllowNull , a.Built_in, a.Category, a.Sequence_, a.Remark,a.InputType " +
                           " From HRMS_Fields a " + " Where a.id ='" + SqlText(template_id) + "'");
      if (row->HasRow()) SaveFieldEdit(sDsn, CopiedField(*item, row, n, table));
    }
  }
  return call.Return(false);
}

// Returns the largest of the numbers read from HRMS_Tables.sys_table_name, sysobjects.name and
// t_tableDescription.FTableName. For example, 7, 9 and 8 give 9.
int32_t DictUpdate::GetNextUserTableNumber(const ConnectionArg& connection) {
  auto open = dictupdate::ConnectionFrom(*frame_, connection);
  int32_t largest = schema::NextSuffixNumber(*open, "sys_table_name", schema::kUserTablePrefix, "HRMS_Tables", false);
  largest = std::max(largest, schema::NextSuffixNumber(*open, "name", schema::kUserTablePrefix, "sysobjects", true));
  return std::max(largest, schema::NextSuffixNumber(*open, "FTableName", schema::kUserTablePrefix,
                                                    "t_tableDescription", false));
}

// CopiedField uses this forward and GetInputTypeCode to turn a template's stored names into codes.
int32_t DictUpdate::GetDataTypeCode(std::string_view name) { return schema::TypeCodeOfTypeName(name); }

int32_t DictUpdate::GetInputTypeCode(std::string_view name) { return schema::InputTypeCode(name); }

}  // namespace velmora
