// What DictInfo makes of the rows it reads: option dictionaries, the key field, version
// comparisons, the yes/no checks, its errors, the paths that need no statement, and values
// that must not break a statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ado/recordset.h"
#include "host/dispatch.h"
#include "host/object_context.h"
#include "support/recording_database.h"
#include "velmora/com_error.h"
#include "velmora/dict_info.h"
#include "velmora/registry.h"

namespace velmora::dictinfo::testing {
namespace {

using namespace velmora::testing;

std::shared_ptr<HostDictionary> Dict(std::string_view key, std::string_view value) {
  auto dict = HostDictionary::Create();
  dict->SetValue(key, Variant(value));
  return dict;
}

// The dictionary's keys and values in order, as "key=value" with the value's kind.
std::vector<std::string> Entries(const HostDictionary& dict) {
  std::vector<std::string> entries;
  for (const std::string& key : dict.Keys()) {
    const Variant value = dict.Value(key);
    const char* kind = value.Type() == VarType::kBoolean ? "bool" : value.Type() == VarType::kInteger ? "int16" : "text";
    entries.push_back(key + "=" + value.ToString() + ":" + kind);
  }
  return entries;
}

class DictInfoTest : public ::testing::Test {
 protected:
  // Runs `call` on the recording database answering `answers`; the statements it sent.
  template <class Call>
  std::vector<std::string> Run(std::vector<Answer> answers, Call call) {
    RecordingDatabase::Instance().Script(std::move(answers));
    call(dict_info_);
    return RecordingDatabase::Instance().Statements();
  }
  DictInfo dict_info_;
};

TEST_F(DictInfoTest, TableOptionsMarkCategoriesAndTableType) {
  DictInfo::Dictionary options;
  Run({Rows({"Name"}, {{"人事信息表"}, {" 个人信息维护表 "}, {Variant::Null()}, {"其他"}}), Row({{"TableType", int32_t{2}}})},
      [&](DictInfo& d) { options = d.GetTableOptionInfo(Dsn(), "{T1}"); });
  EXPECT_EQ(Entries(*options), (std::vector<std::string>{"IsEmpInfo=1:int16", "IsEmpSingle=False:bool",
                                                         "IsEmpMult=True:bool", "IsMyInfo=0:int16",
                                                         "IsEmpEditInfo=1:int16", "IsEmpYPInfo=0:int16",
                                                         "IsEmpQuery=0:int16"}));

  for (auto [type, single, mult] : {std::tuple{Variant(int32_t{1}), "True", "False"},
                                    std::tuple{Variant::Null(), "False", "False"},
                                    std::tuple{Variant(int32_t{3}), "False", "False"}}) {
    Run({NoRow(), Row({{"TableType", type}})}, [&](DictInfo& d) { options = d.GetTableOptionInfo(Dsn(), "{T1}"); });
    EXPECT_EQ(options->Value("IsEmpSingle").ToString(), single);
    EXPECT_EQ(options->Value("IsEmpMult").ToString(), mult);
  }
  EXPECT_THROW(Run({NoRow(), Rows({"TableType"}, {})}, [](DictInfo& d) { d.GetTableOptionInfo(Dsn(), "{gone}"); }),
               ComError)
      << "a table that is gone has no TableType to read";
}

TEST_F(DictInfoTest, FieldOptionsMarkTheirCategoriesOnly) {
  DictInfo::Dictionary options;
  Run({Rows({"Name"}, {{"招聘维护字段"}})}, [&](DictInfo& d) { options = d.GetFieldOptionInfo(Dsn(), "{F1}"); });
  EXPECT_EQ(Entries(*options), (std::vector<std::string>{"IsPerInfo=0:int16", "IsPerEdit=1:int16", "IsQuery=0:int16",
                                                         "IsQueryDisp=0:int16", "IsRedeployDisp=0:int16"}));
  Run({Rows({"Name"}, {{"个人信息查看字段"}, {"条件查询显示字段"}, {"人事事务异动时可维护字段"}, {"职员维护条件字段"}})},
      [&](DictInfo& d) { options = d.GetFieldOptionInfo(Dsn(), "{F1}"); });
  EXPECT_EQ(Entries(*options), (std::vector<std::string>{"IsPerInfo=1:int16", "IsPerEdit=0:int16", "IsQuery=1:int16",
                                                         "IsQueryDisp=1:int16", "IsRedeployDisp=1:int16"}));
}

TEST_F(DictInfoTest, PrimaryKeyInfoDescribesTheKeyFieldOrItsAbsence) {
  DictInfo::Dictionary key;
  Run({Row({{"sys_field_name_", "ID"}, {"Name", "唯一标识"}})},
      [&](DictInfo& d) { key = d.CheckPrimaryKeyInfo(Dsn(), "{T1}"); });
  EXPECT_EQ(Entries(*key), (std::vector<std::string>{"KeyCode=ID:text", "KeyName=唯一标识:text", "Key=True:bool"}));
  Run({NoRow()}, [&](DictInfo& d) { key = d.CheckPrimaryKeyInfo(Dsn(), "{T1}"); });
  EXPECT_EQ(Entries(*key), (std::vector<std::string>{"KeyCode=:text", "KeyName=:text", "Key=False:bool"}));
  Run({Row({{"sys_field_name_", "X"}, {"Name", "  "}})}, [&](DictInfo& d) { key = d.CheckPrimaryKeyInfo(Dsn(), "{T1}"); });
  EXPECT_FALSE(key->Value("Key").ToBool()) << "a blank key name is no key";
}

TEST_F(DictInfoTest, UpgradeIsDueWhenVersionsDifferIgnoringLetterCase) {
  struct VersionCase {
    std::vector<Answer> answers;
    bool due;
  };
  const std::vector<VersionCase> cases = {
      {{Row({{"FVALUE", "SP3"}}), Row({{"FVALUE", "sp3"}})}, false},
      {{Row({{"FVALUE", "SP3"}}), Row({{"FVALUE", "SP3 "}})}, true},
      {{NoRow(), NoRow()}, false},
      {{Row({{"FVALUE", "SP3"}}), NoRow()}, true},
  };
  for (const VersionCase& c : cases) {
    bool report = false;
    bool pay_items = false;
    Run(c.answers, [&](DictInfo& d) { report = d.IsDictUpdateReport(Dsn()); });
    Run(c.answers, [&](DictInfo& d) { pay_items = d.IsDictUpdatePaItem(Dsn()); });
    EXPECT_EQ(report, c.due);
    EXPECT_EQ(pay_items, c.due);
  }
}

TEST_F(DictInfoTest, HiddenColumnsAndRedeployItems) {
  struct HideCase {
    Answer row;
    bool column_hidden;
  };
  for (const HideCase& c : {HideCase{Row({{"DataType", " NText "}}), true}, HideCase{Row({{"DataType", "image"}}), true},
                            HideCase{Row({{"DataType", "nvarchar"}}), false},
                            HideCase{Row({{"DataType", Variant::Null()}}), false}, HideCase{NoRow(), false}}) {
    bool hidden = true;
    Run({c.row}, [&](DictInfo& d) { hidden = d.IsHideColumn(Dsn(), "{F1}"); });
    EXPECT_EQ(hidden, c.column_hidden);
  }
  struct RedeployCase {
    Answer row;
    bool hidden;
  };
  for (const RedeployCase& c :
       {RedeployCase{Row({{"RefFieldID", "{R1}"}, {"sys_field_name_", " em_id"}}), true},
        RedeployCase{Row({{"RefFieldID", "{R1}"}, {"sys_field_name_", "HRMS_UserField_3"}}), false},
        RedeployCase{Row({{"RefFieldID", Variant::Null()}, {"sys_field_name_", "HRMS_UserField_3"}}), true},
        RedeployCase{NoRow(), false}}) {
    bool hidden = !c.hidden;
    Run({c.row}, [&](DictInfo& d) { hidden = d.IsHideRedeployItem(Dsn(), "{F1}"); });
    EXPECT_EQ(hidden, c.hidden);
  }
}

TEST_F(DictInfoTest, TableDataExistsByOwnerForPersonnelPositionAndUnitTables) {
  struct DataCase {
    const char* label;
    std::vector<Answer> answers;
    bool exists;
    size_t statements;
  };
  const Answer personnel = Row({{"CategoryID", "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}"}});
  const std::vector<DataCase> cases = {
      {"empty table", {Row({{"sys_table_name", "T"}}), Row({{"CNT", int32_t{0}}})}, false, 2},
      {"master table with rows", {Row({{"sys_table_name", "org_unit"}}), Row({{"CNT", int32_t{4}}})}, true, 2},
      {"table outside the owner categories", {Row({{"sys_table_name", "T"}}), Row({{"CNT", int32_t{1}}}), NoRow()}, true, 3},
      {"one row per employee",
       {Row({{"sys_table_name", "T"}}), Row({{"CNT", int32_t{3}}}), personnel, Row({{"CUNT", int32_t{0}}})}, false, 4},
      {"an employee with two rows",
       {Row({{"sys_table_name", "T"}}), Row({{"CNT", int32_t{3}}}), personnel, Row({{"CUNT", int32_t{1}}})}, true, 4},
      {"a failure after the count keeps the result",
       {Row({{"sys_table_name", "T"}}), Row({{"CNT", int32_t{3}}}), Refused("deadlock")}, true, 3},
      {"no such table", {NoRow()}, false, 1},
  };
  for (const DataCase& c : cases) {
    bool exists = !c.exists;
    const auto& sent = Run(c.answers, [&](DictInfo& d) { exists = d.ChkTableDataIsExist(Dsn(), "{T1}"); });
    EXPECT_EQ(exists, c.exists) << c.label;
    EXPECT_EQ(sent.size(), c.statements) << c.label;
  }
  EXPECT_THROW(Run({Row({{"sys_table_name", "T"}}), Refused("no such table")},
                   [](DictInfo& d) { d.ChkTableDataIsExist(Dsn(), "{T1}"); }),
               ComError)
      << "a failing first count ends the call";
}

TEST_F(DictInfoTest, GuardsRaiseNumberFiveWithLocalizedTexts) {
  struct GuardCase {
    const char* language;
    std::function<void(DictInfo&)> call;
    const char* source;
    const char* description;
  };
  const std::vector<GuardCase> cases = {
      {"CHS", [](DictInfo& d) { d.GetTableInfoList(Dsn("CHS"), Dict("Key", "无此类")); },
       "Velmora.DictInfo::GetTableInfoList", "在类表别表中没有找到Class='无此类'的记录！"},
      {"EN", [](DictInfo& d) { d.GetTableInfoList(Dsn("EN"), Dict("Key", "Nope")); },
       "Velmora.DictInfo::GetTableInfoList", "No record with Class='Nope' was found among the table categories!"},
      {"CHT", [](DictInfo& d) { d.IsMultiTableField(Dsn("CHT"), Dict("FieldID", "{F1}")); },
       "Velmora.DictInof::IsMultiTableField", "本欄位所在的表可能已經被刪除"},
      {"EN", [](DictInfo& d) { d.IsMultiTableField(Dsn("EN"), Dict("FieldID", "{F1}")); },
       "Velmora.DictInof::IsMultiTableField", "The table of this field may have been deleted"},
  };
  for (const GuardCase& c : cases) {
    RecordingDatabase::Instance().Script({});
    host::CallScope caller(host::TransactionAttribute::kSupported);
    try {
      c.call(dict_info_);
      ADD_FAILURE() << c.source << " raised nothing";
    } catch (const ComError& e) {
      EXPECT_EQ(e.Number(), 5);
      EXPECT_EQ(e.Source(), c.source);
      EXPECT_EQ(e.Description(), c.description) << c.language;
    }
    EXPECT_EQ(caller.activity().LastVote(), host::Vote::kComplete) << "the vote cast at entry stands";
  }
}

TEST_F(DictInfoTest, HandlersVoteAbortAndRaiseNumberFiveWithTheCaughtDescription) {
  struct HandlerCase {
    std::function<void(DictInfo&)> call;
    const char* source;
  };
  const std::vector<HandlerCase> cases = {
      {[](DictInfo& d) { d.GetReportListByFieldID(Dsn(), Variant("{F1}")); }, "Velmora::GetReportListByFieldID"},
      {[](DictInfo& d) { d.GetLostDataTable(Dsn()); }, "Velmora.DictInof::GetLostDataTable"},
  };
  for (const HandlerCase& c : cases) {
    RecordingDatabase::Instance().Script({Refused("Invalid object name 'PUB_Report'.")});
    host::CallScope caller(host::TransactionAttribute::kSupported);
    try {
      c.call(dict_info_);
      ADD_FAILURE() << c.source << " raised nothing";
    } catch (const ComError& e) {
      EXPECT_EQ(e.Number(), 5);
      EXPECT_EQ(e.Source(), c.source);
      EXPECT_EQ(e.Description(), "Invalid object name 'PUB_Report'.");
    }
    EXPECT_EQ(caller.activity().LastVote(), host::Vote::kAbort);
  }
  // Without personnel tables the lost-column statement is empty, which the database refuses.
  RecordingDatabase::Instance().Script({Rows({"name"}, {})});
  EXPECT_THROW(dict_info_.GetLostDataTable(Dsn()), ComError);
}

TEST_F(DictInfoTest, DatabaseErrorsPassOnUnchangedWhereThereIsNoHandler) {
  RecordingDatabase::Instance().Script({Refused("Conversion failed when converting from a character string to uniqueidentifier.")});
  try {
    dict_info_.IsMultiEmpTable(Dsn(), Dict("TableID", ""));
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), kErrDatabase);
    EXPECT_EQ(e.Source(), kErrorSource);
    EXPECT_EQ(e.NativeError(), 8169);
  }
  RecordingDatabase::Instance().Script({Row({{"TableType", Variant::Null()}})});
  try {
    dict_info_.IsMultiTableField(Dsn(), Dict("FieldID", "{F1}"));
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), kErrInvalidUseOfNull);
  }
  EXPECT_THROW(dict_info_.IsMultiEmpTable(Dsn(), nullptr), ComError) << "no dictionary given";
}

