// velmora check and velmora diagram on demonstration databases, on an embedded file and on a
// server database.
#include <gtest/gtest.h>

#include "cli/command_test.h"

namespace velmora::cli {
namespace {

using nlohmann::ordered_json;

class CheckAndDiagramTest : public CommandTest {
 protected:
  // The findings of `velmora check` as "kind table.field" lines.
  std::vector<std::string> Findings() const {
    std::vector<std::string> found;
    const std::vector<ordered_json> lines = Lines();
    for (const auto& finding : lines.at(0)["findings"]) {
      found.push_back(finding["kind"].get<std::string>() + " " + finding["table"].get<std::string>() + "." +
                      finding["field"].get<std::string>());
    }
    return found;
  }
};

VELMORA_INSTANTIATE_ON_BACKENDS(CheckAndDiagramTest);

TEST_P(CheckAndDiagramTest, CheckFindsTheDemoDriftAndWritesNothing) {
  std::string db = MakeDatabase("hr.db");
  std::string before = Contents(db);
  EXPECT_EQ(RunOn(db, {"check"}), 1) << err_.str();
  EXPECT_EQ(Contents(db), before) << "check only reads";
  std::vector<std::string> found = Findings();
  // The work history table keeps a column of an older release that no field describes, and the
  // view described in the dictionary exists only on the server.
  EXPECT_NE(std::find(found.begin(), found.end(), "undescribed_column HRMS_UserTable_1.HRMS_UserField_16"), found.end())
      << out_.str();
  EXPECT_EQ(Lines().at(0)["count"], found.size());
}

TEST_P(CheckAndDiagramTest, CheckCatchesADroppedColumnADanglingReferenceAndATypeChange) {
  std::string db = MakeDatabase("hr.db");
  ASSERT_EQ(RunOn(db, {"check"}), 1);
  std::vector<std::string> baseline = Findings();
  // Behind the dictionary's back: a column dropped, a reference pointed at a field that does not
  // exist, a column's type changed.
  Exec(db,
       "ALTER TABLE HRMS_UserTable_2 DROP COLUMN HRMS_UserField_7\n"
       "UPDATE HRMS_Fields SET RefFieldID = '{0BAD0BAD-0000-0000-0000-000000000000}' "
       "WHERE sys_field_name_ = 'HRMS_UserField_6'\n"
       "ALTER TABLE HRMS_UserTable_2 ALTER COLUMN HRMS_UserField_9 int NULL");
  EXPECT_EQ(Run({"check", "--dsn", DsnOf(db)}), 1) << err_.str();
  std::vector<std::string> found = Findings();
  std::vector<std::string> added;
  for (const auto& finding : found) {
    if (std::find(baseline.begin(), baseline.end(), finding) == baseline.end()) added.push_back(finding);
  }
  EXPECT_EQ(added, (std::vector<std::string>{"dangling_reference HRMS_UserTable_2.HRMS_UserField_6",
                                             "missing_column HRMS_UserTable_2.HRMS_UserField_7",
                                             "type_mismatch HRMS_UserTable_2.HRMS_UserField_9"}))
      << out_.str();
}

TEST_P(CheckAndDiagramTest, ANewDatabaseIsCleanAndATerminalSaysSo) {
  std::string db = MakeEmptyDatabase("plain.db");
  ASSERT_EQ(RunOn(db, {"init"}), 0) << err_.str();
  EXPECT_EQ(RunOn(db, {"check"}), 0) << out_.str();
  EXPECT_EQ(Lines().at(0), ordered_json::parse(R"({"findings": [], "count": 0})"));
  EXPECT_EQ(RunOn(db, {"check"}, true), 0);
  EXPECT_NE(out_.str().find("agree"), std::string::npos) << out_.str();
}

TEST_P(CheckAndDiagramTest, CheckRefusesADatabaseItCannotReadNamingIt) {
  EXPECT_EQ(Run({"check"}), kExitUsage);
  if (CurrentBackend() == testing::Backend::kSqlite) {
    EXPECT_EQ(Run({"check", "--db", Path("none.db").string()}), kExitUsage);
    EXPECT_NE(err_.str().find("velmora init"), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(Path("none.db")));
    // A database without the dictionary's tables is not drift: it cannot be checked.
    std::string other = Path("other.db").string();
    Exec(other, "CREATE TABLE t (a int)");
    EXPECT_EQ(Run({"check", "--db", other}), kExitRaised);
    EXPECT_NE(err_.str().find("HRMS_Tables"), std::string::npos) << err_.str();
    return;
  }
  EXPECT_EQ(RunOn("velmora_no_such_database", {"check"}), kExitRaised);
  EXPECT_NE(err_.str().find("database \"velmora_no_such_database\" does not exist"), std::string::npos) << err_.str();
  // A database that `velmora init --dsn` did not make is refused, saying how to make one.
  std::string other = MakeEmptyDatabase("");
  EXPECT_EQ(RunOn(other, {"check"}), kExitRaised);
  EXPECT_NE(err_.str().find("Cannot open database \"" + other + "\""), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("velmora init --dsn"), std::string::npos) << err_.str();
}

TEST_P(CheckAndDiagramTest, DiagramDrawsTablesClustersAndReferenceEdges) {
  std::string db = MakeDatabase("hr.db");
  ASSERT_EQ(RunOn(db, {"diagram", "--lang", "EN"}), 0) << err_.str();
  std::string dot = out_.str();
  EXPECT_EQ(dot.rfind("digraph dictionary {", 0), 0u) << dot;
  EXPECT_NE(dot.find("subgraph cluster_"), std::string::npos);
  EXPECT_NE(dot.find("\"HRMS_UserTable_2\" [label=<"), std::string::npos) << dot;
  EXPECT_NE(dot.find(" -> \"Hm_Employees\""), std::string::npos) << "EM_ID refers to the employee master";
  EXPECT_NE(dot.find("[style=dashed]"), std::string::npos) << "the view reference";
}

}  // namespace
}  // namespace velmora::cli
