// DictInfo ("Velmora.DictInfo"): the read-only queries of the HR data dictionary. It lists and
// inspects dictionary tables, fields, table data and reports.
//
// Every method takes the request's properties string `sDsn` first
// ("ConnectString={...};LANGUAGE=EN"), votes SetComplete on the call's activity, opens its own
// connection that reads uncommitted data, and answers in the caller's language. Result sets are
// client-side recordsets handed over as Object handles (late-bound: EOF, MoveNext, Fields...);
// nullptr stands for "no result set". Errors are raised as ComError: database errors pass on
// unchanged, the class's own refusals carry number 5.
#ifndef VELMORA_DICT_INFO_H_
#define VELMORA_DICT_INFO_H_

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

class DictInfo : public Object {
 public:
  using ResultSet = std::shared_ptr<Object>;
  using Dictionary = std::shared_ptr<HostDictionary>;

  DictInfo();
  ~DictInfo() override;
  DictInfo(const DictInfo&) = delete;
  DictInfo& operator=(const DictInfo&) = delete;

  // Table catalogue.
  // dict "Key": "ViewTable", "ViewField", "SystemView", "ViewRef", "ViewSame" or a table
  // category name in the caller's language; nullptr when "Key" is blank. A category name that
  // finds no category raises number 5.
  ResultSet GetTableInfoList(const std::string& sDsn, const Dictionary& dict);
  // dict "Key": a table identifier; the tables registered as having its structure.
  ResultSet GetSameTableInfo(const std::string& sDsn, const Dictionary& dict);
  ResultSet GetAllTableInfoList(const std::string& sDsn);
  // DictInfo "TableID"; the candidates for same-structure tables, nullptr when it is blank.
  ResultSet GetAllTableForSameList(const std::string& sDsn, const Dictionary& DictInfo);
  ResultSet GetViewTableList(const std::string& sDsn);
  ResultSet GetTableCategories(const std::string& sDsn);
  // "IsEmpInfo", "IsEmpSingle", "IsEmpMult", "IsMyInfo", "IsEmpEditInfo", "IsEmpYPInfo",
  // "IsEmpQuery".
  Dictionary GetTableOptionInfo(const std::string& sDsn, const std::string& strTableID);
  bool ChkTableNameIsExist(const std::string& sDsn, const std::string& strName);
  bool ChkTableIsAddField(const std::string& sDsn, const std::string& strTableID);
  // dict "TableID": true when the table is a one-to-many employee table.
  bool IsMultiEmpTable(const std::string& sDsn, const Dictionary& dict);

  // Field catalogue.
  ResultSet GetAllTableFieldList(const std::string& sDsn);
  ResultSet GetFieldInfoList(const std::string& sDsn, const Dictionary& dict);
  ResultSet GetTypeFieldInfoList(const std::string& sDsn, const Dictionary& dict);
  ResultSet GetAllFieldInfoList(const std::string& sDsn);
  ResultSet GetOneFieldInfo(const std::string& sDsn, const std::string& strFieldID);
  ResultSet GetFieldRefViewInfo(const std::string& sDsn, const Dictionary& dict);
  ResultSet GetFieldRefInfoList(const std::string& sDsn, const std::string& strFieldID);
  ResultSet GetFieldViewRefList(const std::string& sDsn, const std::string& strFieldID);
  // "IsPerInfo", "IsPerEdit", "IsQuery", "IsQueryDisp", "IsRedeployDisp": 16-bit 0 or 1.
  Dictionary GetFieldOptionInfo(const std::string& sDsn, const std::string& strFieldID);
  // "KeyCode", "KeyName" (texts) and "Key" (true when there is a key field).
  Dictionary CheckPrimaryKeyInfo(const std::string& sDsn, const std::string& strTableID);
  // dict "TableID"; result sets "Order" and "AllFields".
  Dictionary GetOrderedFields(const std::string& sDsn, const Dictionary& dict);
  bool ChkFieldNameIsExist(const std::string& sDsn, const std::string& strTableID, const std::string& strName);
  bool ChkFieldViewRefNameAS(const std::string& sDsn, const std::string& strFieldID,
                             const std::string& strViewNameAS);
  bool ChkFieldRefNameAS(const std::string& sDsn, const std::string& strFieldID, const std::string& strTableNameAS);
  // dict "FieldID"; raises number 5 when the field's table is gone.
  bool IsMultiTableField(const std::string& sDsn, const Dictionary& dict);
  bool IsHideColumn(const std::string& sDsn, const std::string& sFieldID);
  bool IsHideRedeployItem(const std::string& sDsn, const std::string& sFieldID);

  // Table data and existence checks.
  // lngType -100: code-table form; any other value: employee form.
  ResultSet GetTableDataList(const std::string& sDsn, const std::string& strTableID, int32_t lngType);
  ResultSet GetCodeDataList(const std::string& sDsn, const std::string& strTableID, const std::string& strFieldID);
  ResultSet GetFieldUserDataList(const std::string& sDsn, const std::string& strFieldID);
  bool ChkPrimaryKeyIsExist(const std::string& sDsn, const std::string& strTableID, const Variant& valValue);
  bool ChkTableDataIsExist(const std::string& sDsn, const std::string& strTableID);
  bool ChkFieldDataIsExist(const std::string& sDsn, const std::string& strFieldID);

  // Reports, upgrades and lost columns.
  ResultSet GetReportListByFieldID(const std::string& sDsn, const Variant& sFieldID);
  ResultSet GetUpdateReportList(const std::string& sDsn);
  bool IsDictUpdateReport(const std::string& sDsn);
  bool IsDictUpdatePaItem(const std::string& sDsn);
  // "Table": the lost columns of personnel tables; "MaxField": the next default field number.
  Dictionary GetLostDataTable(const std::string& sDsn);

  // Late binding by member name (letter case ignored), as the registry's clients call it.
  std::string_view TypeName() const override { return "DictInfo"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;
  // The member table behind Invoke: names, dispatch identifiers and parameter kinds.
  static const host::DispatchTable<DictInfo>& Dispatch();

 private:
  std::unique_ptr<frame::PublicObject> frame_;
};

}  // namespace velmora

#endif  // VELMORA_DICT_INFO_H_
