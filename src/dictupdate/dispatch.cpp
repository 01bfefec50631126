// DictUpdate's late-bound interface: "Velmora.DictUpdate" in the class registry, its members
// with their dispatch identifiers and parameter kinds, as `velmora call` and scripts reach them.
// Only the public methods are members: the procedures the methods share (report
// synchronization, numbering, category lookups, type codes) answer error 438 when called by name.
#include "host/dispatch.h"

#include "velmora/dict_update.h"

namespace velmora {
namespace {

using host::Args;
using host::ArgDictionary;
using host::ArgVector;
using host::ParamInfo;
using host::ValueKind;

constexpr int32_t DispatchId(int32_t number) { return host::kFirstDispatchId + number; }

const ParamInfo kDsn{"sDsn", ValueKind::kText};
const ParamInfo kDict{"dict", ValueKind::kDictionary};

ParamInfo Text(const char* name) { return ParamInfo{name, ValueKind::kText}; }

Variant DictionaryValue(const std::shared_ptr<HostDictionary>& dict) {
  return Variant(std::static_pointer_cast<Object>(dict));
}

}  // namespace

Variant DictUpdate::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  return Dispatch().Invoke(*this, member, kind, args);
}

const host::DispatchTable<DictUpdate>& DictUpdate::Dispatch() {
  using S = DictUpdate;
  constexpr auto kBool = ValueKind::kBoolean;
  constexpr auto kText = ValueKind::kText;
  static const auto table =
      host::DispatchTable<DictUpdate>()
          .Method("CreateNewTable", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.CreateNewTable(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(1))
          .Method("CreateNewTableMuData", {kDsn, {"VectData", ValueKind::kVector}}, kBool,
                  [](S& s, Args& a) { return Variant(s.CreateNewTableMuData(a[0].ToString(), ArgVector(a[1]))); },
                  DispatchId(2))
          .Method("SaveFieldEdit", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.SaveFieldEdit(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(3))
          .Method("SaveDataOperatorLog", {kDsn, {"DictInfo", ValueKind::kDictionary}}, kBool,
                  [](S& s, Args& a) { return Variant(s.SaveDataOperatorLog(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(4))
          .Method("GetSQLSystemDate", {kDsn}, kText,
                  [](S& s, Args& a) { return Variant(s.GetSQLSystemDate(a[0].ToString())); }, DispatchId(5))
          .Method("GetHRUserAcctID", {kDsn}, kText,
                  [](S& s, Args& a) { return Variant(s.GetHRUserAcctID(a[0].ToString())); }, DispatchId(6))
          .Method("ChkHrUserReportData", {kDsn, kDict}, ValueKind::kDictionary,
                  [](S& s, Args& a) {
                    return DictionaryValue(s.ChkHrUserReportData(a[0].ToString(), ArgDictionary(a[1])));
                  },
                  DispatchId(7))
          .Method("CreateUserReportReSet", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.CreateUserReportReSet(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(8))
          .Method("SetSecondUserReport", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.SetSecondUserReport(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(9))
          .Method("UpdateReport", {kDsn}, ValueKind::kNone,
                  [](S& s, Args& a) { return s.UpdateReport(a[0].ToString()), Variant(); }, DispatchId(10))
          .Method("UpdateOneTableReport", {kDsn, Text("strTableID"), Text("strTableCategoryId")}, kBool,
                  [](S& s, Args& a) {
                    return Variant(s.UpdateOneTableReport(a[0].ToString(), a[1].ToString(), a[2].ToString()));
                  },
                  DispatchId(11))
          .Method("SaveFieldReportList", {kDsn, kDict}, ValueKind::kNone,
                  [](S& s, Args& a) { return s.SaveFieldReportList(a[0].ToString(), ArgDictionary(a[1])), Variant(); },
                  DispatchId(12))
          .Method("SaveTableOptionsSet", {kDsn, {"DictData", ValueKind::kDictionary}}, kBool,
                  [](S& s, Args& a) { return Variant(s.SaveTableOptionsSet(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(21))
          .Method("SaveTableNameEdit", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.SaveTableNameEdit(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(22))
          .Method("DeleteTableInfo", {kDsn, Text("strTableID"), Text("strKey")}, kBool,
                  [](S& s, Args& a) { return Variant(s.DeleteTableInfo(a[0].ToString(), a[1].ToString(), a[2].ToString())); },
                  DispatchId(23))
          .Method("SaveTablePrimaryKey", {kDsn, Text("strTableID"), Text("strFieldID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.SaveTablePrimaryKey(a[0].ToString(), a[1].ToString(), a[2].ToString())); },
                  DispatchId(24))
          .Method("ChkTableCategorys", {kDsn, {"DictData", ValueKind::kDictionary}}, kText,
                  [](S& s, Args& a) { return Variant(s.ChkTableCategorys(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(25))
          .Method("ChkTableCategory", {{"cn", ValueKind::kVariant}, Text("CategoryID"), Text("CategoryName"), Text("TableID")}, kText,
                  [](S& s, Args& a) { return Variant(s.ChkTableCategory(a[0], a[1].ToString(), a[2].ToString(), a[3].ToString())); },
                  DispatchId(26))
          .Method("SaveSameStructTable", {kDsn, Text("strTableID"), Text("strStrucTableID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.SaveSameStructTable(a[0].ToString(), a[1].ToString(), a[2].ToString())); },
                  DispatchId(27))
          .Method("DelSameStructTable", {kDsn, Text("strTableID"), Text("strStrucTableID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.DelSameStructTable(a[0].ToString(), a[1].ToString(), a[2].ToString())); },
                  DispatchId(28))
          .Method("SaveOrderFields", {kDsn, kDict}, ValueKind::kNone,
                  [](S& s, Args& a) { return s.SaveOrderFields(a[0].ToString(), ArgDictionary(a[1])), Variant(); },
                  DispatchId(29))
          .Method("SaveLostDataTable", {kDsn, {"oDict", ValueKind::kDictionary}}, kText,
                  [](S& s, Args& a) { return Variant(s.SaveLostDataTable(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(30))
          .Method("SynchroWorkFlowUTable", {Text("strConn"), Text("strTableID"), Text("strTableCategoryId")}, ValueKind::kNone,
                  [](S& s, Args& a) { return s.SynchroWorkFlowUTable(a[0].ToString(), a[1].ToString(), a[2].ToString()), Variant(); },
                  DispatchId(31))
          .Method("GetAllPaTableInfo", {kDsn}, ValueKind::kResultSet,
                  [](S& s, Args& a) { return Variant(s.GetAllPaTableInfo(a[0].ToString())); },
                  DispatchId(32))
          .Method("SaveCountryCodeTableData", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.SaveCountryCodeTableData(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(33))
          .Method("DelCountryCodeTableData", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.DelCountryCodeTableData(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(34))
          .Method("SaveUserDataEdit", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.SaveUserDataEdit(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(35))
          .Method("DelUserFieldData", {kDsn, Text("strID"), Text("strFieldID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.DelUserFieldData(a[0].ToString(), a[1].ToString(), a[2].ToString())); },
                  DispatchId(36))
          .Method("DeleteFieldInfo", {kDsn, Text("strFieldID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.DeleteFieldInfo(a[0].ToString(), a[1].ToString())); },
                  DispatchId(37))
          .Method("SaveFieldOptionsSet", {kDsn, {"DictData", ValueKind::kDictionary}}, kBool,
                  [](S& s, Args& a) { return Variant(s.SaveFieldOptionsSet(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(38))
          .Method("UpdateFieldIsAllowNull", {kDsn, kDict}, ValueKind::kDictionary,
                  [](S& s, Args& a) { return DictionaryValue(s.UpdateFieldIsAllowNull(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(39))
          .Method("SaveFieldRefSet", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.SaveFieldRefSet(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(40))
          .Method("DelFieldRefSet", {kDsn, Text("strFieldID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.DelFieldRefSet(a[0].ToString(), a[1].ToString())); },
                  DispatchId(41))
          .Method("SaveFieldViewRef", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.SaveFieldViewRef(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(42))
          .Method("DelFieldViewRef", {kDsn, Text("strFieldID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.DelFieldViewRef(a[0].ToString(), a[1].ToString())); },
                  DispatchId(43))
          .Method("UpdateDictReportPamaSet", {kDsn}, kBool,
                  [](S& s, Args& a) { return Variant(s.UpdateDictReportPamaSet(a[0].ToString())); },
                  DispatchId(44))
          .Method("UpdateDictPaItemPamaSet", {kDsn}, kBool,
                  [](S& s, Args& a) { return Variant(s.UpdateDictPaItemPamaSet(a[0].ToString())); },
                  DispatchId(45))
          .Method("UpdateDictReportPADesc", {kDsn}, ValueKind::kNone,
                  [](S& s, Args& a) { return s.UpdateDictReportPADesc(a[0].ToString()), Variant(); },
                  DispatchId(46));
  return table;
}

VELMORA_REGISTER_DISPATCH_CLASS("Velmora.DictUpdate", DictUpdate);

}  // namespace velmora
