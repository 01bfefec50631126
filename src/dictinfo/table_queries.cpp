// DictInfo: the table catalogue (categories, tables, views, same-structure tables).
#include <string>

#include "dictinfo/method_frames.h"
#include "dictinfo/rows.h"
#include "dictinfo/select_lists.h"
#include "dictinfo/where_name.h"
#include "frame/statement_text.h"
#include "host/errors.h"
#include "host/text_case.h"
#include "schema/text_compare.h"
#include "velmora/dict_info.h"

namespace velmora {
namespace {

using frame::SqlText;

std::string TableSelect(std::string_view stamp) {
  return std::string(dictinfo::sql::kTableSelectHead) + std::string(dictinfo::sql::kTableSelectMiddle) +
         std::string(dictinfo::sql::kTableSelectFlags) + std::string(stamp);
}

// The fixed lists of GetTableInfoList, by "Key"; empty for a key that names a category.
std::string FixedListStatement(std::string_view key) {
  using dictinfo::sql::kStampNarrow;
  using dictinfo::sql::kStampWide;
  if (host::EqualsNoCase(key, "ViewTable")) {
    return "SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.Description,a.Class,a.IsAllowAddNew "
           " FROM HRMS_TableCategories a "
           " Where a.IsShowInView=1 "
           " order by a.ShowOrder ";
  }
  if (host::EqualsNoCase(key, "ViewField")) {
    return "SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.Description,a.Class "
           " FROM HRMS_FieldCategories a WHERE a.IsShowInDict=1"
           " order by a.name ";
  }
  if (host::EqualsNoCase(key, "SystemView")) {
    return TableSelect(kStampWide) +
           " FROM HRMS_Tables a Left join hrms_users u on a.FOperator=u.ID "
           " Where a.isview= 1 order by a.sys_table_name ";
  }
  if (host::EqualsNoCase(key, "ViewRef")) {
    return TableSelect(kStampWide) +
           " FROM HRMS_Tables a Inner Join (select distinct TableID from hrms_fields  "
           " where (Not refFieldid Is Null) OR (not FRefViewFieldID Is Null) ) z "
           " On a.ID = z.TableID "
           " Left join hrms_users u on a.FOperator=u.ID  "
           " Where a.isview= 0 order by a.sys_table_name ";
  }
  if (host::EqualsNoCase(key, "ViewSame")) {
    return TableSelect(kStampNarrow) +
           " FROM HRMS_Tables a Left join hrms_users u on a.FOperator=u.ID "
           " Where a.isview= 0  and a.FIsSameStruct= 1 order by a.sys_table_name ";
  }
  return {};
}

std::string CategoryLookup(std::string_view language, std::string_view name) {
  std::string lookup = language == "CHT"  ? "SELECT ID FROM HRMS_TableCategories WHERE Name_CHT='"
                       : language == "EN" ? "SELECT ID FROM HRMS_TableCategories WHERE Name_EN='"
                                          : "SELECT ID FROM HRMS_TableCategories WHERE Name='";
  return lookup + SqlText(name) + "'";
}

std::string CategoryTablesStatement(std::string_view category_id) {
  return "SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_table_name, a.Description, a.Built_in, "
         " a.Category,a.FSequence,a.IsAllowAddNew,a.IsAllowEditField,c.Class,a.IsEditOption, "
         " a.ViewStatus,a.Islocked,b.CategoryID,a.FIsSameStruct,a.FIsFormulaUpdate, "
         " a.FOperator,u.Account FOperatorName, a.FOperatorIP,a.FOperateTime,a.FOperatorHost "
         " FROM HRMS_Tables a INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID "
         " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID "
         " Left join hrms_users u on a.FOperator=u.ID "
         " Where c.id='" +
         SqlText(category_id) + "' and isview= 0 order by a.FSequence,a.name ";
}

// Sets `key` of `options` to the 16-bit 1 when the category `name` is the one it stands for.
void MarkTableCategory(HostDictionary& options, std::string_view name) {
  struct Mark {
    std::string_view category;
    std::string_view key;
  };
  static constexpr Mark kMarks[] = {
      {"人事信息表", "IsEmpInfo"},
      {"个人信息查看表", "IsMyInfo"},
      {"个人信息维护表", "IsEmpEditInfo"},
      {"应聘人员信息表", "IsEmpYPInfo"},
  };
  for (const Mark& mark : kMarks) {
    if (host::EqualsNoCase(name, mark.category)) options.SetValue(mark.key, Variant(int16_t{1}));
  }
}

}  // namespace

DictInfo::ResultSet DictInfo::GetTableInfoList(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string key = dictinfo::ReadKey(dict, "Key");
  if (dictinfo::IsBlank(key)) return call.Return(ResultSet());
  std::string statement = FixedListStatement(key);
  if (statement.empty()) {
    auto category = call.Execute(CategoryLookup(call.Language(), key));
    if (!category->HasRow()) {
      throw host::GuardError("Velmora.DictInfo::GetTableInfoList",
                             call.Localize("在类表别表中没有找到Class='") + key + call.Localize("'的记录！"));
    }
    statement = CategoryTablesStatement(category->Value("ID").ToString());
  }
  return call.Return<ResultSet>(call.Execute(statement));
}

DictInfo::ResultSet DictInfo::GetSameTableInfo(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string key = dictinfo::ReadKey(dict, "Key");
  return call.Return<ResultSet>(call.Execute(
      "SELECT b.FTableID,b.FStrucTableID,b.FIsFixed, a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_table_name, "
      "a.Description, a.Built_in, "
      " a.Category,a.FSequence,a.IsAllowAddNew,a.IsAllowEditField,a.IsEditOption, "
      " a.ViewStatus,a.Islocked,a.FIsSameStruct,a.FIsFormulaUpdate, "
      " a.FOperator,u.Account FOperatorName, a.FOperatorIP,a.FOperateTime,a.FOperatorHost "
      " FROM HRMS_SameStructTables b inner join HRMS_Tables a on b.FStrucTableID=a.ID "
      " Left join hrms_users u on a.FOperator=u.ID  "
      " Where a.isview= 0  AND b.FTableID='" +
      SqlText(key) + "' order by a.sys_table_name "));
}

DictInfo::ResultSet DictInfo::GetAllTableInfoList(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  return call.Return<ResultSet>(call.Execute(
      "SELECT CONVERT(nvarchar(40),d.FID)  BusinessID,a.ID, a.Name+'('+ d.Fname + ')' Name, "
      "a.Name_EN +'(' + d.Fname_EN + ')' Name_EN, a.Name_CHT +'(' + d.Fname_cht + ')' Name_CHT , "
      " a.sys_table_name, a.Description, a.Built_in, a.Category,a.FSequence,a.Islocked , "
      " c.Name CategoryName,c.Name_Cht CategoryName_CHT,C.Name_EN CategoryName_EN, "
      " d.FName BusinessName,d.Fname_CHT BusinessName_CHT,d.Fname_En BusinessName_EN "
      " FROM HRMS_Tables a  INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID "
      " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID "
      " ,HR_Base_CategoryType d "
      " WHERE a.IsView=0 AND a.id ='CBE935C6-4630-4ADF-9F3F-86D17B110A8A' "
      " Union "
      " SELECT CONVERT(nvarchar(40),'') BusinessID, a.ID, a.Name,a.Name_EN,a.Name_CHT, "
      " a.sys_table_name, a.Description,a.Built_in, a.Category,a.FSequence,a.Islocked , "
      " c.Name CategoryName,c.Name_Cht CategoryName_CHT,C.Name_EN CategoryName_EN, "
      " '' BusinessName,'' BusinessName_CHT,'' BusinessName_EN "
      " FROM HRMS_Tables a  INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID "
      " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID "
      " Where a.IsView = 0 AND c.id<>'E9309364-50A4-4B67-A8D1-CB5EFE07293C' "
      " AND a.id <>'CBE935C6-4630-4ADF-9F3F-86D17B110A8A' and c.IsShowindict=1 "
      " order by sys_table_name ,name "));
}

DictInfo::ResultSet DictInfo::GetAllTableForSameList(const std::string& sDsn, const Dictionary& DictInfo) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string table_id = dictinfo::ReadKey(DictInfo, "TableID");
  if (dictinfo::IsBlank(table_id)) return call.Return(ResultSet());
  return call.Return<ResultSet>(call.Execute(
      "SELECT Distinct a.ID, a.Name,a.Name_EN,a.Name_CHT, "
      " a.sys_table_name, a.Description,a.Built_in, a.Category,a.FSequence,a.Islocked  "
      " FROM HRMS_Tables a  INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID "
      " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID "
      " Where a.IsView = 0  AND a.FIsSameStruct=0 AND a.IsAllowAddNew = 1 "
      " AND a.ID<>'" +
      SqlText(table_id) +
      "' AND c.IsShowindict=1  "
      " AND a.id  not in (Select FStrucTableID ID from  HRMS_SameStructTables  "
      " where FTableID='" +
      SqlText(table_id) +
      " ' )"
      " order by a.sys_table_name,a.name "));
}

