// Creating an employee table and adding 20 fields to it on a 1,000-table dictionary, through the
// whole stack (call frame, transaction, data access, engine, report bridge), against the same
// statements in their SQLite forms sent straight to a plain SQLite copy of the database in one
// transaction. Every run adds a new table with new names, so both sides grow alike.
// Compare the medians of the two in one run (--benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_dictionary.h"
#include "hand_connection.h"
#include "scratch_file.h"
#include "table_requests.h"
#include "velmora/registry.h"

namespace {

using velmora::bench::ScratchFile;

using velmora::bench::kFieldsPerTable;
using velmora::bench::NextRun;
// The two categories every hand-made table joins; kPersonnel also selects which reports the new
// table is linked to.
constexpr const char* kPersonnel = "6E1D1B8A-127D-4F92-AD56-3646A8CF0215";
constexpr const char* kOneToOne = "A0BD2295-E955-488E-AE6B-974918722F77";

// The generated dictionary plus the demonstration data (users, categories, reports), and a plain
// copy of it for the hand side, built once.
struct Databases {
  // The engine side's file, with the generated dictionary of physical tables and the demonstration
  // data.
  ScratchFile engine{"dict_update_engine"};
  // A byte copy of the engine file, so both sides start from the same dictionary and then grow
  // apart only by what their own runs add.
  ScratchFile hand{"dict_update_hand"};
  ScratchFile registry{"dict_update_registry"};

  // The inner block ends the session before the file is copied, so the copy is taken with no
  // session open on the engine file.
  Databases() {
    {
      velmora::tsql::Session session = velmora::tsql::Session::Open(engine.Path());
      velmora::bench::CreateDictionary(session, velmora::bench::FullDictionary(), true);
      session.ExecuteScript(velmora::schema::DemoScript());
    }
    // With default options copy_file throws if the destination already exists.
    std::filesystem::copy_file(engine.Path(), hand.Path());
    // The report bridge installed, without a journal.
    std::ofstream(registry.Path()) << R"({"Brennick.DictReportXml": {"settings": {}}})";
    // Points the engine side at the registry written just above; the hand side never reads it.
    velmora::SetRegistryFile(registry.Path());
  }
};

// Built on first call and shared by both benchmarks, so the copy is taken before either side has
// added a table.
Databases& Files() {
  static Databases databases;
  return databases;
}

// Engine side: one call per iteration with a fresh run number, so table and field names never
// repeat; UserID=7 is the same user the hand side's Stamp looks up.
void BM_CreateTableAndFieldsEngine(benchmark::State& state) {
  const std::string dsn =
      "ConnectString={Provider=Velmora.SQLite;Data Source=" + Files().engine.Path() + "};LANGUAGE=CHS;UserID=7";
  // One object serves every iteration; each call opens its own connection from the connect string.
  velmora::DictUpdate update;
  for (auto _ : state) velmora::bench::CreateTableAndFields(update, dsn, std::to_string(NextRun()));
}
BENCHMARK(BM_CreateTableAndFieldsEngine)->Unit(benchmark::kMillisecond);

// The hand side: the statements the calls send, written for SQLite, on one connection.
class HandRun {
 public:
  // Every statement of one run goes through this single connection, inside the transaction Begin
  // opens.
  explicit HandRun(const std::string& path) : connection_(path) {}

  void Begin() { velmora::tsql::ExecuteSql(connection_.Db(), "BEGIN"); }
  void Commit() { velmora::tsql::ExecuteSql(connection_.Db(), "COMMIT"); }

  // Prepares the statement and reads every row into values, as a caller would; many callers drop
  // the result, the read itself being the work being matched.
  std::vector<std::vector<velmora::tsql::Value>> Rows(const std::string& sql) {
    velmora::tsql::SqliteStatement statement(connection_.Db(), sql);
    return velmora::bench::ReadAll(statement);
  }
  void Run(const std::string& sql) { velmora::tsql::ExecuteSql(connection_.Db(), sql); }
  // The converter NextNumber uses to turn each returned cell into a name.
  static std::string Text(const velmora::tsql::Value& cell) { return cell.ToString(); }

  // The operator stamp of one row: server time, the caller's HR user, the update.
  void Stamp(const std::string& table, const std::string& id) {
    // Needs at least one row in HRMS_Tables, or at(0) below throws; the generated dictionary
    // always has some.
    auto now = Rows("SELECT datetime('now', 'localtime') AS FsysDate FROM HRMS_Tables LIMIT 1");
    auto user = Rows(
        "SELECT hrms_users.ID AS UserID, hrms_users.Account, hm_employees.Em_ID, hm_employees.Name FROM t_user "
        "INNER JOIN hrms_users ON t_user.FUserID = hrms_users.FUserID INNER JOIN hm_employees ON hrms_users.FEmpID = "
        "hm_employees.Em_ID WHERE t_user.FUserID = 7");
    // A caller without an HR user is stamped with the fallback operator, as the class does.
    const std::string user_id = user.empty() ? "A3BD5182-CA00-4584-94F7-7DD54E82B7A6" : user[0].at(0).ToString();
    Run("UPDATE " + table + " SET FOperator = '" + user_id + "', FOperateTime = '" +
        now.at(0).at(0).ToString() + " ', FOperatorIP = '10.0.0.1', FOperatorHost = 'pc1' WHERE ID = '" + id + "'");
  }