TEST_F(DictInfoTest, BlankIdentifiersAnswerWithoutAStatement) {
  const std::string blank = "  ";
  const std::vector<std::function<bool(DictInfo&)>> calls = {
      [&](DictInfo& d) { return d.GetTableInfoList(Dsn(), Dict("Key", blank)) == nullptr; },
      [&](DictInfo& d) { return d.GetTableInfoList(Dsn(), HostDictionary::Create()) == nullptr; },
      [&](DictInfo& d) { return d.GetAllTableForSameList(Dsn(), Dict("TableID", blank)) == nullptr; },
      [&](DictInfo& d) { return d.GetOneFieldInfo(Dsn(), blank) == nullptr; },
      [&](DictInfo& d) { return d.GetFieldRefInfoList(Dsn(), "") == nullptr; },
      [&](DictInfo& d) { return d.GetFieldViewRefList(Dsn(), blank) == nullptr; },
      [&](DictInfo& d) { return !d.ChkFieldViewRefNameAS(Dsn(), blank, "v1"); },
      [&](DictInfo& d) { return !d.ChkFieldRefNameAS(Dsn(), "", "t1"); },
      [&](DictInfo& d) { return !d.IsHideColumn(Dsn(), blank); },
      [&](DictInfo& d) { return !d.IsHideRedeployItem(Dsn(), ""); },
      [&](DictInfo& d) { return !d.ChkTableIsAddField(Dsn(), blank); },
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    bool answered = false;
    const auto& sent = Run({}, [&](DictInfo& d) { answered = calls[i](d); });
    EXPECT_TRUE(answered) << "call " << i;
    EXPECT_TRUE(sent.empty()) << "call " << i << " sent " << (sent.empty() ? "" : sent.front());
  }
}

