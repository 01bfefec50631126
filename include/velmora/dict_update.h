// DictUpdate ("Velmora.DictUpdate"): the maintenance class of the HR data dictionary. It creates
// and changes user tables and fields, keeping the physical schema in step, stamps every changed
// metadata row with its operator, and tells the host's report bridge ("Brennick.DictReportXml")
// about each change so that custom reports follow it.
//
// Every public method takes the request's properties string `sDsn` first. The class requires a
// transaction: every connection that one outermost call opens, including those of the nested
// calls the class makes through its own methods, takes part in one transaction, and the DDL
// commits or rolls back with the metadata rows. Maintenance methods return False (or nothing) on
// success: a failure is always a raised ComError.
//
// Where the class departs from the host's behaviour on purpose (an escaping error rolls back the
// whole call; request values are made safe before they reach a statement) is listed in README.md,
// "Deliberate changes against the host's behaviour".
#ifndef VELMORA_DICT_UPDATE_H_
#define VELMORA_DICT_UPDATE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/host_dictionary.h"
#include "velmora/object.h"
#include "velmora/variant.h"

namespace velmora {

namespace host {
template <class T>
class DispatchTable;
}  // namespace host
namespace frame {
class PublicObject;
}  // namespace frame

class DictUpdate : public Object {
 public:
  using Dictionary = std::shared_ptr<HostDictionary>;
  using Vector = std::shared_ptr<HostVector>;
  // An open database connection object (late-bound), or a properties string from which the
  // procedure opens one.
  using ConnectionArg = Variant;

  DictUpdate();
  ~DictUpdate() override;
  DictUpdate(const DictUpdate&) = delete;
  DictUpdate& operator=(const DictUpdate&) = delete;

  // Operator stamp and identity.
  // DictInfo "TableName", "TableKey", "TableKeyValue", "OperatorIP", "OperatorHost": writes
  // FOperator, FOperateTime, FOperatorIP and FOperatorHost of that row. A blank "TableName"
  // does nothing. Returns True.
  bool SaveDataOperatorLog(const std::string& sDsn, const Dictionary& DictInfo);
  // The database server's time as "yyyy-mm-dd hh:mm:ss " (with the trailing blank); this
  // machine's time when HRMS_Tables is empty.
  std::string GetSQLSystemDate(const std::string& sDsn);
  // The caller's hrms_users.ID (from the security service's user number), or the fallback
  // operator when the user has no HR user or no employee.
  std::string GetHRUserAcctID(const std::string& sDsn);
  // The ID of the table category named `name` in the call's language; number 5 when none.
  std::string GetTableCategoryIDByName(const ConnectionArg& connection, const std::string& name);

  // Report synchronization.
  // A synchronization request ("TableID", "CallType", "TableCategoryId", names...) passed to the
  // report bridge. Raises number 5 with the bridge's description when the bridge fails.
  bool CallHrUserReportDataAutoEdit(const std::string& sDsn, const Dictionary& dict);
  // The ID of the table's main business category, or "".
  std::string GetTableCategoryIDByTable(const std::string& strTableID, const ConnectionArg& connection);
  // dict "TableID" (or "FieldID") and "CallType": "strErr" the reports that use the table,
  // "strMsg" the question to put to the user; an empty dictionary when there is no table.
  Dictionary ChkHrUserReportData(const std::string& sDsn, const Dictionary& dict);
  // dict "TableID", "Key" (category name): re-creates the table's reports. Returns False.
  bool CreateUserReportReSet(const std::string& sDsn, const Dictionary& dict);
  // dict "TableName", "TableName_CHT", "TableName_EN", "TableID", "Key", "SysTableName":
  // registers an existing table with the bridge's secondary-development base. Returns False.
  bool SetSecondUserReport(const std::string& sDsn, const Dictionary& dict);
  // Asks the bridge to upgrade every report definition, for the three languages.
  void UpdateReport(const std::string& sDsn);
  // Re-synchronizes one table's reports for the given category. Returns True.
  bool UpdateOneTableReport(const std::string& sDsn, const std::string& strTableID,
                            const std::string& strTableCategoryId);
  // dict "FieldID", "Step", "ReportID<i>" with the flags "ReportID<i>Dispaly", "...Condition",
  // "...Sort": replaces the report uses of the field.
  void SaveFieldReportList(const std::string& sDsn, const Dictionary& dict);

  // Field editing.
  // dict "EditType" 2 edits field "FieldID"; otherwise adds a field to "TableID". Returns False.
  bool SaveFieldEdit(const std::string& sDsn, const Dictionary& dict);
  // The number of the next "HRMS_UserField_" column, across every table.
  int16_t GetNextUserFieldNumber(const ConnectionArg& connection);
  // The category and report memberships of a new field.
  void AddNewFieldMemberships(const ConnectionArg& connection, const std::string& strTableID,
                              const std::string& strFieldID, const std::string& strTypeName);

  // Table creation.
  // dict "TableName", "TableName_EN", "TableName_CHT", "TableInfo", "Sequence", "Key",
  // "OperatorIP", "OperatorHost"; writes the new table's "TableID" back. Returns False.
  bool CreateNewTable(const std::string& sDsn, const Dictionary& dict);
  // Each item a table request plus "Size" fields copied from "FieldID<n>". Returns False.
  bool CreateNewTableMuData(const std::string& sDsn, const Vector& VectData);
  // The number of the next "HRMS_UserTable_" table.
  int32_t GetNextUserTableNumber(const ConnectionArg& connection);
  // The type code of a type name or display name (200 for any other name).
  static int32_t GetDataTypeCode(std::string_view name);
  // The input code of an input type name or display name (0 for any other name).
  static int32_t GetInputTypeCode(std::string_view name);

