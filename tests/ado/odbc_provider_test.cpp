// The server provider where it differs from the embedded one: the connection itself fails.
// Statements, values and transactions are in the provider conformance suite.
#include <gtest/gtest.h>

#include "ado/connection.h"
#include "ado/odbc/odbc_provider.h"
#include "host/connection_string.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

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

TEST(OdbcProvider, ServerStringsBecomeOdbcStrings) {
  EXPECT_EQ(OdbcConnectionString(host::ConnectionString(
                "Provider=SQLOLEDB;Data Source=db1;Initial Catalog=hr;User ID=sa;Password=p;q")),
            "Driver=FreeTDS;Server=db1;Database=hr;ClientCharset=UTF-8;UID=sa;PWD=p");
  EXPECT_EQ(OdbcConnectionString(host::ConnectionString("Provider=MSOLEDBSQL;Driver={SQLite3};Database=/tmp/a.db")),
            "Driver=SQLite3;Database=/tmp/a.db");
}

}  // namespace
}  // namespace velmora::ado
