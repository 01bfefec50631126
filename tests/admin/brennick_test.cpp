// clsBrennick: the bridge wrappers against the stand-in bridges, and the plan year on a real
// demo database.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/demo_database_test.h"
#include "velmora/cls_brennick.h"

namespace velmora::admin::testing {
namespace {

class BrennickTest : public velmora::testing::DemoDatabaseTest {
 protected:
  void SetUp() override {
    DemoDatabaseTest::SetUp();
    Bridges({}, {});
  }
  // Both bridges installed with journals, these failing operations and permissions.
  void Bridges(const std::vector<std::string>& failing, const std::vector<std::string>& allow) const {
    Registry({{"Brennick.OrmManage",
               {{"settings",
                 {{"journal", Path("orm.jsonl").string()}, {"fail", failing}, {"info", {{"Version", "8.2"}}}}}}},
              {"Brennick.HrComInfo",
               {{"settings", {{"journal", Path("hr.jsonl").string()}, {"fail", failing}, {"allow", allow}}}}}});
  }

  clsBrennick brennick_;
};

TEST_F(BrennickTest, CreateObjGivesTheObjectOrEmpty) {
  EXPECT_TRUE(brennick_.CreateObj("Brennick.OrmManage").IsObject());
  EXPECT_TRUE(brennick_.CreateObj("No.SuchClass").IsEmpty());
  Registry({{"Brennick.OrmManage", nullptr}});
  EXPECT_TRUE(brennick_.CreateObj("Brennick.OrmManage").IsEmpty());
}

TEST_F(BrennickTest, GetOrmInfoAnswersFalseOnAnyFailure) {
  EXPECT_EQ(brennick_.OrmManage_GetOrmInfo("version"), "8.2");
  EXPECT_EQ(brennick_.OrmManage_GetOrmInfo("Other"), "");
  Bridges({"GetOrmInfo"}, {});
  EXPECT_EQ(brennick_.OrmManage_GetOrmInfo("Version"), "False");
  Registry({{"Brennick.OrmManage", nullptr}});
  EXPECT_EQ(brennick_.OrmManage_GetOrmInfo("Version"), "False");
}

TEST_F(BrennickTest, ManagementCallsReachTheBridgeWithoutThePassword) {
  const std::string props = "ConnectString={Provider=Velmora.SQLite;Data Source=/x.db;Password=s3cret};LANGUAGE=EN";
  EXPECT_TRUE(brennick_.OrmManage_SealSystem(props));
  EXPECT_TRUE(brennick_.OrmManage_OrmManageSet("2027", props));
  const std::string masked = "ConnectString={Provider=Velmora.SQLite;Data Source=/x.db;Password=***};LANGUAGE=EN";
  EXPECT_EQ(Journal("orm.jsonl"), (std::vector<std::string>{"SealSystem|" + masked, "OrmManageSet|2027|" + masked}));
}

TEST_F(BrennickTest, ManagementFailuresAreLocatedInTheLanguageOfTheLastInitializedCall) {
  std::string db = MakeDatabase("hr.db");
  Bridges({"SealSystem", "OrmManageSet"}, {});
  ComError fresh = Raised([&] { brennick_.OrmManage_SealSystem("LANGUAGE=EN"); });
  EXPECT_EQ(fresh.Number(), 5);
  EXPECT_EQ(fresh.Source().rfind("clsBrennick.OrmManage_SealSystem\r\n5\r\n", 0), 0u) << fresh.Source();
  EXPECT_NE(fresh.Source().find("set to fail"), std::string::npos);

  EXPECT_TRUE(brennick_.DBPlanManageSet("2027", FileDsn(db, "EN")));  // leaves the language id "EN"
  ComError set = Raised([&] { brennick_.OrmManage_OrmManageSet("2027", "LANGUAGE=CHS"); });
  EXPECT_EQ(set.Description(), "Operation failed!");
  EXPECT_EQ(set.Source().rfind("clsBrennick.OrmManage_OrmManageSet\r\n5\r\n", 0), 0u);

  Registry({{"Brennick.OrmManage", nullptr}});
  ComError missing = Raised([&] { brennick_.OrmManage_SealSystem("LANGUAGE=EN"); });
  EXPECT_EQ(missing.Source().rfind("clsBrennick.OrmManage_SealSystem\r\n91\r\n", 0), 0u)
      << "an uninstalled bridge leaves no object to call: " << missing.Source();
}

TEST_F(BrennickTest, ValidatePermissionHandsTheLanguageCodeAndConnectionString) {
  Bridges({}, {"alice:FP01", "bob:*"});
  struct Case {
    const char* language;
    const char* user;
    const char* point;
    bool allowed;
    const char* code;
  };
  const Case cases[] = {
      {"CHS", "alice", "FP01", true, "zh-CHS"}, {"cht", "Alice", "fp01", true, "zh-CHT"},
      {"EN", "alice", "FP02", false, "en"},     {"", "bob", "FP09", true, "zh-CHS"},
      {"FR", "carol", "FP01", false, "zh-CHS"},
  };
  for (const Case& c : cases) {
    std::string props = "ConnectString={Provider=Velmora.SQLite;Data Source=/x.db;Pwd=p};LANGUAGE=" + std::string(c.language);
    EXPECT_EQ(brennick_.HrComInfo_ValidatePermission(props, c.user, c.point), c.allowed) << c.user << " " << c.point;
    EXPECT_EQ(Journal("hr.jsonl").back(), "ValidatePermission|" + std::string(c.code) +
                                              "|Provider=Velmora.SQLite;Data Source=/x.db;Pwd=***|" + c.user + "|" +
                                              c.point);
  }
}

TEST_F(BrennickTest, ValidatePermissionFailureCarriesTheBridgesDescription) {
  Bridges({"ValidatePermission"}, {});
  ComError error = Raised([&] { brennick_.HrComInfo_ValidatePermission("LANGUAGE=EN", "alice", "FP01"); });
  EXPECT_EQ(error.Number(), 5);
  EXPECT_EQ(error.Source(), "clsBrennick.HrComInfo_ValidatePermission\r\n5\r\n");
  EXPECT_NE(error.Description().find("set to fail"), std::string::npos);
}

class PlanYearTest : public velmora::testing::DemoDatabaseTest {
 protected:
  void SetUp() override {
    DemoDatabaseTest::SetUp();
    if (IsSkipped()) return;
    db_ = MakeDatabase("hr.db");
  }
  std::vector<std::string> Settings() const {
    return Query(db_, "SELECT FCategory, FKey, FValue, FReadonly, FDescription FROM t_SystemProfile "
                      "WHERE FKey IN ('LockStatus', 'CurrentYear', 'PlanEnableStatus', 'PlanManageModel') "
                      "ORDER BY FCategory, FKey");
  }