DictInfo::ResultSet DictInfo::GetViewTableList(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  return call.Return<ResultSet>(call.Execute(
      " SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, "
      " a.sys_table_name, a.Description,a.Built_in, a.Category,a.FSequence,a.Islocked , "
      " c.Name CategoryName,c.Name_Cht CategoryName_CHT,C.Name_EN CategoryName_EN "
      " FROM HRMS_Tables a  INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID "
      " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID "
      " Where a.IsView = 1 "
      " order by a.sys_table_name,a.name "));
}

DictInfo::ResultSet DictInfo::GetTableCategories(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  return call.Return<ResultSet>(call.Execute("SELECT ID,Name,Name_EN,Name_CHT,IsAllowAddNew,Class  "
                                             " FROM HRMS_TableCategories WHERE IsShowInDict=1 "
                                             " ORDER BY ShowOrder ASC "));
}

DictInfo::Dictionary DictInfo::GetTableOptionInfo(const std::string& sDsn, const std::string& strTableID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  auto options = HostDictionary::Create();
  options->SetValue("IsEmpInfo", Variant(int16_t{0}));
  options->SetValue("IsEmpSingle", Variant(false));
  options->SetValue("IsEmpMult", Variant(false));
  options->SetValue("IsMyInfo", Variant(int16_t{0}));
  options->SetValue("IsEmpEditInfo", Variant(int16_t{0}));
  options->SetValue("IsEmpYPInfo", Variant(int16_t{0}));
  options->SetValue("IsEmpQuery", Variant(int16_t{0}));

  auto categories = call.Execute(
      "SELECT c.Name, b.TableId, b.CategoryID "
      " FROM HRMS_TableCategoryMembers b "
      " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID "
      " Where b.TableId='" +
      SqlText(strTableID) + "'");
  for (; categories->HasRow(); categories->MoveNext()) {
    MarkTableCategory(*options, schema::TrimBlanks(categories->Text("Name")));
  }

  // Reading TableType without a row fails as the data access layer does: the table is gone.
  auto table = call.Execute("SELECT TableType FROM HRMS_Tables WHERE ID='" + SqlText(strTableID) + "'");
  const Variant table_type = table->Value("TableType");
  if (!table_type.IsNull()) {
    if (table_type.VbEquals(Variant(int32_t{1}))) {
      options->SetValue("IsEmpSingle", Variant(true));
      options->SetValue("IsEmpMult", Variant(false));
    } else if (table_type.VbEquals(Variant(int32_t{2}))) {
      options->SetValue("IsEmpMult", Variant(true));
      options->SetValue("IsEmpSingle", Variant(false));
    }
  }
  return call.Return(options);
}