TEST_F(DictInfoTest, MissingRowsEndTheDataQueriesEarly) {
  // A field that is not found has no table: its physical name is looked up by the empty
  // identifier, which the database refuses.
  auto sent = Run({NoRow(), Refused("Conversion failed when converting from a character string to uniqueidentifier.")},
                  [&](DictInfo& d) { EXPECT_THROW(d.ChkFieldDataIsExist(Dsn(), "{F1}"), ComError); });
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[1].find("Where a.ID=''"), std::string::npos) << sent[1];

  DictInfo::ResultSet rows = std::make_shared<HostDictionary>();
  sent = Run({NoRow()}, [&](DictInfo& d) { rows = d.GetTableDataList(Dsn(), "{gone}", -100); });
  EXPECT_EQ(rows, nullptr);
  EXPECT_EQ(sent.size(), 1u);
  sent = Run({Row({{"sys_table_name", "T"}}), NoRow(), NoRow()},
             [&](DictInfo& d) { rows = d.GetTableDataList(Dsn(), "{T1}", 0); });
  EXPECT_EQ(rows, nullptr) << "a table without fields but ID and EM_ID has no list";

  // A table without a key field compares the empty column "[]" and skips the type lookup.
  sent = Run({Row({{"sys_table_name", "T"}}), NoRow(), Refused("An object or column name is missing or empty.")},
             [&](DictInfo& d) { EXPECT_THROW(d.ChkPrimaryKeyIsExist(Dsn(), "{T1}", Variant("A01")), ComError); });
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2], "Select a.* From T a  Where a.[] ='A01'");
}

