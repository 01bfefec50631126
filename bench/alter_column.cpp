// ALTER COLUMN on a 100,000-row table through the engine, against SQLite's own way of changing
// a column: create the new table, copy the rows, drop the old one and rename, in one
// transaction. Each run is rolled back so that every run starts from the same table.
#include <benchmark/benchmark.h>

#include "hand_connection.h"
#include "numbered_rows.h"
#include "scratch_file.h"
#include "tsql/engine.h"

namespace {

using velmora::bench::ScratchFile;

const std::string& Table() {
  static const ScratchFile file("alter_column");
  static const bool built = [] {
    velmora::tsql::Session session = velmora::tsql::Session::Open(file.Path());
    velmora::bench::CreateDigits(session);
    session.Execute("CREATE TABLE Staff (ID int NOT NULL PRIMARY KEY, Label nvarchar(50) NULL, Amount int NULL)");
    const std::string& id = velmora::bench::kRowNumber;
    session.Execute("INSERT INTO Staff (ID, Label, Amount) SELECT " + id + ", N'员工' + CAST(" + id +
                    " AS nvarchar(10)), " + id + " % 1000" + velmora::bench::NumberedRowsSource());
    return true;
  }();
  (void)built;
  return file.Path();
}

void AlterThroughEngine(benchmark::State& state, const std::string& statement) {
  velmora::tsql::Session session = velmora::tsql::Session::Open(Table());
  for (auto _ : state) {
    session.Begin();
    session.Execute(statement);
    session.Rollback();
  }
}

// The new table as the engine declares it, filled by the copy `select`.
void RebuildByHand(benchmark::State& state, const std::string& amount_type, const std::string& select) {
  velmora::bench::HandConnection connection(Table());
  const std::string rebuild =
      "BEGIN; CREATE TABLE Staff_new (ID INTEGER NOT NULL, Label TEXT COLLATE VZH, Amount " + amount_type +
      ", PRIMARY KEY (ID)); INSERT INTO Staff_new (ID, Label, Amount) " + select +
      " FROM Staff ORDER BY rowid; DROP TABLE Staff; ALTER TABLE Staff_new RENAME TO Staff; ROLLBACK;";
  for (auto _ : state) velmora::tsql::ExecuteSql(connection.Db(), rebuild);
}

void BM_AlterTextLengthEngine(benchmark::State& state) {
  AlterThroughEngine(state, "ALTER TABLE Staff ALTER COLUMN Label nvarchar(100) NULL");
}
void BM_AlterTextLengthSqlite(benchmark::State& state) {
  RebuildByHand(state, "INTEGER", "SELECT ID, Label, Amount");
}
void BM_AlterIntToDecimalEngine(benchmark::State& state) {
  AlterThroughEngine(state, "ALTER TABLE Staff ALTER COLUMN Amount decimal(18,2) NULL");
}
// decimal(18,2) is held as the integer count of hundredths.
void BM_AlterIntToDecimalSqlite(benchmark::State& state) {
  RebuildByHand(state, "INTEGER", "SELECT ID, Label, Amount * 100");
}
BENCHMARK(BM_AlterTextLengthEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlterTextLengthSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlterIntToDecimalEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlterIntToDecimalSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
