// The lost-column search over many personnel tables: one select per table, joined by UNION ALL
// on lines of their own, run on a fresh connection as each call of the search does (so every
// run parses and translates the whole statement). Two views of its growth: the number of
// tables searched in a dictionary of fixed size (the engine's share: the per-table time should
// stay flat), and a whole database of that many personnel tables (what a call costs).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench_dictionary.h"
#include "scratch_file.h"
#include "dictinfo/lost_column_query.h"

namespace {

using velmora::bench::ScratchFile;

const std::string& Dictionary() {
  static const ScratchFile file("lost_columns");
  static const bool built = [] {
    velmora::tsql::Session session = velmora::tsql::Session::Open(file.Path());
    velmora::bench::CreateDictionary(session, velmora::bench::FullDictionary(), true);
    return true;
  }();
  (void)built;
  return file.Path();
}

// A database of exactly `tables` personnel tables, built once a size.
const std::string& DatabaseOf(int tables) {
  static std::map<int, std::unique_ptr<ScratchFile>> files;
  std::unique_ptr<ScratchFile>& file = files[tables];
  if (!file) {
    file = std::make_unique<ScratchFile>("lost_columns_" + std::to_string(tables));
    velmora::tsql::Session session = velmora::tsql::Session::Open(file->Path());
    velmora::bench::CreateDictionary(session, {tables, velmora::bench::FullDictionary().fields_per_table}, true);
  }
  return file->Path();
}

std::string LostColumnQuery(int tables) {
  std::string query;
  for (int t = 0; t < tables; ++t) {
    if (t > 0) query += "\r\nUNION ALL\r\n";
    query += velmora::dictinfo::BuildLostColumnQuery(velmora::bench::PhysicalName(t));
  }
  return query;
}

void RunSearch(benchmark::State& state, const std::string& path) {
  const int tables = static_cast<int>(state.range(0));
  const std::string query = LostColumnQuery(tables);
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<velmora::tsql::Session>(velmora::tsql::Session::Open(path));
    state.ResumeTiming();
    rows = session->Execute(query).sets.front().rows.size();
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  // Every generated table has exactly one column that no field describes.
  if (rows != static_cast<std::size_t>(tables)) state.SkipWithError("the search did not find one lost column a table");
  state.counters["per_table"] =
      benchmark::Counter(tables, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(tables);
}

void BM_LostColumns(benchmark::State& state) { RunSearch(state, Dictionary()); }

void BM_LostColumnsWholeDatabase(benchmark::State& state) {
  RunSearch(state, DatabaseOf(static_cast<int>(state.range(0))));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (int full : {100, 250, 500, 1000}) benchmark->Arg(velmora::bench::Sized(full, full / 100));
}
BENCHMARK(BM_LostColumns)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LostColumnsWholeDatabase)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
