// clsDbUpdate on two real embedded databases: the linked server, foreign-key switching, and
// copying a table's rows from the source into the target.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "admin/connection_parts.h"
#include "admin/foreign_keys.h"
#include "admin/work_table_name.h"
#include "ado/engine/engine_pool.h"
#include "support/demo_database_test.h"
#include "support/postgres_server.h"
#include "velmora/cls_db_update.h"

namespace velmora::admin::testing {
namespace {

TEST(ConnectionPartsTest, PairsAsTheCopyReadsThem) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;  // nullptr: absent
  };
  const Case cases[] = {
      {"Provider=SQLOLEDB; Data Source = srv1 ;User ID=sa", "Data Source", "srv1"},
      {"Data Source=srv1;Password=a=b;", "Password", "a"},  // cut at its own "="
      {"Data Source=srv1", "Data Source", nullptr},          // no ";" at all: no pairs
      {"A=1;A=2;", "A", "2"},
      {"junk;B=2", "B", "2"},
      {"   ", "A", nullptr},
  };
  for (const Case& c : cases) {
    Variant value = ParseConnectionString(c.text)->GetValue(c.key, Variant::Null());
    if (c.value == nullptr) {
      EXPECT_TRUE(value.IsNull()) << c.text;
    } else {
      EXPECT_EQ(value.ToString(), c.value) << c.text;
    }
  }
}

TEST(WorkTableNameTest, LocalTimeThenSecondsSinceMidnightWithoutTheirPoint) {
  std::tm parts{};
  parts.tm_year = 2026 - 1900;
  parts.tm_mon = 11;
  parts.tm_mday = 13;
  parts.tm_hour = 11;
  parts.tm_min = 30;
  parts.tm_sec = 5;
  parts.tm_isdst = -1;
  auto base = std::chrono::system_clock::from_time_t(std::mktime(&parts));
  using std::chrono::milliseconds;
  EXPECT_EQ(WorkTableName("#HR_Temp", base + milliseconds(250)), "#HR_Temp20261213113005" "41405" "25");
  EXPECT_EQ(WorkTableName("#HR_Temp", base + milliseconds(500)), "#HR_Temp20261213113005" "41405" "5");
  EXPECT_EQ(WorkTableName("#HR_Temp", base + milliseconds(50)), "#HR_Temp20261213113005" "41405" "05");
  EXPECT_EQ(WorkTableName("#HR_Temp", base), "#HR_Temp20261213113005" "41405");
}

TEST(ForeignKeyQueryTest, OneTableOrAllAndTheNameStaysALiteral) {
  EXPECT_EQ(ForeignKeyQuery(""),
            "SELECT A.Name AS TableName, C.Name AS FKeyName FROM sysobjects A  inner JOIN sysreferences B ON A.id = "
            "B.fkeyid  inner JOIN sysobjects C ON B.constid = C.id  WHERE A.xtype = 'U'  Union  SELECT d.Name AS "
            "TableName, C.Name AS FKeyName FROM sysobjects A  inner JOIN sysreferences B ON A.id = B.rkeyid  inner JOIN "
            "sysobjects C ON B.constid = C.id  inner JOIN sysobjects d ON c.parent_obj = d.id  WHERE A.xtype = 'U' "
            "order by  TableName,FKeyName ");
  std::string one = ForeignKeyQuery("O'Brien");
  EXPECT_NE(one.find("WHERE A.xtype = 'U'  AND a.name='O''Brien' Union "), std::string::npos) << one;
  EXPECT_NE(one.find("WHERE A.xtype = 'U' AND a.name='O''Brien' order by"), std::string::npos) << one;
}

