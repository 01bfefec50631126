// DictInfo's late-bound interface: "Velmora.DictInfo" in the class registry, its members with
// their dispatch identifiers and parameter kinds, as `velmora call` and scripts reach them.
#include "host/dispatch.h"

#include "velmora/dict_info.h"

namespace velmora {
namespace {

using host::Args;
using host::ArgDictionary;
using host::ParamInfo;
using host::ValueKind;

// Dispatch identifiers are offsets from host::kFirstDispatchId; for example, DispatchId(2) is
// kFirstDispatchId + 2. The numbers used below are not consecutive, and changing one changes the
// identifier through which callers reach that member.
constexpr int32_t DispatchId(int32_t number) { return host::kFirstDispatchId + number; }

// Every member takes the data source name first, as text, under the parameter name sDsn.
const ParamInfo kDsn{"sDsn", ValueKind::kText};
// The dictionary parameter shared by the members that read their inputs from a keyed bag;
// GetAllTableForSameList declares its own, named DictInfo, of the same kind.
const ParamInfo kDict{"dict", ValueKind::kDictionary};

// Shorthand for a text parameter with the given name, used for the identifier and name arguments.
ParamInfo Text(const char* name) { return ParamInfo{name, ValueKind::kText}; }

// Wraps a result set in a Variant; each member whose result kind is kRows returns through this.
Variant ResultSetValue(const std::shared_ptr<Object>& rows) { return Variant(rows); }
// A dictionary is cast up to Object before wrapping, so the Variant holds it in the same form as a
// result set.
Variant DictionaryValue(const std::shared_ptr<HostDictionary>& dict) {
  return Variant(std::static_pointer_cast<Object>(dict));
}

}  // namespace

// Late-bound entry point: the shared table finds the member by name and checks the call kind. The
// entry's lambda then turns args into typed parameters.
Variant DictInfo::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  return Dispatch().Invoke(*this, member, kind, args);
}

