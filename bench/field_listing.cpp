// The dictionary's whole field listing (every field with its table and operator, grouped by
// table) through the engine, against the same query written by hand for SQLite on the same
// file with the same collation. Compare the medians of the two in one run.
#include <benchmark/benchmark.h>

#include "bench_dictionary.h"
#include "field_statements.h"
#include "hand_connection.h"
#include "scratch_file.h"

namespace {

using velmora::bench::ScratchFile;

const std::string kEngineListing =
    velmora::bench::EngineFieldSelect() + " ORDER BY b.FSequence,b.Name,a.Sequence_, a.Name ";
const std::string kHandListing =
    std::string(velmora::bench::kHandFieldSelect) + "ORDER BY b.FSequence, b.Name, a.Sequence_, a.Name";

const std::string& Dictionary() {
  static const ScratchFile file("field_listing");
  static const bool built = [] {
    velmora::tsql::Session session = velmora::tsql::Session::Open(file.Path());
    velmora::bench::CreateDictionary(session, velmora::bench::FullDictionary(), false);
    return true;
  }();
  (void)built;
  return file.Path();
}

void BM_FieldListingEngine(benchmark::State& state) {
  velmora::tsql::Session session = velmora::tsql::Session::Open(Dictionary());
  std::size_t rows = 0;
  for (auto _ : state) {
    velmora::tsql::BatchResult result = session.Execute(kEngineListing);
    rows = result.sets.front().rows.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FieldListingEngine)->Unit(benchmark::kMillisecond);

void BM_FieldListingSqlite(benchmark::State& state) {
  velmora::bench::HandConnection connection(Dictionary());
  velmora::tsql::SqliteStatement query(connection.Db(), kHandListing);
  std::size_t rows = 0;
  for (auto _ : state) {
    auto result = velmora::bench::ReadAll(query);
    rows = result.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FieldListingSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
