// Report synchronization: which bridge operations each kind of change sends, the report check,
// the bridge's own reading, and every failure form.
#include <functional>

#include "dictupdate/fixture.h"

namespace velmora::dictupdate::testing {
namespace {

constexpr std::string_view kTable = "{11111111-0000-0000-0000-000000000001}";

std::shared_ptr<HostDictionary> Sync(int32_t call_type) {
  return Dict({{"TableID", Variant(kTable)}, {"CallType", Variant(call_type)}, {"TableCategoryId", Variant("{C}")},
               {"TableName", Variant("表")}, {"TableName_CHT", Variant("錶")}, {"TableName_EN", Variant("Tab")},
               {"FieldName", Variant("字段")}, {"FieldName_EN", Variant("Fld")}, {"FieldSysName", Variant("HRMS_UserField_3")},
               {"FieldDataType", Variant("int")}});
}

TEST_F(DictUpdateTest, EachChangeSendsItsBridgeOperations) {
  const std::vector<std::string> three_new{"UpdateNewTable|zh-CHS", "UpdateNewTable|zh-CHT", "UpdateNewTable|en"};
  struct Case {
    int32_t call_type;
    const char* language;
    std::vector<std::string> after_report_list;  // op and language of each operation
  };
  const Case cases[] = {
      {1, "CHS", three_new},
      {4, "CHS", three_new},
      {9, "CHS", three_new},
      {2, "EN", {"UpdateTableName|en"}},
      {2, "XX", {}},
      {3, "CHS", {"RemoveTable|zh-CHS", "RemoveTable|zh-CHT", "RemoveTable|en"}},
      {5, "CHT", {"UpdateField|zh-CHT"}},
      {5, "FR", {}},
      {6, "CHS", {"RemoveField|zh-CHS", "RemoveField|zh-CHT", "RemoveField|en"}},
      {7, "CHS", {}},
      {8, "CHS", {}},
      {42, "CHS", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.call_type) + " " + c.language);
    SetUp();
    EXPECT_TRUE(update_.CallHrUserReportDataAutoEdit(Dsn(c.language), Sync(c.call_type)));
    std::vector<std::string> journal = Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0].substr(0, journal[0].find('|', 22)).find("GetRefAndIssuedReport|"), 0u);
    std::vector<std::string> ops;
    for (size_t i = 1; i < journal.size(); ++i) ops.push_back(journal[i].substr(0, journal[i].find('|', journal[i].find('|') + 1)));
    EXPECT_EQ(ops, c.after_report_list);
    if (c.call_type == 6) {
      EXPECT_EQ(journal.back().substr(journal.back().find(std::string(kTable))),
                std::string(kTable) + "|HRMS_UserField_3|{C}|");
    }
  }
}

TEST_F(DictUpdateTest, RequestsWithoutATableReachNoBridge) {
  Bridge({}, false);
  auto sync = Sync(1);
  sync->SetValue("TableID", Variant("  "));
  EXPECT_TRUE(update_.CallHrUserReportDataAutoEdit(Dsn(), sync));
  EXPECT_TRUE(update_.ChkHrUserReportData(Dsn(), Dict({{"FieldID", Variant("{NONE}")}}))->Count() == 0);
}

TEST_F(DictUpdateTest, ReportCheckNamesTheReportsAndAsks) {
  Db().On("FROM PUB_ReportTableMembers m", Rows({"Name"}, {{Variant("R1")}, {Variant("R2")}}));
  Db().On("From HRMS_Fields a", Rows({"TableID"}, {{Variant(kTable)}}));
  struct Case {
    int32_t call_type;
    const char* message;
  };
  const Case cases[] = {{2, "该表已被自定义报表[R1,R2]引用，是否要继续进行修改？"},
                        {6, "该字段已被自定义报表[R1,R2]引用，是否要继续进行删除？"},
                        {7, "该字段已被自定义报表[R1,R2]引用，是否要继续进行引用或取消？"},
                        {9, "该表已被自定义报表[R1,R2]引用，是否要继续进行重新创建？"},
                        {4, ""}};
  for (const Case& c : cases) {
    auto result = update_.ChkHrUserReportData(Dsn(), Dict({{"FieldID", Variant("{F}")}, {"CallType", Variant(c.call_type)}}));
    EXPECT_EQ(result->Value("strErr").ToString(), "R1,R2");
    EXPECT_EQ(result->Value("strMsg").ToString(), c.message);
  }
  const auto& bridge_read = Db().All().back();
  EXPECT_NE(bridge_read.sql.find("WHERE m.TableID = '" + std::string(kTable) + "'"), std::string::npos);
  EXPECT_TRUE(bridge_read.enlisted) << "the bridge reads inside the caller's transaction";
}

TEST_F(DictUpdateTest, BridgeNeverOpensAReaderThatTheCallersOpenWorkWouldBlock) {
  Answer locked = Refused("database schema is locked: main");
  locked.outside_only = true;
  Db().On("FROM PUB_ReportTableMembers m", locked);
  Db().On("FROM PUB_ReportTableMembers m", Rows({"Name"}, {{Variant("R1")}}));
  auto result = update_.ChkHrUserReportData(Dsn(), Dict({{"TableID", Variant(kTable)}}));
  EXPECT_EQ(result->Value("strErr").ToString(), "R1");
  EXPECT_TRUE(Db().All().back().enlisted);
}

