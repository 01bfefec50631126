// Sums, sums of sums, quotients and products of decimal and money columns over 100,000 rows,
// through the engine, which keeps them exact as scaled integers, against the same query on
// doubles (how SQLite holds REAL columns, and how the engine held decimals before), on the
// same file. The ratio is the price of exact decimal arithmetic.
#include <benchmark/benchmark.h>

#include "hand_connection.h"
#include "numbered_rows.h"
#include "scratch_file.h"
#include "tsql/engine.h"

namespace {

using velmora::bench::ScratchFile;

const std::string kQuery =
    "select sum(Amount), sum(Amount + Fee), sum(Fee / 3), sum(Rate * Rate), count(*) from {table} "
    "where Amount > 100.5";

std::string QueryOn(const std::string& table) {
  std::string query = kQuery;
  query.replace(query.find("{table}"), 7, table);
  return query;
}

// Pay holds decimal(18,2), decimal(5,3) and money columns; PayReal the same values as doubles.
const std::string& Table() {
  static const ScratchFile file("decimal_arithmetic");
  static const bool built = [] {
    velmora::tsql::Session session = velmora::tsql::Session::Open(file.Path());
    velmora::bench::CreateDigits(session);
    session.Execute("CREATE TABLE Pay (ID int NOT NULL PRIMARY KEY, Amount decimal(18,2) NULL, "
                    "Rate decimal(5,3) NULL, Fee money NULL)");
    const std::string& id = velmora::bench::kRowNumber;
    session.Execute("INSERT INTO Pay (ID, Amount, Rate, Fee) SELECT " + id + ", " + id + " + 0.25, (" + id +
                    " % 7) * 0.125, " + id + " % 1000" + velmora::bench::NumberedRowsSource());
    velmora::bench::HandConnection connection(file.Path());
    velmora::tsql::ExecuteSql(connection.Db(),
                     "CREATE TABLE PayReal (ID INTEGER NOT NULL PRIMARY KEY, Amount REAL, Rate REAL, Fee REAL);"
                     "INSERT INTO PayReal SELECT ID, Amount / 100.0, Rate / 1000.0, Fee / 10000.0 FROM Pay");
    return true;
  }();
  (void)built;
  return file.Path();
}

void BM_DecimalArithmeticEngine(benchmark::State& state) {
  velmora::tsql::Session session = velmora::tsql::Session::Open(Table());
  const std::string query = QueryOn("Pay");
  for (auto _ : state) benchmark::DoNotOptimize(session.Execute(query));
}
BENCHMARK(BM_DecimalArithmeticEngine)->Unit(benchmark::kMillisecond);

void BM_DoubleArithmeticSqlite(benchmark::State& state) {
  velmora::bench::HandConnection connection(Table());
  velmora::tsql::SqliteStatement query(connection.Db(), QueryOn("PayReal"));
  for (auto _ : state) benchmark::DoNotOptimize(velmora::bench::ReadAll(query));
}
BENCHMARK(BM_DoubleArithmeticSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
