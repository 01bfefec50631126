// Creating an employee table and adding 20 fields to it on a PostgreSQL server holding a
// 1,000-table dictionary: CreateNewTable and SaveFieldEdit through the provider
// "Velmora.PostgreSQL" (call frame, transaction, engine, printed statements, driver, report
// bridge), against the same statements written by hand for the server and sent through the same
// driver in one transaction. Every run adds a new table with new names, so both sides grow
// alike. Compare the medians of the two in one run (--benchmark_repetitions). Needs the server
// VELMORA_TEST_PG names (`eval "$(scripts/pg_cluster.sh start)"`); without one it says so and
// measures nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_dictionary.h"
#include "scratch_file.h"
#include "schema/scripts.h"
#include "server_database.h"
#include "table_requests.h"
#include "velmora/registry.h"

namespace {

using velmora::bench::HandServerConnection;
using velmora::bench::ServerDatabase;

constexpr const char* kPersonnel = "6E1D1B8A-127D-4F92-AD56-3646A8CF0215";
constexpr const char* kOneToOne = "A0BD2295-E955-488E-AE6B-974918722F77";

// The two databases, built alike: the calls change one, the hand side the other (a physical table
// the hand side makes is not in the engine's catalogue, so the calls must not see it).
std::unique_ptr<ServerDatabase> engine_database;
std::unique_ptr<ServerDatabase> hand_database;

// Each iteration makes one call of CreateTableAndFields with a fresh run number, so every run's
// table and names are new. The ";UserID=7" on the DSN names the same user whose HR account
// HandRun::Stamp looks up.
void BM_CreateTableAndFieldsPostgres(benchmark::State& state) {
  const std::string dsn = engine_database->Dsn(";UserID=7");
  velmora::DictUpdate update;
  for (auto _ : state) velmora::bench::CreateTableAndFields(update, dsn, std::to_string(velmora::bench::NextRun()));
}

// The hand side: the statements the calls send, written for the server, on one connection.
class HandRun {
 public:
  explicit HandRun(HandServerConnection& connection) : connection_(connection) {}
  // Reads one cell as text, with NULL read as an empty string. NextNumber uses it to read the name
  // column of each of its three queries.
  static std::string Text(const std::optional<std::string>& cell) { return cell.value_or(""); }

  // The operator stamp of one row: server time, the caller's HR user, the update.
  void Stamp(const std::string& table, const std::string& id, const std::string& ip, const std::string& host) {
    // Takes the server clock through a one-row read of HRMS_Tables, so that table must hold a row.
    // CreateTable inserts its own row before its first Stamp.
    auto now = Query("SELECT clock_timestamp()::timestamp(3) AS \"FsysDate\" FROM \"HRMS_Tables\" LIMIT 1");
    // Finds the HR user of caller 7 through t_user, hrms_users and Hm_Employees. Only the first
    // column, u.ID, is used.
    auto user = Query(
        "SELECT u.\"ID\" AS \"UserID\", u.\"Account\", e.\"Em_ID\", e.\"Name\" FROM \"t_user\" t "
        "JOIN \"hrms_users\" u ON t.\"FUserID\" = u.\"FUserID\" JOIN \"Hm_Employees\" e ON u.\"FEmpID\" = e.\"Em_ID\" "
        "WHERE t.\"FUserID\" = 7");
    // A caller without an HR user is stamped with the fallback operator, as the class does.
    const std::string user_id = user.empty() ? "A3BD5182-CA00-4584-94F7-7DD54E82B7A6" : *user[0].at(0);
    // Only the first 19 characters of the clock text are written. For a timestamp(3) value, that
    // keeps the date and the time to the second and drops the fraction.
    Run("UPDATE \"" + table + "\" SET \"FOperator\" = '" + user_id + "', \"FOperateTime\" = '" +
        now.at(0).at(0)->substr(0, 19) + " ', \"FOperatorIP\" = '" + ip + "', \"FOperatorHost\" = '" + host +
        "' WHERE \"ID\" = '" + id + "'");
  }

  // Reads the reports linked to the table and throws the result away, so the hand side pays for
  // the same read the bridge makes.
  void BridgeReads(const std::string& table_id) {
    Query("SELECT DISTINCT r.\"Name\" FROM \"PUB_ReportTableMembers\" m JOIN \"PUB_Report\" r ON r.\"Name\" = "
          "m.\"ReportName\" WHERE m.\"TableID\" = '" + table_id + "' ORDER BY r.\"Name\"");
  }

