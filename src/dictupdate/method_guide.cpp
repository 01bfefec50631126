// DictUpdate's method guides: the keys each maintenance method reads from its request, the shape
// of its answer and an example on the demonstration database (see host/method_guide.h).
#include "host/method_guide.h"

namespace velmora {
namespace {

using host::KeyInfo;
using host::MethodGuide;

constexpr const char* kText = "text";
constexpr const char* kInteger = "32-bit integer";
constexpr const char* kFlag = "flag: 1 sets it";
constexpr const char* kBoolean = "Boolean";

KeyInfo Required(const char* name, const char* meaning) { return KeyInfo{name, meaning, kText, true}; }
KeyInfo Text(const char* name, const char* meaning) { return KeyInfo{name, meaning, kText, false}; }

const KeyInfo kOperatorIp = Text("OperatorIP", "the client's network address, stamped on the changed rows");
const KeyInfo kOperatorHost = Text("OperatorHost", "the client machine's name, stamped on the changed rows");

constexpr const char* kAlwaysFalse = "false: success is the absence of an error";

// The keys of a table creation request.
std::vector<KeyInfo> TableCreationKeys() {
  return {Required("TableName", "the table's name in simplified Chinese; unique among the tables"),
          Text("TableName_EN", "the table's English name"),
          Text("TableName_CHT", "the table's traditional Chinese name"),
          Text("TableInfo", "the table's description"),
          KeyInfo{"Sequence", "display order (absent: -1)", kInteger, false},
          Text("Key", "the name of the table category it joins, in the call's language; blank joins none"),
          kOperatorIp,
          kOperatorHost};
}

std::vector<KeyInfo> MultiTableItemKeys() {
  std::vector<KeyInfo> keys = TableCreationKeys();
  std::vector<KeyInfo> more{
      KeyInfo{"Size", "the number of fields to add (absent: 0)", kInteger, false},
      Text("FieldID{n}", "an existing field whose type, length, decimals, input type and nullability field n copies"),
      Text("FieldName{n}", "field n's simplified Chinese name"),
      Text("FieldName_EN{n}", "field n's English name"),
      Text("FieldName_CHT{n}", "field n's traditional Chinese name"),
      Text("Sequence{n}", "field n's display order"),
      Text("FieldInfo{n}", "field n's remark"),
      Text("TableCategoryId", "passed on to the field editing")};
  // The fields' report notice needs the category: "Key" is required as soon as "Size" is above 0.
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

std::vector<KeyInfo> FieldEditKeys() {
  return {KeyInfo{"EditType", "2 edits an existing field; anything else adds one (absent: 1)", kInteger, false},
          Required("TableID", "the field's table (HRMS_Tables.ID)"),
          Text("FieldID", "the field to edit (HRMS_Fields.ID); edit only"),
          Text("FieldName", "the field's simplified Chinese name"),
          Text("FieldName_CHT", "the field's traditional Chinese name"),
          Text("FieldName_EN", "the field's English name"),
          KeyInfo{"DataType", "the type code: 3 int, 5 decimal, 6 money, 7 datetime, 11 bit, -200 uniqueidentifier, "
                              "200 nvarchar",
                  kInteger, true},
          Text("DataTypeName", "the type name stored in the dictionary (HRMS_Fields.DataType)"),
          KeyInfo{"DataLength", "text length or decimal precision (absent: 0)", kInteger, false},
          KeyInfo{"DataWeiSu", "decimal scale (absent: 0)", kInteger, false},
          KeyInfo{"AllowNull", "1 when the field may stay empty, else 0", kInteger, false},
          Text("InputTypeName", "the input control, as \"TextBox\""),
          Text("FieldInfo", "the field's remark"),
          KeyInfo{"Sequence", "display order (absent: -1)", kInteger, false},
          Required("Key", "the name of the table's category in the call's language, for the report notice"),
          KeyInfo{"IsInit", "true: an edit changes no physical column", kBoolean, false},
          KeyInfo{"IsChangeType", "edit only: the data type changes", kBoolean, false},
          KeyInfo{"IsDataLengthChanged", "edit only: the length or scale changes", kBoolean, false},
          KeyInfo{"IsExistData", "edit only: the caller states that the table holds rows", kBoolean, false},
          kOperatorIp,
          kOperatorHost};
}

constexpr const char* kWorkHistory = "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}";

std::string WithWorkHistory(const std::string& before, const std::string& after) {
  return before + kWorkHistory + after;
}

std::vector<MethodGuide> TableGuides() {
  return {
      {"CreateNewTable", "dict", TableCreationKeys(),
       std::string(kAlwaysFalse) + "; the new table's ID is written into the dictionary under \"TableID\"",
       {},
       R"(@dsn '{"TableName": "培训记录", "TableName_EN": "Training", "Key": "Personnel Information Tables"}')", true},
      {"CreateNewTableMuData", "VectData", MultiTableItemKeys(),
       std::string(kAlwaysFalse) + "; each item receives its new table's ID under \"TableID\"",
       {},
       R"(@dsn '[{"TableName": "证书", "TableName_EN": "Certificates", "Key": "Personnel Information Tables", "Size": 1, "FieldID1": "{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}", "FieldName1": "发证机构", "FieldName_EN1": "Issuer"}]')",
       true},
      {"SaveTableOptionsSet", "DictData",
       {Required("TableID", "the table (HRMS_Tables.ID)"),
        KeyInfo{"IsEmpInfo", "the table is an employee table (true or any non-zero number)", kBoolean, false},
        KeyInfo{"IsEmpSingle", "one record per employee (counts only when it is true)", kBoolean, false},
        KeyInfo{"IsEmpMult", "several records per employee (counts only when it is true)", kBoolean, false},
        KeyInfo{"IsMyInfo", "shown in the employee's own view", kFlag, false},
        KeyInfo{"IsEmpEditInfo", "maintained by the employee", kFlag, false},
        KeyInfo{"IsEmpYPInfo", "part of the applicant information", kFlag, false}},
       kAlwaysFalse,
       {},
       WithWorkHistory(R"(@dsn '{"TableID": ")", R"(", "IsEmpInfo": true, "IsEmpMult": true, "IsMyInfo": 1}')")},
      {"SaveTableNameEdit", "dict",
       {Required("TableID", "the table (HRMS_Tables.ID)"),
        Text("TableName", "the new simplified Chinese name (used when the call's language is CHS)"),
        Text("TableName_CHT", "the new traditional Chinese name (language CHT)"),
        Text("TableName_EN", "the new English name (language EN)"),
        Text("TableInfo", "the new description"),
        KeyInfo{"Sequence", "display order (absent: -1)", kInteger, false},
        Required("Key", "the name of the table's category in the call's language, for the report notice"),
        kOperatorIp,
        kOperatorHost},
       kAlwaysFalse,
       {},
       WithWorkHistory(R"(@dsn '{"TableID": ")",
                       R"(", "TableName_EN": "Employment History", "Sequence": 10, "Key": "Personnel Information Tables"}')"),
       true},
      {"ChkTableCategorys", "DictData",
       {Required("TableID", "the table (HRMS_Tables.ID)"),
        KeyInfo{"IsMyInfo", "check the fields of the employee's own view", kFlag, false},
        KeyInfo{"IsEmpEditInfo", "check the fields the employee maintains", kFlag, false}},
       "text: empty, or the self-service categories in which the table has no field",
       {},
       WithWorkHistory(R"(@dsn '{"TableID": ")", R"(", "IsMyInfo": 1, "IsEmpEditInfo": 1}')")},
      {"SaveOrderFields", "dict",
       {Required("TableID", "the table (HRMS_Tables.ID)"),
        KeyInfo{"Size", "the number of ordering fields (absent: 0)", kInteger, false},
        Text("FieldID{n}", "ordering field n (HRMS_Fields.ID)"),
        Text("FieldName{n}", "ordering field n's physical column name"),
        Text("Order{n}", "ordering field n's order value, written into the statement unquoted: a number, or a "
                         "text in single quotes such as 'desc'")},
       "nothing",
       {},
       WithWorkHistory(R"(@dsn '{"TableID": ")",
                       R"(", "Size": 1, "FieldID1": "{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}", "FieldName1": "HRMS_UserField_3", "Order1": 1}')")},
      {"SaveLostDataTable", "oDict",
       {KeyInfo{"Count", "the number of the entry to adopt (the last one added)", kInteger, true},
        Text("TableName{n}", "entry n: the table's display name"),
        Text("SysTableName{n}", "entry n: the physical table name"),
        Text("SysFieldName{n}", "entry n: the physical column that no field describes"),
        Text("FieldName{n}", "entry n: the name of the field that describes it"),
        Text("DataType{n}", "entry n: the dictionary type name chosen for it"),
        KeyInfo{"Length{n}", "entry n: the column's length", kInteger, false},
        KeyInfo{"Scale{n}", "entry n: the column's decimals", kInteger, false},
        Text("TableID{n}", "entry n: the table (HRMS_Tables.ID)")},
       "text: empty on success, else the reason",
       {},
       WithWorkHistory(R"(@dsn '{"Count": 1, "SysFieldName1": "HRMS_UserField_16", "FieldName1": "备注", "DataType1": "文本", "Length1": 200, "Scale1": 0, "TableID1": ")",
                       R"("}')")},
  };
}

std::vector<MethodGuide> RowGuides() {
  constexpr const char* kEducationLevels = "{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}";
  return {
      {"SaveCountryCodeTableData", "dict",
       {KeyInfo{"Type", "1 inserts a row; any other number updates one (absent: 1)", kInteger, false},
        KeyInfo{"Cols", "the number of columns given (absent: 0)", kInteger, false},
        Required("TableID", "the code table (HRMS_Tables.ID)"),
        Text("Code{n}", "column n's physical name"),
        KeyInfo{"DataType{n}", "column n's type code (3, 5, 6 numbers; 11 bit; 7, 135 dates; 200, -200 texts)",
                kInteger, false},
        Text("Value{n}", "column n's value as text; blank takes the field's default"),
        Text("KeyCode", "update only: the key column's name"),
        Text("FieldID", "update only: the key value of the row to update")},
       kAlwaysFalse,
       {},
       std::string(R"(@dsn '{"Type": 1, "Cols": 2, "TableID": ")") + kEducationLevels +
           R"(", "Code1": "ID", "DataType1": -200, "Value1": "{0B7D0D5E-0A39-4C49-9C61-7B1A2C3D4E5F}", "Code2": "Index_", "DataType2": 3, "Value2": "9"}')"},
      {"DelCountryCodeTableData", "dict",
       {Required("TableID", "the code table (HRMS_Tables.ID)"),
        Required("KeyID", "the primary-key value of the row to delete")},
       kAlwaysFalse,
       {},
       std::string(R"(@dsn '{"TableID": ")") + kEducationLevels +
           R"(", "KeyID": "{0B7D0D5E-0A39-4C49-9C61-7B1A2C3D4E5F}"}')"},
      {"SaveUserDataEdit", "dict",
       {Text("ID", "edit only: the option (its ID)"),
        Text("Value", "the option's value"),
        Text("Text", "the option's display text"),
        KeyInfo{"EditType", "2 edits an existing option; anything else adds one (absent: 1)", kInteger, false},
        Required("FieldID", "the field the option belongs to (HRMS_Fields.ID)")},
       kAlwaysFalse,
       {},
       R"(@dsn '{"FieldID": "{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}", "Value": "3", "Text": "Contractor"}')"},
      {"SaveDataOperatorLog", "DictInfo",
       {Text("TableName", "the table whose row is stamped (HRMS_Tables or HRMS_Fields); blank stamps nothing"),
        Text("TableKey", "that table's key column (ID)"),
        Text("TableKeyValue", "the key value of the stamped row"),
        kOperatorIp,
        kOperatorHost},
       "true",
       {},
       WithWorkHistory(R"(@dsn '{"TableName": "HRMS_Tables", "TableKey": "ID", "TableKeyValue": ")", R"("}')"),
       true},
      {"GetHRUserAcctID", "", {}, "text: the caller's HR user ID (HRMS_Users.ID), or the fallback operator's", {},
       "@dsn", true},
  };
}

std::vector<MethodGuide> FieldGuides() {
  constexpr const char* kEmployer = "{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}";
  std::string employer = std::string(R"(@dsn '{"FieldID": ")") + kEmployer;
  return {
      {"SaveFieldEdit", "dict", FieldEditKeys(),
       kAlwaysFalse,
       {},
       WithWorkHistory(R"(@dsn '{"TableID": ")",
                       R"(", "FieldName": "离职原因", "FieldName_EN": "Leaving Reason", "DataType": 200, "DataTypeName": "nvarchar", "DataLength": 100, "AllowNull": 1, "InputTypeName": "TextBox", "Key": "Personnel Information Tables"}')"),
       true},
      {"SaveFieldOptionsSet", "DictData",
       {Required("FieldID", "the field (HRMS_Fields.ID)"),
        Text("Category", "the main category of the field's table: \"人事信息表\" or \"招聘选拔信息表\" (or their "
                         "names in the call's language)"),
        KeyInfo{"IsPerInfo", "shown in the personal and applicant views", kFlag, false},
        KeyInfo{"IsPerEdit", "maintained in the personal and applicant forms", kFlag, false},
        KeyInfo{"IsQuery", "a staff query condition", kFlag, false},
        KeyInfo{"IsRedeployDisp", "maintained in personnel changes", kFlag, false}},
       kAlwaysFalse,
       {},
       employer + R"(", "Category": "Personnel Information Tables", "IsPerInfo": 1, "IsQuery": 1}')"},
      {"UpdateFieldIsAllowNull", "dict",
       {Required("TableID", "the field's table (HRMS_Tables.ID)"), Required("FieldID", "the field (HRMS_Fields.ID)")},
       "a dictionary of three 0/1 numbers: the column accepts Null, it has a default, the field was marked nullable",
       {"IsAllowNull", "IsDefCheck", "IsIsEdit"},
       WithWorkHistory(R"(@dsn '{"TableID": ")", std::string(R"(", "FieldID": ")") + kEmployer + R"("}')")},
      {"SaveFieldRefSet", "dict",
       {Required("FieldID", "the field that gets the reference (HRMS_Fields.ID)"),
        Text("RefFieldID", "the referenced field (HRMS_Fields.ID)"),
        Text("RefShowFieldID", "the field shown in its place"),
        Text("RefBusinessTypeID", "the business type; blank stores Null"),
        Text("RefTableSQLName", "the referenced table's physical name"),
        Text("RefTableSQLNameAS", "the referenced table's alias"),
        Text("RefFieldSQLName", "the referenced column's physical name"),
        Text("RefShowFieldSQLName", "the shown column's physical name"),
        Text("RefShowFieldSQLName_CHT", "the shown column for traditional Chinese"),
        Text("RefShowFieldSQLName_EN", "the shown column for English"),
        Text("ToteFieldName1", "first extra column brought along"),
        Text("ToteFieldName2", "second extra column brought along"),
        Text("ToteFieldName3", "third extra column brought along")},
       kAlwaysFalse,
       {},
       employer + R"(", "RefFieldID": "{1BD55F2A-CBE3-40B0-9030-29651BB76B0D}", "RefTableSQLName": "HRMS_Employee", "RefTableSQLNameAS": "emp"}')"},
      {"SaveFieldViewRef", "dict",
       {Required("RefFieldID", "the field that gets the view reference (HRMS_Fields.ID; the referring field)"),
        Required("RefViewFieldID", "the referenced view field (HRMS_Fields.ID)"),
        Text("RefViewFieldName", "the referenced view column's name"),
        Text("ViewSQLName", "the view's physical name"),
        Text("ViewSQLNameAs", "the view's alias")},
       "false",
       {},
       R"(@dsn '{"RefFieldID": "{39611F2D-4F90-4495-8161-93EE304BD124}", "RefViewFieldID": "{287246B3-BCCF-4C3D-87E8-BF0B83FA302E}", "RefViewFieldName": "Name", "ViewSQLName": "V_EmpBaseInfo", "ViewSQLNameAs": "ve"}')"},
  };
}

std::vector<MethodGuide> ReportGuides() {
  return {
      {"ChkHrUserReportData", "dict",
       {Text("TableID", "the table about to change (HRMS_Tables.ID); blank: the table of \"FieldID\""),
        Text("FieldID", "the field about to change (HRMS_Fields.ID)"),
        KeyInfo{"CallType", "the change: 2 rename, 3 delete a table, 5 change, 6 delete, 7 reference a field, 9 "
                            "re-create reports",
                kInteger, true}},
       "a dictionary: \"strErr\" the issued reports that use the table, \"strMsg\" the question to put to the user",
       {"strErr", "strMsg"},
       WithWorkHistory(R"(@dsn '{"TableID": ")", R"(", "CallType": 3}')")},
      {"CreateUserReportReSet", "dict",
       {Required("TableID", "the table whose reports are re-created (HRMS_Tables.ID)"),
        Text("Key", "the name of the table's category in the call's language")},
       "false",
       {},
       WithWorkHistory(R"(@dsn '{"TableID": ")", R"(", "Key": "Personnel Information Tables"}')")},
      {"SetSecondUserReport", "dict",
       {Required("TableID", "the table (HRMS_Tables.ID)"),
        Text("TableName", "its simplified Chinese name"),
        Text("TableName_CHT", "its traditional Chinese name"),
        Text("TableName_EN", "its English name"),
        Text("SysTableName", "its physical name"),
        Text("Key", "the name of its category in the call's language")},
       "false",
       {},
       WithWorkHistory(R"(@dsn '{"TableID": ")",
                       R"(", "TableName": "工作经历", "SysTableName": "HRMS_UserTable_1", "Key": "Personnel Information Tables"}')")},
      {"SaveFieldReportList", "dict",
       {Required("FieldID", "the field whose report uses are replaced (HRMS_Fields.ID)"),
        KeyInfo{"Step", "the number of reports listed (absent: 0)", kInteger, false},
        Text("ReportID{n}", "report n's name"),
        KeyInfo{"ReportID{n}Dispaly", "report n displays the field (the key is spelled so)", kBoolean, false},
        KeyInfo{"ReportID{n}Condition", "report n filters on the field", kBoolean, false},
        KeyInfo{"ReportID{n}Sort", "report n sorts on the field", kBoolean, false}},
       "nothing",
       {},
       R"(@dsn '{"FieldID": "{8F4DA43D-4DC9-4A27-9852-23DE6DE67D7E}", "Step": 1, "ReportID1": "CustomEmpDetailInfo", "ReportID1Dispaly": true}')"},
  };
}

std::vector<MethodGuide> Guides() {
  std::vector<MethodGuide> guides;
  for (auto part : {TableGuides(), RowGuides(), FieldGuides(), ReportGuides()}) {
    guides.insert(guides.end(), part.begin(), part.end());
  }
  return guides;
}

const host::MethodGuideRegistrar kRegistrar("Velmora.DictUpdate", Guides());

}  // namespace
}  // namespace velmora