bool DictInfo::ChkTableNameIsExist(const std::string& sDsn, const std::string& strName) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  auto rows = call.Execute("SELECT a.ID, a.Name From HRMS_Tables a  " +
                           std::string(dictinfo::WhereNameFor(call.Language())) + SqlText(strName) + "'");
  return call.Return(rows->HasRow());
}

bool DictInfo::ChkTableIsAddField(const std::string& sDsn, const std::string& strTableID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  if (dictinfo::IsBlank(strTableID)) return call.Return(false);
  auto rows = call.Execute(
      "SELECT  a.ID, a.sys_table_name "
      " FROM HRMS_Tables a   "
      " Where a.IsAllowAddNew = 1  "
      " AND a.ID='" +
      SqlText(strTableID) + "' ");
  return call.Return(rows->HasRow());
}

bool DictInfo::IsMultiEmpTable(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string table_id = dictinfo::ReadKey(dict, "TableID");
  auto rows = call.Execute(
      "SELECT COUNT(*) AS CNT FROM HRMS_TableCategoryMembers WHERE "
      "CategoryID='3D8926E5-AF3E-4F51-82F8-8665FAA2488D' AND TableID='" +
      SqlText(table_id) + "'");
  return call.Return(dictinfo::CountAboveZero(*rows, "CNT"));
}

}  // namespace velmora
