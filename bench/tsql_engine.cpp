// Costs of the T-SQL engine against the same work written directly for SQLite.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "tsql/collation.h"
#include "tsql/engine.h"
#include "tsql/sqlite_functions.h"
#include "tsql/sqlite_statement.h"

namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("velmora_bench_" + std::to_string(::getpid()) + "_" + name + ".db")).string();
}

std::string Guid(int table, int field) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%08X-0000-4000-8000-%012X", table, field);
  return buffer;
}

// A dictionary of `tables` tables with `fields_per_table` fields each.
std::string BuildDictionary(int tables, int fields_per_table) {
  std::string path = TempPath("dictionary");
  std::filesystem::remove(path);
  tsql::Session session = tsql::Session::Open(path);
  session.Execute("CREATE TABLE HRMS_Tables ([ID] [uniqueidentifier] NOT NULL, [Name] [nvarchar](50) NULL, PRIMARY KEY ([ID]))");
  session.Execute("CREATE TABLE HRMS_Fields ([ID] [uniqueidentifier] NOT NULL, [TableID] [uniqueidentifier] NULL, [Name] [nvarchar](50) NULL, [Sequence_] [int] NULL, PRIMARY KEY ([ID]))");
  session.Begin();
  for (int t = 0; t < tables; ++t) {
    session.Execute("insert into HRMS_Tables values ('" + Guid(t, 0) + "', 'Table " + std::to_string(t) + "')");
    for (int f = 1; f <= fields_per_table; ++f) {
      session.Execute("insert into HRMS_Fields values ('" + Guid(t, f) + "', '" + Guid(t, 0) +
                      "', '字段" + std::to_string(f) + "', " + std::to_string(f) + ")");
    }
  }
  session.Commit();
  return path;
}

const std::string& Dictionary() {
  static const std::string path = BuildDictionary(1000, 50);
  return path;
}

std::string FieldListing(int table) {
  return "SELECT f.ID, f.Name, t.Name FROM HRMS_Fields f INNER JOIN HRMS_Tables t ON f.TableID = t.ID "
         "WHERE f.TableID = '" + Guid(table, 0) + "' ORDER BY f.Name";
}

void BM_FieldListingEngine(benchmark::State& state) {
  tsql::Session session = tsql::Session::Open(Dictionary());
  int table = 0;
  for (auto _ : state) {
    tsql::BatchResult result = session.Execute(FieldListing(table++ % 1000));
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_FieldListingEngine);

// The same query written by hand for SQLite, with the same collation, on its own connection.
void BM_FieldListingSqlite(benchmark::State& state) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(Dictionary().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_SHAREDCACHE, nullptr);
  tsql::SqliteHandle db(raw);
  tsql::Collation collation;
  tsql::RegisterEngineFunctions(db.get(), collation);
  tsql::SqliteStatement query(db.get(),
                              "SELECT f.ID, f.Name, t.Name FROM HRMS_Fields f INNER JOIN HRMS_Tables t "
                              "ON f.TableID = t.ID WHERE f.TableID = ?1 ORDER BY f.Name COLLATE VZH");
  int table = 0;
  for (auto _ : state) {
    query.Reset();
    query.Bind(1, Guid(table++ % 1000, 0));
    std::vector<std::string> rows;
    while (query.Step()) rows.push_back(query.Text(0) + query.Text(1) + query.Text(2));
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_FieldListingSqlite);

// Parse, bind and print one statement: every text new (miss) or the same text again (hit).
void BM_TranslateCacheMiss(benchmark::State& state) {
  tsql::Session session = tsql::Session::Open(Dictionary());
  int n = 0;
  for (auto _ : state) {
    session.Execute("select ID, Name from HRMS_Tables where ID = '" + Guid(0, 0) + "' and Name <> '" +
                    std::to_string(n++) + "'");
  }
}
BENCHMARK(BM_TranslateCacheMiss);

void BM_TranslateCacheHit(benchmark::State& state) {
  tsql::Session session = tsql::Session::Open(Dictionary());
  std::string text = "select ID, Name from HRMS_Tables where ID = '" + Guid(0, 0) + "'";
  for (auto _ : state) session.Execute(text);
}
BENCHMARK(BM_TranslateCacheHit);

// A UNION ALL with one term per table: time should grow linearly with the terms.
void BM_UnionAllTerms(benchmark::State& state) {
  tsql::Session session = tsql::Session::Open(Dictionary());
  std::string query;
  for (int t = 0; t < state.range(0); ++t) {
    query += (t ? "\r\nUNION ALL\r\n" : "") +
             std::string("select Name from HRMS_Fields where TableID = '") + Guid(t, 0) + "' and Sequence_ = 1";
  }
  for (auto _ : state) benchmark::DoNotOptimize(session.Execute(query));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnionAllTerms)->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Complexity(benchmark::oN);

std::string BuildWide(int rows) {
  std::string path = TempPath("wide");
  std::filesystem::remove(path);
  tsql::Session session = tsql::Session::Open(path);
  session.Execute("CREATE TABLE Wide (ID int NOT NULL PRIMARY KEY, Label nvarchar(20), Amount decimal(10,2))");
  session.Begin();
  for (int i = 0; i < rows; ++i) {
    session.Execute("insert into Wide values (" + std::to_string(i) + ", 'row " + std::to_string(i) + "', 1.5)");
  }
  session.Commit();
  return path;
}

// ALTER COLUMN on 100,000 rows, each run rolled back, against SQLite's own rebuild of the table.
void BM_AlterColumnEngine(benchmark::State& state) {
  static const std::string path = BuildWide(100000);
  tsql::Session session = tsql::Session::Open(path);
  for (auto _ : state) {
    session.Begin();
    session.Execute("ALTER TABLE Wide ALTER COLUMN Amount decimal(12,2)");
    session.Rollback();
  }
}
BENCHMARK(BM_AlterColumnEngine)->Unit(benchmark::kMillisecond);

void BM_AlterColumnSqlite(benchmark::State& state) {
  static const std::string path = BuildWide(100000);
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_SHAREDCACHE, nullptr);
  tsql::SqliteHandle db(raw);
  tsql::Collation collation;
  tsql::RegisterEngineFunctions(db.get(), collation);
  for (auto _ : state) {
    tsql::ExecuteSql(db.get(),
                     "BEGIN; CREATE TABLE w2 (ID INTEGER NOT NULL, Label TEXT COLLATE VZH, Amount REAL, "
                     "PRIMARY KEY (ID)); INSERT INTO w2 SELECT ID, Label, Amount FROM Wide ORDER BY rowid; "
                     "DROP TABLE Wide; ALTER TABLE w2 RENAME TO Wide; ROLLBACK;");
  }
}
BENCHMARK(BM_AlterColumnSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
