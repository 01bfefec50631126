// The server provider through the ODBC driver manager, with the SQLite driver standing in for a
// server that cannot be reached here.
#include <gtest/gtest.h>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/scratch_database.h"
#include "host/object_context.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

class OdbcProviderTest : public ::testing::Test {
 protected:
  std::shared_ptr<Connection> Connect() {
    auto connection = Connection::Create();
    connection->Open("Provider=SQLNCLI11;Driver=SQLite3;Database=" + db_.Path());
    return connection;
  }
  testing::ScratchDatabase db_;
};

TEST_F(OdbcProviderTest, RunsStatementsAndTypesValues) {
  auto connection = Connect();
  EXPECT_EQ(connection->Execute("CREATE TABLE t (ID uniqueidentifier, Flag bit, N int, Name varchar(20))"), nullptr);
  connection->Execute("INSERT INTO t VALUES ('6e1d1b8a-127d-4f92-ad56-3646a8cf0215', 1, 42, '名字')");
  auto rs = connection->Execute("SELECT * FROM t");
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Value("id"), Variant("{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}"));
  EXPECT_EQ(rs->Value("Flag"), Variant(true));
  EXPECT_EQ(rs->Value("N"), Variant(int32_t{42}));
  EXPECT_EQ(rs->Value("Name"), Variant("名字"));
  try {
    connection->Execute("SELECT * FROM missing_table");
    FAIL();
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), kErrDatabase);
    EXPECT_NE(error.Description().find("missing_table"), std::string::npos) << error.Description();
  }
}

TEST_F(OdbcProviderTest, EnlistedConnectionsShareOneTransaction) {
  Connect()->Execute("CREATE TABLE r (N int)");
  {
    host::CallScope scope(host::TransactionAttribute::kRequired);
    Connect()->Execute("INSERT INTO r VALUES (1)");
    EXPECT_EQ(Connect()->Execute("SELECT count(*) FROM r")->Value(0).ToLong(), 1);
    scope.activity().SetAbort();
    scope.Finish();
  }
  EXPECT_EQ(Connect()->Execute("SELECT count(*) FROM r")->Value(0).ToLong(), 0);
}

TEST(OdbcProvider, UnreachableServerGivesTheDriversMessage) {
  auto connection = Connection::Create();
  try {
    connection->Open("Provider=SQLOLEDB;Driver=NoSuchDriver;Server=x");
    FAIL();
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), kErrDatabase);
    EXPECT_FALSE(error.Description().empty());
  }
}

}  // namespace
}  // namespace velmora::ado
