// One suite for every provider that can run here: the embedded provider, the server provider
// through the ODBC driver manager with the SQLite driver standing in for a server, and the
// PostgreSQL provider on a real server (skipped, saying why, when there is none).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ado/connection.h"
#include "ado/errors.h"
#include "ado/recordset.h"
#include "ado/postgres/postgres_backend.h"
#include "ado/scratch_database.h"
#include "host/object_context.h"
#include "support/postgres_server.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

struct ProviderCase {
  const char* name;
  const char* prefix;  // the connection string up to the database path; null: a PostgreSQL database
};

void PrintTo(const ProviderCase& provider, std::ostream* out) { *out << provider.name; }

class ProviderConformance : public ::testing::TestWithParam<ProviderCase> {
 protected:
  void SetUp() override {
    if (GetParam().prefix) {
      connect_string_ = GetParam().prefix + db_.Path();
    } else {
      std::optional<std::string> server = testing::PostgresServer();
      if (!server) GTEST_SKIP() << testing::kNoPostgres;
      server_db_ = std::make_unique<testing::ScratchPostgresDatabase>(*server);
      PostgresBackend(std::make_shared<OdbcConnection>(server_db_->OdbcString())).CreateEngineTables();
      connect_string_ = testing::PostgresProviderString(*server, server_db_->Name());
    }
    Connect()->Execute(
        "CREATE TABLE t (ID uniqueidentifier, Flag bit, Stamp datetime, Amount decimal(18,2), Pay money, "
        "N int, S smallint, Name nvarchar(50), Ratio float)");
    Connect()->Execute(
        "INSERT INTO t VALUES ('6e1d1b8a-127d-4f92-ad56-3646a8cf0215', 1, '2024-02-29 13:45:10', 12.5, 3.1416, "
        "7, 3, '员工', 0.5)");
    Connect()->Execute("INSERT INTO t VALUES (NULL, 0, NULL, -0.05, 0, -2147483648, NULL, 'x', NULL)");
  }
  std::shared_ptr<Connection> Connect() {
    auto connection = Connection::Create();
    connection->Open(connect_string_);
    return connection;
  }
  int32_t Count() { return Connect()->Execute("SELECT count(*) FROM t")->Value(0).ToLong(); }

  testing::ScratchDatabase db_;
  std::unique_ptr<testing::ScratchPostgresDatabase> server_db_;
  std::string connect_string_;
};

TEST_P(ProviderConformance, ValuesReadAsTheirDeclaredTypes) {
  auto rs = Connect()->Execute("SELECT * FROM t ORDER BY N DESC");
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Value("id"), Variant("{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}"));
  EXPECT_EQ(rs->Value("Flag"), Variant(true));
  EXPECT_EQ(rs->Value("Stamp"), Variant(Date::FromParts(2024, 2, 29, 13, 45, 10)));
  EXPECT_EQ(rs->Value("Amount").Type(), VarType::kDecimal);
  EXPECT_EQ(rs->Value("Amount").ToString(), "12.5");
  EXPECT_EQ(rs->Value("Pay"), Variant(Currency{31416}));
  EXPECT_EQ(rs->Value("N"), Variant(int32_t{7}));
  EXPECT_EQ(rs->Value("S"), Variant(int16_t{3}));
  EXPECT_EQ(rs->Value("Name"), Variant("员工"));
  EXPECT_EQ(rs->Value("Ratio"), Variant(0.5));
  rs->MoveNext();
  EXPECT_TRUE(rs->Value("ID").IsNull());
  EXPECT_TRUE(rs->Value("Stamp").IsNull());
  EXPECT_EQ(rs->Value("Flag"), Variant(false));
  EXPECT_EQ(rs->Value("N"), Variant(int32_t{-2147483648}));
  EXPECT_EQ(rs->Value("Amount").ToString(), "-0.05");
}

TEST_P(ProviderConformance, StatementsWithoutRowsAndRefusedStatements) {
  auto connection = Connect();
  EXPECT_EQ(connection->Execute("UPDATE t SET N = N + 1"), nullptr);
  try {
    connection->Execute("SELECT nope FROM missing_table");
    FAIL();
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), kErrDatabase);
    EXPECT_NE(error.Description().find("missing_table"), std::string::npos) << error.Description();
  }
}

TEST_P(ProviderConformance, ConnectionsOfOneActivityShareItsTransaction) {
  {
    host::CallScope scope(host::TransactionAttribute::kRequired);
    auto first = Connect();
    first->Execute("DELETE FROM t");
    EXPECT_EQ(Count(), 0) << "a second connection sees the first one's open work";
    scope.activity().SetAbort();
    scope.Finish();
  }
  EXPECT_EQ(Count(), 2);
  {
    host::CallScope scope(host::TransactionAttribute::kRequired);
    Connect()->Execute("DELETE FROM t WHERE N = 7");
    Connect()->Execute("DELETE FROM t");
    scope.Finish();
  }
  EXPECT_EQ(Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Providers, ProviderConformance,
                         ::testing::Values(ProviderCase{"sqlite", "Provider=Velmora.SQLite;Create=True;Data Source="},
                                           ProviderCase{"sqlite_odbc", "Provider=SQLNCLI11;Driver=SQLite3;Database="},
                                           ProviderCase{"postgres", nullptr}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace velmora::ado