  // The report-name read made for a table; its rows are dropped.
  void BridgeReads(const std::string& table_id) {
    Rows("SELECT DISTINCT r.Name FROM PUB_ReportTableMembers m INNER JOIN PUB_Report r ON r.Name = m.ReportName "
         "WHERE m.TableID = '" + table_id + "' ORDER BY r.Name");
  }

  // CreateNewTable; the new table's ID and physical name.
  std::pair<std::string, std::string> CreateTable(const std::string& run) {
    // Existing HRMS_UserTable_ names are gathered from three places, the dictionary rows, the
    // tables in sqlite_master and t_tableDescription, and handed to NextNumber with the prefix.
    const int number = velmora::bench::NextNumber(
        {Rows("SELECT sys_table_name FROM HRMS_Tables WHERE sys_table_name LIKE 'HRMS_UserTable_%'"),
         Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'HRMS_UserTable_%'"),
         Rows("SELECT FTableName FROM t_tableDescription WHERE FTableName LIKE 'HRMS_UserTable_%'")},
        "HRMS_UserTable_", Text);
    const std::string physical = "HRMS_UserTable_" + std::to_string(number);
    // The duplicate-name check the call makes; its count is dropped, since the run number already
    // makes the name unique.
    Rows("SELECT COUNT(*) AS CNT FROM HRMS_Tables WHERE Name = '基准表" + run + "'");
    const std::string id = velmora::bench::NewHandId();
    Run("INSERT INTO HRMS_Tables (ID, Name, Name_EN, Name_CHT, sys_table_name, Description, Built_in, Category, "
        "FSequence, IsAllowAddNew, IsAllowEditField, ViewStatus, TableType, IsLocked) VALUES ('" + id + "', '基准表" +
        run + "', 'Bench " + run + "', '基準表" + run + "', '" + physical + "', '基准', 0, 'Human.Employee', 20, 1, 1, 3, 1, 0)");
    Rows("SELECT ID FROM HRMS_TableCategories WHERE Name = '人事信息表'");
    for (const char* category : {kPersonnel, kOneToOne}) {
      Run("INSERT INTO HRMS_TableCategoryMembers (TableID, CategoryID) VALUES ('" + id + "', '" + category + "')");
    }
    // at(1) relies on the report name being the second column of PUB_ReportTableCategoryMembers,
    // as SELECT * returns them.
    for (const auto& report : Rows(std::string("SELECT * FROM PUB_ReportTableCategoryMembers WHERE TableCategoryID = '") +
                                   kPersonnel + "'")) {
      Run("INSERT INTO PUB_ReportTableMembers (ReportName, TableID) VALUES ('" + report.at(1).ToString() + "', '" + id + "')");
    }
    // The physical table starts with exactly the two columns the two built-in fields below
    // describe.
    Run("CREATE TABLE \"" + physical + "\" (\"ID\" TEXT NOT NULL, \"EM_ID\" TEXT, PRIMARY KEY (\"ID\"))");
    Stamp("HRMS_Tables", id);
    const std::string key_field = velmora::bench::NewHandId();
    Run("INSERT INTO HRMS_Fields (ID, Name, Name_EN, Name_CHT, sys_field_name_, DataType, DataLength, TableID, AllowNull, "
        "InputType, Remark, Status, Built_in, IsLocked) VALUES ('" + key_field + "', '唯一标识', 'Unique Identifier', "
        "'唯一標識', 'ID', 'UniqueIdentifier', 16, '" + id + "', 0, 'TextBox', '唯一标识', 'Normal', 1, 1)");
    Stamp("HRMS_Fields", key_field);
    // Runs only after the key field's row exists, since it stores that row's ID.
    Run("UPDATE HRMS_Tables SET PrimaryKeyID = '" + key_field + "' WHERE ID = '" + id + "'");
    const std::string employee_field = velmora::bench::NewHandId();
    Run("INSERT INTO HRMS_Fields (ID, Name, Name_EN, Name_CHT, sys_field_name_, DataType, DataLength, TableID, AllowNull, "
        "InputType, Remark, Status, Built_in, RefFieldID, RefShowFieldID, IsLocked) VALUES ('" + employee_field +
        "', '员工ID', 'Employee ID', '員工ID', 'EM_ID', 'UniqueIdentifier', 16, '" + id + "', 0, 'TextBox', '员工ID', "
        "'Normal', 1, '1BD55F2A-CBE3-40B0-9030-29651BB76B0D', 'CB25FACB-5849-47AB-8142-CDD91F1FA3A3', 1)");
    Stamp("HRMS_Fields", employee_field);
    BridgeReads(id);
    return {id, physical};
  }