  // Table properties, renaming, deletion, primary key and categories.
  // DictData "TableID", "IsEmpInfo", "IsEmpSingle", "IsEmpMult", "IsMyInfo", "IsEmpEditInfo",
  // "IsEmpYPInfo": the table's employee options and self-service categories. Returns False.
  bool SaveTableOptionsSet(const std::string& sDsn, const Dictionary& DictData);
  // dict: the table's new names, description and display order. Returns False.
  bool SaveTableNameEdit(const std::string& sDsn, const Dictionary& dict);
  // Removes the table, everything that refers to it and its physical table. Returns False.
  bool DeleteTableInfo(const std::string& sDsn, const std::string& strTableID, const std::string& strKey);
  // Makes `strFieldID` the table's primary key field. Returns False.
  bool SaveTablePrimaryKey(const std::string& sDsn, const std::string& strTableID, const std::string& strFieldID);
  // Messages about the self-service fields that the requested options need, or "".
  std::string ChkTableCategorys(const std::string& sDsn, const Dictionary& DictData);
  // A message when the table has no field in the field category `CategoryID`, or "".
  std::string ChkTableCategory(const ConnectionArg& cn, const std::string& CategoryID,
                               const std::string& CategoryName, const std::string& TableID);

  // Same-structure tables, record order, lost columns and workflow synchronization.
  // Declares `strTableID` to have the structure of `strStrucTableID`. Returns False.
  bool SaveSameStructTable(const std::string& sDsn, const std::string& strTableID,
                           const std::string& strStrucTableID);
  // Removes that declaration. Returns False.
  bool DelSameStructTable(const std::string& sDsn, const std::string& strTableID,
                          const std::string& strStrucTableID);
  // Stores the record order of a table.
  void SaveOrderFields(const std::string& sDsn, const Dictionary& dict);
  // Adopts physical columns missing from the dictionary; "" on success, else a message.
  std::string SaveLostDataTable(const std::string& sDsn, const Dictionary& oDict);
  // Pushes one table to the report bridge for a caller holding a plain connection string.
  void SynchroWorkFlowUTable(const std::string& strConn, const std::string& strTableID,
                             const std::string& strTableCategoryId);
  // Every shown table with its categories (a client-side recordset).
  std::shared_ptr<Object> GetAllPaTableInfo(const std::string& sDsn);

  // Code-table and user data rows.
  // dict: a row of a code or user table to add or change. Returns False.
  bool SaveCountryCodeTableData(const std::string& sDsn, const Dictionary& dict);
  // dict: a row to delete, refused while another table refers to its value. Returns False.
  bool DelCountryCodeTableData(const std::string& sDsn, const Dictionary& dict);
  // dict: an option of a field to add or change. Returns False.
  bool SaveUserDataEdit(const std::string& sDsn, const Dictionary& dict);
  // Deletes option `strID` of field `strFieldID`, refused while data holds it. Returns False.
  bool DelUserFieldData(const std::string& sDsn, const std::string& strID, const std::string& strFieldID);

  // Field deletion, options and nullability.
  // Removes the field, its memberships and its physical column. Returns False.
  bool DeleteFieldInfo(const std::string& sDsn, const std::string& strFieldID);
  // DictData: the field's category options. Returns False.
  bool SaveFieldOptionsSet(const std::string& sDsn, const Dictionary& DictData);
  // dict "TableID", "FieldID": "IsAllowNull", "IsDefCheck", "IsIsEdit" (each 1 or 0).
  Dictionary UpdateFieldIsAllowNull(const std::string& sDsn, const Dictionary& dict);

  // Field references.
  // dict: a reference from a field to a field of another table. Returns False.
  bool SaveFieldRefSet(const std::string& sDsn, const Dictionary& dict);
  // Removes the field's table reference. Returns False.
  bool DelFieldRefSet(const std::string& sDsn, const std::string& strFieldID);
  // dict: a reference from a field to a field of a view. Returns False.
  bool SaveFieldViewRef(const std::string& sDsn, const Dictionary& dict);
  // Removes the field's view reference. Returns False.
  bool DelFieldViewRef(const std::string& sDsn, const std::string& strFieldID);

  // Dictionary upgrade after a host service pack.
  // Records that the report upgrade is done for the installed service pack. Returns False.
  bool UpdateDictReportPamaSet(const std::string& sDsn);
  // Records that the pay-item upgrade is done for the installed service pack. Returns False.
  bool UpdateDictPaItemPamaSet(const std::string& sDsn);
  // Rebuilds the descriptions of the pay-item fields ("FPA..." columns of the pay data table)
  // from the host's pay-item list, in the host's field catalogue and in the dictionary.
  void UpdateDictReportPADesc(const std::string& sDsn);

  // Late binding by member name (letter case ignored), as the registry's clients call it.
  std::string_view TypeName() const override { return "DictUpdate"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;
  // The member table behind Invoke: names, dispatch identifiers and parameter kinds.
  static const host::DispatchTable<DictUpdate>& Dispatch();

 private:
  std::unique_ptr<frame::PublicObject> frame_;
};

}  // namespace velmora

#endif  // VELMORA_DICT_UPDATE_H_
