// velmora init and velmora sql on an embedded file and on a server database: what init makes,
// what it refuses to replace, a database it cannot reach, and the output of sql.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ado/odbc/odbc_session.h"
#include "cli/command_test.h"
#include "support/postgres_server.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using testing::Backend;

class InitAndSqlTest : public CommandTest {
 protected:
  int Sql(const std::string& db, const std::string& script) {
    std::string path = Path("script.sql").string();
    std::ofstream(path) << script;
    return RunOn(db, {"sql", path});
  }
  // The first value of the first row of `query` run through velmora sql.
  ordered_json Scalar(const std::string& db, const std::string& query) {
    EXPECT_EQ(RunOn(db, {"sql", "-c", query}), 0) << err_.str();
    return Lines().at(0)["rows"][0][0];
  }
  // Runs `sql` on the server database `db` straight through the driver, past the engine.
  static void OnServer(const std::string& db, const std::string& sql) {
    ado::OdbcSession(std::make_shared<ado::OdbcConnection>(*testing::PostgresServer() + ";Database=" + db)).Execute(sql);
  }
  // The names of the tables and schemas of the server database `db`, as the server lists them.
  static std::string ServerObjects(const std::string& db) {
    auto connection = std::make_shared<ado::OdbcConnection>(*testing::PostgresServer() + ";Database=" + db);
    auto result = ado::OdbcSession(connection).Execute(
        "SELECT coalesce(string_agg(table_schema || '.' || table_name, ',' ORDER BY 1), '') FROM information_schema.tables "
        "WHERE table_schema NOT IN ('pg_catalog', 'information_schema')");
    return result && result->rows.RowCount() ? result->rows.Value(0, 0).ToString() : "";
  }
};

VELMORA_INSTANTIATE_ON_BACKENDS(InitAndSqlTest);

