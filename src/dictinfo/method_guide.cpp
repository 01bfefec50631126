// DictInfo's method guides: the keys each query reads from its dictionary argument, the shape of
// its answer and an example on the demonstration database (see host/method_guide.h).
#include "host/method_guide.h"

namespace velmora {
namespace {

using host::KeyInfo;
using host::MethodGuide;

KeyInfo Id(const char* name, const char* meaning) { return KeyInfo{name, meaning, "text", true}; }

// The columns of the table lists.
const std::vector<std::string> kTableColumns{
    "ID",         "Name",          "Name_EN",     "Name_CHT",     "sys_table_name", "Description",  "Built_in",
    "Category",   "FSequence",     "IsAllowAddNew", "IsAllowEditField", "IsEditOption", "ViewStatus", "Islocked",
    "FIsSameStruct", "FIsFormulaUpdate", "FOperator", "FOperatorName", "FOperatorIP", "FOperateTime", "FOperatorHost"};

// The columns of the field lists.
const std::vector<std::string> kFieldColumns{
    "ID",        "Name",      "Name_EN",     "Name_CHT",  "sys_field_name_", "TableName",     "sys_table_name",
    "DataType",  "DataLength", "TableID",    "FWeiSu",    "AllowNull",       "Built_in",      "Category",
    "Sequence_", "Remark",    "InputType",   "Islocked",  "FOperator",       "FOperatorName", "FOperatorIP",
    "FOperateTime", "FOperatorHost"};

std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

constexpr const char* kWorkHistory = R"(@dsn '{"Key": "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}"}')";

std::vector<MethodGuide> Guides() {
  return {
      {"GetTableInfoList", "dict",
       {KeyInfo{"Key", "what to list: \"ViewTable\" (table categories offered for views), \"ViewField\" (field "
                       "categories), \"SystemView\" (views), \"ViewRef\" (tables with references), \"ViewSame\" "
                       "(tables with same-structure tables), or a table category's name in the call's language "
                       "(its tables); blank lists nothing",
                "text", true}},
       "a result set; none when \"Key\" is blank. Category lists have ID, Name, Name_EN, Name_CHT, Description, "
       "Class (and IsAllowAddNew); the tables of a category add Class and CategoryID to these columns",
       kTableColumns, R"(@dsn '{"Key": "Personnel Information Tables"}')"},
      {"GetSameTableInfo", "dict", {Id("Key", "the table whose same-structure tables are listed (HRMS_Tables.ID)")},
       "a result set: the tables registered as having the structure of the given table",
       Join({"FTableID", "FStrucTableID", "FIsFixed"}, kTableColumns), kWorkHistory},
      {"GetAllTableForSameList", "DictInfo",
       {Id("TableID", "the table for which candidates are listed (HRMS_Tables.ID); blank lists nothing")},
       "a result set: the tables that can still be registered as same-structure tables of the given table",
       {"ID", "Name", "Name_EN", "Name_CHT", "sys_table_name", "Description", "Built_in", "Category", "FSequence",
        "Islocked"},
       R"(@dsn '{"TableID": "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}"}')"},
      {"IsMultiEmpTable", "dict", {Id("TableID", "the table (HRMS_Tables.ID)")},
       "true when the table is a one-to-many employee table", {},
       R"(@dsn '{"TableID": "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}"}')"},
      {"GetFieldInfoList", "dict", {Id("Key", "the table whose fields are listed (HRMS_Tables.ID)")},
       "a result set: the table's fields in display order", kFieldColumns, kWorkHistory},
      {"GetTypeFieldInfoList", "dict", {Id("Key", "the field category whose members are listed (HRMS_FieldCategories.ID)")},
       "a result set: the members of the field category, by table", kFieldColumns,
       R"(@dsn '{"Key": "{A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6}"}')"},
      {"GetFieldRefViewInfo", "dict", {Id("Key", "the table whose referring fields are listed (HRMS_Tables.ID)")},
       "a result set: the table's fields that have a reference or a view reference, with the referenced names "
       "(FRefViewFieldName comes twice)",
       {"ID", "Name", "Name_EN", "Name_CHT", "sys_field_name_", "TableName", "sys_table_name", "DataType", "DataLength",
        "TableID", "FWeiSu", "RefFieldID", "RefTableName", "RefTableName_CHT", "RefTableName_EN", "FRefFieldName",
        "RefShowFieldID", "FRefShowFieldName", "FRefShowFieldName_CHT", "FRefShowFieldName_EN", "FRefTableName",
        "FRefTableNameAS", "FToteFieldName1", "FToteFieldName2", "FToteFieldName3", "FRefViewFieldID",
        "FRefViewFieldName", "ViewTableName", "ViewTableName_CHT", "ViewTableName_EN", "FRefViewFieldName",
        "FRefViewName", "FRefViewNameAS"},
       kWorkHistory},
      {"GetOrderedFields", "dict", {Id("TableID", "the table (HRMS_Tables.ID)")},
       "a dictionary of two result sets: \"Order\" (the record order: ID, Name, Name_EN, Name_CHT, sys_field_name_, "
       "Order_) and \"AllFields\" (the fields that can order records: ID, Name, Name_EN, Name_CHT, sys_field_name_)",
       {"Order", "AllFields"}, R"(@dsn '{"TableID": "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}"}')"},
      {"IsMultiTableField", "dict", {Id("FieldID", "the field (HRMS_Fields.ID)")},
       "true when the field's table is a multi-record table; an error when the field or its table is gone", {},
       R"(@dsn '{"FieldID": "{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}"}')"},
  };
}

const host::MethodGuideRegistrar kRegistrar("Velmora.DictInfo", Guides());

}  // namespace
}  // namespace velmora
