// What one small query costs on a PostgreSQL server through the ODBC provider (Connection.Execute,
// the whole result read into a recordset) against the same query sent by hand through the same
// driver, on an open connection, and with the connection opened and closed around it. Needs the
// server VELMORA_TEST_PG names (`eval "$(scripts/pg_cluster.sh start)"`); without one it says so
// and measures nothing.
#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ado/connection.h"
#include "ado/odbc/odbc_session.h"
#include "ado/recordset.h"

namespace {

constexpr const char* kQuery = "SELECT oid, relname FROM pg_class WHERE relname = 'pg_type'";

std::string OdbcString() { return std::string(std::getenv("VELMORA_TEST_PG")) + ";Database=postgres"; }

void BM_ProviderQuery(benchmark::State& state) {
  auto connection = velmora::ado::Connection::Create();
  connection->Open("Provider=SQLOLEDB;" + OdbcString());
  for (auto _ : state) {
    auto rs = connection->Execute(kQuery);
    benchmark::DoNotOptimize(rs->Value("relname"));
  }
}

// The hand-written baseline: one statement handle, the two columns read as text.
void BM_HandQuery(benchmark::State& state) {
  velmora::ado::OdbcConnection connection(OdbcString());
  std::string sql = kQuery;
  for (auto _ : state) {
    SQLHSTMT statement = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle().get(), &statement);
    if (!SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) {
      state.SkipWithError("the query failed");
    }
    char text[256];
    SQLLEN indicator = 0;
    while (SQL_SUCCEEDED(SQLFetch(statement))) {
      for (SQLUSMALLINT column = 1; column <= 2; ++column) {
        SQLGetData(statement, column, SQL_C_CHAR, text, sizeof text, &indicator);
      }
      benchmark::DoNotOptimize(text);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
  }
}

void BM_ProviderOpenQueryClose(benchmark::State& state) {
  std::string connect = "Provider=SQLOLEDB;" + OdbcString();
  for (auto _ : state) {
    auto connection = velmora::ado::Connection::Create();
    connection->Open(connect);
    benchmark::DoNotOptimize(connection->Execute(kQuery));
    connection->Close();
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* server = std::getenv("VELMORA_TEST_PG");
  if (!server || !*server) {
    std::fprintf(stderr, "postgres_round_trip: VELMORA_TEST_PG is unset, nothing measured "
                         "(eval \"$(scripts/pg_cluster.sh start)\" as root first)\n");
    return 0;
  }
  benchmark::RegisterBenchmark("BM_ProviderQuery", BM_ProviderQuery);
  benchmark::RegisterBenchmark("BM_HandQuery", BM_HandQuery);
  benchmark::RegisterBenchmark("BM_ProviderOpenQueryClose", BM_ProviderOpenQueryClose);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
