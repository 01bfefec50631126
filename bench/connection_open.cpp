// What opening a connection to the embedded database costs: an engine session opened afresh
// (SQLite handle, collation, catalogue check, temp catalogue) against what the provider's
// Connection.Open and Close do, and against a plain SQLite open of the same file. Each variant
// runs one statement on the connection, so that the open is really used. Another session keeps
// the file open throughout, as the host process does.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include "ado/connection.h"
#include "scratch_file.h"
#include "tsql/engine.h"

namespace {

using velmora::bench::ScratchFile;

const std::string& Database() {
  static const ScratchFile file("connection_open");
  static const velmora::tsql::Session keeper = [] {
    velmora::tsql::Session session = velmora::tsql::Session::Open(file.Path());
    session.Execute("CREATE TABLE t (N int)");
    session.Execute("INSERT INTO t VALUES (1)");
    return session;
  }();
  (void)keeper;
  return file.Path();
}

void BM_EngineSessionOpen(benchmark::State& state) {
  const std::string& path = Database();
  for (auto _ : state) {
    velmora::tsql::Session session = velmora::tsql::Session::Open(path);
    benchmark::DoNotOptimize(session.Execute("SELECT N FROM t"));
  }
}
BENCHMARK(BM_EngineSessionOpen);

void BM_ProviderConnectionOpen(benchmark::State& state) {
  std::string connect = "Provider=Velmora.SQLite;Data Source=" + Database();
  for (auto _ : state) {
    auto connection = velmora::ado::Connection::Create();
    connection->Open(connect);
    benchmark::DoNotOptimize(connection->Execute("SELECT N FROM t"));
    connection->Close();
  }
}
BENCHMARK(BM_ProviderConnectionOpen);

// A temp table left behind makes the next connection of a reusing provider clean up first.
void BM_ProviderConnectionOpenAfterTempTable(benchmark::State& state) {
  std::string connect = "Provider=Velmora.SQLite;Data Source=" + Database();
  for (auto _ : state) {
    auto connection = velmora::ado::Connection::Create();
    connection->Open(connect);
    benchmark::DoNotOptimize(connection->Execute("SELECT N INTO #work FROM t"));
    connection->Close();
  }
}
BENCHMARK(BM_ProviderConnectionOpenAfterTempTable);

void BM_SqliteOpen(benchmark::State& state) {
  const std::string& path = Database();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_SHAREDCACHE, nullptr);
    sqlite3_exec(db, "SELECT N FROM t", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
  }
}
BENCHMARK(BM_SqliteOpen);

}  // namespace

BENCHMARK_MAIN();
