// The dictionary's whole field listing on a PostgreSQL server: GetAllFieldInfoList through the
// provider "Velmora.PostgreSQL" (call frame, engine, printed statement, driver, recordset) on a
// database of 1,000 tables of 50 fields, against the same query written by hand for the server
// (the same joins, ordered under the dictionary's collation) and sent through the same driver on
// one open connection, every cell read and kept. Compare the medians of the two in one run
// (--benchmark_repetitions). Needs the server VELMORA_TEST_PG names
// (`eval "$(scripts/pg_cluster.sh start)"`); without one it says so and measures nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ado/recordset.h"
#include "bench_dictionary.h"
#include "server_database.h"
#include "velmora/dict_info.h"

namespace {

using velmora::bench::ServerDatabase;

// The listing as written for the server: tables are in "public" under the names they were made
// with, and text columns carry the dictionary's collation, which the ORDER BY names.
constexpr const char* kHandListing =
    "SELECT a.\"ID\", a.\"Name\", a.\"Name_EN\", a.\"Name_CHT\", a.\"sys_field_name_\", b.\"Name\" AS \"TableName\", "
    "b.\"sys_table_name\", a.\"DataType\", a.\"DataLength\", a.\"TableID\", a.\"FWeiSu\", a.\"AllowNull\", "
    "a.\"Built_in\", a.\"Category\", a.\"Sequence_\", a.\"Remark\", a.\"InputType\", a.\"IsLocked\", a.\"FOperator\", "
    "u.\"Account\" AS \"FOperatorName\", a.\"FOperatorIP\", a.\"FOperateTime\", a.\"FOperatorHost\" "
    "FROM public.\"HRMS_Fields\" a JOIN public.\"HRMS_Tables\" b ON a.\"TableID\" = b.\"ID\" "
    "LEFT JOIN public.\"hrms_users\" u ON a.\"FOperator\" = u.\"ID\" "
    "ORDER BY b.\"FSequence\", b.\"Name\" COLLATE \"velmora\".\"ci\", a.\"Sequence_\", a.\"Name\" COLLATE \"velmora\".\"ci\"";

std::unique_ptr<ServerDatabase> database;

void BM_GetAllFieldInfoListPostgres(benchmark::State& state) {
  velmora::DictInfo info;
  const std::string dsn = database->Dsn();
  long rows = 0;
  for (auto _ : state) {
    auto listing = info.GetAllFieldInfoList(dsn);
    rows = std::dynamic_pointer_cast<velmora::ado::Recordset>(listing)->RecordCount();
    benchmark::DoNotOptimize(listing);
  }
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_FieldListingPostgresHand(benchmark::State& state) {
  velmora::bench::HandServerConnection connection(database->OdbcString());
  std::size_t rows = 0;
  for (auto _ : state) {
    auto listing = connection.Query(kHandListing);
    rows = listing.size();
    benchmark::DoNotOptimize(listing);
  }
  state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::optional<std::string> server = velmora::bench::BenchServer("postgres_field_listing");
  if (!server) return 0;
  database = std::make_unique<ServerDatabase>(*server, "field_listing");
  database->CreateEmpty();
  {
    velmora::tsql::Session session = database->OpenEngine();
    velmora::bench::CreateDictionary(session, velmora::bench::FullDictionary(), false);
  }
  benchmark::RegisterBenchmark("BM_GetAllFieldInfoListPostgres", BM_GetAllFieldInfoListPostgres)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("BM_FieldListingPostgresHand", BM_FieldListingPostgresHand)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  database.reset();
  return 0;
}
