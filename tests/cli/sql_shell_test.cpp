// velmora sql as a shell, on an embedded file and on a server database: -c, GO batches, rows
// affected, CSV and vertical output, --continue, the position and source of an error, and the
// inspection commands.
#include <gtest/gtest.h>

#include "cli/command_test.h"

namespace velmora::cli {
namespace {

using nlohmann::ordered_json;

class SqlShellTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    if (IsSkipped()) return;
    db_ = MakeDatabase("hr.db");
    Exec(db_, "CREATE TABLE notes (ID int NOT NULL, Text_ nvarchar(20) NULL)\n"
              "INSERT INTO notes VALUES (1, N'plain')\nINSERT INTO notes VALUES (2, N'a, \"quoted\" one')");
  }
  std::string Script(const std::string& text) {
    std::string path = Path("script.sql").string();
    std::ofstream(path) << text;
    return path;
  }

  std::string db_;
};

VELMORA_INSTANTIATE_ON_BACKENDS(SqlShellTest);

TEST_P(SqlShellTest, CommandsRunInOrderAndReportRowsAffectedInJson) {
  ASSERT_EQ(RunOn(db_, {"sql", "-c", "UPDATE notes SET Text_ = N'x' WHERE ID > 0", "-c",
                 "SELECT count(*) AS n FROM notes WHERE Text_ = 'X'\nGO\nDELETE FROM notes WHERE ID = 1"}),
            0)
      << err_.str();
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u) << out_.str();
  EXPECT_EQ(lines[0], ordered_json::parse(R"({"rows_affected": 2})"));
  EXPECT_EQ(lines[1], ordered_json::parse(R"({"columns": ["n"], "rows": [[2]]})"));
  EXPECT_EQ(lines[2], ordered_json::parse(R"({"rows_affected": 1})"));
}

TEST_P(SqlShellTest, TablesOnATerminalSayHowManyRowsChanged) {
  ASSERT_EQ(RunOn(db_, {"sql", "-c", "INSERT INTO notes VALUES (3, N'three')\nSELECT ID FROM notes WHERE ID = 3"}, true), 0);
  EXPECT_NE(out_.str().find("(1 row)"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("(1 row affected)"), std::string::npos) << out_.str();
}

TEST_P(SqlShellTest, AnErrorNamesItsLineAndColumnInTheBatch) {
  std::string script = Script("SELECT 1 AS one\nGO\nSELECT ID\n  FROM notes\n  WHERE nope = 1\nGO\n");
  ASSERT_EQ(RunOn(db_, {"sql", script}), kExitRaised);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u) << out_.str();
  EXPECT_EQ(lines[1]["error"]["number"], 207);
  EXPECT_EQ(lines[1]["error"]["line"], 3) << "the third line of the batch";
  EXPECT_EQ(lines[1]["error"]["column"], 9);
  EXPECT_EQ(lines[1]["error"]["batch_line"], 3) << "the batch starts on the script's third line";
  EXPECT_EQ(lines[1]["error"]["source"],
            CurrentBackend() == testing::Backend::kPostgres ? "Velmora.PostgreSQL" : "Velmora.SQLite");

  ASSERT_EQ(RunOn(db_, {"sql", script, "--table"}), kExitRaised);
  EXPECT_EQ(out_.str().find("error"), std::string::npos) << "errors go to standard error in tables";
  EXPECT_NE(err_.str().find("error 207 at line 3, column 9 of the batch that starts on line 3"), std::string::npos)
      << err_.str();
}

TEST_P(SqlShellTest, AScriptStopsAtTheFirstFailingBatchUnlessToldToContinue) {
  std::string script = Script("INSERT INTO notes VALUES (NULL, N'x')\nGO\nINSERT INTO notes VALUES (9, N'nine')\nGO\n");
  EXPECT_EQ(RunOn(db_, {"sql", script}), kExitRaised);
  EXPECT_EQ(Query(db_, "SELECT count(*) FROM notes WHERE ID = 9"), std::vector<std::string>{"0"});
  EXPECT_EQ(RunOn(db_, {"sql", script, "--continue"}), kExitRaised) << "a failure still shows in the status";
  EXPECT_EQ(Query(db_, "SELECT count(*) FROM notes WHERE ID = 9"), std::vector<std::string>{"1"});
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u) << out_.str();
  EXPECT_EQ(lines[0]["error"]["number"], 515);
  EXPECT_EQ(lines[1], ordered_json::parse(R"({"rows_affected": 1})"));
}

TEST_P(SqlShellTest, CsvQuotesWhatNeedsItAndVerticalShowsOneBlockPerRecord) {
  ASSERT_EQ(RunOn(db_, {"sql", "--csv", "-c", "SELECT ID, Text_, NULL AS nothing FROM notes ORDER BY ID"}), 0);
  EXPECT_EQ(out_.str(), "ID,Text_,nothing\r\n1,plain,\r\n2,\"a, \"\"quoted\"\" one\",\r\n");
  ASSERT_EQ(RunOn(db_, {"sql", "--vertical", "-c", "SELECT ID, Text_ AS [text] FROM notes WHERE ID = 1"}), 0);
  EXPECT_EQ(out_.str(), "-[ RECORD 1 ]-\nID   | 1\ntext | plain\n");
}

TEST_P(SqlShellTest, InspectionCommandsListTablesAndDescribeOne) {
  ASSERT_EQ(RunOn(db_, {"sql", "-c", "\\d"}), 0) << err_.str();
  std::string tables = out_.str();
  EXPECT_NE(tables.find("\"HRMS_UserTable_2\",\"学历信息\",\"Education\""), std::string::npos) << tables;
  EXPECT_NE(tables.find("\"notes\",null,null"), std::string::npos) << tables;

  ASSERT_EQ(RunOn(db_, {"sql", "-c", "\\d HRMS_UserTable_2"}), 0) << err_.str();
  auto lines = Lines();
  ASSERT_GE(lines.size(), 2u) << out_.str();
  EXPECT_NE(lines[0]["rows"].dump().find(R"j(["HRMS_UserField_7","nvarchar(100)",true,"毕业院校","School","nvarchar(100)"])j"),
            std::string::npos)
      << lines[0].dump();
  EXPECT_EQ(lines[1]["rows"][0][2], "Education");

  EXPECT_EQ(RunOn(db_, {"sql", "-c", "\\d no_such_table"}), kExitRaised);
  EXPECT_NE(err_.str().find("no table named no_such_table"), std::string::npos) << err_.str();
  EXPECT_EQ(RunOn(db_, {"sql", "-c", "\\x"}), kExitRaised);
}

}  // namespace
}  // namespace velmora::cli