  // CreateNewTable; the new table's ID.
  std::string CreateTable(const std::string& run) {
    // Collects the names that start with the prefix from three places: dictionary rows, physical
    // tables in public, and t_tableDescription. NextNumber numbers the new table from those names.
    // The escaped underscores make ILIKE match "_" literally instead of any one character.
    const int number = velmora::bench::NextNumber(
        {Query("SELECT \"sys_table_name\" FROM \"HRMS_Tables\" WHERE \"sys_table_name\" COLLATE \"C\" ILIKE "
               "'HRMS\\_UserTable\\_%'"),
         Query("SELECT relname FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relkind = 'r' AND "
               "relname ILIKE 'HRMS\\_UserTable\\_%'"),
         Query("SELECT \"FTableName\" FROM \"t_tableDescription\" WHERE \"FTableName\" COLLATE \"C\" ILIKE "
               "'HRMS\\_UserTable\\_%'")},
        "HRMS_UserTable_", Text);
    // Built from the number NextNumber returned, and used below for the dictionary row and the
    // CREATE TABLE.
    const std::string physical = "HRMS_UserTable_" + std::to_string(number);
    // The duplicate-name count is sent but not read: only its cost is measured.
    Query("SELECT count(*) AS \"CNT\" FROM \"HRMS_Tables\" WHERE \"Name\" = '基准表" + run + "'");
    // Run inside the transaction the caller began, so every statement here and in AddField is
    // committed together.
    const std::string id = velmora::bench::NewHandId();
    Run("INSERT INTO \"HRMS_Tables\" (\"ID\", \"Name\", \"Name_EN\", \"Name_CHT\", \"sys_table_name\", \"Description\", "
        "\"Built_in\", \"Category\", \"FSequence\", \"IsAllowAddNew\", \"IsAllowEditField\", \"ViewStatus\", \"TableType\", "
        "\"IsLocked\") VALUES ('" + id + "', '基准表" + run + "', 'Bench " + run + "', '基準表" + run + "', '" + physical +
        "', '基准', 0, 'Human.Employee', 20, 1, 1, 3, 1, 0)");
    // The result is unused; the two categories come from kPersonnel and kOneToOne.
    Query("SELECT \"ID\" FROM \"HRMS_TableCategories\" WHERE \"Name\" = '人事信息表'");
    // Gives the new table two category memberships, so each new table gets two member rows.
    for (const char* category : {kPersonnel, kOneToOne}) {
      Run("INSERT INTO \"HRMS_TableCategoryMembers\" (\"TableID\", \"CategoryID\") VALUES ('" + id + "', '" + category +
          "')");
    }
    // Adds a PUB_ReportTableMembers row for the new table for each report tied to the kPersonnel
    // category. In each row, at(1) is the ReportName column.
    for (const auto& report : Query(std::string("SELECT \"TableCategoryID\", \"ReportName\" FROM "
                                                 "\"PUB_ReportTableCategoryMembers\" WHERE \"TableCategoryID\" = '") +
                                     kPersonnel + "'")) {
      Run("INSERT INTO \"PUB_ReportTableMembers\" (\"ReportName\", \"TableID\") VALUES ('" + *report.at(1) + "', '" + id +
          "')");
    }
    // Runs in the same open transaction as the dictionary rows around it.
    Run("CREATE TABLE public.\"" + physical + "\" (\"ID\" uuid NOT NULL PRIMARY KEY, \"EM_ID\" uuid)");
    // Comes after the INSERT because Stamp updates the row by its ID.
    Stamp("HRMS_Tables", id, "10.0.0.1", "pc1");
    const std::string key_field = velmora::bench::NewHandId();
    // The key field row must exist before PrimaryKeyID can point to it, hence this order.
    Run("INSERT INTO \"HRMS_Fields\" (\"ID\", \"Name\", \"Name_EN\", \"Name_CHT\", \"sys_field_name_\", \"DataType\", "
        "\"DataLength\", \"TableID\", \"AllowNull\", \"InputType\", \"Remark\", \"Status\", \"Built_in\", \"IsLocked\") "
        "VALUES ('" + key_field + "', '唯一标识', 'Unique Identifier', '唯一標識', 'ID', 'UniqueIdentifier', 16, '" + id +
        "', 0, 'TextBox', '唯一标识', 'Normal', 1, 1)");
    Stamp("HRMS_Fields", key_field, "10.0.0.1", "pc1");
    Run("UPDATE \"HRMS_Tables\" SET \"PrimaryKeyID\" = '" + key_field + "' WHERE \"ID\" = '" + id + "'");
    const std::string employee_field = velmora::bench::NewHandId();
    // A second fixed field, for EM_ID, carrying the two reference IDs as literals.
    Run("INSERT INTO \"HRMS_Fields\" (\"ID\", \"Name\", \"Name_EN\", \"Name_CHT\", \"sys_field_name_\", \"DataType\", "
        "\"DataLength\", \"TableID\", \"AllowNull\", \"InputType\", \"Remark\", \"Status\", \"Built_in\", \"RefFieldID\", "
        "\"RefShowFieldID\", \"IsLocked\") VALUES ('" + employee_field + "', '员工ID', 'Employee ID', '員工ID', 'EM_ID', "
        "'UniqueIdentifier', 16, '" + id + "', 0, 'TextBox', '员工ID', 'Normal', 1, "
        "'1BD55F2A-CBE3-40B0-9030-29651BB76B0D', 'CB25FACB-5849-47AB-8142-CDD91F1FA3A3', 1)");
    Stamp("HRMS_Fields", employee_field, "10.0.0.1", "pc1");
    // Ends with the same report read that AddField also ends with.
    BridgeReads(id);
    return id;
  }