TEST_F(DictUpdateTest, BridgeMethodsSendTheirOperations) {
  Db().On("FROM HRMS_TableCategories", Rows({"ID"}, {{Variant("{C}")}}));
  EXPECT_FALSE(update_.SetSecondUserReport(
      Dsn(), Dict({{"TableID", Variant(kTable)}, {"Key", Variant("k")}, {"SysTableName", Variant("HRMS_UserTable_2")},
                   {"TableName", Variant("a")}, {"TableName_CHT", Variant("b")}, {"TableName_EN", Variant("c")}})));
  update_.UpdateReport(Dsn());
  EXPECT_TRUE(update_.UpdateOneTableReport(Dsn("EN"), std::string(kTable), "{C}"));
  EXPECT_FALSE(update_.CreateUserReportReSet(Dsn(), Dict({{"TableID", Variant(kTable)}, {"Key", Variant("k")}})));
  std::vector<std::string> journal = Journal();
  ASSERT_EQ(journal.size(), 3u + 3u + 4u + 4u);
  std::string connect = "Provider=Velmora.Recording;User ID=hr;Password=***";
  EXPECT_EQ(journal[0], "CreateExistTableToBase|zh-CHS|" + connect + "|{C}|" + std::string(kTable) + "|HRMS_UserTable_2|a|b|c");
  EXPECT_EQ(journal[3], "Upgrade|" + connect + "|zh-CHS|1");
  EXPECT_EQ(journal[6], "GetRefAndIssuedReport|en|" + connect + "|" + std::string(kTable));
  EXPECT_EQ(journal[13], "UpdateNewTable|en|" + connect + "|" + std::string(kTable) + "|{C}|");
  EXPECT_EQ(Db().Outcomes(), (std::vector<std::string>{"commit", "commit", "commit"}))
      << "the three methods that open a connection or ask for a report list commit";
}

TEST_F(DictUpdateTest, ReportUsesOfAFieldAreReplaced) {
  update_.SaveFieldReportList(Dsn(), Dict({{"FieldID", Variant("{F}")}, {"Step", Variant(2)}, {"ReportID1", Variant("A")},
                                           {"ReportID1Dispaly", Variant(true)}, {"ReportID1Sort", Variant(true)},
                                           {"ReportID2", Variant("B")}}));
  EXPECT_EQ(Db().Enlisted(), (std::vector<std::string>{
                                 "delete from pub_reportfieldmembers WHERE FieldID='{F}'",
                                 "INSERT PUB_ReportFieldMembers(FieldID,ReportName,Status) VALUES('{F}','A',1)",
                                 "INSERT PUB_ReportFieldMembers(FieldID,ReportName,Status) VALUES('{F}','A',4)"}));
}

TEST_F(DictUpdateTest, EveryFailureFormOfTheBridgeMethods) {
  const std::string sync_source = "Velmora.DictUpdate.CallHrUserReportDataAutoEdit";
  struct Case {
    const char* name;
    std::vector<std::string> failing;  // {"-"}: the bridge is not installed
    std::function<void(DictUpdate&)> call;
    int32_t number;
    std::string source;
    std::string prefix;
  };
  const Case cases[] = {
      {"synchronization", {"-"}, [](DictUpdate& u) { u.CallHrUserReportDataAutoEdit(Dsn(), Sync(1)); }, 5, sync_source,
       "自动同步自定义报表时发生错误，原因可能是系统管理员没有先做报表信息同步引起的。请联系系统管理员。"},
      {"report check", {"GetRefAndIssuedReport"},
       [](DictUpdate& u) { u.ChkHrUserReportData(Dsn(), Dict({{"TableID", Variant(kTable)}})); }, 5,
       "Velmora.DictUpdate.ChkHrUserReportData", "检测自定义报表时发生错误!The report bridge"},
      {"secondary base", {"CreateExistTableToBase"},
       [](DictUpdate& u) { u.SetSecondUserReport(Dsn(), Dict({{"TableID", Variant(kTable)}, {"Key", Variant("k")}})); },
       5, sync_source, "自动同步二次开发平台时发生错误!The report bridge"},
      {"upgrade", {"-"}, [](DictUpdate& u) { u.UpdateReport(Dsn()); }, 429, "Velmora.DictUpdate.UpdateReport", ""},
      {"one table", {"UpdateNewTable"},
       [](DictUpdate& u) { u.UpdateOneTableReport(Dsn(), std::string(kTable), "{C}"); }, 5,
       "Velmora.DictUpdate.UpdateOneTableReport", "The report bridge"},
      {"report uses", {},
       [](DictUpdate& u) {
         u.SaveFieldReportList(Dsn(), Dict({{"Step", Variant(1)}, {"ReportID1Condition", Variant(true)}}));
       },
       kErrDatabase, "Velmora.DictUpdate.UpdateReport", "no inserts"},
      {"re-creation with an unknown category", {},
       [](DictUpdate& u) { u.CreateUserReportReSet(Dsn(), Dict({{"TableID", Variant(kTable)}, {"Key", Variant("?")}})); },
       5, "", "表类别中不存在Class='?'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Db().On("FROM HRMS_TableCategories WHERE Name='k'", Rows({"ID"}, {{Variant("{C}")}}));
    Db().On("INSERT PUB_ReportFieldMembers", Refused("no inserts"));
    if (c.failing == std::vector<std::string>{"-"}) {
      Bridge({}, false);
    } else {
      Bridge(c.failing);
    }
    ComError error = Raised([&] { c.call(update_); });
    EXPECT_EQ(error.Number(), c.number);
    EXPECT_EQ(error.Source(), c.source);
    EXPECT_EQ(error.Description().substr(0, c.prefix.size()), c.prefix) << error.Description();
    EXPECT_TRUE(Db().Committed().empty());
  }
}

}  // namespace
}  // namespace velmora::dictupdate::testing
