#include "ado/connection_string.h"

#include <gtest/gtest.h>

#include "ado/odbc/odbc_provider.h"

namespace velmora::ado {
namespace {

TEST(ConnectionString, ReadsPairsBracesAndQuotes) {
  ConnectionString cs("Provider=SQLOLEDB.1; data source = srv ;Password={a;b=c};User ID='sa';Initial Catalog=hr");
  EXPECT_EQ(cs.Get("provider"), "SQLOLEDB.1");
  EXPECT_EQ(cs.Get("Data Source"), "srv");
  EXPECT_EQ(cs.Get("PASSWORD"), "a;b=c");
  EXPECT_EQ(cs.Get("User ID"), "sa");
  EXPECT_EQ(cs.Get("Initial Catalog"), "hr");
  EXPECT_EQ(cs.Get("absent"), "");
}

TEST(ConnectionString, MaskPasswordsHidesEveryForm) {
  struct Case {
    const char* text;
    const char* masked;
  } cases[] = {
      {"Provider=SQLOLEDB;User ID=sa;Password=secret;Data Source=x", "Provider=SQLOLEDB;User ID=sa;Password=***;Data Source=x"},
      {"PWD={se;cret};UID=sa", "PWD=***;UID=sa"},
      {"select * from OPENDATASOURCE('SQLOLEDB','Data Source=s;User ID=sa;password = p4ss').hr.dbo.t",
       "select * from OPENDATASOURCE('SQLOLEDB','Data Source=s;User ID=sa;password = ***').hr.dbo.t"},
      {"SELECT 1", "SELECT 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskPasswords(c.text), c.masked) << c.text;
}

TEST(ConnectionString, ServerStringsBecomeOdbcStrings) {
  EXPECT_EQ(OdbcConnectionString(ConnectionString(
                "Provider=SQLOLEDB;Data Source=db1;Initial Catalog=hr;User ID=sa;Password=p;q")),
            "Driver=FreeTDS;Server=db1;Database=hr;ClientCharset=UTF-8;UID=sa;PWD=p");
  EXPECT_EQ(OdbcConnectionString(ConnectionString("Provider=MSOLEDBSQL;Driver={SQLite3};Database=/tmp/a.db")),
            "Driver=SQLite3;Database=/tmp/a.db");
}

}  // namespace
}  // namespace velmora::ado