class DbUpdateTest : public velmora::testing::DemoDatabaseTest {
 protected:
  void SetUp() override {
    DemoDatabaseTest::SetUp();
    if (IsSkipped()) return;
    if (CurrentBackend() == velmora::testing::Backend::kPostgres) {
      // The source's login, on the test cluster; a linked server reaches the source with it.
      velmora::testing::AdministerPostgres(*velmora::testing::PostgresServer(),
                                           "DO $$ BEGIN CREATE ROLE sa LOGIN SUPERUSER PASSWORD 's3cret'; "
                                           "EXCEPTION WHEN OTHERS THEN NULL; END $$");
    }
    target_ = MakeDatabase("target.db");
    source_ = MakeDatabase("source.db");
    Exec(source_, "UPDATE ORG_UNIT SET Name = N'来源' + Code");
    Exec(source_, "INSERT INTO ORG_UNIT (UnitID, Code, Name) VALUES (NEWID(), 'S9', N'来源单位')");
  }
  std::string To() const { return DsnOf(target_); }
  // The source is read as the login "sa", whose password must show nowhere.
  std::string From() const { return DsnOf(source_, "CHS", ";User ID=sa;Password=s3cret"); }
  std::vector<std::string> Units(const std::string& db) const {
    return Query(db, "SELECT UnitID, Code, Name, ParentID FROM ORG_UNIT ORDER BY Code");
  }
  // The value of `key` in the source's connection string ("" when absent): the linked server
  // records its Data Source, and the copy names its Initial Catalog.
  std::string SourcePart(const std::string& key) const {
    std::string connect = ";" + ConnectStringOf(source_);
    size_t at = connect.find(";" + key + "=");
    if (at == std::string::npos) return "";
    size_t start = at + key.size() + 2;
    return connect.substr(start, connect.find(';', start) - start);
  }
  std::vector<std::string> Servers() const { return Query(target_, "SELECT srvname, datasource FROM master..sysservers WHERE srvname = 'Link_HRImport'"); }
  // Whether the target takes an HR user whose employee does not exist.
  bool TakesOrphanUser(const std::string& account) const {
    try {
      Exec(target_, "INSERT INTO hrms_users (ID, Account, FUserID, FEmpID) VALUES (NEWID(), '" + account +
                        "', 99, '{11111111-2222-3333-4444-555555555555}')");
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  std::string target_;
  std::string source_;
  clsDbUpdate update_;
};

TEST_P(DbUpdateTest, CheckingOffLinksTheSourceAndCheckingOnUndoesIt) {
  EXPECT_FALSE(update_.SetDataBaseCheck(To(), From(), 1)) << "no link yet: nothing to drop";
  EXPECT_FALSE(update_.SetDataBaseCheck(To(), From(), 0));
  EXPECT_FALSE(update_.SetDataBaseCheck(To(), From(), 0)) << "an existing link is replaced";
  EXPECT_EQ(Servers(), std::vector<std::string>{"Link_HRImport|" + SourcePart("Data Source")});
  EXPECT_TRUE(TakesOrphanUser("orphan1"));

  EXPECT_FALSE(update_.SetDataBaseCheck(To(), From(), 1));
  EXPECT_TRUE(Servers().empty());
  EXPECT_FALSE(TakesOrphanUser("orphan2"));
}

TEST_P(DbUpdateTest, ImportReplacesTheTargetRowsWithTheSources) {
  update_.SetDataBaseCheck(To(), From(), 0);
  auto result = update_.OrmManage_Import(To(), From(), "org_unit");
  EXPECT_TRUE(result->GetValue("RetFlag").ToBool()) << result->GetValue("RetInfo").ToString();
  EXPECT_EQ(result->GetValue("RetInfo").ToString(), "");
  EXPECT_EQ(Units(target_), Units(source_));
  update_.SetDataBaseCheck(To(), From(), 1);
}

TEST_P(DbUpdateTest, AFailedImportLeavesTheTargetAsItWas) {
  Exec(target_, "CREATE TABLE OnlyHere (ID int)\nGO\nINSERT INTO OnlyHere VALUES (1)");
  Exec(target_, "CREATE TABLE Mismatch (ID int, Extra int NOT NULL)\nGO\nINSERT INTO Mismatch VALUES (1, 2)");
  Exec(source_, "CREATE TABLE Mismatch (ID int)\nGO\nINSERT INTO Mismatch VALUES (5)");
  const auto units = Units(target_);
  const auto employees = Query(target_, "SELECT COUNT(*) FROM Hm_Employees");
  update_.SetDataBaseCheck(To(), From(), 0);
  struct Case {
    const char* table;
    const char* says;  // part of RetInfo
  };
  const Case cases[] = {
      {"ORG_UNIT; DELETE FROM Hm_Employees", "does not exist in the target"},
      {"ORG_UNIT]; DELETE FROM Hm_Employees; --", "does not exist in the target"},
      {"OnlyHere", ""},  // not in the source
      {"Mismatch", ""},  // rows deleted, then the insert fails: they come back
  };
  for (const Case& c : cases) {
    auto result = update_.OrmManage_Import(To(), From(), c.table);
    std::string info = result->GetValue("RetInfo").ToString();
    EXPECT_FALSE(result->GetValue("RetFlag").ToBool()) << c.table;
    EXPECT_NE(info.find("\r\n"), std::string::npos) << c.table;
    EXPECT_NE(info.find(c.says), std::string::npos) << info;
    EXPECT_EQ(info.find("s3cret"), std::string::npos);
  }
  EXPECT_EQ(Units(target_), units);
  EXPECT_EQ(Query(target_, "SELECT COUNT(*) FROM Hm_Employees"), employees);
  EXPECT_EQ(Query(target_, "SELECT ID FROM OnlyHere"), std::vector<std::string>{"1"});
  EXPECT_EQ(Query(target_, "SELECT ID, Extra FROM Mismatch"), std::vector<std::string>{"1|2"});
}

// A copy killed while its rows change leaves the target as it was (or, killed after its commit,
// holding the source's rows): never without its rows.
TEST_P(DbUpdateTest, AnImportKilledWhileItsRowsChangeLeavesTheTargetWhole) {
  const std::string table = "CREATE TABLE Big (ID int NOT NULL, Name nvarchar(40))\nGO\n";
  Exec(target_, table + "INSERT INTO Big VALUES (1, N'old')");
  std::string rows = table + "INSERT INTO Big VALUES (1, N'new')";
  for (int i = 0; i < 16; ++i) rows += "\nGO\nINSERT INTO Big SELECT ID + 1, Name FROM Big";
  Exec(source_, rows);
  update_.SetDataBaseCheck(To(), From(), 0);
  std::ofstream(Path("trace.jsonl"), std::ios::trunc).close();
  ado::CloseIdleEngines();  // the child opens its own
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    update_.OrmManage_Import(To(), From(), "Big");
    _exit(0);
  }
  // The kill lands once the insert has been sent: under way, or just committed.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool sent = false;
  while (!sent && std::chrono::steady_clock::now() < deadline) {
    std::ifstream trace(Path("trace.jsonl"));
    std::stringstream text;
    text << trace.rdbuf();
    sent = text.str().find("\"insert into Big") != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(sent);
  auto after = Query(target_, "SELECT COUNT(*), MIN(Name), MAX(Name) FROM Big");
  EXPECT_TRUE(after == std::vector<std::string>{"1|old|old"} || after == std::vector<std::string>{"65536|new|new"})
      << after[0];
}

TEST_P(DbUpdateTest, BlankPropertiesStringsCopyNothingAndRaiseNothing) {
  for (auto [to, from] : {std::pair{To(), std::string(" ")}, std::pair{std::string(""), From()}}) {
    auto result = update_.OrmManage_Import(to, from, "ORG_UNIT");
    EXPECT_FALSE(result->GetValue("RetFlag").ToBool());
    EXPECT_EQ(result->GetValue("RetInfo").ToString(), "");
  }
  auto broken = update_.OrmManage_Import(To(), "ConnectString={Provider=Velmora.SQLite;Data Source=" + Path("none.db").string() + "}", "ORG_UNIT");
  EXPECT_FALSE(broken->GetValue("RetFlag").ToBool());
  EXPECT_NE(broken->GetValue("RetInfo").ToString(), "");
}

TEST_P(DbUpdateTest, TheSourcePasswordIsNeverTracedOrStored) {
  update_.SetDataBaseCheck(To(), From(), 0);
  update_.OrmManage_Import(To(), From(), "ORG_UNIT");
  update_.SetDataBaseCheck(To(), From(), 1);
  std::ifstream trace(Path("trace.jsonl"));
  std::stringstream text;
  text << trace.rdbuf();
  EXPECT_EQ(text.str().find("s3cret"), std::string::npos);
  bool login = false;
  for (const std::string& entry : Trace()) login = login || entry == "sp_addlinkedsrvlogin|Link_HRImport|false|NULL|sa|***";
  EXPECT_TRUE(login);
  if (CurrentBackend() == velmora::testing::Backend::kSqlite) {
    std::ifstream file(target_, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(bytes.str().find("s3cret"), std::string::npos);
  }
}

TEST_P(DbUpdateTest, ImportStatementsInOrder) {
  update_.SetDataBaseCheck(To(), From(), 0);
  std::ofstream(Path("trace.jsonl"), std::ios::trunc).close();
  update_.OrmManage_Import(To(), From(), "ORG_UNIT");
  std::vector<std::string> sent;
  for (const std::string& sql : Trace()) {
    if (sql.rfind("SET TRANSACTION", 0) != 0) sent.push_back(sql.substr(0, sql.find("#HR_") == std::string::npos ? sql.size() : sql.find("#HR_") + 8));
  }
  std::vector<std::string> expected{
      "select b.Name userName, a.Name TableName from sysobjects a inner join sysusers b  on a.uid= b.uid  Where "
      "a.Name='ORG_UNIT'",
      "select name from sysobjects where xtype='U' and name='ORG_UNIT'",
      " SELECT a.* into #HR_Temp",
      "BEGIN TRANSACTION",
      ForeignKeyQuery("ORG_UNIT"),
      "DELETE FROM ORG_UNIT",
      "insert into ORG_UNIT SELECT * FROM #HR_Temp",
      " Drop Table #HR_Temp",
      ForeignKeyQuery("ORG_UNIT"),
      "COMMIT TRANSACTION",
  };
  EXPECT_EQ(sent, expected);
  bool remote = false;
  for (const std::string& sql : Trace()) remote = remote || sql.find(" FROM Link_HRImport." + SourcePart("Initial Catalog") + ".dbo.ORG_UNIT  a ") != std::string::npos;
  EXPECT_TRUE(remote);
}

TEST_P(DbUpdateTest, ManyForeignKeysAreSwitchedInBatchesJustPast5000Characters) {
  std::string script = "CREATE TABLE Parent (ID int NOT NULL, CONSTRAINT PK_Parent PRIMARY KEY (ID))\n";
  for (int i = 0; i < 45; ++i) {
    std::string n = std::to_string(100 + i);
    script += "GO\nCREATE TABLE Child" + n + " (ID int, ParentID int, CONSTRAINT FK_Child" + n + "_" +
              std::string(100, 'x') + " FOREIGN KEY (ParentID) REFERENCES Parent (ID))\n";
  }
  Exec(target_, script);
  std::ofstream(Path("trace.jsonl"), std::ios::trunc).close();
  update_.SetDataBaseCheck(To(), From(), 0);
  std::vector<std::string> batches;
  for (const std::string& sql : Trace()) {
    if (sql.rfind("ALTER TABLE", 0) == 0) batches.push_back(sql);
  }
  ASSERT_GE(batches.size(), 2u);
  for (size_t i = 0; i + 1 < batches.size(); ++i) {
    EXPECT_GT(batches[i].size(), kForeignKeyBatchLimit);
    std::string without_last = batches[i].substr(0, batches[i].rfind("ALTER TABLE"));
    EXPECT_LE(without_last.size(), kForeignKeyBatchLimit);
  }
  EXPECT_NE(batches.back().find("NOCHECK CONSTRAINT"), std::string::npos);
  Exec(target_, "INSERT INTO Child144 VALUES (1, 77)");  // unchecked now
}

VELMORA_INSTANTIATE_ON_BACKENDS(DbUpdateTest);

}  // namespace
}  // namespace velmora::admin::testing
