// The dictionary's part of a host service-pack upgrade: recording for which installed service
// pack the report and pay-item upgrades were done, and regenerating the pay-item field
// descriptions in the host's field catalogue and in the HR dictionary from the pay-item list.
#include <string>
#include <string_view>

#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/statement_text.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

// One upgrade record of t_SystemProfile: its key, the piece that ends its insert (closing
// characters and description, localized as a whole) and the description alone.
struct UpgradeRecord {
  std::string_view delete_statement;
  std::string_view values_piece;
  std::string_view closing_piece;
  std::string_view description;
};

constexpr UpgradeRecord kReportRecord{
    "delete From t_SystemProfile where FCategory='HRMS' and FKey='DictUptRptPack'",
    " VALUES('HRMS', 'DictUptRptPack','", "','数据字典升级自定义报表的版本')", "数据字典升级自定义报表的版本"};
constexpr UpgradeRecord kPayItemRecord{
    "delete From t_SystemProfile where FCategory='HRMS' and FKey='DictUptPaItemPack'",
    " VALUES('HRMS', 'DictUptPaItemPack','", "','数据字典升级工资项目表的版本')", "数据字典升级工资项目表的版本"};

constexpr std::string_view kOpen = "','";
constexpr std::string_view kClose = "')";

// The localized closing piece, with the description inside it made safe for its quotes. A
// translation that lost the piece's frame is replaced by the frame around the localized
// description, so that the statement stays well-formed whatever the catalogue holds.
std::string ClosingPiece(const frame::PublicObject& frame, const UpgradeRecord& record) {
  std::string piece = frame.Localize(record.closing_piece);
  std::string_view text = piece;
  bool framed = text.size() >= kOpen.size() + kClose.size() && text.substr(0, kOpen.size()) == kOpen &&
                text.substr(text.size() - kClose.size()) == kClose;
  std::string description = framed ? std::string(text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size()))
                                   : frame.Localize(record.description);
  return std::string(kOpen) + frame::SqlText(description) + std::string(kClose);
}

// The installed service pack: FVALUE of the first "Base"/"ServicePack" row, "" without one. A
// Null value raises (invalid use of Null).
std::string InstalledServicePack(ado::Connection& connection) {
  auto rows = connection.Execute("Select Fvalue From t_SystemProfile where FCategory='Base' and FKey='ServicePack' ");
  return rows->HasRow() ? rows->Value("FVALUE").ToString() : std::string();
}

void RecordUpgrade(frame::PublicObject& frame, const std::string& sDsn, const UpgradeRecord& record) {
  frame::MethodCall call(frame, dictupdate::kChange, sDsn);
  std::string version = InstalledServicePack(call.Connection());
  call.Execute(record.delete_statement);
  call.Execute(std::string("INSERT INTO t_SystemProfile(FCategory, FKey, FValue,  FDescription)") +
               std::string(record.values_piece) + frame::SqlText(version) + ClosingPiece(frame, record));
  call.SetComplete();
  call.Finish();
}

// The two type vocabularies of a pay item's type code.
struct PayItemTypes {
  std::string_view field_type;  // t_FieldDescription.FFieldType
  std::string_view data_type;   // HRMS_Fields.DataType
};

PayItemTypes TypesOf(int32_t code) {
  switch (code) {
    case 2: return {"FLOAT", "int"};
    case 3: return {"INTEGER", "int"};
    case 5:
    case 6: return {"FLOAT", "decimal"};
    case 7: return {"DATE", "datetime"};
    case 11: return {"BOOLEAN", "bit"};
    case -200: return {"FLOAT", "uniqueidentifier"};
    default: return {"STRING", "nvarchar"};
  }
}

constexpr std::string_view kPayItems = "Select * From t_PAItem Where FEmpField like 'FPA%'";

// A text column of the current pay item, Null read as "", ready to stand between quotes.
std::string ItemText(const ado::Recordset& items, std::string_view column) {
  return frame::SqlText(items.Text(column));
}

