// The dictionary's queries through the whole stack (call frame, data access, engine, result
// set): the full field listing against the same query hand-written for SQLite (and against the
// bare reading of its rows), and the lost-column search over whole databases of 100 and 1,000
// personnel tables.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench_dictionary.h"
#include "field_statements.h"
#include "hand_connection.h"
#include "scratch_file.h"
#include "velmora/dict_info.h"

namespace {

using velmora::bench::ScratchFile;

// A database of `tables` personnel tables, each also a physical table; built once a size.
const std::string& DatabaseOf(int tables) {
  static std::map<int, std::unique_ptr<ScratchFile>> files;
  std::unique_ptr<ScratchFile>& file = files[tables];
  if (!file) {
    file = std::make_unique<ScratchFile>("dict_info_" + std::to_string(tables));
    velmora::tsql::Session session = velmora::tsql::Session::Open(file->Path());
    velmora::bench::CreateDictionary(session, {tables, velmora::bench::FullDictionary().fields_per_table}, true);
  }
  return file->Path();
}

const std::string& FullDatabase() { return DatabaseOf(velmora::bench::FullDictionary().tables); }

std::string PropertiesFor(const std::string& path) {
  return "ConnectString={Provider=Velmora.SQLite;Data Source=" + path + "};LANGUAGE=CHS";
}

void BM_GetAllFieldInfoList(benchmark::State& state) {
  velmora::DictInfo info;
  const std::string dsn = PropertiesFor(FullDatabase());
  for (auto _ : state) benchmark::DoNotOptimize(info.GetAllFieldInfoList(dsn));
}
BENCHMARK(BM_GetAllFieldInfoList)->Unit(benchmark::kMillisecond);

// The hand side opens its connection every time too, as every call of the class does.
void BM_FieldListingSqlite(benchmark::State& state) {
  const std::string query =
      std::string(velmora::bench::kHandFieldSelect) + "ORDER BY b.FSequence, b.Name, a.Sequence_, a.Name";
  for (auto _ : state) {
    velmora::bench::HandConnection connection(FullDatabase());
    velmora::tsql::SqliteStatement statement(connection.Db(), query);
    benchmark::DoNotOptimize(velmora::bench::ReadAll(statement));
  }
}
BENCHMARK(BM_FieldListingSqlite)->Unit(benchmark::kMillisecond);

// The floor under both: the same query stepped to the end with every cell read as SQLite hands it
// over and nothing kept. The hand side above also keeps each cell as a value, as a caller must;
// the call's recordset keeps them more compactly, so its figure can fall below that side's.
void BM_FieldListingSqliteReadOnly(benchmark::State& state) {
  const std::string query =
      std::string(velmora::bench::kHandFieldSelect) + "ORDER BY b.FSequence, b.Name, a.Sequence_, a.Name";
  for (auto _ : state) {
    velmora::bench::HandConnection connection(FullDatabase());
    velmora::tsql::SqliteStatement statement(connection.Db(), query);
    sqlite3_stmt* raw = statement.Get();
    const int columns = statement.ColumnCount();
    std::size_t bytes = 0;
    while (statement.Step()) {
      for (int i = 0; i < columns; ++i) {
        if (sqlite3_column_type(raw, i) == SQLITE_TEXT) {
          bytes += static_cast<std::size_t>(sqlite3_column_bytes(raw, i));
          benchmark::DoNotOptimize(sqlite3_column_text(raw, i));
        } else {
          benchmark::DoNotOptimize(sqlite3_column_int64(raw, i));
        }
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_FieldListingSqliteReadOnly)->Unit(benchmark::kMillisecond);

void BM_GetLostDataTable(benchmark::State& state) {
  const int tables = static_cast<int>(state.range(0));
  velmora::DictInfo info;
  const std::string dsn = PropertiesFor(DatabaseOf(tables));
  for (auto _ : state) benchmark::DoNotOptimize(info.GetLostDataTable(dsn));
  state.counters["per_table"] =
      benchmark::Counter(tables, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetLostDataTable)
    ->Arg(velmora::bench::Sized(100, 2))
    ->Arg(velmora::bench::Sized(1000, 10))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