TEST_F(DictInfoTest, NullDisplayNameOrUnconvertibleKeyValueFailsTheCall) {
  auto call = [](DictInfo& d) { d.GetTableDataList(Dsn("EN"), "{T1}", 0); };
  EXPECT_THROW(Run({Row({{"sys_table_name", "T"}}), NoRow(),
                    Rows({"sys_field_name_", "Name", "Name_EN", "Name_CHT"}, {{"F", "名", Variant::Null(), "名"}})},
                   call),
               ComError);
  try {
    Run({Row({{"sys_table_name", "T"}}), Row({{"PrimaryKeyID", "{K}"}, {"sys_field_name_", "N"}}),
         Row({{"DataType", "smallint"}})},
        [](DictInfo& d) { d.ChkPrimaryKeyIsExist(Dsn(), "{T1}", Variant(40000)); });
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), kErrOverflow);
  }
}

TEST_F(DictInfoTest, QuotesAndBracketsInValuesKeepStatementsWellFormed) {
  auto sent = Run({}, [](DictInfo& d) { d.ChkTableNameIsExist(Dsn(), "O'Neil's"); });
  EXPECT_EQ(sent.at(0), "SELECT a.ID, a.Name From HRMS_Tables a   Where a.Name ='O''Neil''s'");
  sent = Run({Row({{"sys_table_name", "T"}}), Row({{"PrimaryKeyID", "{K}"}, {"sys_field_name_", "C"}, {"Name", "代码"}}),
              Rows({"sys_field_name_", "Name", "Name_EN", "Name_CHT"}, {{"D", "名[称]", "N", "N"}})},
             [](DictInfo& d) { d.GetCodeDataList(Dsn(), "{T1}", "x' OR '1'='1"); });
  EXPECT_EQ(sent.at(3), "Select a.[C] as  [代码], a.[D] AS [名[称]]] From T a  Where a.[C] ='x'' OR ''1''=''1'");
  sent = Run({Rows({"name"}, {{"T'1"}})}, [](DictInfo& d) { d.GetLostDataTable(Dsn()); });
  EXPECT_NE(sent.at(1).find("where st.name='T''1' and"), std::string::npos);
  sent = Run({Row({{"ID", "{C1}"}})}, [](DictInfo& d) { d.GetTableInfoList(Dsn(), Dict("Key", "A'B")); });
  EXPECT_EQ(sent.at(0), "SELECT ID FROM HRMS_TableCategories WHERE Name='A''B'");
}