  // SaveFieldEdit adding field `f` of type nvarchar(50).
  void AddField(const std::string& table_id, int f) {
    const std::string name = "字段" + std::to_string(f);
    // Checks for a duplicate name within this table only. The count is not read.
    Query("SELECT count(*) AS \"CNT\" FROM \"HRMS_Fields\" WHERE \"Name\" = '" + name + "' AND \"TableID\" = '" +
          table_id + "'");
    // Column 4 (sys_table_name) names the physical table that the ALTER below changes.
    auto table = Query("SELECT \"ID\", \"Name\", \"Name_CHT\", \"Name_EN\", \"sys_table_name\" FROM \"HRMS_Tables\" "
                       "WHERE \"ID\" = '" + table_id + "'");
    // Uses the same scheme as CreateTable, this time for column names. pg_attribute is filtered to
    // columns of ordinary tables in public, leaving out system columns (attnum <= 0) and dropped
    // ones.
    const int number = velmora::bench::NextNumber(
        {Query("SELECT \"sys_field_name_\" FROM \"HRMS_Fields\" WHERE \"sys_field_name_\" COLLATE \"C\" ILIKE "
               "'HRMS\\_UserField\\_%'"),
         Query("SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid WHERE c.relnamespace = "
               "'public'::regnamespace AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped AND a.attname "
               "ILIKE 'HRMS\\_UserField\\_%'"),
         Query("SELECT \"FFieldName\" FROM \"t_FieldDescription\" WHERE \"FFieldName\" COLLATE \"C\" ILIKE "
               "'HRMS\\_UserField\\_%'")},
        "HRMS_UserField_", Text);
    const std::string column = "HRMS_UserField_" + std::to_string(number);
    // The dictionary's nvarchar(50) becomes varchar(50) on the server, under the "velmora"."ci"
    // collation.
    Run("ALTER TABLE public.\"" + *table.at(0).at(4) + "\" ADD COLUMN \"" + column +
        "\" varchar(50) COLLATE \"velmora\".\"ci\"");
    const std::string id = velmora::bench::NewHandId();
    // Sequence_ is the field's number, so the fields of a run are ordered 1 to kFieldsPerTable.
    Run("INSERT INTO \"HRMS_Fields\" (\"ID\", \"Name\", \"Name_EN\", \"Name_CHT\", \"sys_field_name_\", \"DataType\", "
        "\"DataLength\", \"FWeiSu\", \"TableID\", \"AllowNull\", \"InputType\", \"Remark\", \"Status\", \"Built_in\", "
        "\"Sequence_\", \"IsLocked\") VALUES ('" + id + "', '" + name + "', 'Field " + std::to_string(f) + "', '" + name +
        "', '" + column + "', 'nvarchar', 50, 0, '" + table_id + "', 1, 'TextBox', '" + name + " ', 'Normal', 0, " +
        std::to_string(f) + ", 0)");
    // This stamp has an empty IP and host, unlike the CreateTable stamps.
    Stamp("HRMS_Fields", id, "", "");
    // The join read is discarded; the two category IDs below are constants.
    Query("SELECT a.\"TableID\", a.\"CategoryID\" FROM \"HRMS_TableCategoryMembers\" a JOIN "
          "\"PUB_ReportTableCategoryMembers\" b ON a.\"CategoryID\" = b.\"TableCategoryID\" WHERE a.\"TableID\" = '" +
          table_id + "'");
    for (const char* category : {"A7EBAFF2-BB3B-4CD2-B97B-846383CE18F6", "8B6C9D54-3C40-4F37-8D95-972DA66D59CA"}) {
      Run("INSERT INTO \"HRMS_FieldCategoryMembers\" (\"FieldID\", \"CategoryID\") VALUES ('" + id + "', '" + category +
          "')");
    }
    // Writes three status rows for each report the table belongs to. For example, a table
    // CreateTable linked to two reports gets six PUB_ReportFieldMembers rows for each field.
    for (const auto& report : Query("SELECT \"ReportName\", \"TableID\" FROM \"PUB_ReportTableMembers\" WHERE "
                                    "\"TableID\" = '" + table_id + "'")) {
      for (int status : {1, 2, 4}) {
        Run("INSERT INTO \"PUB_ReportFieldMembers\" (\"FieldID\", \"ReportName\", \"Status\") VALUES ('" + id + "', '" +
            *report.at(0) + "', " + std::to_string(status) + ")");
      }
    }
    // Another read whose result is unused, sent only to match the call's traffic.
    Query("SELECT \"ID\" FROM \"HRMS_TableCategories\" WHERE \"Name\" = '人事信息表'");
    BridgeReads(table_id);
  }

