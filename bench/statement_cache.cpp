// What the engine adds per statement: one field looked up by key with the field select and both
// joins, sent as the same text again (compiled statement from the cache) and as a new text each
// time (parse, bind, print and SQLite prepare). SQLite's own prepare and run of the translated
// text with a new literal each time is the floor under the miss. Every variant builds its
// statement text in the loop, so that cost is the same in all three.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_dictionary.h"
#include "field_statements.h"
#include "hand_connection.h"
#include "scratch_file.h"

namespace {

using velmora::bench::ScratchFile;

std::string FieldKey(long n) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%08lX-1111-4000-8000-000000000000", n);
  return buffer;
}

std::string EngineLookup(long n) {
  return velmora::bench::EngineFieldSelect() + " Where a.id ='" + FieldKey(n) + "'";
}

std::string HandLookup(long n) {
  return std::string(velmora::bench::kHandFieldSelect) + "WHERE a.ID = '" + FieldKey(n) + "'";
}

const std::string& Dictionary() {
  static const ScratchFile file("statement_cache");
  static const bool built = [] {
    velmora::tsql::Session session = velmora::tsql::Session::Open(file.Path());
    velmora::bench::CreateDictionary(session, velmora::bench::FullDictionary(), false);
    return true;
  }();
  (void)built;
  return file.Path();
}

void BM_StatementCacheHit(benchmark::State& state) {
  velmora::tsql::Session session = velmora::tsql::Session::Open(Dictionary());
  for (auto _ : state) benchmark::DoNotOptimize(session.Execute(EngineLookup(0)));
}
BENCHMARK(BM_StatementCacheHit);

void BM_StatementCacheMiss(benchmark::State& state) {
  velmora::tsql::Session session = velmora::tsql::Session::Open(Dictionary());
  long n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(session.Execute(EngineLookup(++n)));
  }
}
BENCHMARK(BM_StatementCacheMiss);

void BM_SqlitePrepareAndRun(benchmark::State& state) {
  velmora::bench::HandConnection connection(Dictionary());
  long n = 0;
  for (auto _ : state) {
    velmora::tsql::SqliteStatement query(connection.Db(), HandLookup(++n));
    benchmark::DoNotOptimize(velmora::bench::ReadAll(query));
  }
}
BENCHMARK(BM_SqlitePrepareAndRun);

}  // namespace

BENCHMARK_MAIN();
