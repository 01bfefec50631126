// DictInfo: lists of dictionary fields (of a table, a field category, the whole dictionary),
// one field and its references, and a table's record order.
#include <string>

#include "dictinfo/method_frames.h"
#include "dictinfo/rows.h"
#include "dictinfo/select_lists.h"
#include "frame/statement_text.h"
#include "velmora/dict_info.h"

namespace velmora {
namespace {

using frame::SqlText;

std::string FieldSelect(std::string_view stamp) {
  return std::string(dictinfo::sql::kFieldSelectHead) + std::string(dictinfo::sql::kFieldSelectMiddle) +
         std::string(stamp);
}

}  // namespace

DictInfo::ResultSet DictInfo::GetAllTableFieldList(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  return call.Return<ResultSet>(call.Execute(
      " SELECT a.ID, '2' as Flag,a.Name as Fname,a.Name_EN as Fname_EN,a.Name_CHT as Fname_CHT, "
      " b.Name as TableName,a.sys_field_name_ FSysName, "
      " a.Remark as Description,a.Sequence_ as FSequence, b.FSequence as TableSequence,b.id as TableID "
      " From HRMS_Fields a Inner join HRMS_Tables b on a.TableId=b.ID "
      " Union All "
      " SELECT  a.ID, '1' Flag , a.Name as FName ,a.Name_EN as Fname_EN,a.Name_CHT as Fname_CHT, "
      " a.Name as TableName, a.sys_table_name as SysName, "
      " a.Description , a.FSequence,a.FSequence as TableSequence, a.ID as tableID  FROM HRMS_Tables a "
      " ORDER BY TableSequence,TableName,Flag,FSequence, FName"));
}

DictInfo::ResultSet DictInfo::GetFieldInfoList(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string table_id = dictinfo::ReadKey(dict, "Key");
  return call.Return<ResultSet>(call.Execute(FieldSelect(dictinfo::sql::kStampWide) +
                                             std::string(dictinfo::sql::kFieldTableJoin) +
                                             std::string(dictinfo::sql::kOperatorJoin) + " Where a.TableID ='" +
                                             SqlText(table_id) + "'" + " ORDER BY a.Sequence_, a.Name "));
}

DictInfo::ResultSet DictInfo::GetTypeFieldInfoList(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string category_id = dictinfo::ReadKey(dict, "Key");
  return call.Return<ResultSet>(call.Execute(
      FieldSelect(dictinfo::sql::kStampNarrow) +
      " From HRMS_FieldCategoryMembers c inner join HRMS_Fields a on c.FieldID=a.Id "
      " Inner join HRMS_Tables b on a.TableId=b.ID  " +
      std::string(dictinfo::sql::kOperatorJoin) + " Where c.CategoryID ='" + SqlText(category_id) + "'" +
      " ORDER BY b.FSequence,b.Name,a.Sequence_, a.Name "));
}

DictInfo::ResultSet DictInfo::GetAllFieldInfoList(const std::string& sDsn) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  return call.Return<ResultSet>(call.Execute(FieldSelect(dictinfo::sql::kStampWide) +
                                             std::string(dictinfo::sql::kFieldTableJoin) +
                                             std::string(dictinfo::sql::kOperatorJoinOneBlank) +
                                             " ORDER BY b.FSequence,b.Name,a.Sequence_, a.Name "));
}

DictInfo::ResultSet DictInfo::GetOneFieldInfo(const std::string& sDsn, const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  if (dictinfo::IsBlank(strFieldID)) return call.Return(ResultSet());
  return call.Return<ResultSet>(call.Execute(FieldSelect(dictinfo::sql::kStampWide) +
                                             std::string(dictinfo::sql::kFieldTableJoin) +
                                             std::string(dictinfo::sql::kOperatorJoin) + " Where a.id ='" +
                                             SqlText(strFieldID) + "'"));
}

