// For a representative call of every DictInfo method, the statements it sends, in order, as
// the query texts join their pieces. A drift in any piece (a blank, a column, a join) shows
// here as a differing statement.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/recording_database.h"
#include "velmora/com_error.h"
#include "velmora/dict_info.h"

namespace velmora::dictinfo::testing {
namespace {

using namespace velmora::testing;

// Joins the pieces in order with nothing added between them, so each expected statement is written
// in the same pieces as the query text it mirrors, and any blank at a join stays visible, e.g.
// J({" Where a.ID='", "{T1}", "'"}) gives " Where a.ID='{T1}'".
std::string J(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text += piece;
  return text;
}

// Builds the one-entry HostDictionary that the dictionary-taking methods read. The cases put their
// argument under "Key", "TableID" or "FieldID", depending on the method called.
std::shared_ptr<HostDictionary> Dict(std::string_view key, std::string_view value) {
  auto dict = HostDictionary::Create();
  dict->SetValue(key, Variant(value));
  return dict;
}

// Fragments that the query texts name and reuse.
const std::string kTableSelect = J({"SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_table_name, a.Description, a.Built_in, ",
                                    " a.Category,a.FSequence,a.IsAllowAddNew,a.IsAllowEditField,a.IsEditOption, ",
                                    " a.ViewStatus,a.Islocked,a.FIsSameStruct,a.FIsFormulaUpdate, ",
                                    " a.FOperator,u.Account FOperatorName, a.FOperatorIP,a.FOperateTime,a.FOperatorHost "});
// Differs from kTableSelect only in the blank before a.FOperatorIP: kTableSelect has ",
// a.FOperatorIP" and this one has ",a.FOperatorIP". The ViewSame case expects this form, so a
// blank added or dropped in either piece shows as a mismatch.
const std::string kTableSelectNarrow =
    J({"SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_table_name, a.Description, a.Built_in, ",
       " a.Category,a.FSequence,a.IsAllowAddNew,a.IsAllowEditField,a.IsEditOption, ",
       " a.ViewStatus,a.Islocked,a.FIsSameStruct,a.FIsFormulaUpdate, ",
       " a.FOperator,u.Account FOperatorName,a.FOperatorIP,a.FOperateTime,a.FOperatorHost "});
// Column list shared by the field queries, up to and including a.Islocked. The two selects below
// add the operator columns after it.
const std::string kFieldSelectHead =
    J({"SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_field_name_, b.Name as TableName, b.sys_table_name, "
       "a.DataType, a.DataLength, a.TableID, ",
       " a.FWeiSu,a.AllowNull , a.Built_in, a.Category, a.Sequence_, a.Remark,a.InputType,a.Islocked, "});
// Operator columns with a blank before a.FOperatorIP. GetFieldInfoList, GetAllFieldInfoList and
// GetOneFieldInfo expect this form.
const std::string kFieldSelect =
    kFieldSelectHead + " a.FOperator,u.Account FOperatorName, a.FOperatorIP,a.FOperateTime,a.FOperatorHost ";
// Same as kFieldSelect but without the blank before a.FOperatorIP. Only GetTypeFieldInfoList
// expects this form.
const std::string kFieldSelectNarrow =
    kFieldSelectHead + " a.FOperator,u.Account FOperatorName,a.FOperatorIP,a.FOperateTime,a.FOperatorHost ";
// Ends in two blanks. GetTypeFieldInfoList spells out its own join of HRMS_Tables with the same
// two trailing blanks.
const std::string kFieldTableJoin = " From HRMS_Fields a Inner join HRMS_Tables b on a.TableId=b.ID  ";
// Ends in two blanks. GetAllFieldInfoList writes this join inline with a single trailing blank, so
// the two forms are kept apart.
const std::string kOperatorJoin = " Left join hrms_users u on a.FOperator=u.ID  ";

// The id-to-physical-name lookup. It is the first statement expected from the data-list,
// code-list, key-check and table-data checks. GetTableDataList and the others then use the
// sys_table_name of its answer (PhysicalRow) as the FROM target of their final select.
std::string PhysicalNameLookup(std::string_view id) {
  return J({"SELECT a.ID, a.Name, a.sys_table_name ", " FROM HRMS_Tables a ", " Where a.ID='", id, "'"});
}
// Key-field lookup that joins the table's PrimaryKeyID to its field row. The head differs by
// caller: kKeyHead for ChkPrimaryKeyIsExist and CheckPrimaryKeyInfo, a head that adds the three
// name columns for GetTableDataList, and the same head with a blank before ",b.Name_EN" for
// GetCodeDataList.
std::string KeyFieldLookup(std::string_view head, std::string_view id) {
  return J({head, " From HRMS_Tables a Inner join HRMS_Fields b ON a.PrimaryKeyID=b.id ", " Where a.ID ='", id, "' "});
}
// Key-field head without the localized names. It is used where only the key column and its id are
// needed.
const std::string kKeyHead = "SELECT a.ID, a.PrimaryKeyID,b.sys_field_name_,b.Name ";
// Field-row query of one table, with the condition placed between the TableID clause and the ORDER
// BY. The condition is empty for the code-table form. For the employee form it is a clause that
// finds the EM_ID field, or one that excludes ID and EM_ID.
std::string FieldRows(std::string_view head, std::string_view id, std::string_view condition) {
  return J({head, " AllowNull , Built_in, Category, Sequence_, Remark,Islocked ", " From HRMS_Fields ",
            " Where TableID ='", id, "' ", condition, " ORDER BY Sequence_, Name "});
}
// Head of FieldRows for the code-table form and the EM_ID probe. The employee-form listing uses a
// variant with a blank after each comma ("Name, Name_EN, Name_CHT").
const std::string kFieldRowsHead = "SELECT ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, DataLength, TableID, ";
// Column query for one physical table. The name appears twice, once in the outer where clause and
// once in the not-in subquery. GetLostDataTable sends one of these per table name it reads, joined
// by UNION ALL.
std::string LostColumns(std::string_view name) {
  return J({"select st.name as tablename,dt.id as tableid,dt.name as username,sf.name as fieldname,sf.xtype as "
            "type,sf.length as length,sf.xscale as scale,stype.name as typename ",
            "from sysobjects st inner join hrms_tables dt on lower(st.name)=lower(dt.sys_table_name)  and "
            "(dt.isview=0 or dt.isview is null) inner join hrms_tablecategorymembers m on dt.id=m.tableid and "
            "m.categoryid='{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}' inner join syscolumns sf on st.id=sf.id inner "
            "join systypes stype on sf.xtype=stype.xusertype ",
            "where st.name='", name,
            "' and lower(sf.name) not in( select lower(df.sys_field_name_) from sysobjects st inner join "
            "hrms_tables dt on st.name=dt.sys_table_name and (dt.isview=0 or dt.isview is null) inner join "
            "hrms_tablecategorymembers m on dt.id=m.tableid and "
            "m.categoryid='{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}' inner join hrms_fields df on "
            "dt.id=df.tableid where st.name='",
            name, "')"});
}

// Field rows as the data queries read them.
Answer FieldRowsAnswer(std::vector<std::vector<Variant>> rows) {
  // Each inner vector gives, in order, the physical column name and its label in Name, Name_EN and
  // Name_CHT. The data queries pick the label that matches the caller's language.
  return Rows({"sys_field_name_", "Name", "Name_EN", "Name_CHT"}, std::move(rows));
}
// Answer to the key-field lookup. PrimaryKeyID "{K1}" is the id that the key-existence cases then
// expect to be looked up in HRMS_Fields. The column name becomes the bracketed key column in the
// final select.
Answer KeyRow(std::string_view column) {
  return Row({{"PrimaryKeyID", "{K1}"}, {"sys_field_name_", column}, {"Name", "代码"}, {"Name_EN", "Code"},
              {"Name_CHT", "代碼"}});
}
// Answer to ChkFieldDataIsExist's field lookup. TableID "{T1}" makes the next statement the
// physical lookup of "{T1}". DataType picks the emptiness test applied to [HRMS_UserField_7].
Answer FieldRow(std::string_view type) {
  return Row({{"TableID", "{T1}"}, {"sys_field_name_", "HRMS_UserField_7"}, {"DataType", type}});
}
// Answer to PhysicalNameLookup that names the physical table the final select reads from.
Answer PhysicalRow(std::string_view name) { return Row({{"sys_table_name", name}}); }

// One scenario: which method to call, under which language, with which scripted answers, and the
// exact statements it must send.
struct Case {
  const char* label;
  // Passed to Dsn to build the connection text that the call receives. The cases show the language
  // check ignores letter case ("cht", "en") and that an unknown language such as "JP" falls back
  // to the Name column.
  const char* language;
  // Answers listed in the order of the statements that read them. For example,
  // GetTableOptionInfo's NoRow answers the category lookup and its TableType row answers the
  // second select.
  std::vector<Answer> answers;
  // Runs the method under test on the given DictInfo with the connection text. Cases whose lookup
  // finds nothing wrap the call in EXPECT_THROW(..., ComError), so the throw is checked and the
  // statements sent before it are still compared.
  std::function<void(DictInfo&, const std::string&)> call;
  // Every statement the call must send, in order. The count is compared first, so a missing or
  // extra statement fails even when the shared prefix matches.
  std::vector<std::string> expected;
};

// Cases for the table and field catalogues and the table-data queries. Most script no answers and
// expect a single statement. Where a method reads an earlier answer to build a later statement,
// the answer carries the value that the later expected statement contains.
std::vector<Case> Cases() {
  using D = DictInfo;
  const std::string uniq = "{T1}";
  // In the category cases, the CHS case scripts the id "{C1}" and expects it inside the second
  // statement's "c.id=" clause. The CHT, EN and other-language cases script nothing, expect only
  // the lookup against Name_CHT, Name_EN or Name, and require ComError. The GetTableDataList cases
  // show the form switch. At -100 the key column comes first with a doubled blank before its
  // alias, a field whose name equals the key apart from letter case ("code" vs "Code") is not
  // repeated, and an Index_ column adds ORDER BY a.Index_. At 0 or 1 an EM_ID row adds the
  // Hm_Employees join, and NoRow leaves it out.
  return {
      // Table catalogue.
      {"GetTableInfoList ViewTable in small letters", "CHS", {},
       [](D& d, const std::string& s) { d.GetTableInfoList(s, Dict("Key", "viewtable")); },
       {J({"SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.Description,a.Class,a.IsAllowAddNew ",
           " FROM HRMS_TableCategories a ", " Where a.IsShowInView=1 ", " order by a.ShowOrder "})}},
      {"GetTableInfoList ViewField", "CHS", {},
       [](D& d, const std::string& s) { d.GetTableInfoList(s, Dict("Key", "ViewField")); },
       {J({"SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.Description,a.Class ",
           " FROM HRMS_FieldCategories a WHERE a.IsShowInDict=1", " order by a.name "})}},
      {"GetTableInfoList SystemView", "CHS", {},
       [](D& d, const std::string& s) { d.GetTableInfoList(s, Dict("Key", "SystemView")); },
       {J({kTableSelect, " FROM HRMS_Tables a Left join hrms_users u on a.FOperator=u.ID ",
           " Where a.isview= 1 order by a.sys_table_name "})}},
      {"GetTableInfoList ViewRef", "CHS", {},
       [](D& d, const std::string& s) { d.GetTableInfoList(s, Dict("Key", "ViewRef")); },
       {J({kTableSelect, " FROM HRMS_Tables a Inner Join (select distinct TableID from hrms_fields  ",
           " where (Not refFieldid Is Null) OR (not FRefViewFieldID Is Null) ) z ", " On a.ID = z.TableID ",
           " Left join hrms_users u on a.FOperator=u.ID  ", " Where a.isview= 0 order by a.sys_table_name "})}},
      {"GetTableInfoList ViewSame", "CHS", {},
       [](D& d, const std::string& s) { d.GetTableInfoList(s, Dict("Key", "VIEWSAME")); },
       {J({kTableSelectNarrow, " FROM HRMS_Tables a Left join hrms_users u on a.FOperator=u.ID ",
           " Where a.isview= 0  and a.FIsSameStruct= 1 order by a.sys_table_name "})}},
      {"GetTableInfoList category under CHS", "CHS", {Row({{"ID", "{C1}"}})},
       [](D& d, const std::string& s) { d.GetTableInfoList(s, Dict("Key", "人事信息表")); },
       {"SELECT ID FROM HRMS_TableCategories WHERE Name='人事信息表'",
        J({"SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_table_name, a.Description, a.Built_in, ",
           " a.Category,a.FSequence,a.IsAllowAddNew,a.IsAllowEditField,c.Class,a.IsEditOption, ",
           " a.ViewStatus,a.Islocked,b.CategoryID,a.FIsSameStruct,a.FIsFormulaUpdate, ",
           " a.FOperator,u.Account FOperatorName, a.FOperatorIP,a.FOperateTime,a.FOperatorHost ",
           " FROM HRMS_Tables a INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID ",
           " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID ", " Left join hrms_users u on a.FOperator=u.ID ",
           " Where c.id='", "{C1}", "' and isview= 0 order by a.FSequence,a.name "})}},
      {"GetTableInfoList category under CHT", "cht", {},
       [](D& d, const std::string& s) { EXPECT_THROW(d.GetTableInfoList(s, Dict("Key", "人事資訊表")), ComError); },
       {"SELECT ID FROM HRMS_TableCategories WHERE Name_CHT='人事資訊表'"}},
      {"GetTableInfoList category under EN", "EN", {},
       [](D& d, const std::string& s) { EXPECT_THROW(d.GetTableInfoList(s, Dict("Key", "Staff")), ComError); },
       {"SELECT ID FROM HRMS_TableCategories WHERE Name_EN='Staff'"}},
      {"GetTableInfoList category under another language", "JP", {},
       [](D& d, const std::string& s) { EXPECT_THROW(d.GetTableInfoList(s, Dict("Key", "Staff")), ComError); },
       {"SELECT ID FROM HRMS_TableCategories WHERE Name='Staff'"}},
      {"GetSameTableInfo", "CHS", {},
       [](D& d, const std::string& s) { d.GetSameTableInfo(s, Dict("Key", "{T1}")); },
       {J({"SELECT b.FTableID,b.FStrucTableID,b.FIsFixed, a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_table_name, "
           "a.Description, a.Built_in, ",
           " a.Category,a.FSequence,a.IsAllowAddNew,a.IsAllowEditField,a.IsEditOption, ",
           " a.ViewStatus,a.Islocked,a.FIsSameStruct,a.FIsFormulaUpdate, ",
           " a.FOperator,u.Account FOperatorName, a.FOperatorIP,a.FOperateTime,a.FOperatorHost ",
           " FROM HRMS_SameStructTables b inner join HRMS_Tables a on b.FStrucTableID=a.ID ",
           " Left join hrms_users u on a.FOperator=u.ID  ", " Where a.isview= 0  AND b.FTableID='", "{T1}",
           "' order by a.sys_table_name "})}},
      {"GetAllTableInfoList", "CHS", {}, [](D& d, const std::string& s) { d.GetAllTableInfoList(s); },
       {J({"SELECT CONVERT(nvarchar(40),d.FID)  BusinessID,a.ID, a.Name+'('+ d.Fname + ')' Name, ",
           "a.Name_EN +'(' + d.Fname_EN + ')' Name_EN, a.Name_CHT +'(' + d.Fname_cht + ')' Name_CHT , ",
           " a.sys_table_name, a.Description, a.Built_in, a.Category,a.FSequence,a.Islocked , ",
           " c.Name CategoryName,c.Name_Cht CategoryName_CHT,C.Name_EN CategoryName_EN, ",
           " d.FName BusinessName,d.Fname_CHT BusinessName_CHT,d.Fname_En BusinessName_EN ",
           " FROM HRMS_Tables a  INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID ",
           " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID ", " ,HR_Base_CategoryType d ",
           " WHERE a.IsView=0 AND a.id ='CBE935C6-4630-4ADF-9F3F-86D17B110A8A' ", " Union ",
           " SELECT CONVERT(nvarchar(40),'') BusinessID, a.ID, a.Name,a.Name_EN,a.Name_CHT, ",
           " a.sys_table_name, a.Description,a.Built_in, a.Category,a.FSequence,a.Islocked , ",
           " c.Name CategoryName,c.Name_Cht CategoryName_CHT,C.Name_EN CategoryName_EN, ",
           " '' BusinessName,'' BusinessName_CHT,'' BusinessName_EN ",
           " FROM HRMS_Tables a  INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID ",
           " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID ",
           " Where a.IsView = 0 AND c.id<>'E9309364-50A4-4B67-A8D1-CB5EFE07293C' ",
           " AND a.id <>'CBE935C6-4630-4ADF-9F3F-86D17B110A8A' and c.IsShowindict=1 ",
           " order by sys_table_name ,name "})}},
      {"GetAllTableForSameList", "CHS", {},
       [](D& d, const std::string& s) { d.GetAllTableForSameList(s, Dict("TableID", "{T1}")); },
       {J({"SELECT Distinct a.ID, a.Name,a.Name_EN,a.Name_CHT, ",
           " a.sys_table_name, a.Description,a.Built_in, a.Category,a.FSequence,a.Islocked  ",
           " FROM HRMS_Tables a  INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID ",
           " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID ",
           " Where a.IsView = 0  AND a.FIsSameStruct=0 AND a.IsAllowAddNew = 1 ", " AND a.ID<>'", "{T1}",
           "' AND c.IsShowindict=1  ", " AND a.id  not in (Select FStrucTableID ID from  HRMS_SameStructTables  ",
           " where FTableID='", "{T1}", " ' )", " order by a.sys_table_name,a.name "})}},
      {"GetViewTableList", "CHS", {}, [](D& d, const std::string& s) { d.GetViewTableList(s); },
       {J({" SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, ",
           " a.sys_table_name, a.Description,a.Built_in, a.Category,a.FSequence,a.Islocked , ",
           " c.Name CategoryName,c.Name_Cht CategoryName_CHT,C.Name_EN CategoryName_EN ",
           " FROM HRMS_Tables a  INNER JOIN HRMS_TableCategoryMembers b ON a.ID = b.TableID ",
           " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID ", " Where a.IsView = 1 ",
           " order by a.sys_table_name,a.name "})}},
      {"GetTableCategories", "CHS", {}, [](D& d, const std::string& s) { d.GetTableCategories(s); },
       {J({"SELECT ID,Name,Name_EN,Name_CHT,IsAllowAddNew,Class  ", " FROM HRMS_TableCategories WHERE IsShowInDict=1 ",
           " ORDER BY ShowOrder ASC "})}},
      {"GetTableOptionInfo", "CHS", {NoRow(), Row({{"TableType", int32_t{1}}})},
       [](D& d, const std::string& s) { d.GetTableOptionInfo(s, "{T1}"); },
       {J({"SELECT c.Name, b.TableId, b.CategoryID ", " FROM HRMS_TableCategoryMembers b ",
           " INNER JOIN HRMS_TableCategories c ON c.ID = b.CategoryID ", " Where b.TableId='", "{T1}", "'"}),
        J({"SELECT TableType FROM HRMS_Tables WHERE ID='", "{T1}", "'"})}},
      {"ChkTableNameIsExist under CHS", "CHS", {},
       [](D& d, const std::string& s) { d.ChkTableNameIsExist(s, "员工"); },
       {J({"SELECT a.ID, a.Name From HRMS_Tables a  ", " Where a.Name ='", "员工", "'"})}},
      {"ChkTableNameIsExist under CHT", "CHT", {},
       [](D& d, const std::string& s) { d.ChkTableNameIsExist(s, "員工"); },
       {J({"SELECT a.ID, a.Name From HRMS_Tables a  ", " Where a.Name_CHT ='", "員工", "'"})}},
      {"ChkTableNameIsExist under EN", "en", {},
       [](D& d, const std::string& s) { d.ChkTableNameIsExist(s, "Staff"); },
       {J({"SELECT a.ID, a.Name From HRMS_Tables a  ", " Where a.Name_EN ='", "Staff", "'"})}},
      {"ChkTableIsAddField", "CHS", {}, [](D& d, const std::string& s) { d.ChkTableIsAddField(s, "{T1}"); },
       {J({"SELECT  a.ID, a.sys_table_name ", " FROM HRMS_Tables a   ", " Where a.IsAllowAddNew = 1  ", " AND a.ID='",
           "{T1}", "' "})}},
      {"IsMultiEmpTable", "CHS", {Row({{"CNT", int32_t{0}}})},
       [](D& d, const std::string& s) { d.IsMultiEmpTable(s, Dict("TableID", "{T1}")); },
       {J({"SELECT COUNT(*) AS CNT FROM HRMS_TableCategoryMembers WHERE "
           "CategoryID='3D8926E5-AF3E-4F51-82F8-8665FAA2488D' AND TableID='",
           "{T1}", "'"})}},

      // Field catalogue.
      {"GetAllTableFieldList", "CHS", {}, [](D& d, const std::string& s) { d.GetAllTableFieldList(s); },
       {J({" SELECT a.ID, '2' as Flag,a.Name as Fname,a.Name_EN as Fname_EN,a.Name_CHT as Fname_CHT, ",
           " b.Name as TableName,a.sys_field_name_ FSysName, ",
           " a.Remark as Description,a.Sequence_ as FSequence, b.FSequence as TableSequence,b.id as TableID ",
           " From HRMS_Fields a Inner join HRMS_Tables b on a.TableId=b.ID ", " Union All ",
           " SELECT  a.ID, '1' Flag , a.Name as FName ,a.Name_EN as Fname_EN,a.Name_CHT as Fname_CHT, ",
           " a.Name as TableName, a.sys_table_name as SysName, ",
           " a.Description , a.FSequence,a.FSequence as TableSequence, a.ID as tableID  FROM HRMS_Tables a ",
           " ORDER BY TableSequence,TableName,Flag,FSequence, FName"})}},
      {"GetFieldInfoList", "CHS", {}, [](D& d, const std::string& s) { d.GetFieldInfoList(s, Dict("Key", "{T1}")); },
       {J({kFieldSelect, kFieldTableJoin, kOperatorJoin, " Where a.TableID ='", "{T1}", "'",
           " ORDER BY a.Sequence_, a.Name "})}},
      {"GetTypeFieldInfoList", "CHS", {},
       [](D& d, const std::string& s) { d.GetTypeFieldInfoList(s, Dict("Key", "{FC1}")); },
       {J({kFieldSelectNarrow, " From HRMS_FieldCategoryMembers c inner join HRMS_Fields a on c.FieldID=a.Id ",
           " Inner join HRMS_Tables b on a.TableId=b.ID  ", kOperatorJoin, " Where c.CategoryID ='", "{FC1}", "'",
           " ORDER BY b.FSequence,b.Name,a.Sequence_, a.Name "})}},
      {"GetAllFieldInfoList", "CHS", {}, [](D& d, const std::string& s) { d.GetAllFieldInfoList(s); },
       {J({kFieldSelect, kFieldTableJoin, " Left join hrms_users u on a.FOperator=u.ID ",
           " ORDER BY b.FSequence,b.Name,a.Sequence_, a.Name "})}},
      {"GetOneFieldInfo", "CHS", {}, [](D& d, const std::string& s) { d.GetOneFieldInfo(s, "{F1}"); },
       {J({kFieldSelect, kFieldTableJoin, kOperatorJoin, " Where a.id ='", "{F1}", "'"})}},
      {"GetFieldRefViewInfo", "CHS", {},
       [](D& d, const std::string& s) { d.GetFieldRefViewInfo(s, Dict("Key", "{T1}")); },
       {J({"SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_field_name_, b.Name as TableName, b.sys_table_name, "
           "a.DataType, a.DataLength, a.TableID, ",
           " a.FWeiSu,a.RefFieldID,rt.Name RefTableName,rt.Name_CHT RefTableName_CHT,rt.Name_EN RefTableName_EN, ",
           " a.FRefFieldName,a.RefShowFieldID,a.FRefShowFieldName,a.FRefShowFieldName_CHT, ",
           " a.FRefShowFieldName_EN,a.FRefTableName,a.FRefTableNameAS,a.FToteFieldName1,a.FToteFieldName2,"
           "a.FToteFieldName3,",
           " a.FRefViewFieldID,a.FRefViewFieldName,vt.Name ViewTableName,vt.Name_CHT ViewTableName_CHT,vt.Name_EN "
           "ViewTableName_EN, ",
           " a.FRefViewFieldName,a.FRefViewName,a.FRefViewNameAS ",
           " From HRMS_Fields a Inner join HRMS_Tables b on a.TableId=b.ID  ",
           " left OUTER join hrms_Fields r on a.refFieldid = r.id ", " Left OUTER join hrms_tables rt  on r.tableId=rt.id ",
           " left OUTER join hrms_Fields v on a.FRefViewFieldID = v.id ",
           " Left OUTER join hrms_tables vt  on v.tableId=vt.id ", " Where a.TableID ='", "{T1}", "'",
           " And ( (Not a.refFieldid Is Null) OR (not a.FRefViewFieldID Is Null) ) ", " ORDER BY a.Sequence_, a.Name "})}},
      {"GetFieldRefInfoList", "CHS", {}, [](D& d, const std::string& s) { d.GetFieldRefInfoList(s, "{F1}"); },
       {J({"SELECT  a.ID, a.Name,a.Name_EN,a.Name_CHT, b.Name as TableName, a.TableID,a.RefFieldID, r.name "
           "RefFieldName,",
           " t.id RefTableID,t.Name RefTableName,a.RefShowFieldID ,a.FBusinessTypeID, ",
           " a.FRefFieldName ,a.FRefShowFieldName,a.FRefShowFieldName_CHT ,a.FRefShowFieldName_EN, ",
           " a.FRefTableName ,a.FRefTableNameAS,a.FToteFieldName1 ,a.FToteFieldName2, ",
           " a.FToteFieldName3, a.sys_field_name_,b.sys_table_name,a.DataType,a.DataLength,a.FWeiSu, ",
           " a.FOperator,u.Account FOperatorName, a.FOperatorIP,a.FOperateTime,a.FOperatorHost ",
           " From HRMS_Fields a Inner join HRMS_Tables b on a.TableId=b.ID  ",
           " Left join HRMS_Fields r on a.RefFieldID=r.ID  ", " left join HRMS_Tables t on r.TableId=t.ID ",
           " Left join hrms_users u on a.FOperator=u.ID ", " Where a.ID ='", "{F1}", "'"})}},
      {"GetFieldViewRefList", "CHS", {}, [](D& d, const std::string& s) { d.GetFieldViewRefList(s, "{F1}"); },
       {J({"SELECT a.ID, a.Name, b.Name as TableName, a.TableID,a.FRefViewFieldID,  ",
           " r.name RefFieldName, r.sys_field_name_ RefFieldSqlName, a.DataType, a.DataLength,",
           " t.id RefViewID,t.Name RefViewName, t.sys_table_name RefViewSqlName,a.FRefViewNameAS ",
           " From HRMS_Fields a Inner join HRMS_Tables b on a.TableId=b.ID  ",
           " Left join HRMS_Fields r on a.FRefViewFieldID=r.ID  ", " left join HRMS_Tables t on r.TableId=t.ID ",
           " Where a.ID ='", "{F1}", "'"})}},
      {"GetFieldOptionInfo", "CHS", {}, [](D& d, const std::string& s) { d.GetFieldOptionInfo(s, "{F1}"); },
       {J({"SELECT c.Name, b.FieldId, b.CategoryID ", " FROM HRMS_FieldCategoryMembers b ",
           " INNER JOIN HRMS_FieldCategories c ON c.ID = b.CategoryID ", " Where b.FieldId='", "{F1}", "'"})}},
      {"CheckPrimaryKeyInfo", "CHS", {}, [](D& d, const std::string& s) { d.CheckPrimaryKeyInfo(s, "{T1}"); },
       {KeyFieldLookup(kKeyHead, "{T1}")}},
      {"GetOrderedFields", "CHS", {},
       [](D& d, const std::string& s) { d.GetOrderedFields(s, Dict("TableID", "{T1}")); },
       {J({"SELECT f.ID,f.Name,f.Name_EN,f.Name_CHT,f.sys_field_name_,rs.Order_  FROM HRMS_TableRecordSequence rs "
           "INNER JOIN HRMS_Fields f ON rs.FieldID=f.ID WHERE rs.TableID='",
           "{T1}", "' Order by Index_"}),
        J({"SELECT ID,Name,Name_EN,Name_CHT,sys_field_name_ FROM HRMS_Fields WHERE TableID='", "{T1}",
           "' AND  NOT (DataType = 'text' OR DataType = 'ntext' OR DataType = 'image') Order by Sequence_"})}},
      {"ChkFieldNameIsExist under CHS", "CHS", {},
       [](D& d, const std::string& s) { d.ChkFieldNameIsExist(s, "{T1}", "姓名"); },
       {J({"SELECT a.ID, a.Name From HRMS_Fields a  ", " Where a.Name ='", "姓名", "'", " AND a.TableID='", "{T1}",
           "'"})}},
      {"ChkFieldNameIsExist under CHT", "CHT", {},
       [](D& d, const std::string& s) { d.ChkFieldNameIsExist(s, "{T1}", "姓名"); },
       {J({"SELECT a.ID, a.Name From HRMS_Fields a  ", " Where a.Name_CHT ='", "姓名", "'", " AND a.TableID='", "{T1}",
           "'"})}},
      {"ChkFieldNameIsExist under EN", "EN", {},
       [](D& d, const std::string& s) { d.ChkFieldNameIsExist(s, "{T1}", "Name"); },
       {J({"SELECT a.ID, a.Name From HRMS_Fields a  ", " Where a.Name_EN ='", "Name", "'", " AND a.TableID='", "{T1}",
           "'"})}},
      {"ChkFieldViewRefNameAS", "CHS", {},
       [](D& d, const std::string& s) { d.ChkFieldViewRefNameAS(s, "{F1}", "v1"); },
       {J({"SELECT a.ID, a.Name, a.FRefViewNameAS ", " From HRMS_Fields a ", " Where a.ID <>'", "{F1}",
           "' AND a.FRefViewNameAS='", "v1", "'"})}},
      {"ChkFieldRefNameAS", "CHS", {}, [](D& d, const std::string& s) { d.ChkFieldRefNameAS(s, "{F1}", "t1"); },
       {J({"SELECT a.ID, a.Name, a.FRefTableNameAS ", " From HRMS_Fields a ", " Where a.ID <>'", "{F1}",
           "' AND a.FRefTableNameAS='", "t1", "'"})}},
      {"IsMultiTableField", "CHS", {Row({{"TableType", int32_t{2}}})},
       [](D& d, const std::string& s) { d.IsMultiTableField(s, Dict("FieldID", "{F1}")); },
       {J({"SELECT TableType FROM HRMS_Tables WHERE ID=(SELECT TableID FROM HRMS_Fields WHERE ID='", "{F1}", "')"})}},
      {"IsHideColumn", "CHS", {}, [](D& d, const std::string& s) { d.IsHideColumn(s, "{F1}"); },
       {J({"SELECT DataType FROM HRMS_Fields WHERE ID = '", "{F1}", "'"})}},
      {"IsHideRedeployItem", "CHS", {}, [](D& d, const std::string& s) { d.IsHideRedeployItem(s, "{F1}"); },
       {J({"SELECT RefFieldID,sys_field_name_ FROM HRMS_Fields WHERE ID = '", "{F1}", "'"})}},

      // Table data.
      {"GetTableDataList code-table form under EN, key first, ordered by Index_", "EN",
       {PhysicalRow("HRMS_UserTable_3"), KeyRow("Code"),
        FieldRowsAnswer({{"ID", "唯一标识", "ID", "唯一標識"},
                         {"code", "代码", "Code", "代碼"},
                         {"Index_", "排序", "Order", "排序"}})},
       [](D& d, const std::string& s) { d.GetTableDataList(s, "{T1}", -100); },
       {PhysicalNameLookup("{T1}"),
        KeyFieldLookup("SELECT a.ID, a.PrimaryKeyID,b.sys_field_name_,b.Name,b.Name_EN,b.Name_CHT ", "{T1}"),
        FieldRows(kFieldRowsHead, "{T1}", ""),
        "Select a.[Code] as  [Code], a.[ID] AS [ID], a.[Index_] AS [Order] From HRMS_UserTable_3 a  ORDER BY a.Index_"}},
      {"GetTableDataList code-table form without a key field", "CHS",
       {PhysicalRow("HRMS_UserTable_3"), NoRow(), FieldRowsAnswer({{"Name_", "名称", "Name", "名稱"}})},
       [](D& d, const std::string& s) { d.GetTableDataList(s, "{T1}", -100); },
       {PhysicalNameLookup("{T1}"),
        KeyFieldLookup("SELECT a.ID, a.PrimaryKeyID,b.sys_field_name_,b.Name,b.Name_EN,b.Name_CHT ", "{T1}"),
        FieldRows(kFieldRowsHead, "{T1}", ""), "Select a.[Name_] AS [名称] From HRMS_UserTable_3 a "}},
      {"GetTableDataList employee form under CHT", "CHT",
       {PhysicalRow("HRMS_UserTable_4"), Row({{"ID", "{F9}"}}),
        FieldRowsAnswer({{"HRMS_UserField_1", "学历", "Degree", "學歷"}, {"HRMS_UserField_2", "学校", "School", "學校"}})},
       [](D& d, const std::string& s) { d.GetTableDataList(s, "{T1}", 0); },
       {PhysicalNameLookup("{T1}"), FieldRows(kFieldRowsHead, "{T1}", " AND sys_field_name_='EM_ID' "),
        FieldRows("SELECT ID, Name, Name_EN, Name_CHT, sys_field_name_, DataType, DataLength, TableID, ", "{T1}",
                  " AND ( sys_field_name_<>'ID' AND sys_field_name_<>'EM_ID') "),
        "Select b.Name As [員工姓名], a.[HRMS_UserField_1] AS [學歷], a.[HRMS_UserField_2] AS [學校] From "
        "HRMS_UserTable_4 a Inner Join Hm_Employees b ON a.Em_Id =b.Em_ID "}},
      {"GetTableDataList employee form on a table without EM_ID", "CHS",
       {PhysicalRow("ORG_UNIT"), NoRow(), FieldRowsAnswer({{"UnitName", "单位", "Unit", "單位"}})},
       [](D& d, const std::string& s) { d.GetTableDataList(s, "{T1}", 1); },
       {PhysicalNameLookup("{T1}"), FieldRows(kFieldRowsHead, "{T1}", " AND sys_field_name_='EM_ID' "),
        FieldRows("SELECT ID, Name, Name_EN, Name_CHT, sys_field_name_, DataType, DataLength, TableID, ", "{T1}",
                  " AND ( sys_field_name_<>'ID' AND sys_field_name_<>'EM_ID') "),
        "Select a.[UnitName] AS [单位] From ORG_UNIT a "}},
      {"GetCodeDataList", "CHS",
       {PhysicalRow("HRMS_UserTable_3"), KeyRow("Code"),
        FieldRowsAnswer({{"Code", "代码", "Code", "代碼"}, {"Title", "名称", "Title", "名稱"}})},
       [](D& d, const std::string& s) { d.GetCodeDataList(s, "{T1}", "A01"); },
       {PhysicalNameLookup("{T1}"),
        KeyFieldLookup("SELECT a.ID, a.PrimaryKeyID,b.sys_field_name_,b.Name ,b.Name_EN,b.Name_CHT ", "{T1}"),
        J({"SELECT ID, Name, Name_EN,Name_CHT,sys_field_name_, DataType, DataLength, TableID, ",
           " AllowNull , Built_in, Category, Sequence_, Remark ", " From HRMS_Fields ", " Where TableID ='", "{T1}",
           "' ", " ORDER BY Sequence_, Name "}),
        "Select a.[Code] as  [代码], a.[Title] AS [名称] From HRMS_UserTable_3 a  Where a.[Code] ='A01'"}},
      {"GetFieldUserDataList", "CHS", {}, [](D& d, const std::string& s) { d.GetFieldUserDataList(s, "{F1}"); },
       {J({"SELECT ID,FieldValue,Text_, Built_in  ", " FROM HRMS_Fields_InputOptions ", " Where FieldID ='", "{F1}",
           "'"})}},
  };
}

// The existence checks, one case per branch of the key's or the column's type.
std::vector<Case> CheckCases() {
  using D = DictInfo;
  // One ChkPrimaryKeyIsExist scenario. The answers supply, in order, the physical name, the key
  // row with PrimaryKeyID "{K1}", the key field's DataType and an empty existence result. The
  // expected final select is cut after "a.[Code", so each condition starts with "]" and shows how
  // the value is written for that type.
  auto key_case = [](const char* label, const char* type, Variant value, std::string condition) {
    return Case{label, "CHS",
                {PhysicalRow("HRMS_UserTable_3"), KeyRow("Code"), Row({{"DataType", type}}), NoRow()},
                [value](D& d, const std::string& s) { d.ChkPrimaryKeyIsExist(s, "{T1}", value); },
                {PhysicalNameLookup("{T1}"), KeyFieldLookup("SELECT a.ID, a.PrimaryKeyID,b.sys_field_name_,b.Name ", "{T1}"),
                 J({"select id ,name ,sys_field_name_, datatype from HRMS_Fields ", " where id='", "{K1}", "'"}),
                 "Select a.* From HRMS_UserTable_3 a  Where a.[Code" + condition}};
  };
  // One ChkFieldDataIsExist scenario. The field row gives table "{T1}" and column
  // HRMS_UserField_7, so the physical lookup uses "{T1}". The condition is the exact where-clause
  // expected for the column's DataType.
  auto column_case = [](const char* label, const char* type, std::string condition) {
    return Case{label, "CHS", {FieldRow(type), PhysicalRow("HRMS_UserTable_3")},
                [](D& d, const std::string& s) { d.ChkFieldDataIsExist(s, "{F1}"); },
                {J({"SELECT a.ID, a.Name, a.sys_field_name_, a.TableID,a.datatype ", " From HRMS_Fields a  ",
                    " Where a.ID ='", "{F1}", "'"}),
                 PhysicalNameLookup("{T1}"), "Select a.* From HRMS_UserTable_3 a " + condition}};
  };
  // Key cases trace the value: with INT, 12.5 becomes "=12", rounding half to even; with money it
  // stays "=12.5"; text and identifier keys are quoted. Column cases show bit and ntext using IS
  // NOT NULL, int comparing Isnull(...,0) with 0, and NVarChar and xml comparing Isnull(...,'')
  // with ''. "INT" and "NVarChar" show type names match regardless of letter case. In the
  // ChkTableDataIsExist cases, a category id equal to the second listed id apart from letter case
  // still groups by PositionID.
  return {
      key_case("ChkPrimaryKeyIsExist int key rounds to even", "INT", Variant(12.5), "] =12"),
      key_case("ChkPrimaryKeyIsExist money key", "money", Variant(12.5), "] =12.5"),
      key_case("ChkPrimaryKeyIsExist text key", "nvarchar", Variant("A01"), "] ='A01'"),
      key_case("ChkPrimaryKeyIsExist identifier key", "uniqueidentifier", Variant("{E1}"), "] ='{E1}'"),
      column_case("ChkFieldDataIsExist bit", "bit", " Where a.[HRMS_UserField_7] IS NOT NULL"),
      column_case("ChkFieldDataIsExist nvarchar", "NVarChar", " Where Isnull(a.[HRMS_UserField_7],'')<>''  "),
      column_case("ChkFieldDataIsExist int", "int", " Where Isnull(a.[HRMS_UserField_7],0)<>0  "),
      column_case("ChkFieldDataIsExist ntext", "ntext", " Where a.[HRMS_UserField_7] IS NOT NULL"),
      column_case("ChkFieldDataIsExist other type", "xml", " Where Isnull(a.[HRMS_UserField_7],'')<>''  "),
      {"ChkTableDataIsExist personnel table", "CHS",
       {PhysicalRow("HRMS_UserTable_4"), Row({{"CNT", int32_t{2}}}),
        Row({{"CategoryID", "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}"}}), Row({{"CUNT", int32_t{0}}})},
       [](D& d, const std::string& s) { d.ChkTableDataIsExist(s, "{T1}"); },
       {PhysicalNameLookup("{T1}"), "Select COUNT(*) AS CNT From HRMS_UserTable_4",
        J({"SELECT CategoryID FROM HRMS_TableCategoryMembers WHERE TableID=(select id from hrms_tables where "
           "sys_table_name='",
           "HRMS_UserTable_4", "') ",
           "AND CategoryID IN('{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}','{F9124E57-BB27-4AD0-8149-865BEA519B53}',"
           "'{DD64B17D-C4D3-487A-B04D-3F4789B2A3FF}')"}),
        "SELECT COUNT(*) AS CUNT FROM (SELECT COUNT(*) AS CNT FROM HRMS_UserTable_4 GROUP BY EM_ID) a WHERE a.CNT>1"}},
      {"ChkTableDataIsExist position table groups by PositionID", "CHS",
       {PhysicalRow("POS_X"), Row({{"CNT", int32_t{2}}}),
        Row({{"CategoryID", "{f9124e57-bb27-4ad0-8149-865bea519b53}"}}), Row({{"CUNT", int32_t{0}}})},
       [](D& d, const std::string& s) { d.ChkTableDataIsExist(s, "{T1}"); },
       {PhysicalNameLookup("{T1}"), "Select COUNT(*) AS CNT From POS_X",
        J({"SELECT CategoryID FROM HRMS_TableCategoryMembers WHERE TableID=(select id from hrms_tables where "
           "sys_table_name='",
           "POS_X", "') ",
           "AND CategoryID IN('{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}','{F9124E57-BB27-4AD0-8149-865BEA519B53}',"
           "'{DD64B17D-C4D3-487A-B04D-3F4789B2A3FF}')"}),
        "SELECT COUNT(*) AS CUNT FROM (SELECT COUNT(*) AS CNT FROM POS_X GROUP BY PositionID) a WHERE a.CNT>1"}},
  };
}

// Reports, upgrades and lost columns.
std::vector<Case> ReportCases() {
  using D = DictInfo;
  // First statement of GetLostDataTable. Its "name" rows decide how many LostColumns blocks the
  // second statement holds.
  const std::string kPersonnelTables =
      J({"select dt.sys_table_name  as name from hrms_tables dt inner join ",
         "hrms_tablecategorymembers m on dt.id=m.tableid and m.categoryid='{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}' "
         "and  dt.isview=0"});
  // For GetLostDataTable, three names give three LostColumns blocks with two "\r\nUNION ALL\r\n"
  // joins, and one name gives a single block with no join. The third statement's LIKE pattern
  // changes with the language: '字段%' under CHS, 'Field%' under EN. The profile checks each read
  // ServicePack first and then their own HRMS key.
  return {
      {"GetReportListByFieldID", "CHS", {},
       [](D& d, const std::string& s) { d.GetReportListByFieldID(s, Variant("{F1}")); },
       {J({"SELECT r.Name AS Name, r.Comment AS Comment, ",
           "r.Comment_CHT AS Comment_CHT,r.Comment_EN AS Comment_EN,f.Status AS Status, ",
           "f.FieldID AS FieldID, r.Name AS ReportID ", "FROM ", "PUB_Report", " r INNER JOIN PUB_ReportTableMembers rt ON ",
           "r.Name=rt.ReportName INNER JOIN HRMS_Fields fs ON fs.TableID=rt.TableID ", "LEFT OUTER JOIN ",
           "PUB_ReportFieldMembers f ON ", "r.Name = f.ReportName AND f.FieldID=fs.ID ", "WHERE fs.ID='", "{F1}", "' ",
           "ORDER BY f.FieldID,r.Name"})}},
      {"GetUpdateReportList", "CHS", {}, [](D& d, const std::string& s) { d.GetUpdateReportList(s); },
       {J({"SELECT tcm.CategoryID, tcm.TableID, tb.ID, tb.Name, tb.Name_CHT, tb.Name_EN  ",
           " FROM HRMS_TableCategoryMembers tcm inner JOIN HRMS_Tables tb ON tb.ID = tcm.TableID ",
           " inner join HRMS_TableCategories ta on tcm.Categoryid=ta.ID ",
           " WHERE tb.IsView = 0 AND ta.IsUptCustomRpt=1 ORDER BY ta.CustomRptOrder "})}},
      {"IsDictUpdateReport", "CHS", {}, [](D& d, const std::string& s) { d.IsDictUpdateReport(s); },
       {"Select Fvalue From t_SystemProfile where FCategory='Base' and FKey='ServicePack' ",
        "Select Fvalue From t_SystemProfile where FCategory='HRMS' and FKey='DictUptRptPack' "}},
      {"IsDictUpdatePaItem", "CHS", {}, [](D& d, const std::string& s) { d.IsDictUpdatePaItem(s); },
       {"Select Fvalue From t_SystemProfile where FCategory='Base' and FKey='ServicePack' ",
        "Select Fvalue From t_SystemProfile where FCategory='HRMS' and FKey='DictUptPaItemPack' "}},
      {"GetLostDataTable joins the personnel tables with UNION ALL", "CHS",
       {Rows({"name"}, {{"HRMS_UserTable_1"}, {"HRMS_UserTable_2"}, {"HRMS_UserTable_5"}})},
       [](D& d, const std::string& s) { d.GetLostDataTable(s); },
       {kPersonnelTables,
        LostColumns("HRMS_UserTable_1") + "\r\nUNION ALL\r\n" + LostColumns("HRMS_UserTable_2") + "\r\nUNION ALL\r\n" +
            LostColumns("HRMS_UserTable_5"),
        "SELECT name FROM hrms_fields WHERE name LIKE '字段%'"}},
      {"GetLostDataTable names default fields in the caller's language", "EN",
       {Rows({"name"}, {{"HRMS_UserTable_1"}})}, [](D& d, const std::string& s) { d.GetLostDataTable(s); },
       {kPersonnelTables, LostColumns("HRMS_UserTable_1"), "SELECT name FROM hrms_fields WHERE name LIKE 'Field%'"}},
  };
}

// Parameterized over Case so that each scenario in the three lists below runs as its own named
// test.
class StatementsTest : public ::testing::TestWithParam<Case> {};

// Answers are scripted before the DictInfo is built and called, so they are in place for the
// method's first statement.
TEST_P(StatementsTest, SendsTheStatementsOfItsQueryText) {
  const Case& c = GetParam();
  RecordingDatabase::Instance().Script(c.answers);
  DictInfo dict_info;
  c.call(dict_info, Dsn(c.language));
  const auto& sent = RecordingDatabase::Instance().Statements();
  // ASSERT rather than EXPECT, so the loop below indexes sent and expected only when both have the
  // same length. The label names the failing case.
  ASSERT_EQ(sent.size(), c.expected.size()) << c.label;
  // Statements are numbered from 1 in the failure message, so "statement 2" means the second one
  // sent.
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], c.expected[i]) << c.label << ", statement " << i + 1;
  // Any isolation statement recorded must set READ UNCOMMITTED. If none is recorded, this loop
  // checks nothing.
  for (const std::string& isolation : RecordingDatabase::Instance().IsolationStatements()) {
    EXPECT_EQ(isolation, "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED") << c.label;
  }
}

// Turns a label into a test name by replacing each character that is not a letter or digit with
// '_', e.g. "ChkTableNameIsExist under CHS" becomes "ChkTableNameIsExist_under_CHS". googletest
// accepts only such names, and labels must stay unique within a suite. The cast to unsigned char
// keeps std::isalnum defined for bytes above 127.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.label; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

// Three instantiations, one per case list, so the suite prefix groups catalogue, existence-check
// and report scenarios in the test names.
INSTANTIATE_TEST_SUITE_P(TableAndFieldQueries, StatementsTest, ::testing::ValuesIn(Cases()), CaseName);
INSTANTIATE_TEST_SUITE_P(ExistenceChecks, StatementsTest, ::testing::ValuesIn(CheckCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(ReportQueries, StatementsTest, ::testing::ValuesIn(ReportCases()), CaseName);

}  // namespace
}  // namespace velmora::dictinfo::testing
