#include "admin/foreign_keys.h"

#include "ado/recordset.h"
#include "ado/text_util.h"
#include "frame/statement_text.h"

namespace velmora::admin {

std::string ForeignKeyQuery(std::string_view table) {
  bool one_table = !ado::TrimSpace(table).empty();
  std::string of_table = one_table ? " AND a.name='" + frame::SqlText(table) + "'" : std::string();
  return std::string("SELECT A.Name AS TableName, C.Name AS FKeyName FROM sysobjects A ") +
         " inner JOIN sysreferences B ON A.id = B.fkeyid " + " inner JOIN sysobjects C ON B.constid = C.id " +
         " WHERE A.xtype = 'U' " + of_table + " Union " +
         " SELECT d.Name AS TableName, C.Name AS FKeyName FROM sysobjects A " +
         " inner JOIN sysreferences B ON A.id = B.rkeyid " + " inner JOIN sysobjects C ON B.constid = C.id " +
         " inner JOIN sysobjects d ON c.parent_obj = d.id " + " WHERE A.xtype = 'U'" + of_table +
         " order by  TableName,FKeyName ";
}

void SwitchForeignKeys(ado::Connection& connection, int32_t check, std::string_view table) {
  auto keys = connection.Execute(ForeignKeyQuery(table));
  std::string batch;
  int32_t count = keys->HasRow() ? keys->RecordCount() : 0;
  for (int32_t i = 0; i < count; ++i) {
    batch += "ALTER TABLE " + frame::SqlName(keys->Text("TableName")) +
             (check != 0 ? " CHECK CONSTRAINT " : " NOCHECK CONSTRAINT ") + frame::SqlName(keys->Text("FKeyName")) +
             "\r\n";
    if (batch.size() > kForeignKeyBatchLimit) {
      connection.Execute(batch);
      batch.clear();
    }
    keys->MoveNext();
  }
  if (!ado::TrimSpace(batch).empty()) connection.Execute(batch);
}

}  // namespace velmora::admin