DictInfo::ResultSet DictInfo::GetFieldRefViewInfo(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string table_id = dictinfo::ReadKey(dict, "Key");
  return call.Return<ResultSet>(call.Execute(
      "SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_field_name_, b.Name as TableName, b.sys_table_name, "
      "a.DataType, a.DataLength, a.TableID, "
      " a.FWeiSu,a.RefFieldID,rt.Name RefTableName,rt.Name_CHT RefTableName_CHT,rt.Name_EN RefTableName_EN, "
      " a.FRefFieldName,a.RefShowFieldID,a.FRefShowFieldName,a.FRefShowFieldName_CHT, "
      " a.FRefShowFieldName_EN,a.FRefTableName,a.FRefTableNameAS,a.FToteFieldName1,a.FToteFieldName2,"
      "a.FToteFieldName3,"
      " a.FRefViewFieldID,a.FRefViewFieldName,vt.Name ViewTableName,vt.Name_CHT ViewTableName_CHT,"
      "vt.Name_EN ViewTableName_EN, "
      " a.FRefViewFieldName,a.FRefViewName,a.FRefViewNameAS "
      " From HRMS_Fields a Inner join HRMS_Tables b on a.TableId=b.ID  "
      " left OUTER join hrms_Fields r on a.refFieldid = r.id "
      " Left OUTER join hrms_tables rt  on r.tableId=rt.id "
      " left OUTER join hrms_Fields v on a.FRefViewFieldID = v.id "
      " Left OUTER join hrms_tables vt  on v.tableId=vt.id "
      " Where a.TableID ='" +
      SqlText(table_id) + "'" +
      " And ( (Not a.refFieldid Is Null) OR (not a.FRefViewFieldID Is Null) ) "
      " ORDER BY a.Sequence_, a.Name "));
}

DictInfo::ResultSet DictInfo::GetFieldRefInfoList(const std::string& sDsn, const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  if (dictinfo::IsBlank(strFieldID)) return call.Return(ResultSet());
  return call.Return<ResultSet>(call.Execute(
      "SELECT  a.ID, a.Name,a.Name_EN,a.Name_CHT, b.Name as TableName, a.TableID,a.RefFieldID, "
      "r.name RefFieldName,"
      " t.id RefTableID,t.Name RefTableName,a.RefShowFieldID ,a.FBusinessTypeID, "
      " a.FRefFieldName ,a.FRefShowFieldName,a.FRefShowFieldName_CHT ,a.FRefShowFieldName_EN, "
      " a.FRefTableName ,a.FRefTableNameAS,a.FToteFieldName1 ,a.FToteFieldName2, "
      " a.FToteFieldName3, a.sys_field_name_,b.sys_table_name,a.DataType,a.DataLength,a.FWeiSu, "
      " a.FOperator,u.Account FOperatorName, a.FOperatorIP,a.FOperateTime,a.FOperatorHost "
      " From HRMS_Fields a Inner join HRMS_Tables b on a.TableId=b.ID  "
      " Left join HRMS_Fields r on a.RefFieldID=r.ID  "
      " left join HRMS_Tables t on r.TableId=t.ID "
      " Left join hrms_users u on a.FOperator=u.ID "
      " Where a.ID ='" +
      SqlText(strFieldID) + "'"));
}

DictInfo::ResultSet DictInfo::GetFieldViewRefList(const std::string& sDsn, const std::string& strFieldID) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  if (dictinfo::IsBlank(strFieldID)) return call.Return(ResultSet());
  return call.Return<ResultSet>(call.Execute(
      "SELECT a.ID, a.Name, b.Name as TableName, a.TableID,a.FRefViewFieldID,  "
      " r.name RefFieldName, r.sys_field_name_ RefFieldSqlName, a.DataType, a.DataLength,"
      " t.id RefViewID,t.Name RefViewName, t.sys_table_name RefViewSqlName,a.FRefViewNameAS "
      " From HRMS_Fields a Inner join HRMS_Tables b on a.TableId=b.ID  "
      " Left join HRMS_Fields r on a.FRefViewFieldID=r.ID  "
      " left join HRMS_Tables t on r.TableId=t.ID "
      " Where a.ID ='" +
      SqlText(strFieldID) + "'"));
}

DictInfo::Dictionary DictInfo::GetOrderedFields(const std::string& sDsn, const Dictionary& dict) {
  frame::MethodCall call(*frame_, dictinfo::kQuery, sDsn);
  const std::string table_id = dictinfo::ReadKey(dict, "TableID");
  auto result = HostDictionary::Create();
  result->SetValue("Order", Variant(std::static_pointer_cast<Object>(call.Execute(
                                "SELECT f.ID,f.Name,f.Name_EN,f.Name_CHT,f.sys_field_name_,rs.Order_  FROM "
                                "HRMS_TableRecordSequence rs INNER JOIN HRMS_Fields f ON rs.FieldID=f.ID WHERE "
                                "rs.TableID='" +
                                SqlText(table_id) + "' Order by Index_"))));
  result->SetValue("AllFields", Variant(std::static_pointer_cast<Object>(call.Execute(
                                    "SELECT ID,Name,Name_EN,Name_CHT,sys_field_name_ FROM HRMS_Fields WHERE "
                                    "TableID='" +
                                    SqlText(table_id) +
                                    "' AND  NOT (DataType = 'text' OR DataType = 'ntext' OR DataType = 'image') "
                                    "Order by Sequence_"))));
  return call.Return(result);
}

}  // namespace velmora