TEST_F(DictInfoTest, LostDataTableHoldsTheColumnsAndTheNextFieldNumber) {
  DictInfo::Dictionary result;
  Run({Rows({"name"}, {{"HRMS_UserTable_1"}}), Rows({"tablename", "fieldname"}, {{"HRMS_UserTable_1", "Old"}}),
       Rows({"name"}, {{"字段3"}, {"字段12"}, {"字段x"}})},
      [&](DictInfo& d) { result = d.GetLostDataTable(Dsn()); });
  EXPECT_EQ(result->Keys(), (std::vector<std::string>{"Table", "MaxField"}));
  auto table = std::dynamic_pointer_cast<ado::Recordset>(result->Value("Table").ToObject());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Value("fieldname").ToString(), "Old");
  EXPECT_EQ(result->Value("MaxField").Type(), VarType::kLong);
  EXPECT_EQ(result->Value("MaxField").AsLong(), 13);
}

TEST(DictInfoRegistration, ReachableByProgIdWithTheInterfaceLayout) {
  auto object = CreateObject("velmora.dictinfo");
  ASSERT_NE(std::dynamic_pointer_cast<DictInfo>(object), nullptr);
  const auto& table = DictInfo::Dispatch();
  struct Expected {
    const char* name;
    int32_t number;
    std::vector<host::ValueKind> params;
  };
  using K = host::ValueKind;
  for (const Expected& e : {Expected{"GetTableInfoList", 2, {K::kText, K::kDictionary}},
                            Expected{"GetTableDataList", 9, {K::kText, K::kText, K::kNumber}},
                            Expected{"ChkPrimaryKeyIsExist", 14, {K::kText, K::kText, K::kVariant}},
                            Expected{"ChkTableDataIsExist", 16, {K::kText, K::kText}},
                            Expected{"GetReportListByFieldID", 28, {K::kText, K::kVariant}},
                            Expected{"GetAllTableForSameList", 79, {K::kText, K::kDictionary}},
                            Expected{"ChkFieldRefNameAS", 88, {K::kText, K::kText, K::kText}}}) {
    const host::MemberInfo* member = table.Find(e.name);
    ASSERT_NE(member, nullptr) << e.name;
    EXPECT_EQ(member->dispid, 0x60030000 + e.number) << e.name;
    std::vector<K> kinds;
    for (const host::ParamInfo& p : member->params) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, e.params) << e.name;
  }
  EXPECT_EQ(table.Members().size(), 38u);

  RecordingDatabase::Instance().Script({Row({{"CNT", int32_t{1}}})});
  Variant answer = CallByName(object, "ISMULTIEMPTABLE", InvokeKind::kMethod,
                              {Variant(Dsn()), Variant(std::static_pointer_cast<Object>(Dict("TableID", "{T1}")))});
  EXPECT_TRUE(answer.AsBool());
  Variant none = CallByName(object, "GetOneFieldInfo", InvokeKind::kMethod, {Variant(Dsn()), Variant("")});
  EXPECT_TRUE(none.IsObject());
  EXPECT_EQ(none.ToObject(), nullptr) << "no result set is a null object";
}

}  // namespace
}  // namespace velmora::dictinfo::testing