// The table is built once, on first use, as a function-local static, which C++ initializes
// thread-safely; later calls return the same table. Each Method entry gives the member's name, its
// parameters, its result kind, a lambda that converts the Variants and calls the typed method, and
// its dispatch identifier.
const host::DispatchTable<DictInfo>& DictInfo::Dispatch() {
  using S = DictInfo;
  // The three result kinds used below: rows, yes/no, and dictionary.
  constexpr auto kRows = ValueKind::kResultSet;
  constexpr auto kBool = ValueKind::kBoolean;
  constexpr auto kDictResult = ValueKind::kDictionary;
  // Entries are chained on one builder, so each name and identifier is registered in a single
  // expression.
  static const auto table =
      host::DispatchTable<DictInfo>()
          .Method("GetTableInfoList", {kDsn, kDict}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetTableInfoList(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(2))
          .Method("GetAllTableInfoList", {kDsn}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetAllTableInfoList(a[0].ToString())); }, DispatchId(3))
          .Method("GetAllTableFieldList", {kDsn}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetAllTableFieldList(a[0].ToString())); }, DispatchId(4))
          .Method("GetFieldInfoList", {kDsn, kDict}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetFieldInfoList(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(5))
          .Method("GetTypeFieldInfoList", {kDsn, kDict}, kRows,
                  [](S& s, Args& a) {
                    // The second argument passes through ArgDictionary to become the dictionary
                    // that the typed method reads its keys from.
                    return ResultSetValue(s.GetTypeFieldInfoList(a[0].ToString(), ArgDictionary(a[1])));
                  },
                  DispatchId(6))
          .Method("GetAllFieldInfoList", {kDsn}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetAllFieldInfoList(a[0].ToString())); }, DispatchId(7))
          .Method("GetFieldRefInfoList", {kDsn, Text("strFieldID")}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetFieldRefInfoList(a[0].ToString(), a[1].ToString())); },
                  DispatchId(8))
          .Method("GetTableDataList", {kDsn, Text("strTableID"), {"lngType", ValueKind::kNumber}}, kRows,
                  [](S& s, Args& a) {
                    // lngType arrives as a number and ToLong converts it, so GetTableDataList's
                    // test against -100 sees the caller's integer.
                    return ResultSetValue(s.GetTableDataList(a[0].ToString(), a[1].ToString(), a[2].ToLong()));
                  },
                  DispatchId(9))
          .Method("GetTableOptionInfo", {kDsn, Text("strTableID")}, kDictResult,
                  [](S& s, Args& a) { return DictionaryValue(s.GetTableOptionInfo(a[0].ToString(), a[1].ToString())); },
                  DispatchId(10))
          .Method("GetFieldOptionInfo", {kDsn, Text("strFieldID")}, kDictResult,
                  [](S& s, Args& a) { return DictionaryValue(s.GetFieldOptionInfo(a[0].ToString(), a[1].ToString())); },
                  DispatchId(11))
          .Method("CheckPrimaryKeyInfo", {kDsn, Text("strTableID")}, kDictResult,
                  [](S& s, Args& a) { return DictionaryValue(s.CheckPrimaryKeyInfo(a[0].ToString(), a[1].ToString())); },
                  DispatchId(12))
          .Method("GetCodeDataList", {kDsn, Text("strTableID"), Text("strFieldID")}, kRows,
                  [](S& s, Args& a) {
                    // Arguments are taken by position: a[1] is strTableID and a[2] is the value
                    // compared with the table's key column.
                    return ResultSetValue(s.GetCodeDataList(a[0].ToString(), a[1].ToString(), a[2].ToString()));
                  },
                  DispatchId(13))
          .Method("ChkPrimaryKeyIsExist", {kDsn, Text("strTableID"), {"valValue", ValueKind::kVariant}}, kBool,
                  [](S& s, Args& a) { return Variant(s.ChkPrimaryKeyIsExist(a[0].ToString(), a[1].ToString(), a[2])); },
                  DispatchId(14))
          .Method("ChkTableDataIsExist", {kDsn, Text("strTableID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.ChkTableDataIsExist(a[0].ToString(), a[1].ToString())); },
                  DispatchId(16))
          .Method("ChkFieldDataIsExist", {kDsn, Text("strFieldID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.ChkFieldDataIsExist(a[0].ToString(), a[1].ToString())); },
                  DispatchId(17))
          .Method("ChkTableNameIsExist", {kDsn, Text("strName")}, kBool,
                  [](S& s, Args& a) { return Variant(s.ChkTableNameIsExist(a[0].ToString(), a[1].ToString())); },
                  DispatchId(18))
          .Method("ChkFieldNameIsExist", {kDsn, Text("strTableID"), Text("strName")}, kBool,
                  [](S& s, Args& a) {
                    // a[1] is the table identifier and a[2] the name to look for, in the same
                    // order as the declared parameters.
                    return Variant(s.ChkFieldNameIsExist(a[0].ToString(), a[1].ToString(), a[2].ToString()));
                  },
                  DispatchId(19))
          .Method("GetFieldUserDataList", {kDsn, Text("strFieldID")}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetFieldUserDataList(a[0].ToString(), a[1].ToString())); },
                  DispatchId(20))
          .Method("GetOneFieldInfo", {kDsn, Text("strFieldID")}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetOneFieldInfo(a[0].ToString(), a[1].ToString())); },
                  DispatchId(23))
          .Method("GetTableCategories", {kDsn}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetTableCategories(a[0].ToString())); }, DispatchId(27))
          .Method("GetReportListByFieldID", {kDsn, {"sFieldID", ValueKind::kVariant}}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetReportListByFieldID(a[0].ToString(), a[1])); },
                  DispatchId(28))
          .Method("GetLostDataTable", {kDsn}, kDictResult,
                  [](S& s, Args& a) { return DictionaryValue(s.GetLostDataTable(a[0].ToString())); }, DispatchId(32))
          .Method("IsMultiTableField", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.IsMultiTableField(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(38))
          .Method("GetOrderedFields", {kDsn, kDict}, kDictResult,
                  [](S& s, Args& a) { return DictionaryValue(s.GetOrderedFields(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(44))
          .Method("IsMultiEmpTable", {kDsn, kDict}, kBool,
                  [](S& s, Args& a) { return Variant(s.IsMultiEmpTable(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(45))
          .Method("IsDictUpdateReport", {kDsn}, kBool,
                  [](S& s, Args& a) { return Variant(s.IsDictUpdateReport(a[0].ToString())); }, DispatchId(51))
          .Method("GetUpdateReportList", {kDsn}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetUpdateReportList(a[0].ToString())); }, DispatchId(57))
          .Method("IsDictUpdatePaItem", {kDsn}, kBool,
                  [](S& s, Args& a) { return Variant(s.IsDictUpdatePaItem(a[0].ToString())); }, DispatchId(63))
          .Method("IsHideColumn", {kDsn, Text("sFieldID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.IsHideColumn(a[0].ToString(), a[1].ToString())); }, DispatchId(69))
          .Method("IsHideRedeployItem", {kDsn, Text("sFieldID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.IsHideRedeployItem(a[0].ToString(), a[1].ToString())); },
                  DispatchId(75))
          .Method("GetSameTableInfo", {kDsn, kDict}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetSameTableInfo(a[0].ToString(), ArgDictionary(a[1]))); },
                  DispatchId(78))
          .Method("GetAllTableForSameList", {kDsn, {"DictInfo", ValueKind::kDictionary}}, kRows,
                  [](S& s, Args& a) {
                    // The parameter is named DictInfo, but it is converted the same way as every
                    // kDict argument.
                    return ResultSetValue(s.GetAllTableForSameList(a[0].ToString(), ArgDictionary(a[1])));
                  },
                  DispatchId(79))
          .Method("GetFieldRefViewInfo", {kDsn, kDict}, kRows,
                  [](S& s, Args& a) {
                    // Like the other dictionary members, only the conversion through ArgDictionary
                    // happens here; the typed method reads the keys.
                    return ResultSetValue(s.GetFieldRefViewInfo(a[0].ToString(), ArgDictionary(a[1])));
                  },
                  DispatchId(80))
          .Method("ChkTableIsAddField", {kDsn, Text("strTableID")}, kBool,
                  [](S& s, Args& a) { return Variant(s.ChkTableIsAddField(a[0].ToString(), a[1].ToString())); },
                  DispatchId(84))
          .Method("GetFieldViewRefList", {kDsn, Text("strFieldID")}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetFieldViewRefList(a[0].ToString(), a[1].ToString())); },
                  DispatchId(85))
          .Method("GetViewTableList", {kDsn}, kRows,
                  [](S& s, Args& a) { return ResultSetValue(s.GetViewTableList(a[0].ToString())); }, DispatchId(86))
          .Method("ChkFieldViewRefNameAS", {kDsn, Text("strFieldID"), Text("strViewNameAS")}, kBool,
                  [](S& s, Args& a) {
                    // strFieldID names the field to leave out of the search; strViewNameAS is
                    // looked for among all other fields.
                    return Variant(s.ChkFieldViewRefNameAS(a[0].ToString(), a[1].ToString(), a[2].ToString()));
                  },
                  DispatchId(87))
          .Method("ChkFieldRefNameAS", {kDsn, Text("strFieldID"), Text("strTableNameAS")}, kBool,
                  [](S& s, Args& a) {
                    // Same pattern as ChkFieldViewRefNameAS, but for the table alias column.
                    return Variant(s.ChkFieldRefNameAS(a[0].ToString(), a[1].ToString(), a[2].ToString()));
                  },
                  DispatchId(88));
  // The returned reference stays valid for the rest of the program, because the table is a static.
  return table;
}

// Registers the class under "Velmora.DictInfo", so it can be found by that name in the class
// registry.
VELMORA_REGISTER_DISPATCH_CLASS("Velmora.DictInfo", DictInfo);

}  // namespace velmora