 private:
  // Query rows hold optional strings, which is why cells are read with * or value_or.
  HandServerConnection::Rows Query(const std::string& sql) { return connection_.Query(sql); }
  void Run(const std::string& sql) { connection_.Run(sql); }

  // Held by reference: HandRun must not outlive the connection. In the benchmark, both live for a
  // single iteration.
  HandServerConnection& connection_;
};

// Opens its connection every run, as every call of the class opens one.
void BM_CreateTableAndFieldsPostgresHand(benchmark::State& state) {
  // Each iteration opens a new connection and starts a transaction. It then creates one table,
  // adds kFieldsPerTable fields to it, and commits. Opening the connection is timed, just as the
  // engine side opens one per call.
  for (auto _ : state) {
    const std::string run = std::to_string(velmora::bench::NextRun());
    HandServerConnection connection(hand_database->OdbcString());
    HandRun hand(connection);
    connection.Begin();
    const std::string table_id = hand.CreateTable(run);
    for (int f = 1; f <= velmora::bench::kFieldsPerTable; ++f) hand.AddField(table_id, f);
    connection.Commit();
  }
}

}  // namespace

// Setup happens before registration, so the benchmarks exist only when a server is named. If no
// server is named, main returns 0 without measuring anything.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::optional<std::string> server = velmora::bench::BenchServer("postgres_dict_update");
  if (!server) return 0;
  engine_database = std::make_unique<ServerDatabase>(*server, "dict_update");
  engine_database->CreateEmpty();
  {
    velmora::tsql::Session session = engine_database->OpenEngine();
    // The engine database is built through the engine itself, with the full dictionary and the
    // demo script, before anything is timed.
    velmora::bench::CreateDictionary(session, velmora::bench::FullDictionary(), true);
    session.ExecuteScript(velmora::schema::DemoScript());
  }
  // Closes the idle engine connections before the hand database is made from engine_database.
  velmora::ado::CloseIdleEngines();
  hand_database = std::make_unique<ServerDatabase>(*server, "dict_update_hand", engine_database.get());
  // The report bridge installed, without a journal.
  velmora::bench::ScratchFile registry("postgres_dict_update_registry");
  // Writes the bridge entry with empty settings. The file is removed when registry goes out of
  // scope, at the end of main.
  std::ofstream(registry.Path()) << R"({"Brennick.DictReportXml": {"settings": {}}})";
  velmora::SetRegistryFile(registry.Path());

  // UseRealTime is set because most of a run is spent waiting on the server, which CPU time would
  // not count.
  benchmark::RegisterBenchmark("BM_CreateTableAndFieldsPostgres", BM_CreateTableAndFieldsPostgres)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_CreateTableAndFieldsPostgresHand", BM_CreateTableAndFieldsPostgresHand)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // hand_database is made with a pointer to engine_database and is reset first.
  hand_database.reset();
  engine_database.reset();
  return 0;
}