  std::string db_;
  clsBrennick brennick_;
};

TEST_P(PlanYearTest, SetsTheYearSettingsPlansAndMessagesAndRepeatsAlike) {
  ASSERT_FALSE(Query(db_, "SELECT COUNT(*) FROM MS_Message") == std::vector<std::string>{"0"});
  EXPECT_TRUE(brennick_.DBPlanManageSet("2027", DsnOf(db_)));
  auto first = Settings();
  EXPECT_TRUE(brennick_.DBPlanManageSet("2027", DsnOf(db_)));
  EXPECT_EQ(Settings(), first);

  auto hr = Query(db_, "SELECT FKey, FValue, FReadonly, FDescription FROM t_SystemProfile WHERE FCategory = 'HRMS' "
                       "AND FKey IN ('LockStatus', 'CurrentYear', 'PlanEnableStatus', 'PlanManageModel') ORDER BY FKey");
  EXPECT_EQ(hr, (std::vector<std::string>{"CurrentYear|2027|1|HR当前财年", "LockStatus|0|0|HR当前账套使用状态",
                                          "PlanEnableStatus|0|0|账套的规划状态",
                                          "PlanManageModel|1|0|系统的人力规划管理模式"}));
  auto gl = Query(db_, "SELECT FValue FROM t_SystemProfile WHERE FCategory = 'GL' AND FKey = 'CurrentYear'");
  EXPECT_EQ(gl, std::vector<std::string>{"2027"});
  EXPECT_EQ(Query(db_, "SELECT COUNT(*) FROM ORG_PositionPlan WHERE FYear <> 2027"), std::vector<std::string>{"0"});
  EXPECT_EQ(Query(db_, "SELECT COUNT(*) FROM ORG_PositionPlan op INNER JOIN ORG_PositionPlan opp "
                       "ON opp.PositionID = op.PositionID AND opp.FMonth = 0 WHERE op.Qty <> opp.Qty"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(Query(db_, "SELECT COUNT(*) FROM MS_Message"), std::vector<std::string>{"0"});
}

TEST_P(PlanYearTest, ASecondBatchFailureKeepsTheFirstAndIsLocated) {
  Exec(db_, "DROP TABLE MS_Message");
  ComError error = Raised([&] { brennick_.DBPlanManageSet("2031", DsnOf(db_, "EN")); });
  EXPECT_EQ(error.Number(), 5);
  EXPECT_EQ(error.Source().rfind("Velmora.clsBrennick\r\n", 0), 0u) << error.Source();
  EXPECT_EQ(error.Description(), "Operation failed!");
  EXPECT_EQ(Query(db_, "SELECT COUNT(*) FROM ORG_PositionPlan WHERE FYear <> 2031"), std::vector<std::string>{"0"})
      << "the first batch stays";
}

TEST_P(PlanYearTest, StatementsAreTheFixedPiecesWithTheYearQuoted) {
  EXPECT_TRUE(brennick_.DBPlanManageSet("2027", DsnOf(db_)));
  std::vector<std::string> sent;
  for (const std::string& sql : Trace()) {
    if (sql.rfind("SET TRANSACTION", 0) != 0) sent.push_back(sql);
  }
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0],
            "UPDATE t_SystemProfile     SET FValue = '2027'     WHERE (FCategory = 'GL' OR FCategory = 'HRMS') "
            "           AND (FKey = 'CurrentYear')         UPDATE ORG_PositionPlan SET FYear = '2027'");
  const std::string block =
      "IF NOT EXISTS (SELECT 1 FROM t_SystemProfile WHERE FCategory = 'HRMS' AND FKey = 'CurrentYear')    "
      "INSERT INTO t_SystemProfile    "
      "(FCategory, FKey, FValue, FReadonly, FDescription, FLevel, FExplanation, FFormat, FSort)    "
      "VALUES ('HRMS', 'CurrentYear', '2027', '1', 'HR当前财年', NULL, NULL, NULL, NULL)    "
      "Else    "
      "UPDATE t_SystemProfile SET FValue='2027',FReadonly='1',FDescription='HR当前财年' WHERE FCategory = 'HRMS' AND "
      "FKey = 'CurrentYear'    ";
  EXPECT_NE(sent[1].find(block), std::string::npos) << sent[1];
  EXPECT_NE(sent[1].find("\r\n UPDATE op SET op.Qty = opp.Qty         FROM ORG_PositionPlan op    "), std::string::npos);

  // A quote in the year cannot end its literal.
  Raised([&] { brennick_.DBPlanManageSet("20'27", DsnOf(db_)); });
  bool quoted = false;
  for (const std::string& sql : Trace()) quoted = quoted || sql.find("SET FValue = '20''27'") != std::string::npos;
  EXPECT_TRUE(quoted);
}

VELMORA_INSTANTIATE_ON_BACKENDS(PlanYearTest);

}  // namespace
}  // namespace velmora::admin::testing
