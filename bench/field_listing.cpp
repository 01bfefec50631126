// The dictionary's whole field listing (every field with its table and operator, grouped by
// table) through the engine, against the same query written by hand for SQLite on the same
// file with the same collation. Compare the medians of the two in one run.
#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace {

using velmora::bench::ScratchFile;

constexpr const char* kEngineListing =
    "SELECT a.ID, a.Name,a.Name_EN,a.Name_CHT, a.sys_field_name_, b.Name as TableName, b.sys_table_name, "
    "a.DataType, a.DataLength, a.TableID,  a.FWeiSu,a.AllowNull , a.Built_in, a.Category, a.Sequence_, "
    "a.Remark,a.InputType,a.Islocked,  a.FOperator,u.Account FOperatorName, a.FOperatorIP,a.FOperateTime,"
    "a.FOperatorHost  From HRMS_Fields a Inner join HRMS_Tables b on a.TableId=b.ID   Left join hrms_users u "
    "on a.FOperator=u.ID  ORDER BY b.FSequence,b.Name,a.Sequence_, a.Name ";

// Text columns carry the engine's collation in the table definitions, so ORDER BY on names
// sorts the same way here.
constexpr const char* kHandListing =
    "SELECT a.ID, a.Name, a.Name_EN, a.Name_CHT, a.sys_field_name_, b.Name, b.sys_table_name, a.DataType, "
    "a.DataLength, a.TableID, a.FWeiSu, a.AllowNull, a.Built_in, a.Category, a.Sequence_, a.Remark, "
    "a.InputType, a.IsLocked, a.FOperator, u.Account, a.FOperatorIP, a.FOperateTime, a.FOperatorHost "
    "FROM HRMS_Fields a JOIN HRMS_Tables b ON a.TableID = b.ID LEFT JOIN hrms_users u ON a.FOperator = u.ID "
    "ORDER BY b.FSequence, b.Name, a.Sequence_, a.Name";

const std::string& Dictionary() {
  static const ScratchFile file("field_listing");
  static const bool built = [] {
    tsql::Session session = tsql::Session::Open(file.Path());
    velmora::bench::CreateDictionary(session, velmora::bench::FullDictionary(), false);
    return true;
  }();
  (void)built;
  return file.Path();
}

void BM_FieldListingEngine(benchmark::State& state) {
  tsql::Session session = tsql::Session::Open(Dictionary());
  std::size_t rows = 0;
  for (auto _ : state) {
    tsql::BatchResult result = session.Execute(kEngineListing);
    rows = result.sets.front().rows.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FieldListingEngine)->Unit(benchmark::kMillisecond);

void BM_FieldListingSqlite(benchmark::State& state) {
  velmora::bench::HandConnection connection(Dictionary());
  tsql::SqliteStatement query(connection.Db(), kHandListing);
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
