// A database file written by an earlier version of the engine, which held decimal and money
// columns as doubles, is read exactly after its first open; one that admitted any number of
// NULL keys and kept dates as written refuses a second NULL key and holds its dates rounded.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string_view>
#include <vector>

#include "test_database.h"
#include "tsql/engine.h"
#include "tsql/error.h"

namespace velmora::tsql::testing {
namespace {

int CompareBytes(void*, int a_size, const void* a, int b_size, const void* b) {
  return std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(a_size))
      .compare(std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(b_size)));
}

// Runs SQL on the file directly, as the earlier engine's storage would have it.
void RawSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Renaming reparses the schema, whose names use the engine's collation.
  sqlite3_create_collation(db, "VZH", SQLITE_UTF8, nullptr, CompareBytes);
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  std::string error = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << error;
}

std::string RawText(const std::string& path, const std::string& query) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr);
  std::string text;
  if (statement && sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* value = sqlite3_column_text(statement, 0);
    text = value ? reinterpret_cast<const char*>(value) : "";
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return text;
}

// The error number `sql` fails with, 0 when it runs.
int ErrorOf(Session& session, const std::string& sql) {
  try {
    session.Execute(sql);
  } catch (const Error& error) {
    return error.Number();
  }
  return 0;
}

TEST(StorageUpgradeTest, DoublesOfAnEarlierFileBecomeExactValuesAndConstraintsHold) {
  TestDatabase database;
  {
    Session session = Session::Open(database.Path());
    session.Execute("CREATE TABLE Dept (ID int NOT NULL PRIMARY KEY)");
    session.Execute("CREATE TABLE Pay (K int NOT NULL PRIMARY KEY, Amount decimal(10,2) NULL CHECK (Amount >= 0.5), "
                    "Rate money NULL, Wide decimal(38,3) NULL, DeptID int NULL, "
                    "CONSTRAINT FK_Pay_Dept FOREIGN KEY (DeptID) REFERENCES Dept (ID))");
    session.Execute("insert into Dept values (1)");
  }
  // The earlier storage: REAL columns holding the values themselves and no storage format.
  // Replacing the table drops its trigger-enforced constraints, which the upgrade restores.
  RawSql(database.Path(),
         "PRAGMA user_version = 0; PRAGMA legacy_alter_table = ON;"
         "CREATE TABLE Pay_old (K INT NOT NULL, Amount REAL, Rate REAL, Wide REAL, DeptID INT, PRIMARY KEY (K));"
         "INSERT INTO Pay_old VALUES (1, 12.5, 3.1416, 1234.567, 1), (2, 0.1, -2.25, NULL, NULL);"
         "DROP TABLE Pay; ALTER TABLE Pay_old RENAME TO Pay;");

  Session session = Session::Open(database.Path());
  BatchResult result = session.Execute("select Amount, Rate, Wide, Amount + Rate from Pay order by K");
  const auto& rows = result.sets.at(0).rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0].ToString(), "12.50");
  EXPECT_EQ(rows[0][1].ToString(), "3.1416");
  EXPECT_EQ(rows[0][2].ToString(), "1234.567");
  EXPECT_EQ(rows[0][3].ToString(), "15.6416");
  EXPECT_EQ(rows[1][1].ToString(), "-2.2500");
  EXPECT_EQ(RawText(database.Path(), "SELECT type FROM pragma_table_info('Pay') WHERE name = 'Amount'"), "INT");
  EXPECT_EQ(RawText(database.Path(), "PRAGMA user_version"), "2");

  // The table's constraints hold after the rebuild.
  auto error_of = [&](const std::string& sql) { return ErrorOf(session, sql); };
  EXPECT_EQ(error_of("insert into Pay (K, Amount) values (3, 0.25)"), 547);  // the CHECK
  EXPECT_EQ(error_of("insert into Pay (K, DeptID) values (3, 2)"), 547);      // the foreign key
  EXPECT_EQ(error_of("insert into Pay (K, Amount) values (1, 1)"), 2627);
  EXPECT_EQ(error_of("insert into Pay (K, Amount, Rate) values (3, 99999999.99, 922337203685477.5807)"), 0);
  EXPECT_EQ(session.Execute("select Rate from Pay where K = 3").sets.at(0).rows.at(0).at(0).ToString(),
            "922337203685477.5807");
}

TEST(StorageUpgradeTest, UniqueKeysOfAnEarlierFileAdmitOneNullAndItsDatesAreRounded) {
  TestDatabase database;
  {
    Session session = Session::Open(database.Path());
    session.Execute("CREATE TABLE Staff (K int NOT NULL PRIMARY KEY, Code nvarchar(5) NULL UNIQUE, "
                    "Badge int NULL, Seen datetime NULL, Met smalldatetime NULL)");
    session.Execute("CREATE UNIQUE INDEX IX_Staff_Badge ON Staff (Badge)");
  }
  // What the earlier storage held: no triggers for NULL keys, dates to the millisecond, and
  // one date that rounds past the end of the range.
  RawSql(database.Path(), "PRAGMA user_version = 1");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.Path().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* triggers = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'trigger'", -1, &triggers, nullptr);
    std::vector<std::string> names;
    while (sqlite3_step(triggers) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(triggers, 0)));
    sqlite3_finalize(triggers);
    sqlite3_close(db);
    ASSERT_FALSE(names.empty());
    std::string drop;
    for (const std::string& name : names) drop += "DROP TRIGGER \"" + name + "\";";
    RawSql(database.Path(), drop);
  }
  RawSql(database.Path(),
         "INSERT INTO Staff VALUES (1, NULL, NULL, '2024-03-01 08:15:30.562', '2024-03-01 08:15:31.000');"
         "INSERT INTO Staff VALUES (2, NULL, 7, '9999-12-31 23:59:59.999', NULL);");

  Session session = Session::Open(database.Path());
  EXPECT_EQ(RawText(database.Path(), "PRAGMA user_version"), "2");
  auto rows = session.Execute("select K from Staff where Seen = '2024-03-01 08:15:30.563' and Met = '2024-03-01 08:16'");
  EXPECT_EQ(rows.sets.at(0).rows.size(), 1u);
  EXPECT_EQ(RawText(database.Path(), "SELECT Seen FROM Staff WHERE K = 2"), "9999-12-31 23:59:59.997");
  // The NULL keys already there stay; another is refused by the constraint and by the index.
  auto error_of = [&](const std::string& sql) { return ErrorOf(session, sql); };
  EXPECT_EQ(error_of("insert into Staff (K, Code, Badge) values (3, NULL, 8)"), 2627);
  EXPECT_EQ(error_of("insert into Staff (K, Code, Badge) values (3, 'c', NULL)"), 2601);
  EXPECT_EQ(error_of("insert into Staff (K, Code, Badge) values (3, 'c', 8)"), 0);
}

}  // namespace
}  // namespace velmora::tsql::testing