  // SaveFieldEdit adding field `f` of type nvarchar(50).
  void AddField(const std::string& table_id, int f) {
    // The name repeats across tables (every run adds 字段1 and on), so the duplicate check is scoped
    // to this table's ID.
    const std::string name = "字段" + std::to_string(f);
    Rows("SELECT COUNT(*) AS CNT FROM HRMS_Fields WHERE Name = '" + name + "' AND TableID = '" + table_id + "'");
    // Column 4 of the single row is sys_table_name, the physical table the ALTER below changes.
    auto table = Rows("SELECT a.ID, a.Name, a.Name_CHT, a.Name_EN, a.sys_table_name FROM HRMS_Tables a WHERE a.ID = '" +
                      table_id + "'");
    const int number = velmora::bench::NextNumber(
        {Rows("SELECT sys_field_name_ FROM HRMS_Fields WHERE sys_field_name_ LIKE 'HRMS_UserField_%'"),
         Rows("SELECT p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table' AND p.name LIKE "
              "'HRMS_UserField_%'"),
         Rows("SELECT FFieldName FROM t_fieldDescription WHERE FFieldName LIKE 'HRMS_UserField_%'")},
        "HRMS_UserField_", Text);
    const std::string column = "HRMS_UserField_" + std::to_string(number);
    // VZH has to be registered on this connection, or SQLite rejects the ALTER for an unknown
    // collation.
    Run("ALTER TABLE \"" + table.at(0).at(4).ToString() + "\" ADD COLUMN \"" + column + "\" TEXT COLLATE VZH");
    const std::string id = velmora::bench::NewHandId();
    Run("INSERT INTO HRMS_Fields (ID, Name, Name_EN, Name_CHT, sys_field_name_, DataType, DataLength, FWeiSu, TableID, "
        "AllowNull, InputType, Remark, Status, Built_in, Sequence_, IsLocked) VALUES ('" + id + "', '" + name +
        "', 'Field " + std::to_string(f) + "', '" + name + "', '" + column + "', 'nvarchar', 50, 0, '" + table_id +
        "', 1, 'TextBox', '" + name + " ', 'Normal', 0, " + std::to_string(f) + ", 0)");
    Stamp("HRMS_Fields", id);
    // Read and dropped, matching the call's lookup of the table's report categories.
    Rows("SELECT a.* FROM hrms_tablecategorymembers a INNER JOIN PUB_ReportTableCategoryMembers b ON a.categoryid = "
         "b.tableCategoryid WHERE a.tableid = '" + table_id + "'");
    for (const char* category : {"A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6", "8B6C9D54-3C40-4F37-8D95-972DA66D59CA"}) {
      Run("INSERT INTO hrms_fieldcategorymembers (Fieldid, categoryid) VALUES ('" + id + "', '" + category + "')");
    }
    // Column 0 of PUB_ReportTableMembers is the report name; each linked report gets three rows,
    // so a table linked to 3 reports adds 9 rows per field.
    for (const auto& report : Rows("SELECT * FROM PUB_ReportTableMembers WHERE TableID = '" + table_id + "'")) {
      for (int status : {1, 2, 4}) {
        Run("INSERT INTO PUB_ReportFieldMembers (FieldID, ReportName, Status) VALUES ('" + id + "', '" +
            report.at(0).ToString() + "', " + std::to_string(status) + ")");
      }
    }
    Rows("SELECT ID FROM HRMS_TableCategories WHERE Name = '人事信息表'");
    BridgeReads(table_id);
  }

 private:
  velmora::bench::HandConnection connection_;
};

// Hand side: the connection is opened inside the timed loop, as each engine call opens its own;
// nothing is rolled back, so the copy grows run by run like the engine file.
void BM_CreateTableAndFieldsSqlite(benchmark::State& state) {
  for (auto _ : state) {
    const std::string run = std::to_string(NextRun());
    HandRun hand(Files().hand.Path());
    hand.Begin();
    const std::string table_id = hand.CreateTable(run).first;
    // Fields are added only after CreateTable, since each needs the new table's ID and its
    // physical table; all of them share the run's one transaction.
    for (int f = 1; f <= kFieldsPerTable; ++f) hand.AddField(table_id, f);
    hand.Commit();
  }
}
BENCHMARK(BM_CreateTableAndFieldsSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