// A number column of the current pay item, `fallback` when Null.
std::string ItemNumber(const ado::Recordset& items, std::string_view column, int32_t fallback) {
  return frame::SqlNumber(HostUtility::ValueOrDefault(items.Value(column), Variant(fallback)));
}

// The host's own catalogue: its FPA entries of the pay data table, rebuilt from the pay items.
void DescribeInHostCatalogue(ado::Connection& connection) {
  auto table = connection.Execute(std::string("Select FTableID From t_tableDescription Where FSubSystemID=2 ") +
                                               " And FTableName='t_PANewData'");
  if (!table->HasRow()) return;
  std::string id = std::to_string(table->Value("FTableID").ToLong());
  connection.Execute(" Delete from t_FieldDescription Where FTableID = " + id + " AND FFieldName like 'FPA%'");
  auto items = connection.Execute(kPayItems);
  int32_t count = items ? items->RecordCount() : 0;
  for (int32_t i = 0; i < count; ++i) {
    std::string name = ItemText(*items, "FItemName");
    std::string_view type = TypesOf(items->Value("FDATATYPE").ToLong()).field_type;
    connection.Execute(std::string(" INSERT INTO t_FieldDescription(FTableID,FFieldName,FFieldType,Fdescription,FFieldNote) ") +
                       " VALUES (" + id + ",'" + ItemText(*items, "FempField") + "','" + std::string(type) + "','" +
                       name + "','" + name + "')");
    items->MoveNext();
  }
}

std::string DictionaryFieldInsert(const ado::Recordset& items, const std::string& table_id, int32_t sequence) {
  std::string name = ItemText(items, "FItemName");
  std::string_view type = TypesOf(items.Value("FDATATYPE").ToLong()).data_type;
  return std::string(" INSERT INTO HRMS_Fields(ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength, ") +
         " TableID, RefFieldID, RefShowFieldID,FbusinessTypeID, AllowNull, DefaultExpress,InputType, " +
         " Remark, Status, Built_in,  Category, Alias, Sequence_, FWeiSu, ImpPaDisPlay,Islocked) " +
         " VALUES( NewID(),'" + name + "','" + name + "','" + name + "','" + ItemText(items, "FempField") + "','" +
         std::string(type) + "'," + ItemNumber(items, "FFieldSize", 12) + ",'" + frame::SqlText(table_id) +
         "', Null , Null , Null ,'1','','','','',1,'','', " + std::to_string(sequence) + "," +
         ItemNumber(items, "Fweisu", 0) + ",0,0 )";
}

// The HR dictionary: the FPA fields of the pay data table, rebuilt from the pay items in the
// order the pay-item query returns them, numbered from 101.
void DescribeInDictionary(ado::Connection& connection) {
  auto table = connection.Execute(std::string("SELECT ID,Name,Name_Cht,Name_En,sys_table_Name from hrms_tables ") +
                                               " where sys_table_Name='t_paNewdata' ");
  if (!table->HasRow()) return;
  std::string id = table->Text("ID");
  connection.Execute(std::string(" Delete from hrms_fields  ") + " Where sys_Field_Name_ like 'FPA%' And TableID='" +
                     frame::SqlText(id) + "' ");
  auto items = connection.Execute(kPayItems);
  int32_t count = items ? items->RecordCount() : 0;
  for (int32_t i = 1; i <= count; ++i) {
    connection.Execute(DictionaryFieldInsert(*items, id, i + 100));
    items->MoveNext();
  }
}

}  // namespace

bool DictUpdate::UpdateDictReportPamaSet(const std::string& sDsn) {
  RecordUpgrade(*frame_, sDsn, kReportRecord);
  return false;
}

bool DictUpdate::UpdateDictPaItemPamaSet(const std::string& sDsn) {
  RecordUpgrade(*frame_, sDsn, kPayItemRecord);
  return false;
}

void DictUpdate::UpdateDictReportPADesc(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  DescribeInHostCatalogue(call.Connection());
  DescribeInDictionary(call.Connection());
  call.SetComplete();
  call.Finish();
}

}  // namespace velmora