TEST_P(InitAndSqlTest, InitMakesTheHostSchemaAndTheDemoDataOnlyWhenAsked) {
  std::string db = MakeEmptyDatabase("hr.db");
  ASSERT_EQ(RunOn(db, {"init"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("created"), std::string::npos) << out_.str();
  EXPECT_GT(Scalar(db, "SELECT count(*) FROM HRMS_TableCategories").get<int>(), 10) << "the built-in categories";
  EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Hm_Employees"), 0) << "no demonstration data without --demo";

  std::string demo = MakeEmptyDatabase("demo.db");
  ASSERT_EQ(RunOn(demo, {"init", "--demo"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("with the demonstration data"), std::string::npos) << out_.str();
  EXPECT_GT(Scalar(demo, "SELECT count(*) FROM Hm_Employees").get<int>(), 0);
  ASSERT_EQ(RunOn(demo, {"call", "Velmora.DictInfo.GetTableInfoList", "@dsn", R"({"Key": "ViewTable"})"}), 0)
      << err_.str() << out_.str();
}

TEST_P(InitAndSqlTest, InitRefusesADatabaseThatHoldsTablesAndLeavesItAsItWas) {
  std::string db = MakeDatabase("hr.db");
  const std::string before = Contents(db);
  if (CurrentBackend() == Backend::kSqlite) {
    EXPECT_EQ(RunOn(db, {"init", "--demo"}), kExitUsage);
    EXPECT_NE(err_.str().find("--force"), std::string::npos) << err_.str();
    EXPECT_EQ(Contents(db), before);
    ASSERT_EQ(RunOn(db, {"init", "--force"}), 0) << err_.str();
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Hm_Employees"), 0) << "--force replaced the file with a new database";
    return;
  }
  EXPECT_EQ(RunOn(db, {"init", "--demo"}), kExitRaised);
  EXPECT_NE(err_.str().find("Database \"" + db + "\" already holds tables"), std::string::npos) << err_.str();
  EXPECT_EQ(Contents(db), before);
  EXPECT_EQ(RunOn(db, {"init", "--force"}), kExitUsage) << "a server database is never replaced";
  EXPECT_NE(err_.str().find("--force replaces a file"), std::string::npos) << err_.str();

  // A database another application uses keeps its tables, and gains nothing of Velmora's.
  std::string other = MakeEmptyDatabase("");
  OnServer(other, "CREATE TABLE payroll (id int PRIMARY KEY)");
  EXPECT_EQ(RunOn(other, {"init"}), kExitRaised);
  EXPECT_NE(err_.str().find("already holds tables; a Velmora database is made in an empty one"), std::string::npos)
      << err_.str();
  EXPECT_EQ(ServerObjects(other), "public.payroll");

  // A database in another encoding than UTF-8 would lose the Chinese names: refused, left empty.
  for (const char* encoding : {"LATIN1", "SQL_ASCII"}) {
    std::string foreign = MakeEmptyDatabase("", encoding);
    EXPECT_EQ(RunOn(foreign, {"init", "--demo"}), kExitRaised) << encoding;
    EXPECT_NE(err_.str().find("is not encoded in UTF-8"), std::string::npos) << err_.str();
    EXPECT_EQ(ServerObjects(foreign), "") << encoding;
  }
}

TEST_P(InitAndSqlTest, InitThatCannotReachItsDatabaseSaysWhichAndLeavesNothing) {
  if (CurrentBackend() == Backend::kSqlite) {
    std::string db = Path("missing/hr.db").string();
    EXPECT_NE(RunOn(db, {"init"}), 0);
    EXPECT_NE(err_.str().find("missing"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(Path("missing"))) << "nothing left behind";
    return;
  }
  // A database that does not exist (init makes a database Velmora's, it does not create it).
  EXPECT_EQ(RunOn("velmora_no_such_database", {"init"}), kExitRaised);
  EXPECT_NE(err_.str().find("nothing was created: Cannot connect to database \"velmora_no_such_database\" on server"),
            std::string::npos)
      << err_.str();
  EXPECT_NE(err_.str().find("does not exist\n"), std::string::npos) << err_.str();
  EXPECT_EQ(err_.str().find("\n\n"), std::string::npos) << "the driver's line end is not passed on";
  // A server that does not answer: port 1 of the loopback.
  const std::string nowhere = "ConnectString={Provider=Velmora.PostgreSQL;Data Source=127.0.0.1,1;"
                              "Initial Catalog=hr;User ID=hr};LANGUAGE=EN";
  EXPECT_EQ(Run({"init", "--dsn", nowhere}), kExitRaised);
  EXPECT_NE(err_.str().find("Cannot connect to database \"hr\" on server \"127.0.0.1,1\""), std::string::npos)
      << err_.str();
  // Only the provider that the engine serves can be made a Velmora database.
  EXPECT_EQ(Run({"init", "--dsn", "ConnectString={Provider=SQLOLEDB;Data Source=db1;Initial Catalog=hr}"}), kExitUsage);
  EXPECT_NE(err_.str().find("Provider=Velmora.PostgreSQL"), std::string::npos) << err_.str();
}

TEST_P(InitAndSqlTest, SqlPrintsEachResultSetAndStopsAtTheFirstError) {
  std::string db = MakeEmptyDatabase("hr.db");
  ASSERT_EQ(RunOn(db, {"init"}), 0) << err_.str();
  EXPECT_EQ(Sql(db, "CREATE TABLE k (ID uniqueidentifier, B bit, M money)\nGO\n"
                    "INSERT INTO k VALUES ('6e1d1b8a-127d-4f92-ad56-3646a8cf0215', 1, 12.5)\n"
                    "SELECT ID, B, M FROM k\nGO\nSELECT nope FROM k\nGO\nSELECT 1"),
            kExitRaised);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u) << out_.str();
  EXPECT_EQ(lines[0], ordered_json::parse(R"({"columns": ["ID", "B", "M"],
                                               "rows": [["{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}", true, 12.5]]})"));
  EXPECT_EQ(lines[1], ordered_json::parse(R"({"rows_affected": 1})"));
  EXPECT_EQ(lines[2]["error"]["number"], 207);
  EXPECT_NE(lines[2]["error"]["description"].get<std::string>().find("nope"), std::string::npos);

  // An error the server itself raises comes with the server's number too.
  EXPECT_EQ(RunOn(db, {"sql", "-c", "CREATE TABLE u (ID int PRIMARY KEY)\nINSERT INTO u VALUES (1)\nINSERT INTO u VALUES (1)"}),
            kExitRaised);
  EXPECT_EQ(Lines().back()["error"]["number"], 2627) << out_.str();
  EXPECT_EQ(Scalar(db, "SELECT count(*) FROM u"), 1) << "the statements before the error stay";

  if (CurrentBackend() == Backend::kSqlite) {
    EXPECT_EQ(Run({"sql", Path("none.db").string()}), kExitUsage) << "no file is created by sql";
    EXPECT_FALSE(fs::exists(Path("none.db")));
  }
  EXPECT_EQ(Run({"sql", db, Path("script.sql").string(), "--dsn", DsnOf(db)}), kExitUsage) << "FILE and --dsn";
}

}  // namespace
}  // namespace velmora::cli
