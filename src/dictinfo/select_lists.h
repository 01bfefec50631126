// Statement fragments that several DictInfo queries share, written once so that every list
// returns the same columns in the same order.
#ifndef VELMORA_DICTINFO_SELECT_LISTS_H_
#define VELMORA_DICTINFO_SELECT_LISTS_H_

#include <string_view>

namespace velmora::dictinfo::sql {

// The table column list of HRMS_Tables (alias a) with the operator's account (alias u).
inline constexpr std::string_view kTableSelectHead =
    "SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_table_name, a.Description, a.Built_in, ";
inline constexpr std::string_view kTableSelectMiddle =
    " a.Category,a.FSequence,a.IsAllowAddNew,a.IsAllowEditField,a.IsEditOption, ";
inline constexpr std::string_view kTableSelectFlags = " a.ViewStatus,a.Islocked,a.FIsSameStruct,a.FIsFormulaUpdate, ";
// The operator stamp columns, in the wide and the narrow spelling.
inline constexpr std::string_view kStampWide =
    " a.FOperator,u.Account FOperatorName, a.FOperatorIP,a.FOperateTime,a.FOperatorHost ";
inline constexpr std::string_view kStampNarrow =
    " a.FOperator,u.Account FOperatorName,a.FOperatorIP,a.FOperateTime,a.FOperatorHost ";

// The field column list of HRMS_Fields (alias a) with its table (alias b).
inline constexpr std::string_view kFieldSelectHead =
    "SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_field_name_, b.Name as TableName, b.sys_table_name, "
    "a.DataType, a.DataLength, a.TableID, ";
inline constexpr std::string_view kFieldSelectMiddle =
    " a.FWeiSu,a.AllowNull , a.Built_in, a.Category, a.Sequence_, a.Remark,a.InputType,a.Islocked, ";
inline constexpr std::string_view kFieldTableJoin = " From HRMS_Fields a Inner join HRMS_Tables b on a.TableId=b.ID  ";
inline constexpr std::string_view kOperatorJoin = " Left join hrms_users u on a.FOperator=u.ID  ";
inline constexpr std::string_view kOperatorJoinOneBlank = " Left join hrms_users u on a.FOperator=u.ID ";

// The key field of a table: its head in three spellings, then the join and the condition.
inline constexpr std::string_view kKeyFieldHead = "SELECT a.ID, a.PrimaryKeyID,b.sys_field_name_,b.Name ";
inline constexpr std::string_view kKeyFieldHeadNames =
    "SELECT a.ID, a.PrimaryKeyID,b.sys_field_name_,b.Name,b.Name_EN,b.Name_CHT ";
inline constexpr std::string_view kKeyFieldHeadCodeNames =
    "SELECT a.ID, a.PrimaryKeyID,b.sys_field_name_,b.Name ,b.Name_EN,b.Name_CHT ";
inline constexpr std::string_view kKeyFieldJoin = " From HRMS_Tables a Inner join HRMS_Fields b ON a.PrimaryKeyID=b.id ";
inline constexpr std::string_view kKeyFieldWhere = " Where a.ID ='";
inline constexpr std::string_view kKeyFieldEnd = "' ";

// The language choice of a name comparison on HRMS_Tables or HRMS_Fields (alias a).
inline constexpr std::string_view kWhereName = " Where a.Name ='";
inline constexpr std::string_view kWhereNameCht = " Where a.Name_CHT ='";
inline constexpr std::string_view kWhereNameEn = " Where a.Name_EN ='";

}  // namespace velmora::dictinfo::sql

#endif  // VELMORA_DICTINFO_SELECT_LISTS_H_
