// The server provider where it differs from the embedded one: the connection itself fails.
// Statements, values and transactions are in the provider conformance suite.
#include <gtest/gtest.h>

#include "ado/connection.h"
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

}  // namespace
}  // namespace velmora::ado
